/*
 * Maps a sale order's state text to what the client shows and sends for it. The text is first
 * turned into a number by codeOf, and the look, deadline, request code and question are all chosen
 * from that number. Only expireIfDue changes an order; the rest just read.
 */
#include "sell/SaleOrderState.h"

#include "common/RemainingTime.h"
#include "net/ReplyJudgement.h"
#include "sell/MMSaleCarCellModel.h"

namespace {

const QColor kGreen(30, 191, 85);
const QColor kOrange(255, 161, 10);

} // namespace

qint64 SaleOrderState::codeOf(const QString& state)
{
    return ReplyJudgement::integerValue(state);
}

// Each Look is filled by position: text, colour, buttons, cover, countdown, deal price. Reordering
// the struct's fields would break these lines.
SaleOrderState::Look SaleOrderState::look(qint64 code)
{
    using B = Button;
    switch (code) {
    case Open:
        return {QString(), Qt::red, B::Cancel, Cover::None, true, false};
    case Expired:
    // Both kinds of expiry share one look, so the row does not tell them apart.
    case AcceptanceExpired:
        return {QStringLiteral("已过期"), Qt::black, B::Delete, Cover::Expired, false, false};
    case WaitingForAcceptance:
        return {QStringLiteral("等待接受报价"), kOrange, {}, Cover::None, false, false};
    case Bargaining:
        return {QStringLiteral("发起议价"), kGreen, {}, Cover::None, false, false};
    case WaitingForInspection:
        return {
            QStringLiteral("接受报价等待验车"), kGreen, B::HandOverCode | B::InspectionCode, Cover::None, false, false};
    case Inspected:
        return {QStringLiteral("验车完成等待成交"), kGreen, B::HandOverCode, Cover::None, false, false};
    case Sold:
        return {QStringLiteral("已成交"), kGreen, B::Delete, Cover::None, false, true};
    case Cancelled:
        return {QStringLiteral("已取消"), Qt::black, B::Delete, Cover::Cancelled, false, false};
    case Deleted:
        return {QString(), Qt::red, B::Cancel, Cover::None, false, false};
    case OnePrice:
        return {QStringLiteral("发起一口价"), kGreen, {}, Cover::None, false, false};
    case OnePriceExpired:
        return {QStringLiteral("一口价过期"), kGreen, B::Delete, Cover::None, false, false};
    case BargainingExpired:
        return {QStringLiteral("议价过期"), kGreen, B::Delete, Cover::None, false, false};
    // A code outside the enum, such as 13, gives a row without text, buttons or cover.
    default:
        return {QString(), Qt::black, {}, Cover::None, false, false};
    }
}

// For example, state "3" gives the bargaining period and state "10" the one-price period; a state
// without a window of its own falls back to the open period.
QString SaleOrderState::deadlinePeriod(const MMSaleCarCellModel& order)
{
    switch (codeOf(order.state())) {
    case WaitingForAcceptance:
        return order.acceptPeriod();
    case Bargaining:
        return order.bargainingPeriod();
    case OnePrice:
        return order.pricePeriod();
    default:
        return order.period();
    }
}

// Counts against the open period whatever the state is, so the result is meaningful only for an
// open order.
std::optional<qint64> SaleOrderState::secondsLeft(const MMSaleCarCellModel& order)
{
    return RemainingTime::secondsLeft(order.time(), ReplyJudgement::integerValue(order.period()));
}

bool SaleOrderState::expireIfDue(MMSaleCarCellModel& order)
{
    // The test is whether a value is present, not whether it is above zero: 0 seconds left would
    // still count as open.
    if (codeOf(order.state()) != Open || secondsLeft(order))
        return false;
    // With "1" the order is no longer open, so a second call returns false and the change is
    // reported once. From then on look gives the expired cover and changeFor gives "9".
    order.setState(QStringLiteral("1"));
    return true;
}

// An empty state reads as 0 and so counts as open, giving "8"; "7" gives "9". questionFor splits
// on the same test, so the question fits the code that is sent.
QString SaleOrderState::changeFor(const QString& state)
{
    return codeOf(state) == Open ? QStringLiteral("8") : QStringLiteral("9");
}

QString SaleOrderState::questionFor(const QString& state)
{
    return codeOf(state) == Open ? QStringLiteral("是否取消订单？") : QStringLiteral("是否删除订单？");
}
