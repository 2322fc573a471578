/*
 * Drives a map view in a shown window with simulated taps, drags, double-clicks and wheel turns,
 * and checks the projection and clipping arithmetic on their own without a view. MapViewTest
 * builds a fresh map for each widget test, which then moves it and compares where places have
 * landed, using convertCoordinate to get from a place to a point and convertPoint to get back.
 * Pins are known by their index in the order they were added. Their rectangles hold only until the
 * map next moves, so a test asks for them after the last zoom or pan and before the tap.
 */
#include "ScrollGestures.h"
#include "platform/MapClipping.h"
#include "platform/MapProjection.h"
#include "platform/MapView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::CoordinateConverter;
using platform::LocationCoordinate2D;
using platform::MapAnnotation;
using platform::MapClipping;
using platform::MapProjection;
using platform::MapView;

// Dealers around 西安 and a route between two of them.
const QList<LocationCoordinate2D> kDealers{
    {34.2650, 108.9540}, {34.2231, 108.9480}, {34.3416, 108.9398}, {34.2520, 109.0640}, {34.1950, 108.8720},
};

// Compares each axis in degrees, without wrapping at the date line, so 180 and -180 count as 360
// apart. A tolerance of 1e-9 is about a tenth of a millimetre of latitude. The text tells the
// checks apart in a failure, since the reported line is the one in here.
void expectNear(const LocationCoordinate2D& actual, const LocationCoordinate2D& expected, double tolerance,
                const char* what)
{
    EXPECT_NEAR(actual.latitude, expected.latitude, tolerance) << what;
    EXPECT_NEAR(actual.longitude, expected.longitude, tolerance) << what;
}

class MapViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        // The root view is the Qt parent and owns the map, so no test deletes it.
        map = new MapView(root.view());
        // Gives a map of 375 by 603 points with its centre at (187.5, 301.5). The tests give
        // points in the map's own coordinates, so the offset of 64 does not enter into them.
        map->setGeometry(0, 64, 375, 603);
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
    }

    void addDealers()
    {
        for (qsizetype i = 0; i < kDealers.size(); ++i) {
            // The index counts from zero but the texts count from one: pin 2 is titled 商家3.
            map->addAnnotation(MapAnnotation(kDealers[i], QStringLiteral("商家%1").arg(i + 1),
                                             QStringLiteral("西安市雁塔区%1号").arg(i + 1), QString::number(i + 1)));
        }
    }

    // Members are destroyed in reverse order, so the window outlives the root controller it was
    // given.
    platform::Window window;
    platform::ViewController root;
    MapView* map = nullptr;
    TestDriver driver;
};

TEST(MapProjectionTest, ProjectsAndUnprojectsWebMercator)
{
    // World points run from 0 to 1 on both axes, starting at the north-west corner, so (0°, 0°) is
    // the middle.
    EXPECT_EQ(MapProjection::worldPoint({0, 0}), QPointF(0.5, 0.5));
    // The top-left corner of tile 1/1 at zoom 1 is (0°, 0°); tile 0/0 starts at the map's north-west.
    expectNear(MapProjection::coordinate({0, 0}), {MapProjection::kMaximumLatitude, -180}, 1e-9, "north-west");
    // The world is 256 points wide at zoom 0 and doubles with each level.
    EXPECT_DOUBLE_EQ(MapProjection::worldSize(1), 512);

    // The places cover north and south, east and west, the origin, and a spot just inside the
    // north-west corner, where the projection stretches latitudes most.
    for (const LocationCoordinate2D& place :
         {LocationCoordinate2D{34.2650, 108.9540}, LocationCoordinate2D{-33.86, 151.21},
          LocationCoordinate2D{84.9, -179.9}, LocationCoordinate2D{0, 0}}) {
        expectNear(MapProjection::coordinate(MapProjection::worldPoint(place)), place, 1e-9, "round trip");
    }
    // Beyond the projection's edge a latitude is held at it.
    EXPECT_NEAR(MapProjection::worldPoint({89, 10}).y(), 0, 1e-12);
    // At the equator one point at zoom 0 is 40075 km / 256.
    EXPECT_NEAR(MapProjection::metresPerPoint(0, 0), 156543.03, 0.01);
}

TEST(MapClippingTest, KeepsOnlyWhatLiesInsideTheView)
{
    const QRectF view(0, 0, 100, 100);
    // A ring around the whole view (a city the map is zoomed into) becomes the view's outline.
    const QPolygonF around({{-1e7, -1e7}, {1e7, -1e7}, {1e7, 1e7}, {-1e7, 1e7}});
    // Only the bounding box is compared, which leaves the number and order of the corners open.
    EXPECT_EQ(MapClipping::clipRing(around, view).boundingRect(), view);
    EXPECT_TRUE(MapClipping::clipRing(QPolygonF({{200, 0}, {300, 0}, {250, 50}}), view).isEmpty());

    // The line leaves the view at (100, 50), runs round outside and comes back from below at (50,
    // 100). It has to fall into two pieces, since joining them would draw a stroke across the view
    // that is not part of the line. The start at x = -50 is cut to x = 0.
    const QList<QPolygonF> pieces = MapClipping::clipLine(
        QPolygonF({{-50, 50}, {50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 80}}), view);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0], QPolygonF({{0, 50}, {50, 50}, {100, 50}}));
    EXPECT_EQ(pieces[1], QPolygonF({{50, 100}, {50, 80}}));
}

TEST_F(MapViewTest, PointsAndCoordinatesConvertBothWaysInTheCallersDatum)
{
    map->setCenterCoordinateAndZoomLevel({34.26, 108.95}, 14);
    for (auto system : {CoordinateConverter::CoordinateType::Wgs84, CoordinateConverter::CoordinateType::Gcj02,
                        CoordinateConverter::CoordinateType::Bd09}) {
        // The datum decides how the numbers passed in and handed out are read, so the same digits
        // name a slightly different place in each round. Only the way there and back is compared,
        // to about a centimetre.
        map->setCoordinateSystem(system);
        for (const LocationCoordinate2D& dealer : kDealers)
            expectNear(map->convertPoint(map->convertCoordinate(dealer)), dealer, 1e-7, "point round trip");
    }
    // The same place given in BD-09 lands where its WGS-84 form does.
    const LocationCoordinate2D wgs{34.26, 108.95};
    map->setCoordinateSystem(CoordinateConverter::CoordinateType::Wgs84);
    // Points on the screen do not depend on the datum, so this one can be compared with the point
    // found after the switch.
    const QPointF expected = map->convertCoordinate(wgs);
    map->setCoordinateSystem(CoordinateConverter::CoordinateType::Bd09);
    const QPointF actual = map->convertCoordinate(CoordinateConverter::wgs84ToBd09(wgs));
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
}

TEST_F(MapViewTest, FittingCoordinatesShowsEveryOneInsideThePadding)
{
    // The cases strain the fit in different ways: two neighbours are only some 20 metres apart,
    // and places along a parallel have no height at all to fit.
    const struct
    {
        const char* name;
        QList<LocationCoordinate2D> places;
    } cases[] = {
        {"dealers of a city", kDealers},
        {"across the country", {{45.75, 126.63}, {18.25, 109.51}, {43.83, 87.62}, {31.23, 121.47}}},
        {"two neighbours", {{34.2650, 108.9540}, {34.2651, 108.9542}}},
        {"along a parallel", {{34.0, 100.0}, {34.0, 110.0}}},
    };
    // The order is left, top, right, bottom, which leaves x from 20 to 355 and y from 50 to 593 on
    // this map.
    const QMarginsF padding(20, 50, 20, 10);
    for (const auto& c : cases) {
        map->showCoordinates(c.places, padding);
        // The room is widened by a millionth of a point, so that a place fitted exactly to its
        // edge does not fail by rounding.
        const QRectF room =
            QRectF(QPointF(), QSizeF(map->size())).marginsRemoved(padding).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (const LocationCoordinate2D& place : c.places)
            EXPECT_TRUE(room.contains(map->convertCoordinate(place))) << c.name << " " << place.latitude;
        const platform::MapCoordinateRegion region = map->region();
        for (const LocationCoordinate2D& place : c.places) {
            // The span is the full width of the region, so a place inside lies at most half of it
            // from the centre.
            EXPECT_LE(std::abs(place.latitude - region.center.latitude), region.span.latitudeDelta / 2) << c.name;
            EXPECT_LE(std::abs(place.longitude - region.center.longitude), region.span.longitudeDelta / 2) << c.name;
        }
    }

    // One place comes close up, centred.
    map->setZoomLevel(5);
    // A single place has no extent to work a zoom out from, so a fixed level is used. Starting
    // from level 5 shows that the old zoom is not kept.
    map->showCoordinates({kDealers[2]});
    expectNear(map->centerCoordinate(), kDealers[2], 1e-9, "single place");
    EXPECT_DOUBLE_EQ(map->zoomLevel(), MapView::kSinglePlaceZoomLevel);

    // A region shows at least what was asked for, centred on it.
    map->setRegion({{34.2650, 108.9540}, {0.001, 0.001}});
    expectNear(map->centerCoordinate(), {34.2650, 108.9540}, 1e-9, "region centre");
    EXPECT_GE(map->region().span.latitudeDelta, 0.001 - 1e-9);
    EXPECT_GE(map->region().span.longitudeDelta, 0.001 - 1e-9);
    // Zooming out by one level doubles the span, so this bound allows about one level more than
    // the 0.001 asked for.
    EXPECT_LT(map->region().span.longitudeDelta, 0.0021);
}

TEST_F(MapViewTest, ARegionSetBeforeTheMapHasASizeIsShownOnceItHasOne)
{
    auto* later = new MapView(root.view());
    // The zoom that fits a region depends on the size of the map, so the region has to be
    // remembered here and worked out once the geometry is set. Calling setGeometry first would not
    // test that.
    later->setRegion({{34.2650, 108.9540}, {0.01, 0.01}});
    later->setGeometry(0, 0, 300, 200);
    later->show();
    expectNear(later->centerCoordinate(), {34.2650, 108.9540}, 1e-9, "centre");
    EXPECT_GE(later->region().span.latitudeDelta, 0.01 - 1e-9);
    // This map is wider than it is tall, so the height limits the fit and the latitude span is the
    // one to bound. On the tall map of SetUp it is the longitude span.
    EXPECT_LT(later->region().span.latitudeDelta, 0.021);
}

TEST_F(MapViewTest, TappingAPinSelectsItShowsItsCalloutAndReports)
{
    addDealers();
    map->showAnnotations();
    QSignalSpy selected(map, &MapView::annotationSelected);
    QSignalSpy deselected(map, &MapView::annotationDeselected);
    QSignalSpy callout(map, &MapView::calloutTapped);

    const QRectF pin = map->rectForAnnotation(2);
    // A pin outside the widget could not be hit by the tap, so the test stops here instead of
    // failing further down for the wrong reason.
    ASSERT_TRUE(QRectF(map->rect()).contains(pin));
    gestures::tap(map, pin.center().toPoint());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 2);
    EXPECT_EQ(map->selectedAnnotationIndex(), 2);
    ASSERT_NE(driver.findText(QStringLiteral("商家3")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("西安市雁塔区3号")), nullptr);
    // The callout stands above its pin; y grows downwards, so its bottom must not exceed the pin's
    // top.
    EXPECT_LE(map->calloutView()->geometry().bottom(), pin.top());

    // The callout's own text is a tap on the callout, not on what lies under it.
    EXPECT_TRUE(driver.tapText(QStringLiteral("商家3")));
    ASSERT_EQ(callout.size(), 1);
    EXPECT_EQ(callout.at(0).at(0).toInt(), 2);

    // Another pin takes the selection; an empty spot clears it.
    gestures::tap(map, map->rectForAnnotation(0).center().toPoint());
    // Moving the selection reports one deselection, for pin 2. The tap on the empty spot adds the
    // second, for pin 0.
    EXPECT_EQ(deselected.size(), 1);
    EXPECT_EQ(map->selectedAnnotationIndex(), 0);
    EXPECT_EQ(driver.findText(QStringLiteral("商家3")), nullptr);
    gestures::tap(map, QPoint(5, 5));
    EXPECT_EQ(map->selectedAnnotationIndex(), -1);
    EXPECT_EQ(deselected.size(), 2);
    // Without a callout the view is null, so callers have to check before using it.
    EXPECT_EQ(map->calloutView(), nullptr);

    // A pin without a title is selected but shows no callout.
    const int untitled = map->addAnnotation(MapAnnotation({34.30, 109.00}));
    // The new pin lies within the bounds of the dealers, so it is already on screen and needs no
    // new fit.
    gestures::tap(map, map->rectForAnnotation(untitled).center().toPoint());
    EXPECT_EQ(map->selectedAnnotationIndex(), untitled);
    EXPECT_EQ(map->calloutView(), nullptr);
}

TEST_F(MapViewTest, DraggingPansByTheDraggedDistance)
{
    map->setCenterCoordinateAndZoomLevel({34.26, 108.95}, 12);
    const QPoint from(100, 300);
    const QPoint to(260, 180);
    const LocationCoordinate2D under = map->convertPoint(from);
    gestures::drag(map, from, to);
    // At zoom 12 one point is about 0.00034 degrees of longitude, so this tolerance does not allow
    // even one point of the drag to be lost before the pan begins.
    expectNear(map->convertPoint(to), under, 1e-9, "the dragged place follows the finger");

    // A drag that ends on a pin selects nothing.
    addDealers();
    QSignalSpy selected(map, &MapView::annotationSelected);
    const QPoint pin = map->rectForAnnotation(0).center().toPoint();
    gestures::drag(map, pin + QPoint(60, 0), pin);
    EXPECT_EQ(selected.size(), 0);
}

TEST_F(MapViewTest, ZoomingKeepsThePlaceUnderTheCursor)
{
    map->setCenterCoordinateAndZoomLevel({34.26, 108.95}, 12);
    // Well away from the centre, so zooming about the centre instead would move this place and
    // fail.
    const QPointF cursor(80, 420);
    const LocationCoordinate2D under = map->convertPoint(cursor);

    gestures::wheel(map, 1, cursor.toPoint());
    // One notch of the wheel is half a level.
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 12.5);
    expectNear(map->convertPoint(cursor), under, 1e-9, "wheel in");

    QTest::mouseDClick(gestures::windowOf(map), Qt::LeftButton, {}, gestures::inWindow(map, cursor.toPoint()));
    // A double-click adds a whole level and keeps the fraction, from 12.5 to 13.5.
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 13.5);
    expectNear(map->convertPoint(cursor), under, 1e-9, "double-click");

    // The buttons zoom about the centre by whole levels, within the map's limits.
    const LocationCoordinate2D centre = map->centerCoordinate();
    // The label is the minus sign, not a hyphen, and has to match exactly. From 13.5 the button
    // goes to 13, the next whole level down, not to 12.5.
    ASSERT_TRUE(driver.tapText(QStringLiteral("−")));
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 13);
    expectNear(map->centerCoordinate(), centre, 1e-9, "button");
    // A level beyond the limit is held at the limit, not refused.
    map->setZoomLevel(99);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), MapView::kMaximumZoomLevel);
}

TEST_F(MapViewTest, DealerMapOfACityWithNumberedPinsAndARoute)
{
    addDealers();
    // The route runs from the second dealer, where the user location is placed too, to the first,
    // whose pin is tapped for its callout.
    platform::MapPolyline route;
    route.coordinates = {{34.2231, 108.9480}, {34.2300, 108.9485}, {34.2420, 108.9530},
                         {34.2500, 108.9600}, {34.2560, 108.9550}, {34.2650, 108.9540}};
    map->addOverlay(route);
    map->setUserLocation(LocationCoordinate2D{34.2231, 108.9480});
    map->showAnnotations();
    gestures::tap(map, map->rectForAnnotation(0).center().toPoint());
    driver.screenshot(QStringLiteral("mapview_city"));

    // Pins, route and user location stay on the map while it zooms out, so the next two pictures
    // show the same content at smaller scales.
    map->setCenterCoordinateAndZoomLevel({34.5, 108.9}, 7);
    driver.screenshot(QStringLiteral("mapview_province"));
    map->setCenterCoordinateAndZoomLevel({35, 105}, 4);
    driver.screenshot(QStringLiteral("mapview_country"));
    // Pins and the user location are not counted as overlays; only the route is.
    EXPECT_EQ(map->overlays().size(), 1);
}

TEST_F(MapViewTest, ACloseUpOfOnePinWithItsOwnImage)
{
    // A small bordered map, a few streets wide, around one pin drawn with the caller's image.
    map->setGeometry(0, 300, 375, 300);
    map->setBorder(1, Qt::black);
    QPixmap image(24, 30);
    image.fill(QColor(255, 140, 0));
    MapAnnotation pin({34.2650, 108.9540}, QStringLiteral("西安市雁塔区科技路"));
    pin.image = image;
    map->addAnnotation(pin);
    map->setRegion({{34.2650, 108.9540}, {0.001, 0.001}});

    // The map's centre is (187.5, 150), and an image of 24 by 30 is centred on the place, not
    // standing on it, which puts its top left at (175.5, 135). The border does not shift it.
    EXPECT_EQ(map->rectForAnnotation(0), QRectF(187.5 - 12, 150 - 15, 24, 30));
    gestures::tap(map, QPoint(187, 150));
    // A title without a second line of text is enough for a callout.
    EXPECT_NE(driver.findText(QStringLiteral("西安市雁塔区科技路")), nullptr);
    driver.screenshot(QStringLiteral("mapview_closeup"));
}

} // namespace
