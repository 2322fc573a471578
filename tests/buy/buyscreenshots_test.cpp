/*
 * Pushes the buying screens one after another onto a single navigation stack and takes a picture
 * of each, in one run per screen class listed at the bottom. Before each picture the test waits
 * for a text or a row count that only a loaded screen has, so a failed load fails the test instead
 * of leaving an empty picture.
 */
#include "BuyFixture.h"
#include "buy/MCBuyCarDetailsViewController.h"
#include "buy/MCBuyCarIndexViewController.h"
#include "buy/MCBuyCarInfoViewController.h"
#include "buy/MCBuyCarListViewController.h"
#include "buy/MMBuyCarListModel.h"
#include "platform/ScrollView.h"

#include <gtest/gtest.h>

namespace {

// The buying screens at the narrowest and the widest phone, for review by eye (SCREENSHOTS=1). The
// checks make sure each picture shows its screen loaded.
class BuyScreenshotsTest : public BuyFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    // The screen class ends the file name, so the runs do not overwrite each other: buy-entry-4
    // and buy-entry-5.5.
    QString shot(const QString& name) const { return driver.screenshot(name + "-" + QString::fromLatin1(GetParam())); }
};

TEST_P(BuyScreenshotsTest, EntryFormListInEditModeAndRecommendations)
{
    const QString screenClass = QString::fromLatin1(GetParam());
    buy->setRecommendSchedule(3, 5);
    buy->setRecommendationsPerRequest(3);
    // One hour is far beyond the 3, 8 and 13 seconds at which the three recommendations fall due,
    // so the details screen at the end has all of them at once.
    addRequest(3600);
    addRequest(2 * 86400, {{"buyCity", "广东 深圳"}, {"period", "4"}});

    push(new MCBuyCarIndexViewController, screenClass);
    ASSERT_NE(driver.findText("买车流程"), nullptr);
    shot("buy-entry");

    nav->pushViewController(new MCBuyCarInfoViewController, false);
    TestDriver::processEvents();
    ASSERT_NE(driver.findText("确认提交"), nullptr);
    shot("buy-form");

    auto* list = new MCBuyCarListViewController;
    nav->pushViewController(list, false);
    // The row count alone could match while a load is still running, so the wait also needs the
    // loading to be over.
    ASSERT_TRUE(waitUntil([list] { return list->dataArray().size() == 2 && !list->isNetting(); }));
    ASSERT_TRUE(driver.tapText("编辑"));
    platform::TableView* table = list->tableView();
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 1))));
    // In edit mode the tap must select the row, so that the picture shows a chosen request.
    ASSERT_EQ(list->selectArray().size(), 1);
    settle(400);
    shot("buy-list-editing");
    ASSERT_TRUE(driver.tapText("完成"));

    auto* details = new MCBuyCarDetailsViewController;
    // The details screen needs its request before it is pushed; it is given the first listed row.
    details->setBuyCarModel(MMBuyCarListModel::initModelWithDic(list->dataArray().first().toMap()));
    nav->pushViewController(details, false);
    ASSERT_TRUE(waitUntil([details] { return details->dataArray().size() == 3 && !details->isNetting(); }));
    // Let the pictures come.
    settle(400);
    shot("buy-recommendations");
}

INSTANTIATE_TEST_SUITE_P(Narrowest, BuyScreenshotsTest, ::testing::Values("4", "5.5"));

} // namespace
