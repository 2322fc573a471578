/*
 * Tests the list of dealers' offers for one order, from the header and its unread badges to the
 * clock, paging and acceptance. Many tests feed the list a canned order and a canned reply to
 * 30107, which fixes the counts and times; those that accept an offer put an order on the test
 * server and read its state back. openList, or a walk from the sale records, sets m_list, and
 * offerRow depends on it. An order's age against its period decides which texts, buttons and bars
 * are live.
 */
#include "OfferFixture.h"
#include "offers/MCBusinessPriceTableViewCell.h"
#include "offers/MCBusinessPriceViewController.h"
#include "offers/MCOnePriceViewController.h"
#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "offers/MCPriceDetailedViewController.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RefreshFooterView.h"
#include "sell/MCSaleCarListViewController.h"
#include "support/ListScrolling.h"

#include <gtest/gtest.h>

#include <functional>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class OfferListTest : public OfferFixture
{
protected:
    // Waits for the table to be visible and not just present, since the list hides it after a
    // failed load. The table is expected to appear without offers as well.
    MCPriceDetailedViewController* openList(const std::shared_ptr<MMSaleCarCellModel>& order,
                                            const QString& screenClass = QStringLiteral("4.7"))
    {
        auto* list = new MCPriceDetailedViewController;
        list->setCellCarModel(order);
        m_list = open(list, screenClass);
        EXPECT_TRUE(TestDriver::waitUntil([this] { return m_list->tableView() && m_list->tableView()->isVisible(); }));
        return m_list;
    }

    // An order as the records give it, without asking the server.
    static std::shared_ptr<MMSaleCarCellModel> cannedOrder(const QString& state, qint64 secondsAgo)
    {
        // The periods count days and the age comes from addTime: period limits an open order,
        // acceptPeriod one in state "2". No bargaining period or price is given, so a test that
        // needs them sets them itself.
        return MMSaleCarCellModel::initModelWithDic({{"saleGUID", "S-1"},
                                                     {"vehicle", "大众 朗逸 2015款 1.6L 自动舒适版"},
                                                     {"city", "陕西 西安"},
                                                     {"kilometer", "3.5"},
                                                     {"licenseTime", "2015-06-18"},
                                                     {"addTime", shanghaiTime(secondsAgo)},
                                                     {"period", "1"},
                                                     {"acceptPeriod", "2"},
                                                     {"pricePeriod", "3"},
                                                     {"state", state}});
    }

    // The first rows, as many as unread says, get readState "1" and the others "0": with (5, 3)
    // rows 0 to 2 are unread. The rows have GUIDs of their own, from P-0 on.
    static QVariantList cannedOffers(int count, int unread)
    {
        QVariantList rows;
        for (int i = 0; i < count; ++i)
            rows.append(QVariantMap{{"businessName", QStringLiteral("车商%1").arg(i)},
                                    {"priceTime", "2026-12-17 10:00:00"},
                                    {"price", "8.5"},
                                    {"priceGUID", QStringLiteral("P-%1").arg(i)},
                                    {"readState", i < unread ? "1" : "0"}});
        return rows;
    }

    // Offers are in section 1. The row is scrolled into place first, and the result is null when
    // no cell is there or it is of another class. Ask again after a reload instead of keeping the
    // pointer.
    MCBusinessPriceTableViewCell* offerRow(int row) const
    {
        m_list->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 1),
                                                    platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return qobject_cast<MCBusinessPriceTableViewCell*>(
            m_list->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 1)));
    }

    // Set by openList, or by the test itself when the list is reached by tapping through other
    // screens.
    MCPriceDetailedViewController* m_list = nullptr;
};

TEST_F(OfferListTest, TheHeaderCountsTheOffersAndTheUnreadOnesCarryABadge)
{
    // The unread number is in the reply twice, as 5 offers less 2 read and as three rows with
    // readState "1", so header and badges must agree on 3.
    server().setReply(Endpoint::Main, "30107",
                      Reply::success({{"datas", cannedOffers(5, 3)}, {"totalCount", "5"}, {"readCount", "2"}}));
    openList(cannedOrder("0", 600));
    ASSERT_EQ(m_list->dataArray().size(), 5);

    QLabel* header = labelReading(QStringLiteral("5个商家已报价，3个报价待查看"));
    ASSERT_NE(header, nullptr);
    // Colours are compared by name, as "#rrggbb" text: red is #ff0000, and 255, 123, 50 gives
    // #ff7b32.
    EXPECT_EQ(colourOf(header, "5"), QColor(Qt::red).name());
    EXPECT_EQ(colourOf(header, "3"), QColor(255, 123, 50).name());
    int badges = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(offerRow(i), nullptr);
        badges += offerRow(i)->newBadge() != nullptr;
    }
    EXPECT_EQ(badges, 3);
    EXPECT_NE(driver.findText(QStringLiteral("8.5万")), nullptr);
    EXPECT_TRUE(offerRow(0)->acceptPriceButton()->isEnabled());
    EXPECT_TRUE(m_list->onePriceBar()->confirmButton()->isEnabled());
    EXPECT_TRUE(m_list->isTicking());
}

TEST_F(OfferListTest, WithoutOffersTheListSaysWhatTheOrderWaitsFor)
{
    // State "0" waits for offers and "10" for a dealer to take the order. The third case also says
    // "0", but at two days old it is past its period of one day, so the age overrules the state in
    // the line below the header.
    const struct
    {
        const char* state;
        qint64 placedAgo;
        const char* header;
        QStringList lines;
    } cases[] = {
        {"0", 600, "暂无报价，请耐心等待...", {"订单已发出", "7个商家将为您报价"}},
        {"10", 600, "暂无商家抢单,请耐心等待...", {"订单已发出", "7个商家等待抢单"}},
        {"0", 2 * kDay, "暂无报价，请耐心等待...", {"订单已过期"}},
    };
    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", QVariantList()}, {"businessCount", "7"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        openList(cannedOrder(QString::fromLatin1(c.state), c.placedAgo));
        EXPECT_NE(labelReading(QString::fromUtf8(c.header)), nullptr);
        for (const QString& line : c.lines)
            EXPECT_NE(driver.findText(line), nullptr) << line.toStdString();
        homeNav()->popViewControllerAnimated(false);
        TestDriver::processEvents();
    }
}

TEST_F(OfferListTest, AnOpenOrderThatRunsOutStopsTheClockTheOnePriceBarAndTheOfferButtons)
{
    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", cannedOffers(1, 1)}, {"totalCount", "1"}}));
    // Two seconds of the open day left.
    const auto order = cannedOrder("0", kDay - 2);
    // The list works on the same order object as the test, so the change of state can be watched
    // from here.
    openList(order);
    // The last digit is left open, as the seconds may have moved on by the time the text is read.
    ASSERT_TRUE(m_list->listCell()->stateL()->text().startsWith(QStringLiteral("剩余时间：00:00:0")));
    ASSERT_TRUE(offerRow(0)->acceptPriceButton()->isEnabled());

    // Nothing in the test touches the order: the list's own clock has to move it to "1". That
    // takes about 2 seconds, well within the limit of 6000.
    ASSERT_TRUE(TestDriver::waitUntil([&] { return order->state() == QLatin1String("1"); }, 6000));
    TestDriver::processEvents();
    EXPECT_EQ(m_list->listCell()->stateL()->text(), QStringLiteral("已过期"));
    EXPECT_FALSE(m_list->isTicking());
    EXPECT_FALSE(m_list->onePriceBar()->confirmButton()->isEnabled());
    // Fills the rows again, so the buttons are judged on cells built from the expired order.
    m_list->tableView()->reloadData();
    EXPECT_FALSE(offerRow(0)->acceptPriceButton()->isEnabled());
    EXPECT_FALSE(offerRow(0)->cutPriceButton()->isEnabled());
}

TEST_F(OfferListTest, WaitingForAcceptanceTheOffersStayUsableButNotTheOnePriceBar)
{
    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", cannedOffers(2, 0)}, {"totalCount", "2"}}));
    // Ten minutes into a window of 2 days leaves 1 day, 23 hours and 50 minutes, of which the
    // check covers days and hours.
    openList(cannedOrder("2", 600));
    // The acceptance window's time left, shown once.
    EXPECT_TRUE(m_list->listCell()->stateL()->text().startsWith(QStringLiteral("剩余时间：1天:23小时")));
    EXPECT_TRUE(offerRow(1)->cutPriceButton()->isEnabled());
    EXPECT_FALSE(m_list->onePriceBar()->confirmButton()->isEnabled());
    EXPECT_FALSE(m_list->isTicking());

    // A row opens its offer's detail.
    ASSERT_TRUE(driver.tap(offerRow(1)));
    EXPECT_NE(dynamic_cast<MCBusinessPriceViewController*>(homeTop()), nullptr);
}

TEST_F(OfferListTest, ARetryAfterAFailedFurtherPageReloadsTheFirstPage)
{
    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", cannedOffers(10, 0)}, {"totalCount", "12"}}));
    openList(cannedOrder("0", 600));
    // Ten rows out of a total of 12 leave a further page to ask for. maxID is where that page
    // starts, and it goes out as the id field of the next request.
    ASSERT_EQ(m_list->maxID(), 10);

    server().setReply(Endpoint::Main, "30107", Reply::status(502));
    // Starts the footer's refresh from code, in place of a pull at the end of the list.
    m_list->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    EXPECT_EQ(sent("30107").last().fields.value("id").toString(), "10");
    EXPECT_FALSE(m_list->tableView()->isVisible());

    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", cannedOffers(10, 0)}, {"totalCount", "12"}}));
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return m_list->tableView()->isVisible(); }));
    // The retry starts over with id "0" and not with the page that failed. The ten rows therefore
    // replace the old ones; added to them they would make 20.
    EXPECT_EQ(sent("30107").last().fields.value("id").toString(), "0");
    EXPECT_EQ(m_list->dataArray().size(), 10);
}

// A long list of offers scrolled down and up again and again keeps a screenful of rows.
TEST_F(OfferListTest, ALongListKeepsAScreenfulOfRowsHoweverFarItIsScrolled)
{
    server().setReply(Endpoint::Main, "30107", Reply::success({{"datas", cannedOffers(40, 5)}, {"totalCount", "40"}}));
    openList(cannedOrder("0", 600));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return m_list->dataArray().size() == 40; }));

    // Three rounds down and up, so that cells which pile up instead of being reused would show in
    // the count.
    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(m_list->tableView(), 3);
    listscrolling::expectAScreenfulOfRows(scrolled);
}

TEST_F(OfferListTest, AcceptingAnOfferFromTheListAwaitsTheInspection)
{
    const QString order = addOrder("0");
    const QVariantList offers = sell->offers(order);
    openList(orderModel(order));
    ASSERT_EQ(m_list->dataArray().size(), offers.size());
    // Newest first.
    const QString newest = offers.last().toMap().value("priceGUID").toString();

    // The screen has the order of offers turned round, so row 0 is the last entry of offers. That
    // is why the request sent is compared with newest.
    ASSERT_TRUE(driver.tap(offerRow(0)->acceptPriceButton()));
    ASSERT_EQ(alertMessage(), QStringLiteral("是否接受当前商家报价？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    ASSERT_TRUE(waitForTop([this](platform::ViewController* top) { return top != m_list; }));
    EXPECT_EQ(serverState(order), "5");
    EXPECT_EQ(sent("30119").last().fields.value("priceGUID").toString(), newest);

    // The one-price bar of an open order leads to the one-price screen.
    const QString other = addOrder("0");
    // The first order is in state "5" by now and no longer open, so the bar needs another one.
    // openList points m_list at the new list.
    openList(orderModel(other));
    ASSERT_TRUE(driver.tap(m_list->onePriceBar()->confirmButton()));
    EXPECT_NE(dynamic_cast<MCOnePriceViewController*>(homeTop()), nullptr);
}

// One acceptance per order at a time: while one is on its way, or taken and its screen not yet gone,
// "接受报价" asks nothing and sends nothing, for any offer of the order and from the list or the detail;
// after a refusal the seller may accept again.
TEST_F(OfferListTest, AnOrderIsAcceptedOnceWhileItsAcceptanceRuns)
{
    // The wait before leaving in real time, so a tap fits into it.
    platform::Delay::setScale(1);
    // Where the second tap goes. The first goes to the list's top row or, for Detail, to the
    // button on the detail screen.
    enum From { List, OtherOffer, Detail };
    const struct
    {
        const char* name;
        From from;
        bool refused;
    } cases[] = {
        {"the same offer from the list", List, false},
        {"another offer from the list", OtherOffer, false},
        {"from the detail", Detail, false},
        {"again after a refusal", List, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString order = addOrder("0");
        ASSERT_GE(sell->offers(order).size(), 2);
        openList(orderModel(order));
        platform::ViewController* screen = m_list;
        // Functions and not pointers: the button is looked up at each tap, because the rows may be
        // filled anew in between.
        std::function<platform::Button*()> first = [this] { return offerRow(0)->acceptPriceButton(); };
        std::function<platform::Button*()> second = first;
        if (c.from == OtherOffer)
            second = [this] { return offerRow(1)->acceptPriceButton(); };
        if (c.from == Detail) {
            ASSERT_TRUE(driver.tap(offerRow(0)));
            auto* detail = dynamic_cast<MCBusinessPriceViewController*>(homeTop());
            ASSERT_NE(detail, nullptr);
            ASSERT_TRUE(TestDriver::waitUntil([detail] { return detail->tableView() != nullptr; }));
            screen = detail;
            // On the detail both taps go to the same button, found by its text; the cast gives
            // null if the text belongs to another kind of widget.
            first = second = [this] {
                return qobject_cast<platform::Button*>(driver.findText(QStringLiteral("接受报价")));
            };
        }
        // The delay keeps the first acceptance on its way while the second tap is made. The
        // refusal needs none, as there the second tap comes after the answer.
        server().setReply(Endpoint::Main, "30119", c.refused ? Reply::result("100502") : Reply::delay(300));

        ASSERT_TRUE(driver.tap(first()));
        ASSERT_EQ(alertMessage(), QStringLiteral("是否接受当前商家报价？"));
        ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
        if (c.refused) {
            ASSERT_TRUE(TestDriver::waitUntil([this] { return !tip().isEmpty(); }));
            dismissTip();
            // Drops the canned refusal, so the server itself handles the second acceptance and can
            // move the order to "5".
            server().clearReplies();
            ASSERT_TRUE(driver.tap(second()));
            ASSERT_EQ(alertMessage(), QStringLiteral("是否接受当前商家报价？"));
            ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
        } else {
            // The tap has to land for the check to mean anything; what must not follow is a new
            // question.
            ASSERT_TRUE(driver.tap(second()));
            EXPECT_EQ(alertMessage(), QString()) << "asked again while the first runs";
            ASSERT_TRUE(
                TestDriver::waitUntil([this] { return driver.findText(QStringLiteral("接受报价成功")) != nullptr; }));
            // The second gap to cover: the request is done, but the button can still be tapped
            // until the screen goes.
            ASSERT_EQ(homeTop(), screen) << "the screen waits before it leaves";
            ASSERT_TRUE(driver.tap(second()));
            EXPECT_EQ(alertMessage(), QString()) << "asked again once it was taken";
        }
        ASSERT_TRUE(waitForTop([screen](platform::ViewController* top) { return top != screen; }));
        EXPECT_EQ(serverState(order), "5");
        // After a refusal there are two requests, the refused one and the retry; in the other
        // cases the second tap must add nothing to the first.
        EXPECT_EQ(sent("30119").size(), c.refused ? 2 : 1);
        // Without this the canned reply would stay for the next case, and its count of 30119 would
        // include the requests made here.
        server().clearReplies();
        server().clearReceived();
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(OfferListTest, FromTheSaleRecordsToAnAcceptedOffer)
{
    const QString order = addOrder("0");
    auto* records = open(new MCSaleCarListViewController);
    ASSERT_TRUE(TestDriver::waitUntil([records] { return records->dataArray().size() == 1; }));
    ASSERT_TRUE(driver.tap(records->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0))));
    // This list was opened by the app and not by openList, so m_list is set by hand for offerRow
    // to work.
    m_list = dynamic_cast<MCPriceDetailedViewController*>(homeTop());
    ASSERT_NE(m_list, nullptr);
    ASSERT_TRUE(TestDriver::waitUntil([this] { return m_list->tableView() && offerRow(0); }));

    // The offer's detail accepts it and goes back to the list.
    ASSERT_TRUE(driver.tap(offerRow(0)));
    auto* detail = dynamic_cast<MCBusinessPriceViewController*>(homeTop());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(TestDriver::waitUntil([detail] { return detail->tableView() != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("接受报价")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    // The list lies under the detail here, so leaving the detail has to end exactly there.
    ASSERT_TRUE(waitForTop([this](platform::ViewController* top) { return top == m_list; }));
    EXPECT_EQ(serverState(order), "5");
    // The records show the order's new state when they are back.
    homeNav()->popViewControllerAnimated(false);
    // This is the row's text for state "5", so the records have taken up the change without being
    // opened anew.
    ASSERT_TRUE(waitForText(QStringLiteral("接受报价等待验车")));
}

TEST_F(OfferListTest, TheOrderRowShowsTheStateOrTheTimeLeftOfItsDeadline)
{
    start();
    // The time left is the period less the age. An open order aged a day less 5400 seconds has an
    // hour and a half left, hence "01:". State "2" aged a day less 1800 has 1 day and 30 minutes
    // of its 2 days, hence 1天:00小时. State "3" after 600 seconds has 2天:23小时 of its 3 days. One
    // second past the day an open order has run out, and an empty state is treated like "0".
    const struct
    {
        const char* state;
        qint64 placedAgo;
        const char* text;
        // True for orders that ran out or were cancelled, not for those inspected or sold.
        bool panel;
        // The row writes to the order: "0" and an empty state become "1" when time is up. The
        // other states stay, even "2" past its window.
        const char* stateAfter;
    } cases[] = {
        {"0", kDay - 5400, "剩余时间：01:", false, "0"},
        {"0", kDay + 1, "已过期", true, "1"},
        {"", kDay + 1, "已过期", true, "1"},
        {"2", kDay - 1800, "剩余时间：1天:00小时", false, "2"},
        {"2", 3 * kDay, "等待接受报价", false, "2"},
        {"3", 600, "剩余时间：2天:23小时", false, "3"},
        {"4", 600, "未接受过期", true, "4"},
        {"5", 600, "接受报价等待验车", false, "5"},
        {"6", 2 * kDay, "验车完成未成交", false, "6"},
        {"7", 2 * kDay, "已经成交", false, "7"},
        {"8", 2 * kDay, "已取消", true, "8"},
        {"10", 3 * kDay + 10, "9.5万元", false, "10"},
        {"11", 5 * kDay, "一口价过期", true, "11"},
        {"13", 5 * kDay, "", false, "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 placed %2 s ago").arg(QString::fromLatin1(c.state)).arg(c.placedAgo).toStdString());
        auto order = cannedOrder(QString::fromLatin1(c.state), c.placedAgo);
        // State "3" measures its time by this period, and state "10" shows the price set next, as
        // 9.5万元.
        order->setBargainingPeriod(QStringLiteral("3"));
        order->setPrice(QStringLiteral("9.5"));
        MCPiceDetialForCarTableViewCell cell;
        cell.creatCell(order);
        // The list asks the row itself whether time is left, which writes the time or the state's text.
        cell.dateFaildwightModel(*order);
        // Under an hour and a half left, the seconds may have moved on.
        const QString text = QString::fromUtf8(c.text);
        // An expected text that ends in a colon is just a beginning; the others must match whole.
        if (text.endsWith(QLatin1Char(':')))
            EXPECT_TRUE(cell.stateL()->text().startsWith(text)) << cell.stateL()->text().toStdString();
        else
            EXPECT_EQ(cell.stateL()->text(), text);
        // The cell itself is not shown, so isVisible() would be false for its children.
        // isVisibleTo asks whether the panel would appear along with its cell.
        EXPECT_EQ(cell.panel()->isVisibleTo(&cell), c.panel);
        EXPECT_EQ(order->state(), QString::fromLatin1(c.stateAfter));
    }
}

// The time of an offer is read whole on every phone, beside the price and the dealer.
TEST_F(OfferListTest, AnOffersTimeShowsWholeOnEveryPhone)
{
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        QVariantList offers = cannedOffers(1, 1);
        QVariantMap first = offers.at(0).toMap();
        // A long price and a long dealer's name leave the time little room, most of all on the
        // smallest screen.
        first.insert("price", "123.45");
        first.insert("businessName", QStringLiteral("西安新世纪汽车交易市场精品二手车展厅"));
        server().setReply(Endpoint::Main, "30107",
                          Reply::success({{"datas", QVariantList{first}}, {"totalCount", "1"}, {"readCount", "0"}}));
        openList(cannedOrder("0", 600), QString::fromLatin1(screenClass));
        ASSERT_NE(offerRow(0), nullptr);
        EXPECT_TRUE(offerTimeReadable(QStringLiteral("2026-12-17 10:00:00")));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(OfferListTest, Screenshots)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        const QString order = addOrder("0");
        openList(orderModel(order), QString::fromLatin1(screenClass));
        driver.screenshot(QStringLiteral("offers-list-%1").arg(QString::fromLatin1(screenClass)));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

} // namespace
