/*
 * Lays out and fills one table row from fixed frames and the screen width, in one of two forms.
 * creatCell makes the order views on its first call, fills them, stores the time and period, and
 * hands over to refreshState, which can then run alone to redraw the state line, buttons and
 * cover. creatCell1 does the same for an appointment, taking the header's frames from
 * appointmentHeader, which appointmentHeight also uses so that row and drawing agree. Both forms
 * write the same button pointers and m_imagePath, so a row has to keep the form it was first
 * given.
 */
#include "sell/MCSaleCarListTableViewCell.h"

#include "common/AttributedText.h"
#include "common/CategoryBadge.h"
#include "common/ComponentFactory.h"
#include "common/RemainingTime.h"
#include "common/StringAdditions.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "sell/MMSaleCarCellModel.h"
#include "sell/MMYuyueCarModel.h"
#include "sell/SaleOrderState.h"

#include <QUrl>

namespace {

// The alpha of 204 out of 255 makes this grey 80 percent opaque, so it looks lighter on a white
// card.
const QColor kGrey(153, 153, 153, 204);
const QColor kLine(238, 239, 244);
const QColor kDark(95, 95, 95);
const QColor kGreen(30, 191, 85);
const QColor kPrice(237, 119, 39);
// The cover ends at 149, on the card's lower divider. The buttons start at 160.5, so a faded order
// still shows its buttons in full colour.
constexpr qreal kCardHeight = 198;
constexpr qreal kCoverHeight = 149;

// Read anew at each call, but frames set while the views are built keep the width of that moment.
// Later calls move only the views whose place depends on the record.
qreal screenWidth()
{
    return platform::Screen::main().width();
}

platform::Label* label(const QRectF& frame, const QColor& color, int size, const QString& text, QWidget* superView,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ComponentFactory::labelWithFrame(frame, color, alignment, platform::Font::system(size), text, superView);
}

// Shows the picture at path, the placeholder until it comes; a view drawn again for another record
// starts from the placeholder.
void showPhoto(platform::ImageView* view, const QString& placeholder, const QString& path)
{
    // The placeholder goes in first because view->image() is handed to the loader below; without
    // this step it would hand over the former record's picture.
    view->setImage(platform::Image::named(placeholder));
    // An empty path would leave the bare base address as the URL, so nothing is loaded and the
    // placeholder stays.
    if (!path.isEmpty())
        platform::ImageLoader::shared().setImage(view, QUrl(ServerConfig::imageBaseUrl() + path), view->image());
}

} // namespace

const QString MCSaleCarListTableViewCell::kOrderIdentifier = QStringLiteral("SaleOrderCell");
const QString MCSaleCarListTableViewCell::kAppointmentIdentifier = QStringLiteral("AppointmentCell");

// Makes no views. The button and label accessors return null until creatCell or creatCell1 has run
// once, so a caller binds its taps after that call.
MCSaleCarListTableViewCell::MCSaleCarListTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

// Every button starts hidden, and the drawing code of either form shows it by state. The black
// border is the order form's; creatCell1 replaces it with a grey one.
platform::Button* MCSaleCarListTableViewCell::orderButton(const QRectF& frame, int tag, const QString& title,
                                                          QWidget* superView)
{
    platform::Button* button = ComponentFactory::buttonWithType(platform::Button::Type::Custom, frame, this, tag,
                                                                nullptr, title, Qt::black, platform::Font::system(12),
                                                                superView);
    button->setBorder(1, Qt::black);
    button->setCornerRadius(5);
    button->hide();
    return button;
}

// Runs once per row, guarded in creatCell by m_publishedLabel. Labels made with an empty frame get
// their place later, when the text that decides their width or height is known.
void MCSaleCarListTableViewCell::buildOrder()
{
    const qreal W = screenWidth();
    QWidget* content = contentView();
    setBackgroundColor(QColor(247, 247, 248));
    platform::View::fillBackground(content, QColor(247, 247, 248));

    ComponentFactory::viewWithFrame(QRectF(0, 0, W, kCardHeight), content)->setBackgroundColor(Qt::white);
    ComponentFactory::viewWithFrame(QRectF(0, 36, W, 1), content)->setBackgroundColor(kLine);
    ComponentFactory::viewWithFrame(QRectF(0, kCoverHeight, W, 1), content)->setBackgroundColor(kLine);
    // A 44-point square starting at -4.5 has its middle at 17.5, the middle of the 35-point line
    // that holds the publishing time.
    platform::ImageView* arrow = ComponentFactory::imageViewWithFrame(
        QRectF(W - 44, -4.5, 44, 44), platform::Image::named(QStringLiteral("展开")), content);
    arrow->setContentMode(platform::ImageView::ContentMode::Center);

    m_publishedLabel = label(QRectF(17, 0, W - 44, 35), kGrey, 14, QString(), content);
    m_vehicleLabel = label(QRectF(17, 36, W - 34, 34), Qt::black, 16, QString(), content);
    m_orderPhoto = ComponentFactory::imageViewWithFrame(QRectF(17, 70, 90, 63.735), QPixmap(), content);
    m_orderPhoto->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_licenceLabel = label(QRectF(), kGrey, 12, QString(), content);
    m_mileageLabel = label(QRectF(), kGrey, 12, QString(), content);
    m_mileageLine = ComponentFactory::viewWithFrame(QRectF(), content);
    m_mileageLine->setBackgroundColor(kLine);
    m_orderCityLabel = label(QRectF(), kGrey, 12, QString(), content);

    m_stateLabel = label(QRectF(117, 116, W - 127, 20), Qt::black, 18, QString(), content, Qt::AlignCenter);
    m_dealPrice = label(QRectF(), kGreen, 12, QString(), content);
    m_dealPrice->hide();

    // Cancel, hand-over code and delete share one frame, so two of them shown together would lie
    // on top of each other. The inspection button ends at W - 102, leaving 15 points before that
    // shared place.
    m_canncelButton = orderButton(QRectF(W - 87, 160.5, 70, 26), kCancelTag, QStringLiteral("取消订单"), content);
    m_getCarButton = orderButton(QRectF(W - 87, 160.5, 70, 26), kGetCarTag, QStringLiteral("收车码"), content);
    m_checkCarButton = orderButton(QRectF(W - 172, 160.5, 70, 26), kCheckCarTag, QStringLiteral("验车码"), content);
    m_delButton = orderButton(QRectF(W - 87, 160.5, 70, 26), kDeleteTag, QStringLiteral("删除订单"), content);

    // Made last so that it lies over the views it fades. Mouse events pass through it, so a tap on
    // a faded card still reaches what is underneath.
    m_cover = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kCoverHeight), content);
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->hide();
}

// The model must not be null, as it is dereferenced at once. The row shares it rather than copying
// it, so a state changed by refreshState is seen by whoever else holds the record.
void MCSaleCarListTableViewCell::creatCell(std::shared_ptr<MMSaleCarCellModel> model)
{
    if (!m_publishedLabel)
        buildOrder();
    m_model = std::move(model);
    const MMSaleCarCellModel& order = *m_model;
    const qreal W = screenWidth();

    m_publishedLabel->setText(QStringLiteral("发布时间：%1").arg(order.time()));
    m_vehicleLabel->setText(order.vehicleString());
    // Filling the row again with the same path keeps the loaded picture instead of flashing the
    // placeholder. The null test serves the first fill: m_imagePath is still empty then, so an
    // order without a picture would compare equal and never get its placeholder.
    if (order.imagePath() != m_imagePath || m_orderPhoto->image().isNull()) {
        m_imagePath = order.imagePath();
        showPhoto(m_orderPhoto, QStringLiteral("图片占位图"), m_imagePath);
    }

    const QFont small = platform::Font::system(12);
    const QString licence = QStringLiteral("上牌时间：%1").arg(order.licenseTime());
    // Two decimals are shown whatever the record holds: "3.5" reads 3.50万公里, and a text that is no
    // number becomes 0.00万公里.
    const QString mileage = QStringLiteral("%1万公里").arg(order.kilometer().toDouble(), 0, 'f', 2);
    const qreal h1 = StringAdditions::measureTextSize(licence, small, W - 117).height();
    const QSizeF mileageSize = StringAdditions::measureTextSize(mileage, small, W - 117);
    // The mileage row follows the measured height of the licence line: a height of 15 puts it at
    // 70 + 15 + 5 = 90.
    const qreal y2 = 70 + h1 + 5;
    m_licenceLabel->setGeometry(QRectF(117, 70, W - 117, h1).toRect());
    m_licenceLabel->setText(licence);
    m_mileageLabel->setGeometry(QRectF(QPointF(117, y2), mileageSize).toRect());
    m_mileageLabel->setText(mileage);
    // The divider stands on the mileage's bottom edge, 4 points after the text, and the city
    // starts 4 points further on. A mileage 60 wide gives the line x = 181 and the city x = 185.
    m_mileageLine->setGeometry(QRectF(117 + mileageSize.width() + 4, y2 + mileageSize.height() - 13, 1, 13).toRect());
    m_orderCityLabel->setGeometry(
        QRectF(117 + mileageSize.width() + 8, y2, W - (117 + mileageSize.width() + 8), mileageSize.height()).toRect());
    m_orderCityLabel->setText(order.city());

    // Both values must be set before refreshState, because dateFaild counts from them; otherwise a
    // reused row would show the time left of its former order.
    dateString = order.time();
    passDays = ReplyJudgement::integerValue(order.period());
    refreshState();
}

// True means the period is still running. The call also writes the countdown into the state label,
// so it cannot be used as a mere question. When no time is left the label is untouched, and
// refreshState supplies the text.
bool MCSaleCarListTableViewCell::dateFaild()
{
    const std::optional<qint64> left = RemainingTime::secondsLeft(dateString, passDays);
    if (!left)
        return false;
    m_stateLabel->setText(RemainingTime::text(*left));
    return true;
}

// May be called any number of times. A row without an order, such as one in the appointment form,
// has no state label either, so it must return before touching the views.
void MCSaleCarListTableViewCell::refreshState()
{
    if (!m_model)
        return;
    MMSaleCarCellModel& order = *m_model;
    // dateFaild runs only for an open order, since && stops at the first false. Once the time is
    // out the record becomes "1", and the state is read again below so that this same pass already
    // draws the new look.
    if (SaleOrderState::codeOf(order.state()) == SaleOrderState::Open && !dateFaild())
        order.setState(QStringLiteral("1"));
    const SaleOrderState::Look look = SaleOrderState::look(SaleOrderState::codeOf(order.state()));

    const qreal W = screenWidth();
    // With a countdown, dateFaild has just written the remaining time, and setting look.text here
    // would wipe it out.
    if (!look.countdown)
        m_stateLabel->setText(look.text);
    m_stateLabel->setTextColor(look.color);
    // The state text is measured so that the price can follow it. A width of 54 puts the state at
    // 147 to 201 and the price at 209, 8 points on; both boxes end at y = 136.
    if (look.dealPrice) {
        const qreal width = std::min(
            StringAdditions::measureTextSize(look.text, platform::Font::system(18), W - 117).width(), W - 117);
        m_stateLabel->setGeometry(QRectF(147, 116, width, 20).toRect());
        m_dealPrice->setGeometry(QRectF(width + 155, 122, W - width - 122, 14).toRect());
        m_dealPrice->setText(QStringLiteral("成交价：%1万元").arg(order.price()));
        m_dealPrice->show();
    } else {
        // The full-width frame is set again because a reused row may still have the narrow one
        // from an order with a deal price.
        m_stateLabel->setGeometry(QRectF(117, 116, W - 127, 20).toRect());
        m_dealPrice->hide();
    }

    using B = SaleOrderState::Button;
    // Each button is set both ways, shown or hidden, so nothing remains from the order or state
    // drawn before.
    m_canncelButton->setVisible(look.buttons.testFlag(B::Cancel));
    m_getCarButton->setVisible(look.buttons.testFlag(B::HandOverCode));
    m_checkCarButton->setVisible(look.buttons.testFlag(B::InspectionCode));
    m_delButton->setVisible(look.buttons.testFlag(B::Delete));

    switch (look.cover) {
    case SaleOrderState::Cover::None:
        m_cover->hide();
        break;
    case SaleOrderState::Cover::Expired:
        m_cover->setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.5));
        m_cover->show();
        break;
    case SaleOrderState::Cover::Cancelled:
        m_cover->setBackgroundColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.4f));
        m_cover->show();
        break;
    }
    // The cover has to stay above the photo and labels to fade them; raising it while hidden
    // changes nothing on screen.
    m_cover->raise();
}

// Works from the record and the screen width without touching a view, so a height can be worked
// out before the row exists.
MCSaleCarListTableViewCell::AppointmentHeader
MCSaleCarListTableViewCell::appointmentHeader(const MMYuyueCarModel& model)
{
    const qreal W = screenWidth();
    const QFont font = platform::Font::system(16);
    AppointmentHeader header;
    // Keeps the first ten characters, so a text like "2020-01-05 12:30:00" shows its day alone; a
    // shorter one stays whole.
    header.time = QStringLiteral("订单时间: %1").arg(model.addTime().left(10));
    const qreal timeWidth = StringAdditions::measureTextSize(header.time, font, W).width();
    // The time starts at W - 180 unless it needs more room, in which case it grows leftwards with
    // 10 points kept at the right edge. At W = 375 a width of 150 starts at 195, and a width of
    // 200 starts at 165.
    const qreal timeX = std::min(W - 180, W - 10 - timeWidth);
    header.timeFrame = QRectF(timeX, 5, timeWidth, 25);
    // The dealer is read whole: it takes the room up to the time and breaks into lines there, and the
    // band above the car grows with them.
    const qreal room = timeX - 10 - 20;
    const qreal dealerHeight = StringAdditions::measureTextSize(model.business(), font, room).height();
    header.dealerFrame = QRectF(20, 5, room, std::max<qreal>(25, dealerHeight));
    // The name has 5 points above and below it. A height of 38 needs 48, so the band of 35 grows
    // by 13; a height of 19 needs 29 and adds nothing.
    header.extra = std::max<qreal>(0, dealerHeight + 10 - kAppointmentBand);
    return header;
}

// A dealer's name 38 high gives 226 + 13 = 239. A row given less than this would cut off its lower
// part, since the body is pushed down by the same amount.
qreal MCSaleCarListTableViewCell::appointmentHeight(const MMYuyueCarModel& model)
{
    return kAppointmentHeight + appointmentHeader(model).extra;
}

void MCSaleCarListTableViewCell::creatCell1(const MMYuyueCarModel& model)
{
    const qreal W = screenWidth();
    QWidget* content = contentView();
    // Three buttons and four gaps of 30 fill the row: at W = 375 a button is 85 wide, and they
    // start at 30, 145 and 260.
    const qreal width = (W - 120) / 3;
    // Built once; a later call draws another record (or the same again) into the same views. What lies
    // under the dealer's band is on one view that moves down as the band grows.
    if (!m_bussinessName) {
        m_bussinessName = label(QRectF(), Qt::black, 16, QString(), content);
        m_bussinessName->setNumberOfLines(0);
        m_timeLbl = label(QRectF(), kGrey, 16, QString(), content);
        m_appointmentBody = ComponentFactory::viewWithFrame(
            QRectF(0, kAppointmentBand, W, kAppointmentHeight - kAppointmentBand), content);
        QWidget* body = m_appointmentBody;
        // Turns a height measured from the top of an ungrown row into one inside the body view: 35
        // becomes 0 and 78 becomes 43.
        const auto below = [](qreal y) { return y - kAppointmentBand; };
        m_lineV = ComponentFactory::viewWithFrame(QRectF(0, below(35), W, 1), body);
        m_lineV->setBackgroundColor(kLine);
        m_title = label(QRectF(10, below(43), W - 20, 30), Qt::black, 18, QString(), body);
        m_imageV = ComponentFactory::imageViewWithFrame(QRectF(10, below(78), 100, 80), QPixmap(), body);
        m_imageV->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        m_shangpaiLbl = label(QRectF(120, below(80), W - 140, 20), kDark, 14, QString(), body);
        m_mileLbl = label(QRectF(), kDark, 14, QString(), body);
        m_mileLine = ComponentFactory::viewWithFrame(QRectF(), body);
        m_mileLine->setBackgroundColor(kLine);
        m_cityLbl = label(QRectF(), kDark, 14, QString(), body);
        m_pricrL = label(QRectF(), kDark, 14, QString(), body);
        m_carTypeV = ComponentFactory::imageViewWithFrame(QRectF(W - 60, below(133), 42, 25), QPixmap(), body);
        ComponentFactory::viewWithFrame(QRectF(0, below(174), W, 1), body)->setBackgroundColor(kLine);
        ComponentFactory::viewWithFrame(QRectF(0, below(175), W, 46), body)->setBackgroundColor(Qt::white);
        const auto button = [&](qreal x, int tag, const QString& title) {
            platform::Button* made = orderButton(QRectF(x, below(185), width, 26), tag, title, body);
            made->setBorder(1, QColor(196, 196, 196));
            return made;
        };
        // The deleting button takes the cancel pointer and tag here. m_delButton, m_stateLabel,
        // m_dealPrice and m_cover stay null in this form, so their accessors must not be used on
        // it.
        m_canncelButton = button(W - 30 - width, kCancelTag, QStringLiteral("删除订单"));
        m_getCarButton = button(W - 60 - 2 * width, kGetCarTag, QStringLiteral("收车码"));
        m_checkCarButton = button(W - 90 - 3 * width, kCheckCarTag, QStringLiteral("看车码"));
    }

    // Measured at every call, because a reused row may go from a long dealer's name to a short one
    // and the body must move back up.
    const AppointmentHeader header = appointmentHeader(model);
    m_bussinessName->setGeometry(header.dealerFrame.toRect());
    m_timeLbl->setGeometry(header.timeFrame.toRect());
    m_appointmentBody->move(0, int(kAppointmentBand + header.extra));
    m_bussinessName->setText(model.business());
    m_timeLbl->setText(header.time);
    m_title->setText(model.vehicle());
    // Same test as in creatCell: an unchanged path keeps its picture, and an empty view gets the
    // placeholder even when the path is empty.
    if (model.imagePath() != m_imagePath || m_imageV->image().isNull()) {
        m_imagePath = model.imagePath();
        m_imageV->setImage(platform::Image::named(QStringLiteral("车图片占位图")));
        if (!m_imagePath.isEmpty())
            platform::ImageLoader::shared().setImage(m_imageV, QUrl(ServerConfig::imageBaseUrl() + m_imagePath),
                                                     m_imageV->image());
    }
    m_shangpaiLbl->setText(QStringLiteral("预约时间:%1").arg(model.appointtime()));
    // The mileage as wide as it reads, the city after it up to the row's end.
    const QString mileage = QStringLiteral("%1 万公里").arg(model.driverange());
    const QSizeF mileageSize = StringAdditions::measureTextSize(mileage, platform::Font::system(14), W - 140);
    const qreal lineY = 105 - kAppointmentBand;
    m_mileLbl->setGeometry(QRectF(120, lineY, mileageSize.width(), 20).toRect());
    m_mileLbl->setText(mileage);
    // Cities line up at 211 while the mileage is at most 80 wide. One 95 wide pushes the city to
    // 226 and the divider to 215. The city's width stops at 0 rather than going negative.
    const qreal cityX = std::max<qreal>(211, 120 + mileageSize.width() + 11);
    m_mileLine->setGeometry(QRectF(cityX - 11, lineY, 1, 20).toRect());
    m_cityLbl->setGeometry(QRectF(cityX, lineY, std::max<qreal>(0, W - 10 - cityX), 20).toRect());
    m_cityLbl->setText(model.city());

    // The price part in large orange figures; no price, no line.
    const QString price = model.nowprice();
    // The text is cleared explicitly, or a reused row would go on showing the former car's price.
    if (price.isEmpty()) {
        m_pricrL->setText(QString());
    } else {
        // Only the figures are styled: for "12.5" that is the range from 0 with length 4, while
        // the unit keeps the label's own font and colour.
        const QString line = QStringLiteral("%1 万元").arg(price);
        AttributedText text(line);
        text.addColor(int(line.indexOf(price)), int(price.size()), kPrice);
        text.addFont(int(line.indexOf(price)), int(price.size()), platform::Font::boldSystem(22));
        text.applyTo(m_pricrL);
    }
    // The line's 20-point box is shorter than its large figures: a box as tall as they are, on the same
    // middle and up to the badge, shows them whole.
    const qreal priceHeight = std::max(30, m_pricrL->sizeHint().height());
    // The height comes from the label's size hint, so the text must be set first. The middle stays
    // at 107 in the body: a box 30 high starts at 92, one 34 high at 90.
    m_pricrL->setGeometry(
        QRectF(120, 127 - kAppointmentBand + 15 - priceHeight / 2, W - 60 - 120, priceHeight).toRect());

    // An empty name means the car type has no badge; the view is then emptied and hidden so that
    // the former record's badge does not stay.
    const QString badge = CategoryBadge::imageName(model.carType());
    m_carTypeV->setImage(badge.isEmpty() ? QPixmap() : platform::Image::named(badge));
    m_carTypeV->setVisible(!badge.isEmpty());

    // State 0 shows the two code buttons, 3 only 收车码, 4 only 删除订单, and any other value all three.
    // The places are fixed, so a hidden button leaves a gap.
    const qint64 state = ReplyJudgement::integerValue(model.state());
    m_canncelButton->setVisible(state != 0 && state != 3);
    m_getCarButton->setVisible(state != 4);
    m_checkCarButton->setVisible(state != 3 && state != 4);
}
