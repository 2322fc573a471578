/*
 * Builds the form for a forum event on top of ForumComposer and turns it into the fields to send.
 * The labels themselves hold the input: the date sheet's done handler writes the two date labels,
 * viewWillAppear writes the promo code, and dateText and fields read them back. createUI has to
 * run before a sheet is opened or the fields are read, since it creates the labels and sets the
 * m_dateString a sheet starts from.
 */
#include "community/MCPostHDController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "common/WNTips.h"
#include "common/danli.h"
#include "platform/Button.h"
#include "platform/DatePickerSheet.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QLabel>
#include <QPointer>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPostHDController>("MCPostHDController");

// Both the label's prompt and the mark for "no code yet": fields compares against it, so the label
// must show exactly this text until a code exists.
const QString kNoCode = QStringLiteral("生成优惠码");
const QString kStartPrompt = QStringLiteral("  请选择起始时间");
const QString kEndPrompt = QStringLiteral("  请输入结束时间");

// The prompts start with two blanks to set the text off from the border. The done handler puts the
// same two before a chosen date, and dateText strips them.
QLabel* dateLabel(const QString& prompt, const QRectF& frame, QWidget* row)
{
    auto* label = new QLabel(prompt, row);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame.toRect());
    label->setFont(platform::Font::system(15));
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(191, 192, 197); border: 1px solid rgb(226, 226, 255); "
                                        "border-radius: 7px; background: white; }"));
    label->show();
    return label;
}

} // namespace

MCPostHDController::MCPostHDController(QObject* parent)
    : ForumComposer(parent)
{
}

void MCPostHDController::createUI()
{
    m_rowsAbove = true;
    m_saveDate = QDateTime::currentDateTime();
    m_dateString = WNTips::getDayNow(m_saveDate);
    const qreal W = platform::Screen::main().width();
    const qreal h = rowHeight();
    const qreal titleBottom = createTitleRow();

    // The rows are stacked from the top, each placed 10 below the one before. QRect::bottom() is
    // the last row of pixels inside the rectangle, so 1 is added to get the edge.
    QWidget* dates = createRow(titleBottom + 10);
    // The 78 is four gaps of 17 plus the dash's 10. At W = 320 each label is 121 wide: 17 to 138,
    // the dash 155 to 165, then 182 to 303, which leaves 17 at the right.
    const qreal width = (W - 78) / 2;
    const QRectF start(17, 12.5, width, 30);
    m_StartText = dateLabel(kStartPrompt, start, dates);
    m_StartText->setProperty("tag", 9999);
    auto* dash = ComponentFactory::labelWithFrame(QRectF(start.right() + 17, start.y(), 10, 30), QColor(215, 215, 215),
                                                  Qt::AlignCenter, platform::Font::system(15), QStringLiteral("-"),
                                                  dates);
    dash->show();
    const QRectF end(dash->geometry().right() + 1 + 17, start.y(), width, 30);
    m_endText = dateLabel(kEndPrompt, end, dates);
    m_endText->setProperty("tag", 8888);
    // Plain labels do not report taps, so a button with the same frame is laid over each. The flag
    // is copied by an init-capture because C++17 lambdas cannot capture a structured binding by
    // name.
    for (const auto& [frame, startsTheEvent] : {std::pair{start, true}, std::pair{end, false}}) {
        auto* tap = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, frame, this,
            [this, isStart = startsTheEvent](platform::Button*) {
                if (isStart)
                    startTime();
                else
                    endtime();
            },
            dates);
        tap->show();
    }

    QWidget* promo = createRow(dates->geometry().bottom() + 1 + 10);
    m_promoLabel = ComponentFactory::labelWithFrame(QRectF(17, 0, 150, h), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                                    platform::Font::system(18), kNoCode, promo);
    m_promoLabel->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 204);"));
    m_promoLabel->show();
    addArrow(promo, 18);
    auto* promoButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, 0, W, h), this, [this](platform::Button*) { GLType(); }, promo);
    promoButton->show();

    createTextView(QRectF(0, 0, W, 100), QStringLiteral("请输入内容"), 17);
    createPicContainer(promo->geometry().bottom() + 1 + 10, 103.70);
}

void MCPostHDController::viewWillAppear(bool animated)
{
    ForumComposer::viewWillAppear(animated);
    // The code made last in the promo-code form, also on the way back from it.
    const QString code = danli::shear()->str();
    // An empty string leaves the prompt or the earlier code in place.
    if (!code.isEmpty() && m_promoLabel)
        m_promoLabel->setText(code);
}

void MCPostHDController::GLType()
{
    // The form returns nothing here. Its code is picked up from danli when viewWillAppear runs
    // again.
    if (platform::ViewController* form = ScreenRegistry::create(QStringLiteral("MCCreatYHMViewController")))
        pushOnNavigationController(form);
}

platform::DatePickerSheet* MCPostHDController::startTime()
{
    // Exactly one of m_tre and m_tre1 is "1" after startTime or endtime. changeDataFunc reads the
    // pair to know which label to fill, so both are set before the call.
    m_tre = QStringLiteral("1");
    m_tre1.clear();
    return changeDataFunc();
}

platform::DatePickerSheet* MCPostHDController::endtime()
{
    m_tre.clear();
    m_tre1 = QStringLiteral("1");
    return changeDataFunc();
}

platform::DatePickerSheet* MCPostHDController::changeDataFunc()
{
    // Takes the focus away from the title or the text before the sheet opens.
    view()->setFocus();
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    sheet->setDate(WNTips::stringToNSDate(m_dateString));
    QPointer<MCPostHDController> self(this);
    // Decided now and copied into the handler, so a later change to the two flags cannot redirect
    // this sheet's result.
    const bool toStart = m_tre == QLatin1String("1") && m_tre1.isEmpty();
    // The sheet can call back after the controller is gone; the QPointer is then null and the
    // choice is dropped.
    sheet->setDoneHandler([self, toStart](const QDateTime& chosen) {
        if (!self)
            return;
        const QString text = QStringLiteral("  ") + chosen.date().toString(QStringLiteral("yyyy年MM月dd日"));
        if (toStart)
            self->m_StartText->setText(text);
        else
            self->m_endText->setText(text);
        // The sheet opens at today again next time.
        self->m_saveDate = QDateTime::currentDateTime();
        self->m_dateString = WNTips::getDayNow(self->m_saveDate);
    });
    sheet->show(view());
    return sheet;
}

QString MCPostHDController::dateText() const
{
    // Removes the padding blanks after joining: "  A" and "  B" become "A-B".
    QString text = m_StartText->text() + QLatin1Char('-') + m_endText->text();
    text.remove(QLatin1Char(' '));
    return text;
}

QVariantMap MCPostHDController::fields(const QString& images) const
{
    // The label doubles as storage, so its prompt is turned into an empty couponCode. The code and
    // the images string are passed as they are, while the other values go through encodeString.
    const QString code = m_promoLabel->text() == kNoCode ? QString() : m_promoLabel->text();
    return {{QStringLiteral("title"), StringEncode::encodeString(m_title->text())},
            {QStringLiteral("couponCode"), code},
            {QStringLiteral("description"), StringEncode::encodeString(m_textview->text())},
            {QStringLiteral("date"), StringEncode::encodeString(dateText())},
            {QStringLiteral("images"), images}};
}
