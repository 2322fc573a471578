/*
 * Exercises the list of a buyer's requests: its states and countdown, edit mode with deletion,
 * paging, and the way into the details. Requests are put into the local buy service first, then
 * openList shows them and loaded waits for them to arrive; the other helpers work through m_list
 * and need both steps done. The tests compare three views of the same data: the rows on screen,
 * the controller's arrays and the requests the server received or still holds.
 */
#include "BuyFixture.h"
#include "buy/MCBuyCarDetailsViewController.h"
#include "buy/MCBuyCarListViewController.h"
#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/TableViewCell.h"
#include "support/LayoutChecks.h"
#include "support/ListScrolling.h"
#include "support/ReadableLabels.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

constexpr qint64 kDay = 86400;

class BuyListTest : public BuyFixture
{
protected:
    MCBuyCarListViewController* openList(const QString& screenClass = QStringLiteral("4.7"))
    {
        m_list = push(new MCBuyCarListViewController, screenClass);
        return m_list;
    }

    // The row count alone is not enough: the call may still be running when the rows are in, and
    // the next step would then meet a busy list.
    bool loaded(int rows)
    {
        return waitUntil([this, rows] { return m_list->dataArray().size() == rows && !m_list->isNetting(); });
    }

    // A request fills a section of its own with a single row, so the section is the index into the
    // data. Past the end this gives an empty text.
    QString guidAt(int section) const { return m_list->dataArray().value(section).toMap().value("buyGUID").toString(); }

    // The row is scrolled to the top and laid out first, because a row outside the visible part
    // may have no cell to tap.
    bool tapRow(int section)
    {
        platform::TableView* table = m_list->tableView();
        const auto path = platform::IndexPath::indexPathForRow(0, section);
        table->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return driver.tap(table->cellForRowAtIndexPath(path));
    }

    // The GUIDs of the rows that show a selection mark.
    QStringList marked() const
    {
        QStringList guids;
        for (const platform::IndexPath& path : m_list->tableView()->indexPathsForSelectedRows())
            guids << guidAt(path.section);
        return guids;
    }

    // Taps a button of the question alert.
    void answer(const QString& question, const QString& button)
    {
        ASSERT_TRUE(waitUntil([&] { return tip() == question; }));
        ASSERT_TRUE(driver.tapText(button));
        TestDriver::processEvents();
    }

    MCBuyCarListViewController* m_list = nullptr;
};

TEST_F(BuyListTest, RequestsShowTheirStatesAndANewOneCountsDown)
{
    addRequest(0, {{"state", "3"}});
    addRequest(8 * kDay, {{"recommend", "1"}});
    // The held clock stands still while the list counts by the real one. An hour gone of seven
    // days leaves exactly 6 d 23 h, and a second later 6 d 22 h 59 min 59 s, so the text settles
    // on 22 hours; the wait below covers that second.
    addRequest(3600, {{"period", "2"}});
    buy->setRecommendSchedule(int(30 * kDay), 60); // nothing is recommended in this test
    openList();
    ASSERT_TRUE(loaded(3));
    EXPECT_TRUE(waitUntil([this] { return driver.findTextContaining("剩余时间：6天:22小时") != nullptr; }));
    EXPECT_NE(driver.findText("已过期"), nullptr);
    EXPECT_NE(driver.findText("已取消"), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("提交时间：%1").arg(shanghaiTime(3600))), nullptr);
    EXPECT_TRUE(m_list->isTicking());

    ASSERT_TRUE(tapRow(0));
    auto* details = qobject_cast<MCBuyCarDetailsViewController*>(top());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->buyCarModelValue().buyGUID(), guidAt(0));
    // The ticking stops while the details cover the list and must start again on the way back.
    EXPECT_FALSE(m_list->isTicking());
    ASSERT_TRUE(tapBack());
    EXPECT_TRUE(waitUntil([this] { return top() == m_list && m_list->isTicking(); }));
}

// Budget, city and buy time are read whole on every phone: where the line has no room for the buy time,
// it goes under the budget and the row grows; the recommendations' header shows the request alike.
TEST_F(BuyListTest, EveryRequestsBuyTimeShowsWholeOnEveryPhone)
{
    // The two requests differ in length on purpose: long city and budget texts leave the buy time
    // little room, the short ones leave it more.
    addRequest(3600,
               {{"price", QStringLiteral("10-15")},
                {"buyCity", QStringLiteral("黑龙江 齐齐哈尔")},
                {"buyTime", QStringLiteral("15天之内")}});
    addRequest(7200,
               {{"price", QStringLiteral("5")},
                {"buyCity", QStringLiteral("陕西 西安")},
                {"buyTime", QStringLiteral("7天之内")}});
    buy->setRecommendSchedule(int(30 * kDay), 60);
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        openList(QString::fromLatin1(screenClass));
        ASSERT_TRUE(loaded(2));
        for (int section = 0; section < 2; ++section) {
            platform::TableView* table = m_list->tableView();
            const auto path = platform::IndexPath::indexPathForRow(0, section);
            table->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Top, false);
            TestDriver::processEvents();
            platform::TableViewCell* row = table->cellForRowAtIndexPath(path);
            ASSERT_NE(row, nullptr);
            // The expected texts come from the section's own data, so the test does not depend on
            // the order in which the server lists the requests.
            const QVariantMap request = m_list->dataArray().value(section).toMap();
            for (const char* key : {"price", "buyCity", "buyTime"})
                EXPECT_TRUE(ReadableLabels::showsWhole(row, request.value(key).toString())) << key;
            EXPECT_TRUE(ReadableLabels::check(row));
            for (platform::Label* label : row->findChildren<platform::Label*>()) {
                if (label->isVisibleTo(row)) {
                    // The drawn text, not the label's frame, must end within the row, with one
                    // pixel of tolerance; a row that failed to grow would cut off the moved buy
                    // time.
                    EXPECT_LE(LayoutChecks::inkRect(label).bottom(), LayoutChecks::inWindow(row).bottom() + 1)
                        << label->text().toStdString();
                }
            }
        }
        driver.screenshot(QStringLiteral("buy-list-%1").arg(QString::fromLatin1(screenClass)));

        // Finds the section that holds the longer request, whichever of the two it is.
        const int longer = m_list->dataArray().value(0).toMap().value("buyTime") == QStringLiteral("15天之内") ? 0 : 1;
        ASSERT_TRUE(tapRow(longer));
        auto* details = qobject_cast<MCBuyCarDetailsViewController*>(top());
        ASSERT_NE(details, nullptr);
        ASSERT_TRUE(waitUntil([details] { return details->tableView()->isVisible(); }));
        EXPECT_TRUE(ReadableLabels::showsWhole(window.get(), QStringLiteral("15天之内")));
        // Ends this round's window before the next screen class opens its own.
        close();
    }
}

TEST_F(BuyListTest, WithoutRequestsItSaysSoAndHasNothingToEdit)
{
    openList();
    ASSERT_TRUE(waitUntil([this] { return driver.findText("无购车记录") != nullptr; }));
    ASSERT_TRUE(driver.tapText("编辑"));
    EXPECT_EQ(tip(), "没有记录");
    dismissTip();
    EXPECT_FALSE(m_list->isEditing());
}

TEST_F(BuyListTest, EditModeMarksTappedRowsAndDeletesThem)
{
    // The requests are made a second apart, 300, 299 and 298 seconds ago, so no two share a time.
    for (int i = 0; i < 3; ++i)
        addRequest(300 - i);
    openList();
    ASSERT_TRUE(loaded(3));
    // Noted before anything is deleted, because guidAt counts by position and the positions shift
    // afterwards.
    const QStringList guids{guidAt(0), guidAt(1), guidAt(2)};

    ASSERT_TRUE(driver.tapText("编辑"));
    EXPECT_TRUE(m_list->isEditing());
    EXPECT_FALSE(m_list->isTicking());
    EXPECT_NE(driver.findText("完成"), nullptr);
    EXPECT_NE(driver.findText("清除"), nullptr);

    // A second tap takes the mark off again.
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(tapRow(0));
    EXPECT_TRUE(m_list->selectArray().isEmpty());
    ASSERT_TRUE(driver.tapText("删除选中"));
    EXPECT_EQ(tip(), "您没有选择任何记录");
    dismissTip();

    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(tapRow(2));
    EXPECT_EQ(m_list->selectArray(), QStringList({guids[0], guids[2]}));
    EXPECT_EQ(marked(), m_list->selectArray());
    ASSERT_TRUE(driver.tapText("删除选中"));
    answer("是否删除选中买车记录？", "否");
    EXPECT_TRUE(requestsFor("30205").isEmpty());

    // No row is tapped again after the "否", so this delete also shows that refusing keeps the
    // selection.
    ASSERT_TRUE(driver.tapText("删除选中"));
    answer("是否删除选中买车记录？", "是");
    ASSERT_TRUE(loaded(1));
    // Several GUIDs travel in one field, joined by quote, comma, quote and without quotes at the
    // two ends: a","b for two of them.
    EXPECT_EQ(lastSent("30205").value("buyGUID").toString(), guids[0] + R"(",")" + guids[2]);
    EXPECT_EQ(lastSent("30205").value("state"), "4");
    EXPECT_EQ(guidAt(0), guids[1]);
    // A successful delete leaves edit mode by itself, and the countdown that edit mode had stopped
    // runs again.
    EXPECT_FALSE(m_list->isEditing());
    EXPECT_TRUE(m_list->isTicking());
    EXPECT_NE(driver.findText("编辑"), nullptr);
    // The bar stays, with nothing selected.
    ASSERT_TRUE(driver.tapText("删除选中"));
    EXPECT_EQ(tip(), "您没有选择任何记录");
    dismissTip();
}

TEST_F(BuyListTest, LeavingEditModeOrAFailedDeleteKeepMarksAndSelectionTogether)
{
    for (int i = 0; i < 3; ++i)
        addRequest(300 - i);
    openList();
    ASSERT_TRUE(loaded(3));

    ASSERT_TRUE(driver.tapText("编辑"));
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(driver.tapText("完成"));
    EXPECT_FALSE(m_list->isEditing());
    EXPECT_TRUE(m_list->selectArray().isEmpty());
    // Leaving with 完成 has to empty both the selection and the table's marks; a mark left behind
    // would show a row as chosen that a delete would not include.
    EXPECT_TRUE(marked().isEmpty());

    // The server answers here, but with a result the list takes as a failure, so its three
    // requests stay.
    server().setReply(Endpoint::Main, QStringLiteral("30205"), Reply::result(QStringLiteral("100001")));
    ASSERT_TRUE(driver.tapText("编辑"));
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(driver.tapText("删除选中"));
    answer("是否删除选中买车记录？", "是");
    // Waits for the request to arrive before looking at isNetting, which could also be false
    // before the call has begun.
    ASSERT_TRUE(waitUntil([this] { return !requestsFor("30205").isEmpty() && !m_list->isNetting(); }));
    EXPECT_TRUE(m_list->isEditing());
    EXPECT_EQ(m_list->selectArray().size(), 2);
    EXPECT_EQ(marked(), m_list->selectArray());
    EXPECT_EQ(buy->requests(buyer()).size(), 3);

    server().clearReplies();
    // The failure overlay takes the taps under it, so the button can be reached only once it has
    // gone. The kept selection of two rows is then deleted, leaving one of three.
    ASSERT_TRUE(waitUntil([this] { return !busy(); }));
    ASSERT_TRUE(driver.tapText("删除选中"));
    answer("是否删除选中买车记录？", "是");
    ASSERT_TRUE(loaded(1));
}

// Scrolled down and up again and again, with the countdown redrawing the rows every second, the list
// keeps a screenful of rows.
TEST_F(BuyListTest, ScrollingAndRedrawingKeepAScreenfulOfRows)
{
    for (int i = 0; i < 10; ++i)
        addRequest(60 + i);
    // Keeps recommendations away, as these requests are about a minute old, so the rows are
    // redrawn by the countdown and not by a change of state.
    buy->setRecommendSchedule(int(30 * kDay), 60);
    openList(QStringLiteral("3.5"));
    ASSERT_TRUE(loaded(10));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(m_list->tableView(), 8);
    listscrolling::expectAScreenfulOfRows(scrolled);
}

TEST_F(BuyListTest, ClearAllEmptiesTheList)
{
    addRequest(200);
    addRequest(100);
    openList();
    ASSERT_TRUE(loaded(2));
    ASSERT_TRUE(driver.tapText("编辑"));
    ASSERT_TRUE(driver.tapText("清除"));
    // Clearing needs no row selected. With no request left the delete bar goes as well, unlike
    // after a partial delete, where it stays.
    answer("是否清空所有买车记录？", "是");
    ASSERT_TRUE(waitUntil([this] { return driver.findText("无购车记录") != nullptr; }));
    EXPECT_EQ(lastSent("30205").value("buyGUID"), "");
    EXPECT_EQ(driver.findText("删除选中"), nullptr);
    EXPECT_TRUE(buy->requests(buyer()).isEmpty());
}

TEST_F(BuyListTest, PagesByTenAndRetriesFromTheFirstPage)
{
    // Twelve requests make one full page of ten and a second of two.
    for (int i = 0; i < 12; ++i)
        addRequest(1000 - i);
    openList();
    ASSERT_TRUE(loaded(10));
    PQTableView* table = m_list->tableView();
    m_list->refreshViewBeginRefreshing(table->refreshView_footer());
    ASSERT_TRUE(loaded(12));
    // The id sent is the number of rows already held: "0" for the first page and "10" for the
    // next.
    EXPECT_EQ(lastSent("30204").value("id"), "10");
    EXPECT_EQ(lastSent("30204").value("count"), "10");

    // A further page that fails keeps the rows; a reload that fails offers the retry button.
    server().setReply(Endpoint::Main, QStringLiteral("30204"), Reply::drop());
    m_list->refreshViewBeginRefreshing(table->refreshView_footer());
    // The third list request is the dropped one, after the two pages that loaded. Its arrival is
    // waited for because the row count, 12 before and after, gives no sign of it.
    ASSERT_TRUE(waitUntil([this] { return requestsFor("30204").size() == 3; }));
    TestDriver::processEvents();
    EXPECT_EQ(m_list->dataArray().size(), 12);
    EXPECT_EQ(driver.findText("联网失败，点击重试"), nullptr);

    m_list->refreshViewBeginRefreshing(table->refreshView_header());
    ASSERT_TRUE(waitUntil([this] { return driver.findText("联网失败，点击重试") != nullptr; }));
    server().clearReplies();
    ASSERT_TRUE(driver.tapText("联网失败，点击重试"));
    // Going from twelve rows to ten shows that the retry replaced the old rows with a new first
    // page instead of adding to them.
    ASSERT_TRUE(loaded(10));
    EXPECT_EQ(lastSent("30204").value("id"), "0");
    EXPECT_TRUE(table->isVisible());
}

} // namespace
