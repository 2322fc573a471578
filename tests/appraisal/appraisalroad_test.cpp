/*
 * Walks the appraisal screens as a user does: fills the form, reads the report and its charts,
 * goes on to the sell form and back, then opens the list, checking that the values chosen at the
 * start turn up again on the way. That long test is one journey, so each step relies on the screen
 * the step before left on top. A second test makes the server fail for one chart and then for a
 * whole report. The fixture's small helpers look up the report, its chart cells and the header's
 * marks afresh at each call.
 */
#include "AppraisalScreens.h"
#include "appraisal/MCEstimateHeaderView.h"
#include "appraisal/MCEstimateItemTableViewCell.h"
#include "appraisal/MCEstimateListViewController.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "appraisal/MCExistCarTableViewCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ViewTag.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCSaleCarInfoView.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class AppraisalRoadTest : public AppraisalScreens
{
protected:
    MCEstimateReportViewController* report() const { return qobject_cast<MCEstimateReportViewController*>(homeTop()); }

    template <class Cell>
    Cell* chart() const
    {
        // Can be polled before the report has loaded, since a missing screen or table just gives
        // null. Only visible cells are searched: null may also mean that the row is scrolled away,
        // so showChartRow() goes first.
        auto* screen = report();
        if (!screen || !screen->tableView())
            return nullptr;
        for (platform::TableViewCell* cell : screen->tableView()->visibleCells())
            if (auto* found = qobject_cast<Cell*>(cell))
                return found;
        return nullptr;
    }

    // Scrolls the report so that the chart row shows whole.
    void showChartRow(int row) const
    {
        platform::TableView* table = report()->tableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                      platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
    }

    // The tab number is added to both base tags, so it has to be one the header has.
    // isVisibleTo(header) asks about the bubble within the header alone, so the answer does not
    // depend on whether the header itself is showing.
    bool marked(int tab) const
    {
        MCEstimateHeaderView* header = report()->headerView();
        auto* bar = qobject_cast<platform::View*>(platform::viewWithTag(header, MCEstimateHeaderView::kBarTag + tab));
        QWidget* bubble = platform::viewWithTag(header, MCEstimateHeaderView::kBubbleTag + tab);
        return bar->backgroundColor() == QColor(255, 123, 50) && bubble->isVisibleTo(header);
    }
};

// From the form to the report and its charts, the sell form, and the list, on the small and the
// large phone.
class AppraisalRoadOnPhones : public AppraisalRoadTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(AppraisalRoadOnPhones, FromTheFormToTheReportTheSellFormAndTheList)
{
    // openForm() takes no phone size, so the screen is opened here with the one under test, and
    // form and body are set by hand for the helpers below, which work through them.
    form = open(new MCEstimateIndexViewController, QString::fromLatin1(GetParam()));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return form->estimateIndexView() != nullptr; }));
    body = form->estimateIndexView();
    chooseCar();
    chooseCity();
    chooseDate(daysAgo(900));
    typeMileage(QStringLiteral("4.2"));
    driver.find<platform::ScrollView>()->setContentOffset(QPointF(0, 0), false);
    // A condition that never holds turns the wait into a plain pause before the screenshot.
    TestDriver::waitUntil([] { return false; }, 150);
    shot(QStringLiteral("appraisal-form"));
    // The city is whatever the picker lists first, so it is read back from the form for the
    // comparisons on the later screens.
    const QString city = body->estimateSubmitModel().licCity;

    EXPECT_EQ(submitTip(), QString());
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateReportViewController*>(top) != nullptr; }));
    ASSERT_TRUE(TestDriver::waitUntil([this] {
        return report()->estimateViewModel()->priceLineModel() && report()->estimateViewModel()->storeNumberModel();
    }));
    TestDriver::processEvents();
    // Copied, because report() gives null once the sell form covers it, and these values are
    // compared there.
    const MMEstimateReportModel shown = *report()->estimateViewModel()->reportModel();
    EXPECT_EQ(shown.licCity, city);
    EXPECT_EQ(shown.kilometer, QStringLiteral("4.2"));
    ASSERT_TRUE(waitForText(shown.carName));
    EXPECT_TRUE(driver.findText(QStringLiteral("%1万").arg(shown.normalCondition)));
    // The average condition is marked, and its trend drawn.
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    TestDriver::waitUntil([] { return false; }, 300);
    shot(QStringLiteral("appraisal-report"));

    showChartRow(0);
    auto* trend = chart<MCEstimateItemTableViewCell>();
    ASSERT_NE(trend, nullptr);
    // One decimal for the average condition, two for the good one further down: "12.0" passes here
    // and "12.00" does not. The format of the scale thus shows which condition the chart was drawn
    // for.
    EXPECT_EQ(trend->tickLabels().first()->text().count(QLatin1Char('.')), 1);
    EXPECT_TRUE(trend->tickLabels().first()->text().endsWith(QStringLiteral(".0")));
    const QVariantList normal = report()->estimateViewModel()->priceLineModel()->normalArray;
    ASSERT_TRUE(driver.tap(trend->pointButtons().at(2)));
    EXPECT_TRUE(trend->valueLabel(2)->isVisible());
    EXPECT_EQ(trend->valueLabel(2)->text(), QStringLiteral("%1万元").arg(normal.at(2).toString()));
    shot(QStringLiteral("appraisal-report-trend"));

    showChartRow(1);
    auto* stock = chart<MCExistCarTableViewCell>();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->pointButtons().size(), 6);
    ASSERT_TRUE(driver.tap(stock->pointButtons().at(5)));
    EXPECT_TRUE(stock->valueLabel(5)->isVisible());
    shot(QStringLiteral("appraisal-report-stock"));
    ASSERT_TRUE(driver.tap(stock->pointButtons().at(0)));
    EXPECT_FALSE(stock->valueLabel(5)->isVisible());
    EXPECT_TRUE(stock->valueLabel(0)->isVisible());

    // "车况良好" marks its tab and redraws the trend of that condition.
    report()->tableView()->setContentOffset(QPointF(0, 0), false);
    TestDriver::processEvents();
    ASSERT_TRUE(driver.tapText(QStringLiteral("车况良好")));
    TestDriver::processEvents();
    EXPECT_EQ(report()->type(), 2);
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(1));
    showChartRow(0);
    // Looked up again, since after the scrolling and redrawing the row may be held by another cell
    // than before.
    trend = chart<MCEstimateItemTableViewCell>();
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(trend->tickLabels().first()->text().endsWith(QStringLiteral(".00")));
    ASSERT_TRUE(driver.tap(trend->pointButtons().at(0)));
    EXPECT_EQ(
        trend->valueLabel(0)->text(),
        QStringLiteral("%1万元").arg(report()->estimateViewModel()->priceLineModel()->goodArray.first().toString()));

    // "现在卖车" opens the sell form with the report's car; on the short phone the bar ends the list.
    platform::TableView* table = report()->tableView();
    // A strip one unit high at the very end of the content: at a height of 900 it covers 899 to
    // 900, and showing it scrolls the table to its end.
    table->scrollRectToVisible(QRectF(0, table->contentSize().height() - 1, 1, 1), false);
    TestDriver::processEvents();
    if (platform::Screen::main().height() == 480)
        shot(QStringLiteral("appraisal-report-end"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("现在卖车")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    auto* sellForm = qobject_cast<MCCarMessageViewController*>(homeTop());
    ASSERT_TRUE(TestDriver::waitUntil([sellForm] { return sellForm->saleCarInfoView() != nullptr; }));
    MCSaleCarInfoView* sellBody = sellForm->saleCarInfoView();
    EXPECT_EQ(sellBody->saleCarInfoModel().vehicleString(), shown.carName);
    EXPECT_EQ(sellBody->saleCarInfoModel().vehicleID(), shown.carID);
    EXPECT_EQ(sellBody->valueLabel(MCSaleCarInfoView::City)->text(), city);
    EXPECT_EQ(sellBody->textField(MCSaleCarInfoView::Mileage)->text(), QStringLiteral("4.2"));
    ASSERT_TRUE(driver.tap(backButton()));
    // Leaving the filled sell form asks first; the report comes back on top only after this
    // confirmation.
    ASSERT_TRUE(tapWhenShown(QStringLiteral("确定")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateReportViewController*>(top) != nullptr; }));

    // The form's "记录" lists the appraisal; its edit look.
    ASSERT_TRUE(driver.tap(backButton()));
    ASSERT_TRUE(waitForTop([this](auto* top) { return top == form; }));
    // Added after the appraisal made through the form, and the list runs newest first, so row 1,
    // tapped below, is the form's own.
    addReport(QStringLiteral("北京 北京"), QStringLiteral("1.5"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("记录")));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCEstimateListViewController*>(top) != nullptr; }));
    auto* list = qobject_cast<MCEstimateListViewController*>(homeTop());
    ASSERT_TRUE(TestDriver::waitUntil([list] { return list->dataArray().size() == 2; }));
    ASSERT_TRUE(waitForText(QStringLiteral("编辑")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("编辑")));
    ASSERT_TRUE(driver.tap(list->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(1, 0))));
    EXPECT_EQ(list->selectArray(), (QStringList{list->dataArray().at(1).toMap().value("reportGUID").toString()}));
    TestDriver::waitUntil([] { return false; }, 300);
    shot(QStringLiteral("appraisal-list-edit"));
}

INSTANTIATE_TEST_SUITE_P(Phones, AppraisalRoadOnPhones, ::testing::Values("3.5", "5.5"));

TEST_F(AppraisalRoadTest, AFailedChartLeavesItsRowBlankAndAFailedReportOffersARetry)
{
    const QString guid = addReport();
    // Set before the screen opens, because the report asks for its charts by itself. Only the
    // stock request fails; the trend must still be drawn.
    server().setReply(Endpoint::Main, QStringLiteral("30004"), Reply::result(QStringLiteral("100002")));
    auto* screen = new MCEstimateReportViewController;
    screen->setReportGUID(guid);
    open(screen);
    ASSERT_TRUE(TestDriver::waitUntil([this] { return chart<MCEstimateItemTableViewCell>() != nullptr; }));
    // Without knowing that the request went out, the missing cell below could just mean that
    // nothing had been asked yet.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30004")).size() == 1; }));
    TestDriver::processEvents();
    showChartRow(1);
    EXPECT_EQ(chart<MCExistCarTableViewCell>(), nullptr);

    server().setReply(Endpoint::Main, QStringLiteral("30002"), Reply::status(502));
    auto* failing = new MCEstimateReportViewController;
    failing->setReportGUID(guid);
    homeNav()->pushViewController(failing, false);
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    EXPECT_TRUE(failing->tableView() == nullptr || !failing->tableView()->isVisible());
    EXPECT_FALSE(driver.findText(QStringLiteral("现在卖车")));
    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    ASSERT_TRUE(TestDriver::waitUntil([failing] { return failing->tableView() && failing->tableView()->isVisible(); }));
    EXPECT_TRUE(waitForText(QStringLiteral("现在卖车")));
    EXPECT_FALSE(driver.findText(QStringLiteral("联网失败，点击重试")));
}

TEST(ReportHeader, TaxShowsInTenThousandsWithTwoDecimals)
{
    // The tax is divided by 10000 and rounded: 12345 gives 1.2345, shown as 1.23, and 9999 gives
    // 0.9999, shown as 1.00. Text that is no number counts as 0; "--" is what a report without a
    // tax holds.
    const std::pair<QString, QString> cases[] = {
        {"12345", "1.23"}, {"--", "0.00"}, {"", "0.00"}, {"150000", "15.00"}, {"9999", "1.00"}};
    for (const auto& [tax, shown] : cases)
        EXPECT_EQ(MCEstimateHeaderView::taxText(tax), shown) << tax.toStdString();
}

} // namespace
