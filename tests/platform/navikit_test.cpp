/*
 * Checks route planning in three parts: the offline route worked out between two positions, the
 * address and reply handling of the online route service, and the planning service that answers a
 * listener later. Addresses and replies are compared as plain text, so those tests need no server.
 * Places are written as WGS-84 latitude and longitude and pass through mapKit where the planner
 * wants its own kind of position.
 */
#include "platform/CoordinateConverter.h"
#include "platform/NaviCoreServices.h"
#include "platform/NaviRoutePlanDelegate.h"
#include "platform/NaviRoutePlanner.h"
#include "platform/OsrmRouteClient.h"
#include "support/TestDriver.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using platform::LocationCoordinate2D;
using platform::NaviPosition;
using platform::NaviRoutePlanner;

// Turns a place into the planner's form. The position takes x as longitude and y as latitude, the
// reverse of the coordinate's order, and its map-kit type goes with BD-09 numbers, so the
// conversion has to come first.
NaviPosition mapKit(const LocationCoordinate2D& wgs)
{
    const LocationCoordinate2D bd = platform::CoordinateConverter::wgs84ToBd09(wgs);
    return {bd.longitude, bd.latitude, NaviPosition::kCoordinateMapKit};
}

TEST(NaviKitTest, TheOfflineRouteRunsFromStartToEndInStepsOfAtMostOneKilometre)
{
    const NaviPosition start = mapKit({34.2610, 108.9420});
    const NaviPosition end = mapKit({34.3100, 109.0100});
    // No route can be shorter than the straight line, which makes this the lower bound for the
    // distances below; they get one metre for rounding.
    const double straight = NaviRoutePlanner::metresBetween(NaviRoutePlanner::toMapKit(start),
                                                            NaviRoutePlanner::toMapKit(end));
    const struct
    {
        int mode;
        int corners;
    } cases[] = {{NaviRoutePlanner::kModeRecommended, 1},
                 {NaviRoutePlanner::kModeHighway, 0},
                 {NaviRoutePlanner::kModeNoHighway, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const platform::NaviRoute route = NaviRoutePlanner::offlineRoute(start, end, c.mode);
        // The path holds the start, the corners and the end. A wrong size stops the test, because
        // first and last must not be called on an empty list.
        ASSERT_EQ(route.path.size(), 2 + c.corners);
        EXPECT_EQ(route.path.first(), NaviRoutePlanner::toMapKit(start));
        EXPECT_EQ(route.path.last(), NaviRoutePlanner::toMapKit(end));
        EXPECT_GE(route.distanceMetres, straight - 1);
        EXPECT_TRUE(route.steps.first().instruction.startsWith(QStringLiteral("从起点出发，向")));
        EXPECT_EQ(route.steps.last().instruction, QStringLiteral("到达目的地"));
        // Long stretches are cut into steps of limited length. Their sum must equal the distance
        // of the route, so no piece is lost or counted twice.
        double metres = 0;
        for (const platform::NaviRouteStep& step : route.steps) {
            EXPECT_LE(step.distanceMetres, NaviRoutePlanner::kMaxStepMetres + 1e-6);
            metres += step.distanceMetres;
        }
        EXPECT_NEAR(metres, route.distanceMetres, 1e-6);
        // A corner is a turn.
        bool turned = false;
        for (const platform::NaviRouteStep& step : route.steps)
            turned = turned || step.instruction.startsWith(QStringLiteral("左转"))
                || step.instruction.startsWith(QStringLiteral("右转"));
        EXPECT_EQ(turned, c.corners > 0);
    }
    // The motorway is quickest, the town roads slowest.
    const auto hours = [&](int mode) { return NaviRoutePlanner::offlineRoute(start, end, mode).durationSeconds; };
    // The lambda returns seconds. Only the order of the three modes is fixed here, not the times
    // themselves.
    EXPECT_LT(hours(NaviRoutePlanner::kModeHighway), hours(NaviRoutePlanner::kModeRecommended));
    EXPECT_LT(hours(NaviRoutePlanner::kModeRecommended), hours(NaviRoutePlanner::kModeNoHighway));
}

// A distance reads in metres below a kilometre as shown, else in kilometres to one place.
TEST(NaviKitTest, DistancesReadInMetresBelowAKilometreAsShown)
{
    // The unit follows the rounded number: 999.4 rounds to 999 and stays in metres, while 999.6
    // would read as 1000 metres and so becomes 1.0公里.
    const struct
    {
        double metres;
        const char* shown;
    } cases[] = {{0, "0米"}, {743.4, "743米"}, {999.4, "999米"}, {999.6, "1.0公里"}, {1000, "1.0公里"}, {1549, "1.5公里"}};
    for (const auto& c : cases)
        EXPECT_EQ(NaviRoutePlanner::distanceText(c.metres), QString::fromUtf8(c.shown)) << c.metres;
}

TEST(NaviKitTest, PositionsTheKitRefuses)
{
    // Refused are the point 0, 0, a longitude of 200, a latitude of 95 and a value that is not a
    // number. A negative longitude is fine, and so is the other coordinate type.
    const struct
    {
        NaviPosition position;
        bool usable;
    } cases[] = {
        {{108.94, 34.26, 1}, true},        {{0, 0, 1}, false},      {{200, 34.26, 1}, false}, {{108.94, 95, 1}, false},
        {{std::nan(""), 34.26, 1}, false}, {{-0.1, 51.5, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NaviRoutePlanner::isUsable(c.position), c.usable) << c.position.x << "," << c.position.y;
}

TEST(NaviKitTest, TheRouteServiceAddressKeepsItsPathAndAsksForStepsAndTheWholeLine)
{
    const QUrl url = platform::OsrmRouteClient::routeUrl(QUrl(QStringLiteral("https://route.example/osrm/")),
                                                         {34.261, 108.942}, {34.31, 109.01});
    // The arguments are latitude first, but the address puts longitude first, with six decimals.
    // The base path /osrm/ stays in front of the service's own path.
    EXPECT_EQ(url.toString(),
              QStringLiteral("https://route.example/osrm/route/v1/driving/108.942000,34.261000;"
                             "109.010000,34.310000?overview=full&geometries=geojson&steps=true"));
}

TEST(NaviKitTest, AReplyWithoutAUsableRouteIsAFailure)
{
    const struct
    {
        const char* name;
        QByteArray body;
        // An answer that says there is no route, or is Ok with an empty list, gives kNoRoute; one
        // that cannot be read as a route gives kServiceFailed. Longitude 180 is valid as sent but
        // leaves the globe when shifted to the map's datum, so positions have to be checked after
        // the conversion.
        int code;
    } cases[] = {
        {"not JSON", "<html></html>", platform::NaviError::kServiceFailed},
        {"no route", R"({"code":"NoRoute","routes":[]})", platform::NaviError::kNoRoute},
        {"ok without routes", R"({"code":"Ok","routes":[]})", platform::NaviError::kNoRoute},
        {"a line of one point", R"({"code":"Ok","routes":[{"geometry":{"coordinates":[[108.9,34.2]]},"legs":[]}]})",
         platform::NaviError::kServiceFailed},
        {"points that are no positions",
         R"({"code":"Ok","routes":[{"geometry":{"coordinates":[["a","b"],[0,0]]},"legs":[{"steps":[{"maneuver":{"location":[0,0]}}]}]}]})",
         platform::NaviError::kServiceFailed},
        {"a line on the date line, off the globe in the map's datum",
         R"({"code":"Ok","routes":[{"geometry":{"coordinates":[[180,34.2],[180,34.3]]},"legs":[{"steps":[{"maneuver":{"location":[108.9,34.2]}}]}]}]})",
         platform::NaviError::kServiceFailed},
    };
    for (const auto& c : cases) {
        platform::NaviError error;
        const platform::NaviRoute route = platform::OsrmRouteClient::parseReply(c.body, &error);
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_FALSE(error.message.isEmpty()) << c.name;
        // The path stays empty even if part of the reply could be read, so a failure never leaves
        // half a route behind.
        EXPECT_TRUE(route.path.isEmpty()) << c.name;
    }
}

class Listener : public QObject, public platform::NaviRoutePlanDelegate
{
public:
    // A count, unlike a flag, also shows an answer that comes twice.
    void routePlanDidFinished(const QVariantMap&) override { ++finished; }
    int finished = 0;
};

TEST(NaviKitTest, AnAskerGoneBeforeTheAnswerHearsNothingAndTheLatestPlanWins)
{
    TestDriver::resetPlatform();
    platform::NaviRoutePlanService& planner = platform::NaviCoreServices::GetInstance().RoutePlanService();
    const QList<platform::NaviRoutePlanNode> nodes{{mapKit({34.2610, 108.9420})}, {mapKit({34.3100, 109.0100})}};

    auto* gone = new Listener;
    // This asker is deleted while its plan is still pending, so the planner must not call through
    // the pointer when the answer is ready.
    planner.startNaviRoutePlan(1, nodes, nullptr, gone, {});
    delete gone;
    Listener first;
    Listener second;
    planner.startNaviRoutePlan(1, nodes, nullptr, &first, {});
    planner.startNaviRoutePlan(2, nodes, nullptr, &second, {});
    // Never from inside the call.
    EXPECT_EQ(second.finished, 0);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return second.finished == 1; }));
    // Handles events once more after the second answer, to give a late one for the first listener
    // its chance to arrive.
    TestDriver::processEvents();
    EXPECT_EQ(first.finished, 0);
    // Two points make a line without a corner. In the offline table above only the highway mode
    // has that shape; the other modes have three points.
    EXPECT_EQ(planner.currentRoute().path.size(), 2);
}

} // namespace
