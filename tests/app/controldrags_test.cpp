/*
 * Drags and turns the wheel over controls that lie inside scrolling areas, and checks that the
 * area moves while the control is not tapped. An opener brings up a screen and returns a
 * ControlDrag: the area, the control, the finger's way and a function giving a text that a tap
 * would change. The parameterised test puts the cases through the same steps: read offset and
 * text, drag, compare, then tap and see the text change. Those functions read live widgets, so
 * they work only while the fixture's app is running.
 */
#include "app/ZKTabBarController.h"
#include "appraisal/AppraisalScreens.h"
#include "appraisal/MCChartTableViewCell.h"
#include "appraisal/MCEstimateItemTableViewCell.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/AppState.h"
#include "common/PQTableView.h"
#include "devserver/SampleMarket.h"
#include "home/MCIndexViewController.h"
#include "home/MCMarketViewController.h"
#include "home/MCSearchInputView.h"
#include "home/MCSearchOrderView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ViewTag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A finger put down on a control inside a scrolling area and dragged.
struct ControlDrag
{
    // The area that must move, not necessarily the nearest one around the control: dragging a
    // price band upwards must move the home list, although the band lies in a strip that scrolls
    // sideways.
    platform::ScrollView* area = nullptr;
    QWidget* control = nullptr;
    // The finger's way, which the content offset answers in the opposite direction: {0, -150}
    // moves the finger up and increases the vertical offset.
    QPoint by;
    // What a tap on the control changes.
    std::function<QString()> tapShows;
};

// The app with a signed-in user, opened on the screens whose scrolling areas hold controls.
class ControlDragTest : public AppraisalScreens
{
public:
    // Returns void because GoogleTest's ASSERT macros need it. The openers that return a value use
    // EXPECT instead and leave null pointers for the test to catch.
    void startOnHome()
    {
        start();
        ASSERT_TRUE(TestDriver::waitUntil([this] { return home() && home()->tableView(); }));
        TestDriver::processEvents();
    }

    MCIndexViewController* home() const
    {
        // value(0) gives null for an empty list and qobject_cast passes null on, so the wait above
        // can ask for the screen before it exists.
        return qobject_cast<MCIndexViewController*>(homeNav()->viewControllers().value(0));
    }

    platform::NavigationController* marketNav() const
    {
        return qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(1));
    }

    MCMarketViewController* market() const
    {
        platform::NavigationController* nav = marketNav();
        return nav ? qobject_cast<MCMarketViewController*>(nav->viewControllers().value(0)) : nullptr;
    }

    // Covers both things that a tap on the home screen's controls can change, so one text serves
    // the price band and the list row alike.
    QString tabAndPrice() const
    {
        return QStringLiteral("tab %1, price %2")
            .arg(m_delegate->fbTabbarController()->selectedIndex())
            .arg(m_delegate->state()->priceType());
    }

    ControlDrag priceBand(QPoint by)
    {
        startOnHome();
        QWidget* band = driver.findText(QStringLiteral("10-15万"));
        return {home()->tableView(), band, by, [this] { return tabAndPrice(); }};
    }

    ControlDrag priceStrip(QPoint by)
    {
        ControlDrag drag = priceBand(by);
        // Climbs from the label to the first scroll view that is not the home list. If there were
        // none, the area would stay the list.
        for (QWidget* w = drag.control; w; w = w->parentWidget()) {
            if (auto* strip = qobject_cast<platform::ScrollView*>(w); strip && strip != drag.area) {
                drag.area = strip;
                break;
            }
        }
        return drag;
    }

    ControlDrag homeRow()
    {
        startOnHome();
        platform::TableView* table = home()->tableView();
        QWidget* row = table->cellForRowAtIndexPath(
            platform::IndexPath::indexPathForRow(MCIndexViewController::kAllCarsRow, 0));
        return {table, row, {0, -150}, [this] { return tabAndPrice(); }};
    }

    void openMarket()
    {
        startOnHome();
        ASSERT_TRUE(driver.tapTag(ZKTabBarController::kButtonTag + 1));
        // The list must be visible and filled with more than three rows, otherwise there would be
        // too little to drag and no second row for marketRow() to pick.
        ASSERT_TRUE(TestDriver::waitUntil([this] {
            return market() && market()->listView() && market()->listView()->isVisible()
                && market()->listView()->visibleCells().size() > 3;
        }));
        TestDriver::processEvents();
    }

    // The filter buttons open panels of two kinds; counting both makes a tap visible whichever
    // kind it brings up.
    int openPanels() const
    {
        return int(driver.findAll<MCSearchOrderView>().size() + driver.findAll<MCSearchInputView>().size());
    }

    ControlDrag filterBar()
    {
        openMarket();
        QWidget* button = platform::viewWithTag(market()->filterBar(), MCMarketViewController::kBarButtonTagBase + 2);
        return {market()->filterBar(), button, {-150, 0}, [this] {
                    return QStringLiteral("%1 panels open").arg(openPanels());
                }};
    }

    ControlDrag marketRow()
    {
        openMarket();
        PQTableView* list = market()->listView();
        QWidget* row = list->cellForRowAtIndexPath(list->indexPathsForVisibleRows().value(1));
        // Tapping a row pushes a screen on the market tab's stack, so the stack's size tells
        // whether a tap got through.
        return {list, row, {0, -150}, [this] {
                    return QStringLiteral("%1 screens").arg(marketNav()->viewControllers().size());
                }};
    }

    ControlDrag reportSectionHeader()
    {
        const QString car = devserver::SampleMarket::carsOfCity(QStringLiteral("西安"))
                                .first()
                                .value(QStringLiteral("guid"))
                                .toString();
        auto* page = new MCCheliangGaikuangCon;
        page->setCarGUID(car);
        open(page);
        EXPECT_TRUE(TestDriver::waitUntil([page] { return page->hasOverview(); }));
        EXPECT_TRUE(driver.tap(page->tabButton(2)));
        EXPECT_TRUE(TestDriver::waitUntil([page] { return page->reportTable() != nullptr; }));
        TestDriver::processEvents();
        platform::TableView* table = page->reportTable();
        constexpr int section = 1;
        // Puts the section header 250 below the top of the table. With a header at 600 the offset
        // becomes 350; dragging up by 150 then leaves the header at about 100, still in view for
        // the tap that follows.
        table->setContentOffset(QPointF(0, table->rectForHeaderInSection(section).top() - 250));
        TestDriver::processEvents();
        platform::Button* fold = nullptr;
        // The tag alone is not enough to pick the fold button, so text and visibility are checked
        // as well. With no match fold stays null, and the test stops at its null check.
        for (platform::Button* button : table->findChildren<platform::Button*>()) {
            if (platform::tag(button) == section && button->text().isEmpty() && button->isVisibleTo(table))
                fold = button;
        }
        // A tap folds or unfolds the section and so changes its row count. As a constexpr local,
        // section can be used in the lambda without being captured.
        return {table, fold, {0, -150}, [table] {
                    return QStringLiteral("%1 rows").arg(table->numberOfRowsInSection(section));
                }};
    }

    MCEstimateReportViewController* openAppraisalReport()
    {
        auto* screen = new MCEstimateReportViewController;
        screen->setReportGUID(addReport());
        open(screen);
        // Both models must have arrived before the table is measured, since a late one could still
        // change its rows.
        EXPECT_TRUE(TestDriver::waitUntil([screen] {
            return screen->estimateViewModel()->priceLineModel() && screen->estimateViewModel()->storeNumberModel();
        }));
        TestDriver::processEvents();
        return screen;
    }

    ControlDrag appraisalChart()
    {
        MCEstimateReportViewController* screen = openAppraisalReport();
        platform::TableView* table = screen->tableView();
        // The trend chart a little below the top, so that the list can move either way.
        table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath({0, 0}).top() - 100));
        TestDriver::processEvents();
        auto* trend = qobject_cast<MCChartTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
        // EXPECT does not leave the function, hence the return below: an empty ControlDrag fails
        // the caller's null check instead of crashing on trend.
        EXPECT_NE(trend, nullptr);
        if (!trend)
            return {};
        return {table, trend->pointButtons().value(2), {0, -150}, [trend] {
                    return trend->valueLabel(2)->isVisible() ? QStringLiteral("value shown") : QString();
                }};
    }
};

struct DragCase
{
    const char* name;
    // Takes the fixture as an argument because the cases are built before a test object exists.
    // The lambdas call its helpers from outside, so those are public.
    std::function<ControlDrag(ControlDragTest&)> open;
};

// GoogleTest finds this function by the argument's namespace and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter in a class of its own, so that the wheel test can use ControlDragTest without
// one.
class ControlDrags : public ControlDragTest, public ::testing::WithParamInterface<DragCase>
{};

// A slow drag (no flick) that starts on the control moves the area's content with the finger and
// taps nothing; a plain tap on the control afterwards still does what it does.
TEST_P(ControlDrags, ScrollTheAreaAndTapNothing)
{
    const ControlDrag drag = GetParam().open(*this);
    ASSERT_NE(drag.area, nullptr);
    ASSERT_NE(drag.control, nullptr);
    const QPointF before = drag.area->contentOffset();
    const QString untouched = drag.tapShows();

    ASSERT_TRUE(driver.drag(drag.control, drag.by, 10, 30));
    TestDriver::processEvents();

    const QPointF moved = drag.area->contentOffset() - before;
    // Projects the content's move on the direction opposite to the finger's. With by = {0, -150}
    // and a move of (0, 140) this is 140 * 150 / 150 = 140; a move the wrong way comes out
    // negative and a purely sideways one as 0. The limit of 100 allows for some of the 150 being
    // lost before scrolling begins.
    const qreal along = QPointF::dotProduct(moved, -QPointF(drag.by)) / std::hypot(drag.by.x(), drag.by.y());
    EXPECT_GT(along, 100) << "the content moved by " << moved.x() << ", " << moved.y();
    EXPECT_FALSE(drag.area->isDragging());
    EXPECT_EQ(drag.tapShows(), untouched);

    // The tap comes last to show that the text does react to one; without it, an unchanged text
    // could also mean a dead control.
    ASSERT_TRUE(driver.tap(drag.control));
    EXPECT_NE(drag.tapShows(), untouched) << "a tap no longer reaches the control";
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ControlDrags,
    ::testing::Values(DragCase{"HomePriceStripSideways",
                               [](ControlDragTest& t) {
                                   return t.priceStrip({-150, 0});
                               }},
                      DragCase{"HomePriceStripUpScrollsTheHomeList",
                               [](ControlDragTest& t) {
                                   return t.priceBand({0, -150});
                               }},
                      DragCase{"HomeListRow", [](ControlDragTest& t) { return t.homeRow(); }},
                      DragCase{"MarketFilterBar", [](ControlDragTest& t) { return t.filterBar(); }},
                      DragCase{"MarketListRow", [](ControlDragTest& t) { return t.marketRow(); }},
                      DragCase{"CarReportSectionHeader", [](ControlDragTest& t) { return t.reportSectionHeader(); }},
                      DragCase{"AppraisalChartPoint", [](ControlDragTest& t) { return t.appraisalChart(); }}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The wheel over a control moves the area it lies in, and taps nothing.
TEST_F(ControlDragTest, TheWheelOverAControlScrollsItsArea)
{
    const ControlDrag drag = appraisalChart();
    ASSERT_NE(drag.control, nullptr);
    const QPointF before = drag.area->contentOffset();
    // Negative steps move towards the end of the list. The way back is shorter, so it is compared
    // with the offset just reached and not with the start.
    ASSERT_TRUE(driver.wheel(drag.control, -2));
    EXPECT_GT(drag.area->contentOffset().y(), before.y());
    EXPECT_EQ(drag.tapShows(), QString());

    const qreal down = drag.area->contentOffset().y();
    ASSERT_TRUE(driver.wheel(drag.control, 1));
    EXPECT_LT(drag.area->contentOffset().y(), down);
}

} // namespace
