/*
 * Tests the list of past appraisals: paging, the edit look with its choices, deletion, and
 * recovery after a failure. Reports are put on the test server first, then the list opens and
 * loads ten rows through request 30005. Refreshing at the foot adds a page and refreshing at the
 * head starts again from id 0. In the edit look a tap on a row changes selectArray instead of
 * opening the report, and deletion goes out as request 30006 after a question. The checks cover
 * both the screen and the fields sent.
 */
#include "AppraisalScreens.h"
#include "appraisal/MCEstimateListTableViewCell.h"
#include "appraisal/MCEstimateListViewController.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "common/MCStringDefine.h"
#include "platform/Button.h"
#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class EstimateListTest : public AppraisalScreens
{
protected:
    // Reports newest first as the list shows them: guids.first() is row 0.
    QStringList addReports(int count)
    {
        QStringList guids;
        for (int i = 0; i < count; ++i)
            guids.prepend(addReport());
        return guids;
    }

    // Has to come before loaded() and tapRow(), which work on the list set here.
    void openList() { list = open(new MCEstimateListViewController); }

    // The row count alone would not do, because the table can be hidden, as it is after a failed
    // page.
    bool loaded(qsizetype rows)
    {
        return TestDriver::waitUntil(
            [&] { return list->dataArray().size() == rows && list->tableView()->isVisible(); });
    }

    // Scrolls without animation and lets the events run, so that the cell is in place on the
    // screen before it is looked up and tapped.
    bool tapRow(int row)
    {
        platform::TableView* table = list->tableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                      platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        return driver.tap(table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0)));
    }

    // At least one request of this service must have been sent already, as last() needs a list
    // that is not empty.
    QVariantMap lastSent(const char* service) { return sent(QString::fromLatin1(service)).last().fields; }

    bool showing(const QString& text) const { return driver.findText(text) != nullptr; }

    MCEstimateListViewController* list = nullptr;
};

TEST_F(EstimateListTest, ChosenRowsAndThenAllAreDeletedAfterAQuestion)
{
    // Twelve reports are two more than the first page holds. Once two are deleted, exactly ten
    // remain to fill the list again.
    const QStringList guids = addReports(12);
    openList();
    ASSERT_TRUE(loaded(10));
    ASSERT_TRUE(showing(QStringLiteral("编辑")));
    EXPECT_FALSE(list->deleteBar()->isVisible());

    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    EXPECT_TRUE(list->isEditMode());
    EXPECT_TRUE(showing(QStringLiteral("完成")));
    EXPECT_TRUE(showing(QStringLiteral("清除")));
    EXPECT_TRUE(list->deleteBar()->isVisible());
    // A grey row, as high as the bar, closes the list; it has no selection mark.
    platform::TableView* table = list->tableView();
    // Ten records and the grey closing row.
    EXPECT_EQ(table->numberOfRowsInSection(0), 11);
    EXPECT_EQ(table->rectForRowAtIndexPath(platform::IndexPath::indexPathForRow(10, 0)).height(), 74);
    table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(10, 0),
                                  platform::TableView::ScrollPosition::Bottom, false);
    TestDriver::processEvents();
    EXPECT_FALSE(table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(10, 0))->isEditing());
    EXPECT_TRUE(table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(9, 0))->isEditing());

    // Chosen, chosen, one taken back, and chosen again: each once, in the order chosen.
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(list->selectArray(), (QStringList{guids.at(1)}));
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(list->selectArray(), (QStringList{guids.at(1), guids.at(0)}));
    shot(QStringLiteral("appraisal-list-edit"));

    ASSERT_TRUE(driver.tapText(QStringLiteral("删除选中")));
    EXPECT_EQ(tip(), QStringLiteral("是否清除选中评估记录？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("否")));
    // Answering no must send nothing; the choices stay, as the next deletion goes out without new
    // taps.
    EXPECT_TRUE(sent(QStringLiteral("30006")).isEmpty());
    ASSERT_TRUE(driver.tapText(QStringLiteral("删除选中")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    // The first 30005 loaded the list and the second is the reload after the deletion, so by now
    // the 30006 request is there to be read.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30005")).size() == 2; }));
    const QVariantMap chosen = lastSent("30006");
    EXPECT_EQ(chosen.value("type").toString(), QStringLiteral("1"));
    // The GUIDs travel as one string holding a JSON array, in the order chosen: row 1 before row
    // 0.
    EXPECT_EQ(chosen.value("reportGUIDArray").toString(),
              QStringLiteral("[\"%1\",\"%2\"]").arg(guids.at(1), guids.at(0)));
    // Back in the normal look, reloaded from the start with as many rows as were held.
    const QVariantMap reload = lastSent("30005");
    EXPECT_EQ(reload.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(reload.value("count").toString(), QStringLiteral("10"));
    // The list holds ten records before and after the reload, so the size cannot tell when the
    // reload is done. The first record can: with rows 0 and 1 deleted it becomes guids.at(2).
    ASSERT_TRUE(TestDriver::waitUntil(
        [&] { return list->dataArray().first().toMap().value("reportGUID").toString() == guids.at(2); }));
    EXPECT_EQ(list->dataArray().size(), 10);
    EXPECT_FALSE(list->isEditMode());
    EXPECT_TRUE(showing(QStringLiteral("编辑")));
    EXPECT_FALSE(showing(QStringLiteral("清除")));
    EXPECT_FALSE(list->deleteBar()->isVisible());

    // A row now opens its report.
    ASSERT_TRUE(tapRow(3));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateReportViewController*>(top) != nullptr; }));
    // Two newer reports are gone, so row 3 now stands for guids.at(5).
    EXPECT_EQ(qobject_cast<MCEstimateReportViewController*>(homeTop())->reportGUID(), guids.at(5));
    ASSERT_TRUE(driver.tap(backButton()));
    ASSERT_TRUE(waitForTop([this](auto* top) { return top == list; }));

    // "清除" deletes every appraisal.
    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("清除")));
    EXPECT_EQ(tip(), QStringLiteral("是否清除所有评估记录？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    ASSERT_TRUE(waitForText(QStringLiteral("您未做过任何评估")));
    const QVariantMap all = lastSent("30006");
    // Type 0 deletes everything and names no reports, whereas type 1 above listed the chosen ones.
    EXPECT_EQ(all.value("type").toString(), QStringLiteral("0"));
    EXPECT_EQ(all.value("reportGUIDArray").toString(), QString());
    // With no records left there is nothing to edit, so the button goes as well.
    EXPECT_FALSE(showing(QStringLiteral("编辑")));
    EXPECT_TRUE(appraisals->reports(phone()).isEmpty());
}

TEST_F(EstimateListTest, NothingChosenOrARefusedDeleteKeepsTheList)
{
    addReports(3);
    openList();
    ASSERT_TRUE(loaded(3));
    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("删除选中")));
    EXPECT_EQ(tip(), MCTextNoRecordSelected);
    dismissTip();

    ASSERT_TRUE(tapRow(2));
    // The scripted refusal answers in place of the real deletion, which is why the three reports
    // are still stored at the end.
    server().setReply(Endpoint::Main, QStringLiteral("30006"), Reply::result(QStringLiteral("100502")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("删除选中")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("修改失败"); }));
    // A refused deletion leaves the edit look and the choice as they were, so the user can try
    // again without choosing anew.
    EXPECT_TRUE(list->isEditMode());
    EXPECT_EQ(list->selectArray().size(), 1);
    EXPECT_EQ(appraisals->reports(phone()).size(), 3);
}

TEST_F(EstimateListTest, PagesAndARetryAfterAFailedPageStartsOver)
{
    // Fifteen reports make one full page of ten and a second page of five.
    addReports(15);
    openList();
    ASSERT_TRUE(loaded(10));
    list->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(loaded(15));
    const QVariantMap next = lastSent("30005");
    // The further page asks from id 10, where the first page ended.
    EXPECT_EQ(next.value("id").toString(), QStringLiteral("10"));
    EXPECT_EQ(next.value("count").toString(), QStringLiteral("10"));
    list->tableView()->refreshView_header()->beginRefreshing();
    // The requests so far are the first page, the further page and this refresh, which shrinks the
    // list from fifteen rows back to ten.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30005")).size() == 3; }));
    ASSERT_TRUE(loaded(10));
    EXPECT_EQ(lastSent("30005").value("id").toString(), QStringLiteral("0"));

    // A failed further page, met in the edit look: the list goes, the normal look comes back.
    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    server().setReply(Endpoint::Main, QStringLiteral("30005"), Reply::status(502));
    list->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    EXPECT_FALSE(list->tableView()->isVisible());
    EXPECT_FALSE(list->isEditMode());
    EXPECT_FALSE(list->deleteBar()->isVisible());
    EXPECT_FALSE(showing(QStringLiteral("清除")));
    EXPECT_FALSE(showing(QStringLiteral("完成")));

    // Takes away the scripted 502, so that the retry gets the server's usual answer.
    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    ASSERT_TRUE(loaded(10));
    // The retry begins at id 0 although the request that failed was for a further page. maxID
    // accordingly ends at 10, as after a first load.
    EXPECT_EQ(lastSent("30005").value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(list->maxID(), 10);
    EXPECT_TRUE(showing(QStringLiteral("编辑")));
}

TEST_F(EstimateListTest, ChoicesKeepTheirMarksWhenTheListReloads)
{
    const QStringList guids = addReports(12);
    openList();
    ASSERT_TRUE(loaded(10));
    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    ASSERT_TRUE(tapRow(1));
    // Loads the last two of the twelve reports while a row is chosen.
    list->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(loaded(12));
    EXPECT_EQ(list->selectArray(), (QStringList{guids.at(1)}));
    // The choice lives in two places, the list's selectArray and the table's own marks. Both must
    // survive the reload, or the next tap on the row would choose it a second time instead of
    // taking it back.
    const QList<platform::IndexPath> marked = list->tableView()->indexPathsForSelectedRows();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked.first().row, 1);
    // Taking the mark back takes the choice back.
    ASSERT_TRUE(tapRow(1));
    EXPECT_TRUE(list->selectArray().isEmpty());
}

TEST_F(EstimateListTest, RowsShowTheirOwnRecordsWhileScrolling)
{
    // A different city for each report lets the check below tell the rows apart.
    for (int i = 0; i < 20; ++i)
        appraisals->addReport(phone(),
                              {{"carID", someModel().number},
                               {"licCity", QStringLiteral("城市%1").arg(i)},
                               {"licTime", daysAgo(500)},
                               {"kilometer", QString::number(i + 1)}});
    openList();
    ASSERT_TRUE(loaded(10));
    list->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(loaded(20));
    // Jumps to the end, back to the start and then into the middle, so a cell that kept the text
    // of another row would show the wrong city. Row 12, for example, must show 城市7.
    for (int row : {19, 0, 12}) {
        list->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                                  platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        auto* cell = list->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0));
        ASSERT_NE(cell, nullptr);
        // Newest first: row r is the report made (20 − r)th.
        const QString city = QStringLiteral("城市%1").arg(19 - row);
        // The city may stand in any label of the cell, so one match among them is enough.
        bool found = false;
        for (const QLabel* label : cell->findChildren<QLabel*>())
            found = found || label->text() == city;
        EXPECT_TRUE(found) << row;
    }
}

} // namespace
