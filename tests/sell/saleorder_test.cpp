/*
 * Checks the rules for sale orders and their records directly, without the app or a server. An
 * order's state, kept as text, decides its look, the change a tap asks for, the window it counts
 * against and whether it can expire. The record tests fix how rows, photo lists and form answers
 * are read and written, including missing and unknown input. Expiry depends on the clock, so its
 * orders are placed relative to now.
 */
#include "sell/MMImagePathModel.h"
#include "sell/MMSaleCarCellModel.h"
#include "sell/MMSaleCarInfoModel.h"
#include "sell/SaleOrderState.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using B = SaleOrderState::Button;
using Cover = SaleOrderState::Cover;

// The text carries no zone, so it is written in Shanghai time whatever the zone of the machine
// running the test. An argument of 86401 gives a moment one day and one second ago.
QString placedSecondsAgo(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - seconds, QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(SaleOrderState, EachStateHasItsTextColourButtonsAndCover)
{
    const QColor green(30, 191, 85);
    // An empty state must look just like 0: open, counting down and cancellable. State 9 keeps the
    // red colour and the cancel button but has no countdown. 13 and -1 lie outside 0 to 12 and get
    // no text, buttons or cover. Only 7 shows the deal price.
    const struct
    {
        QString state;
        QString text;
        QColor color;
        SaleOrderState::Buttons buttons;
        Cover cover;
        bool countdown;
        bool dealPrice;
    } table[] = {
        {"0", "", Qt::red, B::Cancel, Cover::None, true, false},
        {"", "", Qt::red, B::Cancel, Cover::None, true, false},
        {"1", "已过期", Qt::black, B::Delete, Cover::Expired, false, false},
        {"2", "等待接受报价", QColor(255, 161, 10), {}, Cover::None, false, false},
        {"3", "发起议价", green, {}, Cover::None, false, false},
        {"4", "已过期", Qt::black, B::Delete, Cover::Expired, false, false},
        {"5", "接受报价等待验车", green, B::HandOverCode | B::InspectionCode, Cover::None, false, false},
        {"6", "验车完成等待成交", green, B::HandOverCode, Cover::None, false, false},
        {"7", "已成交", green, B::Delete, Cover::None, false, true},
        {"8", "已取消", Qt::black, B::Delete, Cover::Cancelled, false, false},
        {"9", "", Qt::red, B::Cancel, Cover::None, false, false},
        {"10", "发起一口价", green, {}, Cover::None, false, false},
        {"11", "一口价过期", green, B::Delete, Cover::None, false, false},
        {"12", "议价过期", green, B::Delete, Cover::None, false, false},
        {"13", "", Qt::black, {}, Cover::None, false, false},
        {"-1", "", Qt::black, {}, Cover::None, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.state.toStdString());
        const SaleOrderState::Look look = SaleOrderState::look(SaleOrderState::codeOf(row.state));
        EXPECT_EQ(look.text, row.text);
        EXPECT_EQ(look.color, row.color);
        EXPECT_EQ(look.buttons, row.buttons);
        EXPECT_EQ(look.cover, row.cover);
        EXPECT_EQ(look.countdown, row.countdown);
        EXPECT_EQ(look.dealPrice, row.dealPrice);
        // "收车码" and "删除订单" share a place: never both.
        EXPECT_FALSE(look.buttons.testFlag(B::HandOverCode) && look.buttons.testFlag(B::Delete));
    }
}

TEST(SaleOrderState, CancelAnOpenOrderDeleteAnyOther)
{
    // changeFor gives the state to request: 8, which the table above shows as cancelled, for an
    // open order, and 9 for the others tried here. The question has to agree with it, or the
    // seller would confirm something else than what is sent.
    EXPECT_EQ(SaleOrderState::changeFor(QStringLiteral("0")), QStringLiteral("8"));
    EXPECT_EQ(SaleOrderState::questionFor(QStringLiteral("0")), QStringLiteral("是否取消订单？"));
    // An order without a state is open too: cancelling it must not ask to delete it.
    EXPECT_EQ(SaleOrderState::changeFor(QString()), QStringLiteral("8"));
    for (const char* closed : {"1", "7", "8"}) {
        EXPECT_EQ(SaleOrderState::changeFor(QString::fromLatin1(closed)), QStringLiteral("9"));
        EXPECT_EQ(SaleOrderState::questionFor(QString::fromLatin1(closed)), QStringLiteral("是否删除订单？"));
    }
}

TEST(SaleOrderState, EachStateCountsAgainstItsOwnWindow)
{
    // The four windows hold different values, so the answer tells which key was read: state 2 must
    // give "2", from acceptPeriod. State 5 and the empty state have no window of their own and
    // fall back to period.
    MMSaleCarCellModel order(
        QVariantMap{{"period", "1"}, {"acceptPeriod", "2"}, {"bargainingPeriod", "3"}, {"pricePeriod", "4"}});
    const struct
    {
        const char* state;
        const char* period;
    } table[] = {{"0", "1"}, {"2", "2"}, {"3", "3"}, {"10", "4"}, {"5", "1"}, {"", "1"}};
    for (const auto& row : table) {
        order.setState(QString::fromLatin1(row.state));
        EXPECT_EQ(SaleOrderState::deadlinePeriod(order), QString::fromLatin1(row.period)) << row.state;
    }
}

TEST(SaleOrderState, AnOpenOrderWhoseTimeRanOutExpiresInItsOwnRecordOnly)
{
    // A period of 1 lasts 86400 seconds, so this order is one second past its end.
    const QVariantMap row{{"state", "0"}, {"period", "1"}, {"addTime", placedSecondsAgo(86401)}};
    MMSaleCarCellModel order(row);
    EXPECT_TRUE(SaleOrderState::expireIfDue(order));
    EXPECT_EQ(order.state(), QStringLiteral("1"));
    // The order changes its own copy; the row it was built from still says 0.
    EXPECT_EQ(row.value("state").toString(), QStringLiteral("0"));

    // Time left, or not open: nothing changes.
    MMSaleCarCellModel open(QVariantMap{{"state", "0"}, {"period", "1"}, {"addTime", placedSecondsAgo(60)}});
    EXPECT_FALSE(SaleOrderState::expireIfDue(open));
    EXPECT_EQ(open.state(), QStringLiteral("0"));
    // Just as late as the first order, so only its state keeps it from expiring.
    MMSaleCarCellModel sold(QVariantMap{{"state", "7"}, {"period", "1"}, {"addTime", placedSecondsAgo(86401)}});
    EXPECT_FALSE(SaleOrderState::expireIfDue(sold));

    // Without a state or a time the order reads as open, and without a start nothing is left of it.
    MMSaleCarCellModel bare{QVariantMap()};
    EXPECT_EQ(bare.state(), QStringLiteral(""));
    EXPECT_EQ(bare.time(), QStringLiteral(""));
    EXPECT_TRUE(SaleOrderState::expireIfDue(bare));
    EXPECT_EQ(bare.state(), QStringLiteral("1"));
}

TEST(SaleOrderRecords, AnOrderReadsTheRowsKeys)
{
    const MMSaleCarCellModel order(QVariantMap{{"saleGUID", "G"},
                                               {"vehicle", "大众 朗逸"},
                                               {"addTime", "2016-03-01 10:00:00"},
                                               {"kilometer", 3.5},
                                               {"unknown", "x"}});
    EXPECT_EQ(order.saleGUID(), QStringLiteral("G"));
    // Both getters answer from the saleGUID key, so callers may use either.
    EXPECT_EQ(order.guid(), QStringLiteral("G"));
    EXPECT_EQ(order.vehicleString(), QStringLiteral("大众 朗逸"));
    EXPECT_EQ(order.time(), QStringLiteral("2016-03-01 10:00:00"));
    // The row holds a number here; the order gives it as text.
    EXPECT_EQ(order.kilometer(), QStringLiteral("3.5"));
    EXPECT_EQ(order.price(), QStringLiteral(""));
    // Qt treats a null string as equal to an empty one, so the comparison above can't tell them
    // apart and this check is needed.
    EXPECT_FALSE(order.price().isNull());
}

TEST(SaleOrderRecords, PhotoPathsGoToTheSlotsTheirKeysName)
{
    // Paths and keys are paired by position: P1 goes with center to slot 1, P2 with lic2 to slot
    // 6, and the other slots stay empty.
    const MMImagePathModel two({"P1", "P2"}, {"center", "lic2"});
    for (int slot = 0; slot < MMImagePathModel::kSlotCount; ++slot)
        EXPECT_EQ(two.pathOfSlot(slot),
                  slot == 1       ? QStringLiteral("P1")
                      : slot == 6 ? QStringLiteral("P2")
                                  : QString())
            << slot;
    EXPECT_EQ(two.centerImage(), QStringLiteral("P1"));
    EXPECT_EQ(two.lic2Image(), QStringLiteral("P2"));

    // An unknown key, or a key without a path beside it, sets nothing; a later key for a slot wins.
    const MMImagePathModel odd({"P1", "P2", "P3"}, {"bonnet", "top", "top", "lic3"});
    // P1 is dropped with bonnet, P2 goes to top and P3 replaces it through the second top. lic3 is
    // the fourth key and there are only three paths, so it gets none.
    EXPECT_EQ(odd.topImage(), QStringLiteral("P3"));
    EXPECT_EQ(odd.lic3Image(), QString());
    EXPECT_EQ(odd.left45Image(), QString());
}

TEST(SaleOrderRecords, TheFormsAnswersGoAsOneQuotedList)
{
    MMSaleCarInfoModel info;
    // Unanswered questions count as 0, so the list has five entries from the start.
    EXPECT_EQ(info.messageText(), QStringLiteral(R"(["0","0","0","0","0"])"));
    info.setAnswer(2, true);
    info.setAnswer(3, true);
    info.setAnswer(4, true);
    // The answers are numbered 0 to 4: 7 is ignored and doesn't lengthen the list.
    info.setAnswer(7, true);
    EXPECT_EQ(info.messageText(), QStringLiteral(R"(["0","0","1","1","1"])"));
}

} // namespace
