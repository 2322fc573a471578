/*
 * Drives the sale records screen in the running app against a test server: orders are added, the
 * screen is opened, and its rows, alerts and requests are checked through countdown, expiry,
 * cancelling, deleting, paging and retry. All orders lie in section 0, so a row number is also the
 * place in dataArray. Tests add orders from the newest to the oldest, the order in which the rows
 * are then read. The helpers work on m_records, which has to be set before they are used.
 */
#include "SellScreens.h"
#include "offers/MCPriceDetailedViewController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/View.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MMSaleCarCellModel.h"
#include "support/ListScrolling.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Seconds in one day, the unit an order's period counts in.
constexpr qint64 kDay = 86400;

class SaleRecordsTest : public SellScreens
{
protected:
    // The base runs first because it prepares what the tests use, sell included. Ten days lies
    // beyond the longest period given to an order here, three days.
    void SetUp() override
    {
        SellScreens::SetUp();
        // No offers come in these tests, so open orders expire as they are.
        sell->setOfferSchedule(int(10 * kDay), 60);
    }

    // Call it after adding the orders, so that the first request finds them.
    MCSaleCarListViewController* openRecords(const QString& screenClass = QStringLiteral("4.7"))
    {
        m_records = open(new MCSaleCarListViewController, screenClass);
        return m_records;
    }

    // The number of rows loaded, not of orders placed: a first request brings at most ten, so
    // twelve orders give loaded(10).
    bool loaded(int rows)
    {
        return TestDriver::waitUntil([this, rows] { return m_records->dataArray().size() == rows; });
    }

    // The row is brought on screen before its cell is fetched, because the tests go on to tap its
    // buttons.
    MCSaleCarListTableViewCell* row(int i)
    {
        platform::TableView* table = m_records->tableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(i, 0),
                                      platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return qobject_cast<MCSaleCarListTableViewCell*>(
            table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(i, 0)));
    }

    // The buttons a row shows, by title.
    static QStringList buttons(MCSaleCarListTableViewCell* cell)
    {
        // Cancel and delete are separate buttons here, unlike on the appointment records. The
        // expected titles must follow the order of this list.
        QStringList shown;
        for (platform::Button* button :
             {cell->canncelButton(), cell->getCarButton(), cell->checkCarButton(), cell->delButton()})
            if (button->isVisibleTo(cell))
                shown << button->currentTitle();
        return shown;
    }

    // state and addTime are inserted after the extra values, so they win over the same keys in
    // more. The age in seconds becomes a Shanghai time text, as the rows hold it.
    QString addOrder(const QString& state, qint64 placedSecondsAgo, const QVariantMap& more = {})
    {
        QVariantMap row = more;
        row.insert("state", state);
        row.insert("addTime", shanghaiTime(placedSecondsAgo));
        return sell->addOrder(phone(), row);
    }

    MCSaleCarListViewController* m_records = nullptr;
};

TEST_F(SaleRecordsTest, EachOrderShowsItsStateCountdownAndButtons)
{
    // Three days are 72 hours and 18.5 have passed, which leaves 53.5. The spare half hour keeps
    // the shown hour at 05 even if the test runs slowly.
    addOrder("0", 19 * 3600 - 1800, {{"period", "3"}, {"vehicle", "open"}}); // 2 days 5 and a half hours left
    addOrder("1", 20 * 3600, {{"vehicle", "expired"}});
    addOrder("5", 21 * 3600, {{"vehicle", "inspection"}, {"completeCode", "112233"}, {"validateCode", "445566"}});
    addOrder("6", 22 * 3600);
    addOrder("7", 23 * 3600, {{"price", "8.5"}, {"kilometer", "3.5"}});
    addOrder("8", 24 * 3600);
    addOrder("13", 25 * 3600);
    openRecords();
    ASSERT_TRUE(loaded(7));
    EXPECT_EQ(sent(QStringLiteral("30105")).first().fields.value("count").toString(), QStringLiteral("10"));

    const QColor green(30, 191, 85);
    // Matched by position to the seven orders above, so the two lists must change together. The
    // last, state 13, must show neither text nor buttons.
    const struct
    {
        QString text;
        QColor colour;
        QStringList buttons;
        bool covered;
    } expected[] = {
        {"剩余时间：2天:05小时", Qt::red, {"取消订单"}, false},
        {"已过期", Qt::black, {"删除订单"}, true},
        {"接受报价等待验车", green, {"收车码", "验车码"}, false},
        {"验车完成等待成交", green, {"收车码"}, false},
        {"已成交", green, {"删除订单"}, false},
        {"已取消", Qt::black, {"删除订单"}, true},
        {"", Qt::black, {}, false},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        MCSaleCarListTableViewCell* cell = row(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->stateLabel()->text(), expected[i].text);
        EXPECT_EQ(cell->stateLabel()->textColor(), expected[i].colour);
        EXPECT_EQ(buttons(cell), expected[i].buttons);
        EXPECT_EQ(cell->cover()->isVisibleTo(cell), expected[i].covered);
    }
    MCSaleCarListTableViewCell* inspection = row(2);
    // With both code buttons showing, they stand side by side, 85 apart, and don't cover each
    // other.
    EXPECT_EQ(inspection->checkCarButton()->x(), inspection->getCarButton()->x() - 85);
    MCSaleCarListTableViewCell* sold = row(4);
    ASSERT_TRUE(sold->dealPriceLabel()->isVisibleTo(sold));
    EXPECT_EQ(sold->dealPriceLabel()->text(), QStringLiteral("成交价：8.5万元"));
    // The label's left edge plus its width less 1 is its last column; the price must begin to the
    // right of it.
    EXPECT_GT(sold->dealPriceLabel()->x(), sold->stateLabel()->x() + sold->stateLabel()->width() - 1);
    // The kilometres are given as 3.5 and shown with two decimals.
    EXPECT_NE(driver.findText(QStringLiteral("3.50万公里")), nullptr);

    // The codes.
    ASSERT_TRUE(driver.tap(row(2)->getCarButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("收车码:112233"));
    dismissTip();
    ASSERT_TRUE(driver.tap(row(2)->checkCarButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("验车码:445566"));
    dismissTip();
}

// Scrolled down and up again and again while the rows are redrawn every second, the records keep a
// screenful of rows.
TEST_F(SaleRecordsTest, ScrollingAndRedrawingKeepAScreenfulOfRows)
{
    // Ages of 60 to 69 seconds, so no two orders share a time; ten fill the first page.
    for (int i = 0; i < 10; ++i)
        addOrder(QStringLiteral("0"), 60 + i);
    openRecords(QStringLiteral("3.5"));
    ASSERT_TRUE(loaded(10));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(m_records->tableView(), 8);
    listscrolling::expectAScreenfulOfRows(scrolled);
}

TEST_F(SaleRecordsTest, TheCountdownTicksAndAnOrderThatRunsOutIsDeletedNotCancelled)
{
    // Three seconds of a one-day period are left: enough to see the countdown move, short enough
    // to wait for its end.
    addOrder("0", kDay - 3, {{"period", "1"}});
    openRecords();
    ASSERT_TRUE(loaded(1));
    MCSaleCarListTableViewCell* cell = row(0);
    const QString first = cell->stateLabel()->text();
    // The last digit is left open, since a second or more may pass while the screen opens.
    EXPECT_TRUE(first.startsWith(QStringLiteral("剩余时间：00:00:0"))) << first.toStdString();
    // The same cell is watched throughout, so the ticks have to update the row in place. The
    // limits leave room for more than one tick here and for the remaining seconds below.
    ASSERT_TRUE(TestDriver::waitUntil([&] { return cell->stateLabel()->text() != first; }, 2500));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return cell->stateLabel()->text() == QStringLiteral("已过期"); }, 6000));
    // The order expired on the phone, without a new list request: the second one is only counted
    // after the delete below.
    EXPECT_EQ(cell->model()->state(), QStringLiteral("1"));
    EXPECT_EQ(buttons(cell), QStringList{QStringLiteral("删除订单")});

    ASSERT_TRUE(driver.tap(cell->delButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("是否删除订单？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    // The reload follows the change, so once it is seen the 30112 request is recorded too and
    // first() is valid.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30105")).size() == 2; }));
    EXPECT_EQ(sent(QStringLiteral("30112")).first().fields.value("state").toString(), QStringLiteral("9"));
    ASSERT_TRUE(waitForText(QStringLiteral("没有出售记录")));
    EXPECT_FALSE(m_records->tableView()->isVisible());
}

TEST_F(SaleRecordsTest, CancellingKeepsThePartOfTheListThatWasLoaded)
{
    // Twelve cancelled orders and, as the oldest, one open order: it lands in row 12, which only
    // the second page brings.
    for (int i = 0; i < 13; ++i)
        addOrder(i == 12 ? "0" : "8", 100 + i, {{"period", "1"}});
    openRecords();
    ASSERT_TRUE(loaded(10));
    m_records->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(loaded(13));
    EXPECT_EQ(sent(QStringLiteral("30105")).last().fields.value("id").toString(), QStringLiteral("10"));

    MCSaleCarListTableViewCell* open = row(12);
    ASSERT_TRUE(driver.tap(open->canncelButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("是否取消订单？"));
    // Set before the question is confirmed, so the change runs long enough for the overlay text to
    // be read.
    server().setReply(Endpoint::Main, QStringLiteral("30112"), Reply::delay(200));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    EXPECT_EQ(overlayText(), QStringLiteral("正在取消订单，请稍候..."));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30105")).size() == 3; }));
    // The request is recorded before its reply has been handled, so the screen must also be done
    // with it. Waiting for thirteen rows would not help: there were thirteen before.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return !m_records->isNetting(); }));
    const QVariantMap reload = sent(QStringLiteral("30105")).last().fields;
    EXPECT_EQ(reload.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(reload.value("count").toString(), QStringLiteral("13"));
    EXPECT_EQ(sent(QStringLiteral("30112")).first().fields.value("state").toString(), QStringLiteral("8"));
    ASSERT_EQ(m_records->dataArray().size(), 13);
    // Cancelling keeps the order in the list and only changes its state, so it now offers delete.
    EXPECT_EQ(row(12)->stateLabel()->text(), QStringLiteral("已取消"));

    // A refused change says why and leaves the list.
    server().clearReplies();
    ASSERT_TRUE(driver.tap(row(12)->delButton()));
    // The refusal can be set after the tap because nothing is sent until the question is
    // confirmed.
    server().setReply(Endpoint::Main, QStringLiteral("30112"), Reply::result(QStringLiteral("100502")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return alertMessage() == QStringLiteral("修改失败"); }));
    EXPECT_EQ(m_records->dataArray().size(), 13);
}

TEST_F(SaleRecordsTest, ARetryAfterAFailedFurtherPageStartsFromTheFirstPage)
{
    for (int i = 0; i < 12; ++i)
        addOrder("8", 100 + i);
    openRecords();
    ASSERT_TRUE(loaded(10));
    server().setReply(Endpoint::Main, QStringLiteral("30105"), Reply::status(502));
    m_records->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    EXPECT_FALSE(m_records->tableView()->isVisible());

    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    // The failure hid the table, so its return marks the successful retry.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return m_records->tableView()->isVisible(); }));
    const QVariantMap retry = sent(QStringLiteral("30105")).last().fields;
    EXPECT_EQ(retry.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(m_records->dataArray().size(), 10);
    // maxID starts over with the first page: 10, not 20 from adding to the ten rows held before.
    EXPECT_EQ(m_records->maxID(), 10);
}

TEST_F(SaleRecordsTest, TheTimerRunsOnlyWhileTheRecordsShowAndEveryAppearanceReloads)
{
    addOrder("8", 100);
    openRecords();
    ASSERT_TRUE(loaded(1));
    EXPECT_TRUE(m_records->isTicking());
    // A tapped order opens its offers, with the order.
    ASSERT_TRUE(driver.tap(row(0)));
    auto* offers = dynamic_cast<MCPriceDetailedViewController*>(homeTop());
    ASSERT_NE(offers, nullptr);
    ASSERT_NE(offers->cellCarModel(), nullptr);
    EXPECT_EQ(offers->cellCarModel()->state(), QStringLiteral("8"));
    EXPECT_FALSE(m_records->isTicking());

    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();
    EXPECT_TRUE(m_records->isTicking());
    // The list has one row before and after, so only the number of requests shows the reload.
    EXPECT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30105")).size() == 2; }));
}

TEST_F(SaleRecordsTest, BackGoesToTheScreenAboveTheRoot)
{
    // The screens are pushed by hand instead of through open, because two others must lie below
    // the records. The stack is root, first, second, records, and one tap on back must drop both
    // upper screens and land on first.
    start();
    auto* first = new MCNavBaseViewController;
    homeNav()->pushViewController(first, false);
    homeNav()->pushViewController(new MCNavBaseViewController, false);
    homeNav()->pushViewController(m_records = new MCSaleCarListViewController, false);
    TestDriver::processEvents();
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    EXPECT_EQ(homeTop(), first);
}

} // namespace
