/*
 * Follows a trip from the dealer map to its end: tapping a dealer's button opens the trip screen,
 * a route is planned, the guidance view appears, and leaving returns to the map. Routes come from
 * the kit itself or, once a service address is stored, from the local server's upload endpoint.
 * The navigation kit is a single shared object, so settings, stored flags and kit timing must be
 * in place before startTrip(), and the base fixture resets the kit around every test.
 */
#include "NavigationFixture.h"
#include "navigation/TRQCarNavViewController.h"
#include "platform/CoordinateConverter.h"
#include "platform/Delay.h"
#include "platform/MapView.h"
#include "platform/NaviPlanningView.h"
#include "platform/NaviRoutePlanService.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewTag.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>

namespace {

using devserver::Endpoint;
using devserver::Reply;

class CarNavTest : public NavigationFixture
{
protected:
    platform::NaviCoreServices& kit() { return platform::NaviCoreServices::GetInstance(); }

    // Opens the map and taps the dealer's 开始导航; returns the trip screen.
    TRQCarNavViewController* startTrip(const QList<platform::MapPoiInfo>& places, int index = 0)
    {
        // Kept in the member because backOnTheMap() later compares the top screen with this very
        // map.
        m_map = openMap(places);
        platform::TableView* list = m_map->retureTableView();
        platform::TableViewCell* cell = list->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(index, 0));
        platform::Button* start = nullptr;
        // The row's buttons are told apart by tag: the one that starts the trip carries the row's
        // index, so index 2 looks for tag 2 in the third row.
        for (auto* button : cell->contentView()->findChildren<platform::Button*>())
            if (platform::tag(button) == index)
                start = button;
        // EXPECT and not ASSERT, since ASSERT macros can be used only in functions that return
        // void.
        EXPECT_TRUE(driver.tap(start));
        // Null when the top screen is not a trip screen, for example when the tap did not open
        // one.
        return qobject_cast<TRQCarNavViewController*>(homeNav()->topViewController());
    }

    bool backOnTheMap() const { return homeNav()->topViewController() == m_map; }

    // Only for trips without the stored navi/declarationAccepted flag; with the flag set, guidance
    // starts without the notice and there is no 同意 to tap.
    void acceptDeclaration()
    {
        ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));
        ASSERT_TRUE(driver.tapText(QStringLiteral("同意")));
    }

    // Call it before startTrip(), as planning begins shortly after the trip screen opens. Without
    // it the trip is planned without a route service.
    void useRouteService(const QUrl& url)
    {
        platform::UserDefaults::standard().setObject(url.toString(), QStringLiteral("navi/routeServiceUrl"));
    }

    // A QPointer becomes null when the map is deleted, so a case that rebuilds the app does not
    // leave a dangling pointer behind.
    QPointer<TRQMapSearchOptionViewController> m_map;
};

// A route service's answer: two roads, a turn between them, in WGS-84.
QJsonObject osrmReply()
{
    // Longitude comes before latitude here and in the geometry, the reverse of
    // LocationCoordinate2D.
    const auto step = [](const char* type, const char* modifier, double lon, double lat, double distance,
                         const char* road) {
        // One tenth of the distance means 10 metres a second: 1200 m take 120 s and 800 m take 80
        // s.
        return QJsonObject{
            {"distance", distance},
            {"duration", distance / 10},
            {"name", road},
            {"maneuver", QJsonObject{{"type", type}, {"modifier", modifier}, {"location", QJsonArray{lon, lat}}}}};
    };
    const QJsonArray steps{step("depart", "", 108.9420, 34.2610, 1200, "长安路"),
                           step("turn", "right", 108.9420, 34.2718, 800, "友谊东路"),
                           step("arrive", "", 108.9507, 34.2718, 0, "")};
    // The totals agree with the steps, 1200 + 800 = 2000 m and 120 + 80 = 200 s, and the line has
    // its corner where the turn is.
    const QJsonObject route{{"distance", 2000.0},
                            {"duration", 200.0},
                            {"geometry",
                             QJsonObject{{"type", "LineString"},
                                         {"coordinates",
                                          QJsonArray{QJsonArray{108.9420, 34.2610}, QJsonArray{108.9420, 34.2718},
                                                     QJsonArray{108.9507, 34.2718}}}}},
                            {"legs", QJsonArray{QJsonObject{{"steps", steps}}}}};
    return QJsonObject{{"code", "Ok"}, {"routes", QJsonArray{route}}};
}

TEST_F(CarNavTest, TheStoredSettingsBecomeTheKitsValues)
{
    using Values = TRQCarNavViewController::KitValues;
    // The first setting is kept as a number, the second becomes one less, and in the third 3
    // becomes 0 while 1 and 2 stay. So {"3", "2", "1"} gives {3, 1, 1} and {"1", "1", "3"} gives
    // {1, 0, 0}.
    const struct
    {
        QStringList setup;
        Values values;
    } cases[] = {
        {{"1", "1", "3"}, {1, 0, 0}}, {{"3", "2", "1"}, {3, 1, 1}}, {{"2", "3", "2"}, {2, 2, 2}},
        {{"1", "1", "1"}, {1, 0, 1}}, {{"3", "3", "3"}, {3, 2, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRQCarNavViewController::kitValues(c.setup), c.values) << c.setup.join(',').toStdString();
}

TEST_F(CarNavTest, TheRouteIsPlannedWithTheSettingsAndGuidanceRunsToTheEndAndLeaves)
{
    platform::UserDefaults::standard().setObject(QVariantList{"3", "2", "1"}, QStringLiteral("navSetup"));
    const QList<platform::MapPoiInfo> places = fourDealers();
    // Started before the map is opened, so the time measured is longer than the trip's own wait
    // and serves only as a lower bound.
    QElapsedTimer clock;
    clock.start();
    TRQCarNavViewController* trip = startTrip(places, 2);
    ASSERT_NE(trip, nullptr);
    // Checked straight after the tap: the guidance view must not exist before a route has been
    // planned.
    EXPECT_EQ(guidance(), nullptr);
    ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));
    // Planning waits for the screen to settle, and guidance for the route.
    EXPECT_GE(clock.elapsed(), platform::Delay::milliseconds(0.28));

    EXPECT_EQ(kit().RoutePlanService().routePlanMode(), 3);
    EXPECT_EQ(kit().StrategyService().speakMode(), 1);
    EXPECT_EQ(kit().StrategyService().dayNightType(), 1);
    const QList<platform::NaviRoutePlanNode> nodes = kit().RoutePlanService().naviNodes();
    // Exactly two nodes, start and destination, with nothing in between.
    ASSERT_EQ(nodes.size(), 2);
    // In a node x is longitude and y is latitude; swapping them would put the route somewhere else
    // entirely.
    EXPECT_DOUBLE_EQ(nodes.at(0).pos.x, trip->startCoor().longitude);
    EXPECT_DOUBLE_EQ(nodes.at(0).pos.y, trip->startCoor().latitude);
    EXPECT_DOUBLE_EQ(nodes.at(1).pos.x, places.at(2).pt.longitude);
    EXPECT_DOUBLE_EQ(nodes.at(1).pos.y, places.at(2).pt.latitude);
    // The dealers' points are already in the map kit's datum, and the node has to say so for its
    // numbers to be read correctly.
    EXPECT_EQ(nodes.at(1).pos.eType, platform::NaviPosition::kCoordinateMapKit);

    // The route is drawn from the user to the dealer, with how far and how long.
    platform::MapView* map = guidance()->mapView();
    ASSERT_EQ(map->overlays().size(), 1);
    EXPECT_EQ(map->overlays().first().coordinates.first(), trip->startCoor());
    EXPECT_EQ(map->overlays().first().coordinates.last(), places.at(2).pt);
    EXPECT_FALSE(guidance()->isNight());
    EXPECT_NE(driver.findText(QStringLiteral("专家播报")), nullptr);
    EXPECT_FALSE(guidance()->isGuiding());
    // Read before the notice is accepted: from then on the steps run on a timer.
    EXPECT_TRUE(guidance()->remainingText().startsWith(QStringLiteral("剩余4.5公里")));
    acceptDeclaration();

    // The base fixture sets 0.02 seconds between steps, so a whole route runs within the wait.
    // Reaching step 2 first shows that guidance moved through the steps.
    ASSERT_TRUE(waitUntil([] { return guidance()->currentStepIndex() >= 2; }));
    ASSERT_TRUE(waitUntil([] { return guidance()->instructionText() == QStringLiteral("已到达目的地"); }));
    // Arrival ends guiding but leaves the view open; it closes only with 退出导航 below.
    EXPECT_FALSE(guidance()->isGuiding());

    ASSERT_TRUE(driver.tapText(QStringLiteral("退出导航")));
    ASSERT_TRUE(waitUntil([this] { return backOnTheMap(); }));
    EXPECT_EQ(guidance(), nullptr);
}

// A dealer 2.5 km west and 2.5 km north: the recommended route runs west in three pieces, then turns
// north. From its first piece on, "然后" names that turn, not the next piece of the road west.
TEST_F(CarNavTest, ThenNamesTheNextTurnNotTheRoadUnderWay)
{
    constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
    // A degree of longitude shrinks with the cosine of the latitude. At 34.261 degrees that is
    // about 0.826, so 2500 m west are about 0.0272 degrees, against 0.0225 degrees for 2500 m
    // north.
    const double west = 2500 / (kMetresPerDegree * std::cos(kHereWgs84.latitude * std::numbers::pi / 180));
    const platform::LocationCoordinate2D dealer = platform::CoordinateConverter::wgs84ToBd09(
        {kHereWgs84.latitude + 2500 / kMetresPerDegree, kHereWgs84.longitude - west});
    platform::UserDefaults::standard().setObject(QVariantList{"1", "1", "1"}, QStringLiteral("navSetup"));
    platform::UserDefaults::standard().setObject(true, QStringLiteral("navi/declarationAccepted"));
    // A minute between steps keeps guidance on its first step while the texts are read.
    kit().UIService().setGuidanceIntervalSeconds(60);
    startTrip({place(QStringLiteral("西郊车行"), dealer)});
    ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));
    EXPECT_TRUE(guidance()->instructionText().startsWith(QStringLiteral("从起点出发，向西行驶")))
        << guidance()->instructionText().toStdString();
    // The search matches part of a text, so the label itself is fetched to check how its whole
    // text begins.
    const auto* then = qobject_cast<platform::Label*>(driver.findTextContaining(QStringLiteral("然后：")));
    ASSERT_NE(then, nullptr);
    EXPECT_TRUE(then->text().startsWith(QStringLiteral("然后：右转，向北行驶"))) << then->text().toStdString();
}

TEST_F(CarNavTest, ScreenshotsOfGuidanceUnderWay)
{
    for (const char* screenClass : {"4", "5.5"}) {
        TearDown();
        SetUp();
        // Set before startTrip(), which starts the app when it is not running yet, so that the
        // window is made for this screen class.
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        platform::UserDefaults::standard().setObject(true, QStringLiteral("navi/declarationAccepted"));
        kit().UIService().setGuidanceIntervalSeconds(60);
        startTrip(fourDealers(), 3);
        ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));
        EXPECT_TRUE(guidance()->isGuiding());
        // The window's width goes into the name, which keeps the pictures of the two screen
        // classes apart.
        driver.screenshot(QStringLiteral("guidance-%1").arg(m_delegate->window()->width()));
    }
}

TEST_F(CarNavTest, DecliningTheNoticeLeavesTheTrip)
{
    startTrip(fourDealers());
    ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("不同意")));
    EXPECT_TRUE(backOnTheMap());
    EXPECT_EQ(guidance(), nullptr);
    // Declining must not be stored as acceptance, or the next trip would start guiding without
    // showing the notice.
    EXPECT_FALSE(platform::UserDefaults::standard().contains(QStringLiteral("navi/declarationAccepted")));
}

TEST_F(CarNavTest, AKitNotReadySaysSoAndItsButtonLeaves)
{
    // Started here because openMap() starts the app only when there is none; otherwise that would
    // happen after the two kit calls below.
    start();
    kit().stopServices();
    // Far longer than the test waits, so the kit is still not ready when the trip asks it for a
    // route. The fixture's reset puts it back to 0.
    kit().setStartupSeconds(60);
    startTrip(fourDealers());
    ASSERT_TRUE(waitUntil([this] { return tip() == QStringLiteral("引擎尚未初始化完成，请稍后再试"); }));
    EXPECT_NE(driver.findText(QStringLiteral("我知道了")), nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("我知道了")));
    EXPECT_TRUE(backOnTheMap());
    EXPECT_EQ(guidance(), nullptr);
}

TEST_F(CarNavTest, APlanningFailureSaysWhyAndLeaves)
{
    // Listening without naming a port picks a free one; once closed, nothing answers there, which
    // gives an address where connecting fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Read before close(), since a server that is not listening reports port 0.
    const quint16 deadPort = closed.serverPort();
    closed.close();
    // The dealer is the same in every case and a route to it could be found; only the service's
    // behaviour differs, so the text shown must come from that.
    const struct
    {
        const char* name;
        platform::LocationCoordinate2D dealer;
        std::optional<Reply> serviceReply; // none: no routing service set
        bool serviceDown;
        QString said;
    } cases[] = {
        {"the route service is down", northOfHere(2000), std::nullopt, true, QStringLiteral("无法连接路线服务")},
        {"no road found", northOfHere(2000), Reply::json(QJsonObject{{"code", "NoRoute"}}), false,
         QStringLiteral("未找到可行驶的路线")},
        {"an unreadable answer", northOfHere(2000), Reply::raw("<html>oops</html>", "text/html"), false,
         QStringLiteral("路线服务的回复无法识别")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.serviceDown)
            useRouteService(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(deadPort)));
        if (c.serviceReply) {
            // The upload endpoint plays the route service here, and "*" gives this reply whatever
            // is asked.
            server().setReply(Endpoint::Upload, QStringLiteral("*"), *c.serviceReply);
            useRouteService(uploadUrl());
        }
        startTrip({place(QStringLiteral("曲江名车汇"), c.dealer)});
        ASSERT_TRUE(waitUntil([this] { return backOnTheMap(); }));
        // Read after the return to the map, so the reason has to outlast the trip screen that
        // failed.
        EXPECT_EQ(overlayText(), c.said);
        EXPECT_EQ(guidance(), nullptr);
    }
}

TEST_F(CarNavTest, TheRouteServiceIsAskedAndItsRouteGuided)
{
    server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::json(osrmReply()));
    useRouteService(uploadUrl());
    platform::UserDefaults::standard().setObject(true, QStringLiteral("navi/declarationAccepted"));
    // This dealer is 1.5 km away while the reply's route is 2 km long, so the distance checked
    // below can only come from the service.
    startTrip(fourDealers());
    ASSERT_TRUE(waitUntil([] { return guidance() != nullptr; }));

    const QList<devserver::ReceivedRequest> asked = server().receivedRequests(Endpoint::Upload);
    // One trip asks the service once; a repeated plan would show up as a second request.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().method, "GET");
    // Longitude leads in the path as well. Only its first two decimals are compared, so small
    // differences from converting the position do not matter.
    EXPECT_TRUE(asked.first().path.startsWith(QStringLiteral("/route/v1/driving/108.94")));
    EXPECT_TRUE(asked.first().query.contains("steps=true"));
    const platform::NaviRoute& route = kit().RoutePlanService().currentRoute();
    // Departure, turn and arrival each count as a step, and the path keeps the three points of the
    // reply's line.
    ASSERT_EQ(route.steps.size(), 3);
    EXPECT_EQ(route.path.size(), 3);
    // Put together from the second step's modifier, road name and distance of 800 m.
    EXPECT_EQ(route.steps.at(1).instruction, QStringLiteral("右转，沿友谊东路行驶800米"));
    EXPECT_EQ(guidance()->mapView()->overlays().first().coordinates, route.path);
    // The 2000 m show as 2.0 km, and the 200 s, about 3.3 minutes, are shown as 4.
    EXPECT_EQ(guidance()->remainingText(), QStringLiteral("剩余2.0公里 约4分钟"));
    ASSERT_TRUE(waitUntil([] { return guidance()->instructionText() == QStringLiteral("已到达目的地"); }));
}

TEST_F(CarNavTest, CancellingThePlanLeavesTheTrip)
{
    // The delay keeps the plan open long enough to find the planning text and tap 取消.
    server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::json(osrmReply()).withDelay(3000));
    useRouteService(uploadUrl());
    startTrip(fourDealers());
    ASSERT_TRUE(waitUntil([this] { return driver.findText(QStringLiteral("正在规划路线...")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_TRUE(backOnTheMap());
    // Leaving the screen is not enough: the kit is shared, so the plan itself must have been
    // stopped as well.
    EXPECT_FALSE(kit().RoutePlanService().isPlanning());
    EXPECT_EQ(driver.find<platform::NaviPlanningView>(), nullptr);
    // The answer that comes after starts nothing.
    waitUntil([] { return guidance() != nullptr; }, 400);
    EXPECT_EQ(guidance(), nullptr);
}

} // namespace
