/*
 * Drives the dealer map screen by taps and reads back what it shows: rows, pins, frames, tips, the
 * screen on top of the navigation stack and the stored destination history. A test opens the
 * screen with openMap, giving the places and, where they matter, whether the user is located and
 * the car counts, then looks at it through row, startOf and history. A place's index in the list
 * ties its row, pin and start button together, and is shown one higher. Tests that loop over cases
 * rebuild the app between passes, so that one case's state does not reach the next.
 */
#include "NavigationFixture.h"
#include "navigation/TRQCarNavViewController.h"
#include "navigation/TRQNavSelectMapViewController.h"
#include "navigation/TRQNavSetupViewController.h"
#include "platform/MapView.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewTag.h"

namespace {

class DealerMapTest : public NavigationFixture
{
protected:
    // Scrolls the row to the top and lets events run before asking for its cell, so that a row
    // below the fold has been laid out by then. The result can be null, which startOf passes on.
    platform::TableViewCell* row(TRQMapSearchOptionViewController* map, int index) const
    {
        platform::TableView* list = map->retureTableView();
        const auto path = platform::IndexPath::indexPathForRow(index, 0);
        list->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return list->cellForRowAtIndexPath(path);
    }

    // The dealer's start button by its row; the first row's tag is 0, which viewWithTag cannot find.
    platform::Button* startOf(TRQMapSearchOptionViewController* map, int index) const
    {
        platform::TableViewCell* cell = row(map, index);
        if (!cell)
            return nullptr;
        // A cell may hold other buttons, so the tag has to match the row's index as well.
        for (auto* button : cell->contentView()->findChildren<platform::Button*>())
            if (platform::tag(button) == index)
                return button;
        return nullptr;
    }

    QVariantList history() const
    {
        return platform::UserDefaults::standard().objectForKey(QStringLiteral("NavHistoryDestination")).toList();
    }
};

TEST_F(DealerMapTest, RowsShowNumberNameCountAddressAndDistance)
{
    // The distance is measured on BD-09 coordinates, so this WGS-84 point is converted first;
    // unconverted, it would be off by the shift between the two systems and miss the expected
    // figure.
    const platform::LocationCoordinate2D far = platform::CoordinateConverter::wgs84ToBd09({39.9080, 116.3970});
    const struct
    {
        const char* name;
        bool positionKnown;
        platform::LocationCoordinate2D pt;
        // Kilometres rounded to two decimals, so 999 m (0.999 km) reads 1.00Km. Two dashes stand
        // in when either end has no position.
        QString distance;
    } cases[] = {
        {"no position of the user", false, northOfHere(1500), QStringLiteral("--")},
        {"999 m", true, northOfHere(999), QStringLiteral("1.00Km")},
        {"1,500 m", true, northOfHere(1500), QStringLiteral("1.50Km")},
        {"20 km", true, northOfHere(20000), QStringLiteral("20.00Km")},
        {"北京, far away", true, far, QStringLiteral("911.27Km")},
        {"the dealer has no position", true, {0, 0}, QStringLiteral("--")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the test as a whole, so a pass first tears that
        // app, or the previous case's, down and then builds its own.
        TearDown();
        SetUp();
        TRQMapSearchOptionViewController* map = openMap({place(QStringLiteral("曲江名车汇"), c.pt)}, c.positionKnown,
                                                        {QStringLiteral("12")});
        EXPECT_EQ(textsIn(row(map, 0)->contentView()),
                  (QStringList{QStringLiteral("1"), QStringLiteral("曲江名车汇   (12辆)"),
                               QStringLiteral("曲江名车汇的地址"), c.distance}));
    }
}

TEST_F(DealerMapTest, TheCarCountIsShownAsTheRowGivesIt)
{
    // The counts run parallel to the places. They are texts, not numbers: 007 keeps its zeros, and
    // a null string leaves the brackets with the unit alone.
    TRQMapSearchOptionViewController* map = openMap(
        {place(QStringLiteral("甲"), northOfHere(100)), place(QStringLiteral("乙"), northOfHere(200))}, true,
        {QStringLiteral("007"), QString()});
    EXPECT_EQ(textsIn(row(map, 0)->contentView()).value(1), QStringLiteral("甲   (007辆)"));
    EXPECT_EQ(textsIn(row(map, 1)->contentView()).value(1), QStringLiteral("乙   (辆)"));
}

TEST_F(DealerMapTest, PinsAndRowsAreNumberedAlikeAndAPlaceWithoutPositionGetsNoPin)
{
    QList<platform::MapPoiInfo> places = fourDealers();
    // Put in the middle on purpose: at index 2 it takes number 3, so a pin numbering that merely
    // counted pins would show as 1, 2, 3, 4.
    places.insert(2, place(QStringLiteral("无坐标车行"), {0, 0}));
    TRQMapSearchOptionViewController* map = openMap(places);
    driver.screenshot(QStringLiteral("dealermap-pins"));

    QStringList pins;
    for (const platform::MapAnnotation& pin : map->mapView()->annotations()) {
        pins << pin.label;
        // Latitude and longitude both 0 mean "no position"; a pin there would lie in the sea off
        // Africa.
        EXPECT_NE(pin.coordinate, (platform::LocationCoordinate2D{0, 0}));
        EXPECT_EQ(pin.title, QStringLiteral("选择目的地"));
    }
    // Number 3 is skipped here, while the loop below finds all the numbers from 1 to 5 on the
    // rows.
    EXPECT_EQ(pins, (QStringList{"1", "2", "4", "5"}));
    for (int i = 0; i < places.size(); ++i)
        EXPECT_EQ(textsIn(row(map, i)->contentView()).value(0), QString::number(i + 1)) << i;
    // The map starts on the first dealer at street level.
    EXPECT_NEAR(map->mapView()->centerCoordinate().latitude, places.first().pt.latitude, 1e-6);
    EXPECT_DOUBLE_EQ(map->mapView()->zoomLevel(), TRQMapSearchOptionViewController::kZoomLevel);
}

TEST_F(DealerMapTest, ARowTapCentresTheMapOnItsDealer)
{
    TRQMapSearchOptionViewController* map = openMap(fourDealers());
    // Fetching the cell also scrolls the fourth row into view, which the tap on its address needs.
    platform::TableViewCell* fourth = row(map, 3);
    ASSERT_NE(fourth, nullptr);
    ASSERT_TRUE(driver.tap(driver.findText(QStringLiteral("高新车商联盟的地址"))));
    EXPECT_NEAR(map->mapView()->centerCoordinate().latitude, fourDealers().at(3).pt.latitude, 1e-6);
    EXPECT_NEAR(map->mapView()->centerCoordinate().longitude, fourDealers().at(3).pt.longitude, 1e-6);
}

TEST_F(DealerMapTest, TheStripFoldsTheListAwayAndBringsItBack)
{
    TRQMapSearchOptionViewController* map = openMap(fourDealers());
    const QRect mapFrame = map->mapView()->geometry();
    const QRect panelFrame = map->addressView()->geometry();
    const int H = m_delegate->window()->height();
    const int W = m_delegate->window()->width();
    // The map gets half of the height below the top 64, rounded up, plus 20. With H = 667 that is
    // 603 / 2 = 301, plus 20, plus 1 for the odd remainder: 322.
    EXPECT_EQ(mapFrame, QRect(0, 64, W, (H - 64) / 2 + 20 + ((H - 64) % 2 ? 1 : 0)));

    ASSERT_TRUE(driver.tap(map->scalingButton()));
    // Folded, map and panel overlap by 64: with H = 667 the map ends at 64 + 593 = 657, while the
    // panel starts at 593.
    EXPECT_EQ(map->mapView()->geometry(), QRect(0, 64, W, H - 74));
    EXPECT_EQ(map->addressView()->geometry().top(), H - 74);
    driver.screenshot(QStringLiteral("dealermap-folded"));

    ASSERT_TRUE(driver.tap(map->scalingButton()));
    EXPECT_EQ(map->mapView()->geometry(), mapFrame);
    EXPECT_EQ(map->addressView()->geometry(), panelFrame);
}

// The zoom buttons show whole above the list panel, unfolded and folded, on the shortest and the
// tallest screen.
TEST_F(DealerMapTest, TheZoomButtonsShowWholeAboveThePanel)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        SCOPED_TRACE(screenClass);
        // Has to come before openMap, which builds the window at the size of the current class.
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        TRQMapSearchOptionViewController* map = openMap(fourDealers());
        // The tap at the end of the body switches the state, so pass 0 measures the unfolded panel
        // and pass 1 the folded one.
        for (int fold = 0; fold < 2; ++fold) {
            const QRect panel = map->addressView()->geometry();
            // The map reaches below the panel's top edge, so its own frame is not what the user
            // sees. Cutting it at that edge leaves the visible part, and a button counts as whole
            // only inside that.
            const QRect shown = map->mapView()->geometry().intersected(QRect(0, 0, panel.width(), panel.top()));
            for (const char* title : {"+", "−"}) {
                QWidget* button = driver.findText(QString::fromUtf8(title));
                ASSERT_NE(button, nullptr) << title;
                const QRect at(button->mapTo(map->view(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(shown.contains(at)) << title << (fold ? " folded" : " unfolded");
            }
            ASSERT_TRUE(driver.tap(map->scalingButton()));
        }
        // Drops the running app so that the next openMap starts a new one at the next screen
        // class.
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

// Without a position at either end there is no trip: the tip names the end that lacks one (the
// dealer first, never the user's location for it) and no history entry is written.
TEST_F(DealerMapTest, StartingWithoutAPositionSaysWhoseIsMissingAndGoesNowhere)
{
    const QString dealerTip = QString::fromUtf8(TRQMapSearchOptionViewController::kDealerWithoutPositionTip);
    const struct
    {
        const char* name;
        bool dealerPlaced;
        bool userLocated;
        QString tip;
    } cases[] = {
        {"the user is not located", true, false, QStringLiteral("本地定位失败")},
        {"the dealer has no position", false, true, dealerTip},
        {"neither has a position", false, false, dealerTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        QList<platform::MapPoiInfo> places = fourDealers();
        // Only the second dealer loses its position, the one whose start button is tapped below;
        // the others keep theirs, so a tip about the dealer must come from the tapped row.
        if (!c.dealerPlaced)
            places[1].pt = {0, 0};
        TRQMapSearchOptionViewController* map = openMap(places, c.userLocated);
        ASSERT_TRUE(driver.tap(startOf(map, 1)));
        EXPECT_EQ(tip(), c.tip);
        // The map still being on top shows that no trip screen was pushed.
        EXPECT_EQ(homeNav()->topViewController(), map);
        EXPECT_TRUE(history().isEmpty());
        dismissTip();
        EXPECT_EQ(tip(), QString());
    }
}

TEST_F(DealerMapTest, StartingRecordsTheDealerOnceAtTheFrontAndOpensTheTrip)
{
    const QList<platform::MapPoiInfo> places = fourDealers();
    TRQMapSearchOptionViewController* map = openMap(places);
    // A failed ASSERT returns from the function it stands in, here the lambda, so the lambda must
    // return void, and the test body carries on with its next call after such a failure.
    const auto startFrom = [&](int index) {
        ASSERT_TRUE(driver.tap(startOf(map, index)));
        auto* trip = qobject_cast<TRQCarNavViewController*>(homeNav()->topViewController());
        ASSERT_NE(trip, nullptr);
        EXPECT_EQ(trip->endCoor(), places.at(index).pt);
        // The start is compared in single precision, with the trip's coordinate narrowed to float
        // to match the user's position held in the app state.
        EXPECT_FLOAT_EQ(float(trip->startCoor().latitude), m_delegate->state()->latitude());
        EXPECT_FLOAT_EQ(float(trip->startCoor().longitude), m_delegate->state()->longitude());
        // Returns to the same map, whose rows the next call taps again.
        homeNav()->popToViewController(map, false);
        TestDriver::processEvents();
    };
    // The history grows as [2], then [0, 2], and the second visit to 2 moves it to the front
    // instead of adding a third entry: [2, 0].
    startFrom(2);
    startFrom(0);
    startFrom(2);
    const QVariantList stored = history();
    ASSERT_EQ(stored.size(), 2);
    // Coordinates are stored as text in "%f" form, with six decimals, so the expected map formats
    // them the same way rather than comparing numbers.
    EXPECT_EQ(stored.at(0).toMap(),
              (QVariantMap{{"address", places.at(2).name},
                           {"longitude", QString::asprintf("%f", places.at(2).pt.longitude)},
                           {"latitude", QString::asprintf("%f", places.at(2).pt.latitude)}}));
    EXPECT_EQ(stored.at(1).toMap().value("address").toString(), places.at(0).name);
}

TEST_F(DealerMapTest, ThePinOpensThePagerTheBarButtonTheSettingsAndBackLeavesForHome)
{
    TRQMapSearchOptionViewController* map = openMap(fourDealers());
    platform::MapView* view = map->mapView();
    // The pin in sight, where a finger can reach it.
    view->setCenterCoordinate(view->annotations().at(1).coordinate);
    TestDriver::processEvents();
    const QRectF pin = view->rectForAnnotation(1);
    // A tap outside the visible map would reach nothing, so a badly placed pin stops the test here
    // instead of showing up as a missing pager.
    ASSERT_TRUE(QRectF(view->rect()).contains(pin));
    gestures::tap(view, pin.center().toPoint());
    TestDriver::processEvents();
    auto* pager = qobject_cast<TRQNavSelectMapViewController*>(homeNav()->topViewController());
    ASSERT_NE(pager, nullptr);
    // The pager receives the whole list, not just the tapped dealer.
    EXPECT_EQ(pager->searchArray().size(), 4);
    EXPECT_TRUE(pager->cheyuanArr().isEmpty());
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();

    ASSERT_TRUE(driver.tap(rightButton()));
    EXPECT_NE(qobject_cast<TRQNavSetupViewController*>(homeNav()->topViewController()), nullptr);
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();

    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    // One controller left means the stack is back at its root.
    EXPECT_EQ(homeNav()->viewControllers().size(), 1);
}

} // namespace
