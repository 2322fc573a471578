/*
 * Builds the appointment form in viewDidLoad and keeps its answers in members: the day in m_btn1's
 * text with m_dayPicked, the contact name in m_btn, the lock option as 0 or 1 in m_what. A tap on
 * the day opens a date sheet whose done handler writes the day back; a tap on the lock line flips
 * m_what and moves what lies below. commitRecord checks day and name, takes sendOnce so that
 * further taps do nothing, and posts. Success leaves the screen, while failure releases sendOnce
 * for another try.
 */
#include "cardetail/MCYuyueSeeCarCon.h"

#include "cardetail/CarDetailRequest.h"
#include "common/ComponentFactory.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "net/TRQHttpApi.h"
#include "platform/Button.h"
#include "platform/DatePickerSheet.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/View.h"

#include <QFontMetricsF>

namespace {

const QColor kBackground(240, 240, 240);
// The fourth number is the alpha: 204 of 255 is 80 percent.
const QColor kFaint(0, 0, 0, 204);
const QColor kNoDayColour(170, 170, 170, 204);
const QColor kNoticeGrey(140, 140, 140);
const QColor kSubmit(55, 164, 239);
const QColor kSeparator(231, 231, 230);
const QString kNotice = QStringLiteral(
    "     勾选锁定车辆后，你中意的爱车将不再接受其他预约看车,锁定车辆需要支付499元保障金,若购买成功该保障金双倍冲抵"
    "购车款;不进行交易,保障金将赔付给商家。锁定未支付我们将按照普通预约处理;锁定车辆需要出价。");
// Longest contact name the form takes.
constexpr int kNameLength = 20;

} // namespace

// Shown until a day is picked. The check in commitRecord relies on m_dayPicked, not on this text.
const QString MCYuyueSeeCarCon::kNoDay = QStringLiteral("请选择");

MCYuyueSeeCarCon::MCYuyueSeeCarCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defined here because unique_ptr needs the complete TRQHttpApi to destroy it, and the header only
// declares that class.
MCYuyueSeeCarCon::~MCYuyueSeeCarCon() = default;

void MCYuyueSeeCarCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("预约看车");
}

void MCYuyueSeeCarCon::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCYuyueSeeCarCon::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCYuyueSeeCarCon::rightBarButton(platform::Button*)
{
    YuyueRecords();
}

void MCYuyueSeeCarCon::setNav()
{
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(16);
    // Rounded up so that a fractional width does not cut the text. With a screen 375 wide and a
    // text of 32, the button starts at 326 and the label ends at 358, which leaves 17 free.
    const qreal width = std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("记录")));
    // The button reaches past the screen's edge; its label sits at its left, inside the screen.
    rightButton->setGeometry(QRectF(W - 17 - width, 21.5, 80, 32).toRect());
    ComponentFactory::labelWithFrame(QRectF(0, 32 - 22, width, 20), Qt::white, Qt::AlignRight | Qt::AlignVCenter, font,
                                     QStringLiteral("记录"), rightButton);
}

void MCYuyueSeeCarCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), kBackground);
    const QSizeF size = platform::Screen::main().bounds().size();
    const qreal W = size.width();
    const qreal H = size.height();
    m_what = 0;
    m_saveDate = QDateTime::currentDateTime();
    // Only gives the date sheet its starting day. The label still shows the placeholder and
    // m_dayPicked stays false, so the current day does not count as the user's choice.
    m_dateString = WNTips::getDayNow(m_saveDate);
    setNav();

    platform::View* panel = ComponentFactory::viewWithFrame(QRectF(0, 64, W, 101), view());
    panel->setBackgroundColor(Qt::white);
    const QFont font = platform::Font::system(18);
    ComponentFactory::labelWithFrame(QRectF(10, 0, 100, 50), kFaint, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QStringLiteral("看车时间"), panel);
    m_btn1 = ComponentFactory::labelWithFrame(QRectF(110, 0, W - 110, 50), kNoDayColour,
                                              Qt::AlignLeft | Qt::AlignVCenter, font, kNoDay, panel);
    new platform::TapGestureRecognizer(m_btn1, [this](platform::TapGestureRecognizer*) { chooseTime(); });
    ComponentFactory::viewWithFrame(QRectF(100, 50, W - 100, 1), panel)->setBackgroundColor(kSeparator);
    ComponentFactory::labelWithFrame(QRectF(10, 51, 100, 50), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QStringLiteral(" 联 系 人"), panel);
    m_btn = ComponentFactory::textFieldWithFrame(
        QRectF(110, 51, W - 120, 50), QStringLiteral("请输入"), platform::TextField::ClearButtonMode::WhileEditing,
        QString(), Qt::black, Qt::Alignment(), Qt::Alignment(), font, QPixmap(), QColor(), nullptr, false,
        platform::TextInputTraits::AutocapitalizationType::None, platform::TextInputTraits::AutocorrectionType::No,
        panel);
    m_btn->setMaxLength(kNameLength);

    // The leading spaces of the text leave room for the check image, which is a child laid over
    // the label's left end.
    m_lg = ComponentFactory::labelWithFrame(QRectF(10, 180, 120, 20), kFaint, Qt::AlignLeft | Qt::AlignVCenter,
                                            platform::Font::system(16), QStringLiteral("      锁定车辆"), view());
    m_suoding = ComponentFactory::imageViewWithFrame(
        QRectF(0, 0, 20, 20), platform::Image::named(QStringLiteral("未检查"), QSizeF(20, 20)), m_lg);
    // Repeats the image's name so that the state can be read from the widget; suodingchelaing
    // changes both together.
    m_suoding->setObjectName(QStringLiteral("未检查"));
    new platform::TapGestureRecognizer(m_lg, [this](platform::TapGestureRecognizer*) { suodingchelaing(); });

    const qreal noticeWidth = W - 20;
    // The height is 140 at a width of 347 and grows as the width shrinks, keeping the area: a
    // width of 300 gives about 162.
    m_unstroI = ComponentFactory::viewWithFrame(QRectF(10, 220, noticeWidth, 140 * 347 / noticeWidth), view());
    m_unstroI->setBackgroundColor(Qt::white);
    const QFont noticeFont = platform::Font::system(16);
    ComponentFactory::labelWithFrame(QRectF(10, 5, noticeWidth - 20, 20), kNoticeGrey, Qt::AlignCenter, noticeFont,
                                     QStringLiteral("温馨提示"), m_unstroI);
    // Measured with the width and font the label gets, since other values would wrap the text
    // differently and make the height wrong.
    const QSizeF noticeSize = StringAdditions::measureTextSize(kNotice, noticeFont, noticeWidth - 20);
    platform::Label* text = ComponentFactory::labelWithFrame(
        QRectF(QPointF(10, 25), noticeSize), kNoticeGrey, Qt::AlignLeft | Qt::AlignTop, noticeFont, kNotice, m_unstroI);
    text->setNumberOfLines(0);
    // The notice is as high as its text needs, at the least its fixed height.
    m_unstroI->resize(m_unstroI->width(), std::max(m_unstroI->height(), int(25 + noticeSize.height() + 5)));
    // Laid out in full but hidden, as the form starts with the lock option off; suodingchelaing
    // shows it.
    m_unstroI->hide();

    m_affBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(10, 240, W - 20, 44), this, 0,
        [this](platform::Button*) { commitRecord(); }, QStringLiteral("确认提交"), Qt::white,
        platform::Font::system(17), view());
    m_affBtn->setCornerRadius(10);
    m_affBtn->setBackgroundColor(kSubmit);

    // The logo has to stay last, because suodingchelaing takes the top of the last entry as the
    // limit for the button. On a screen 667 high that is 667 - 40 - 30 - 72.233 = 524.767.
    m_footer = {ComponentFactory::labelWithFrame(QRectF(10, H - 40, W - 20, 20), kFaint, Qt::AlignCenter,
                                                 platform::Font::system(14),
                                                 QStringLiteral("我们不做用户的钱袋子，我们只是用户的存钱罐!"), view()),
                ComponentFactory::imageViewWithFrame(QRectF((W - 160) / 2, H - 40 - 30 - 72.233, 160, 72.233),
                                                     platform::Image::named(QStringLiteral("商标"), QSizeF(160, 72.233)),
                                                     view())};
}

void MCYuyueSeeCarCon::YuyueRecords()
{
    // Created by its registered name, so this code needs no header of that screen; a null result
    // opens nothing.
    if (platform::ViewController* records = ScreenRegistry::create(QStringLiteral("MCYuyueRecordesCon")))
        pushOnNavigationController(records);
}

void MCYuyueSeeCarCon::chooseTime()
{
    // The QPointer clears itself when the sheet is destroyed, so further taps are ignored only
    // while a sheet exists.
    if (m_sheet)
        return;
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    sheet->setMinimumDate(QDateTime::currentDateTime());
    // Opens on the day picked last, so m_dateString must stay in the form that stringToNSDate
    // reads.
    sheet->setDate(WNTips::stringToNSDate(m_dateString));
    // The sheet is given no parent here and may outlive the screen; the handler therefore checks a
    // QPointer instead of capturing this.
    QPointer<MCYuyueSeeCarCon> self = this;
    sheet->setDoneHandler([self](const QDateTime& date) {
        if (!self)
            return;
        self->m_dateString = WNTips::dateToNSString(date);
        // From here on commitRecord accepts the day; nothing sets this back.
        self->m_dayPicked = true;
        self->m_btn1->setText(self->m_dateString);
        self->m_btn1->setTextColor(Qt::black);
    });
    m_sheet = sheet;
    sheet->show();
}

void MCYuyueSeeCarCon::suodingchelaing()
{
    const bool locking = m_what == 0;
    const QString image = locking ? QStringLiteral("通过") : QStringLiteral("未检查");
    m_suoding->setImage(platform::Image::named(image, QSizeF(20, 20)));
    m_suoding->setObjectName(image);
    m_what = locking ? 1 : 0;
    m_unstroI->setVisible(locking);
    // The bottom of a QRect is one less than y plus height, hence the + 1. Unlocked, the option
    // line ends at 200 and the button goes to 200 + 40 = 240, its place in viewDidLoad. Locked, a
    // notice 200 high starting at 220 puts it at 220 + 200 + 20 = 440.
    m_affBtn->move(10, locking ? m_unstroI->geometry().bottom() + 1 + 20 : m_lg->geometry().bottom() + 1 + 40);
    // On a short screen the notice and the button reach down to the logo and slogan: the form wins
    // and the footer steps aside while it is that long.
    for (QWidget* part : std::as_const(m_footer))
        part->setVisible(m_affBtn->geometry().bottom() < m_footer.last()->y());
}

void MCYuyueSeeCarCon::commitRecord()
{
    if (sendOnce.isTaken())
        return;
    if (!m_dayPicked) {
        WNTips::showSubmitTipView(QStringLiteral("请选择看车时间"));
        return;
    }
    // Trimmed first, so a name of nothing but spaces counts as missing.
    const QString name = m_btn->text().trimmed();
    if (name.isEmpty()) {
        WNTips::showSubmitTipView(QStringLiteral("请输入联系人"));
        return;
    }
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    // Taken only after the checks have passed; otherwise a rejected form would block the next
    // attempt.
    sendOnce.take(m_affBtn);
    CarDetailRequest::showBusy(QStringLiteral("提交订单"), view(), viewNav);
    // seetime is the label's text, which is a real day here because the m_dayPicked check has kept
    // the placeholder out. lock is 0 or 1.
    CarDetailRequest::post(
        *m_httpApi,
        {{QStringLiteral("service"), QStringLiteral("30322")},
         {QStringLiteral("checkCode"), CarDetailRequest::checkCode()},
         {QStringLiteral("clientGUID"), CarDetailRequest::clientGUID()},
         {QStringLiteral("carGuid"), m_carGUID},
         {QStringLiteral("seetime"), m_btn1->text()},
         {QStringLiteral("name"), name},
         {QStringLiteral("lock"), QString::number(m_what)}},
        this,
        [this](const QVariantMap&) {
            // sendOnce is not released on this path, so no second appointment can go out while the
            // screen is closing.
            CarDetailRequest::hideBusy(view());
            ProgressToast::showSuccess(QStringLiteral("提交成功"));
            if (platform::NavigationController* nav = navigationController())
                nav->popViewControllerAnimated(true);
        },
        [this](const QString& text) {
            CarDetailRequest::hideBusy(view());
            ProgressToast::showError(text);
            // Lets the user submit the same form again after the error.
            sendOnce.release();
        });
}
