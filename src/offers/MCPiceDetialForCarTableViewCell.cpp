/*
 * Draws a sale order as a summary row in two layers: details laid out from the record, and a state
 * line that can be redrawn alone. creatCell saves the order's time and period, places the details
 * and ends in refreshState, which can later be called again without a new layout. refreshState
 * chooses between a countdown, written by dateFaildwightModel, and a fixed text, colour and panel
 * from stateLine. The countdown relies on the saved time and period, so creatCell has to run
 * first. The record is shared with the caller and is changed here when an open order runs out.
 */
#include "offers/MCPiceDetialForCarTableViewCell.h"

#include "common/ComponentFactory.h"
#include "common/RemainingTime.h"
#include "common/StringAdditions.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "offers/OfferStyle.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/View.h"
#include "sell/MMSaleCarCellModel.h"
#include "sell/SaleOrderState.h"

#include <QUrl>

namespace {

// Filled by position in stateLine, so the order of the fields matters: text, colour, panel.
struct StateLine
{
    QString text;
    QColor color;
    // The whitish panel over the row: none, expired, or closed for good.
    int panel = 0;
};

// Gives no value for Open, which refreshState handles before calling, or for a code not listed;
// the caller then leaves label and panel alone. The price is used only for OnePrice, where "12.5"
// gives "12.5万元".
std::optional<StateLine> stateLine(qint64 code, const QString& price)
{
    const QColor amber(255, 161, 10);
    const QColor green = OfferStyle::green();
    switch (code) {
    case SaleOrderState::Expired:
    case SaleOrderState::AcceptanceExpired:
        return StateLine{QStringLiteral("已过期"), Qt::black, 1};
    case SaleOrderState::WaitingForAcceptance:
        return StateLine{QStringLiteral("等待接受报价"), amber, 0};
    case SaleOrderState::Bargaining:
        return StateLine{QStringLiteral("发起议价"), green, 0};
    case SaleOrderState::WaitingForInspection:
        return StateLine{QStringLiteral("接受报价等待验车"), green, 0};
    case SaleOrderState::Inspected:
        return StateLine{QStringLiteral("验车完成未成交"), green, 0};
    case SaleOrderState::Sold:
        return StateLine{QStringLiteral("已经成交"), green, 0};
    case SaleOrderState::Cancelled:
        return StateLine{QStringLiteral("已取消"), Qt::black, 2};
    case SaleOrderState::Deleted:
        return StateLine{QStringLiteral("已删除"), Qt::black, 2};
    case SaleOrderState::OnePrice:
        return StateLine{QStringLiteral("%1万元").arg(price), Qt::red, 0};
    case SaleOrderState::OnePriceExpired:
        return StateLine{QStringLiteral("一口价过期"), Qt::black, 2};
    case SaleOrderState::BargainingExpired:
        return StateLine{QStringLiteral("议价过期"), Qt::black, 2};
    default:
        return std::nullopt;
    }
}

// States whose deadline no longer counts: their text stands in for the time left.
QString closedText(const QString& state)
{
    // Built on the first call and kept. States missing here, such as "0", "2" and "10", give an
    // empty string, which dateFaildwightModel takes as the sign to show the countdown.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("5"), QStringLiteral("接受报价等待验车")}, {QStringLiteral("4"), QStringLiteral("未接受过期")},
        {QStringLiteral("6"), QStringLiteral("验车完成未成交")},   {QStringLiteral("7"), QStringLiteral("已成交")},
        {QStringLiteral("8"), QStringLiteral("已取消")},           {QStringLiteral("9"), QStringLiteral("已删除")},
        {QStringLiteral("11"), QStringLiteral("一口价过期")},      {QStringLiteral("12"), QStringLiteral("议价过期")}};
    return texts.value(state);
}

} // namespace

// The constructor hands this key to the base class and the offer list asks for rows by it; the two
// must agree for a finished row to be found again.
const QString MCPiceDetialForCarTableViewCell::kReuseIdentifier = QStringLiteral("OrderSummaryCell");

MCPiceDetialForCarTableViewCell::MCPiceDetialForCarTableViewCell(QWidget* parent)
    : MCSaleCarListTableViewCell(kReuseIdentifier, parent)
{
    const qreal W = OfferStyle::screenWidth();
    QWidget* content = contentView();
    setBackgroundColor(OfferStyle::pageGrey());
    platform::View::fillBackground(content, OfferStyle::pageGrey());
    m_view = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kHeight), content);
    m_view->setBackgroundColor(Qt::white);

    m_vehicleL = OfferStyle::label(QRectF(17, 0, W - 34, 34), Qt::black, 16, QString(), m_view);
    m_photo = ComponentFactory::imageViewWithFrame(QRectF(17, 34, 90, 63.735), QPixmap(), m_view);
    m_photo->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    // These start with empty rectangles because their places depend on the measured text;
    // creatCell sets them for each order.
    m_licenceL = OfferStyle::label(QRectF(), OfferStyle::grey(), 12, QString(), m_view);
    m_mileageL = OfferStyle::label(QRectF(), OfferStyle::grey(), 12, QString(), m_view);
    m_cityL = OfferStyle::label(QRectF(), OfferStyle::grey(), 12, QString(), m_view);
    m_stateL = OfferStyle::label(QRectF(), Qt::black, 18, QString(), m_view);
    // A sibling of m_view, not a child, so it can lie over the photo and all labels at once. Mouse
    // events pass through it to what lies below.
    m_panel = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kHeight), content);
    m_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panel->hide();
}

void MCPiceDetialForCarTableViewCell::creatCell(std::shared_ptr<MMSaleCarCellModel> model)
{
    // The model must not be null here; the null check in refreshState comes too late for this
    // call.
    const MMSaleCarCellModel& order = *model;
    dateString = order.time();
    // The period depends on the state the order has on entry. It is not worked out again when
    // refreshState changes the state, only at the next creatCell.
    passDays = ReplyJudgement::integerValue(SaleOrderState::deadlinePeriod(order));

    const qreal W = OfferStyle::screenWidth();
    m_vehicleL->setText(order.vehicleString());
    // Set before loading, so a reused row does not keep the previous car's photo. It also serves
    // as the loader's placeholder, and stays when the order has no image path.
    m_photo->setImage(platform::Image::named(QStringLiteral("图片占位图")));
    if (!order.imagePath().isEmpty())
        platform::ImageLoader::shared().setImage(m_photo, QUrl(ServerConfig::imageBaseUrl() + order.imagePath()),
                                                 m_photo->image());

    const QFont small = platform::Font::system(12);
    const QString licence = QStringLiteral("上牌时间：%1").arg(order.licenseTime());
    // Two decimals at all times: "3.5" becomes "3.50万公里", and text that is not a number becomes
    // "0.00万公里".
    const QString mileage = QStringLiteral("%1万公里").arg(order.kilometer().toDouble(), 0, 'f', 2);
    // The measured height of the registration line places the line below: with h1 = 14, mileage
    // and city start at y = 34 + 14 + 5 = 53.
    const qreal h1 = StringAdditions::measureTextSize(licence, small, W - 117).height();
    const QSizeF mileageSize = StringAdditions::measureTextSize(mileage, small, W - 117);
    m_licenceL->setGeometry(QRectF(117, 34, W - 117, h1).toRect());
    m_licenceL->setText(licence);
    m_mileageL->setGeometry(QRectF(QPointF(117, 34 + h1 + 5), mileageSize).toRect());
    m_mileageL->setText(mileage);
    // The city follows the mileage on the same line: a mileage text 60 wide puts it at x = 117 +
    // 60 + 8 = 185.
    const qreal cityX = 117 + mileageSize.width() + 8;
    m_cityL->setGeometry(QRectF(cityX, 34 + h1 + 5, W - cityX, mileageSize.height()).toRect());
    m_cityL->setText(order.city());

    // Undoes what an earlier order left behind, such as the moved label of a sold one. The cleared
    // text also makes a state unknown to stateLine show as blank.
    m_stateL->setGeometry(QRectF(117, 80, W - 127, 20).toRect());
    m_stateL->setAlignment(Qt::AlignCenter);
    m_stateL->setText(QString());
    m_panel->hide();

    refreshState(model);
}

void MCPiceDetialForCarTableViewCell::refreshState(const std::shared_ptr<MMSaleCarCellModel>& model)
{
    if (!model || !m_stateL)
        return;
    MMSaleCarCellModel& order = *model;
    const qreal W = OfferStyle::screenWidth();
    // The test has a side effect: while time is left, dateFaildwightModel writes the countdown
    // into the label. Other states skip it through the short circuit. The code is read again below
    // because the state may just have become "1".
    if (SaleOrderState::codeOf(order.state()) == SaleOrderState::Open && !dateFaildwightModel(order))
        order.setState(QStringLiteral("1"));
    const qint64 code = SaleOrderState::codeOf(order.state());
    if (code == SaleOrderState::Open) {
        m_stateL->setTextColor(Qt::red);
        m_stateL->setGeometry(QRectF(117, 80, W - 127, 20).toRect());
        m_stateL->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panel->hide();
        return;
    }
    const std::optional<StateLine> line = stateLine(code, order.price());
    if (!line)
        return;
    m_stateL->setText(line->text);
    m_stateL->setTextColor(line->color);
    // The sold text gets a label of its own size, starting at x = 147 instead of 117.
    if (code == SaleOrderState::Sold) {
        const QSizeF size = StringAdditions::measureTextSize(line->text, platform::Font::system(18), W - 117);
        m_stateL->setGeometry(QRectF(QPointF(147, 80), size).toRect());
    }
    if (line->panel == 0) {
        m_panel->hide();
        return;
    }
    m_panel->setBackgroundColor(line->panel == 1 ? QColor::fromRgbF(1, 1, 1, 0.5f)
                                                 : QColor::fromRgbF(0.9f, 0.9f, 0.9f, 0.8f));
    m_panel->show();
    // Puts the panel above its sibling m_view, which it has to cover.
    m_panel->raise();
}

bool MCPiceDetialForCarTableViewCell::dateFaildwightModel(const MMSaleCarCellModel& model)
{
    const std::optional<qint64> left = RemainingTime::secondsLeft(dateString, passDays);
    if (!left)
        return false;
    // A state with a closed text still returns true while time is left, so the result speaks of
    // the clock alone. Callers must test the state themselves. Only the text changes here; the
    // colour stays as last set.
    const QString closed = closedText(model.state());
    m_stateL->setText(closed.isEmpty() ? RemainingTime::text(*left) : closed);
    return true;
}
