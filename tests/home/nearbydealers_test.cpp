/*
 * Runs the home screen's nearby dealer search from the tapped row to its result, with a simulated
 * position and a local server. The user's choice gives a position and a city, the city goes out in
 * request 30315, and the reply ends in the dealer map, an alert or a toast. Tests set the position
 * and reply first, then call startHome() and search(), and wait for the expected outcome before
 * checking. Checks that something is absent rely on that wait.
 */
#include "HomeFixture.h"
#include "common/FailureText.h"
#include "navigation/TRQMapSearchOptionViewController.h"
#include "platform/Gazetteer.h"
#include "platform/Geocoder.h"
#include "platform/ScrollGestures.h"

#include <QTest>

#include <optional>

namespace {

using devserver::Endpoint;
using devserver::Reply;
using platform::Location;

// The dealers expected for this city when a test sets no reply of its own; the order counts, since
// the lists are compared as a whole.
const QStringList kXianDealers = {QStringLiteral("鸣骋二手车西安旗舰店"), QStringLiteral("长安汽车城诚信车行"),
                                  QStringLiteral("曲江名车汇"), QStringLiteral("高新车商联盟")};
const QStringList kBeijingDealers = {QStringLiteral("旧宫精品车行"), QStringLiteral("亚运村车商会所")};
const Location kInXian{34.2610, 108.9420, {}};
const Location kInBeijing{39.9080, 116.3970, {}};
const Location kInLanzhou{36.0610, 103.8340, {}};
// A position outside every city; the search is then expected to ask for "陕西 西安", the same city as
// the fixed choice.
const Location kOffshore{20.0, 125.0, {}};

// Builds one row of the server's dealer list. The gps text has longitude first, as in
// "108.948024,34.263161", the reverse of the Location constants above, which start with latitude.
QVariantMap dealer(const QString& name, const QVariant& gps)
{
    QVariantMap row{{QStringLiteral("businessName"), name},
                    {QStringLiteral("guid"), QStringLiteral("guid-") + name},
                    {QStringLiteral("businessDetail"), name + QStringLiteral("的地址")},
                    {QStringLiteral("businessNum"), QStringLiteral("3")}};
    // An invalid QVariant leaves the key out altogether, which is a different input from a key
    // holding unreadable text.
    if (gps.isValid())
        row.insert(QStringLiteral("businessGPS"), gps);
    return row;
}

Reply dealers(const QVariantList& rows)
{
    return Reply::success({{QStringLiteral("datas"), rows}});
}

class NearbyDealersTest : public HomeFixture
{
protected:
    // The values match the alert's button indexes. 取消 at index 0 does not end the search: it picks
    // the current position, while 确定 at index 1 picks the fixed city.
    enum Choice { Current = 0, Fixed = 1 };

    // Taps "附近车源" and answers the choice. With cancelGeocoding the fixed city's geocoding is
    // cancelled before it can answer.
    void search(Choice choice, bool cancelGeocoding = false)
    {
        // The ASSERT macros return only from this helper, so a test carries on after a failure
        // here and its own waits then fail as well.
        ASSERT_TRUE(tapRow(MCIndexViewController::kNearByRow));
        auto* alert = driver.find<platform::AlertView>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("提示"));
        EXPECT_EQ(alert->message(), MCIndexViewController::kChoiceMessage);
        ASSERT_EQ(alert->numberOfButtons(), 2);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
        driver.screenshot(QStringLiteral("nearby-choice"));
        QWidget* button = driver.findText(choice == Fixed ? QStringLiteral("确定") : QStringLiteral("取消"));
        ASSERT_NE(button, nullptr);
        if (cancelGeocoding) {
            // A click without running the event loop, so that the lookup is still pending.
            QTest::mouseClick(button, Qt::LeftButton);
            // Ends the pending lookup without a position; the case using it expects the geocoding
            // failure text and no dealer request.
            home()->geocoder()->cancelGeocode();
            TestDriver::processEvents();
        } else {
            ASSERT_TRUE(driver.tap(button));
        }
    }

    // Null while any other kind of screen is on top, so the tests also use it to ask whether the
    // map has been pushed.
    TRQMapSearchOptionViewController* map() const
    {
        return qobject_cast<TRQMapSearchOptionViewController*>(homeNav()->topViewController());
    }

    // Gives an empty string both with no alert and with an alert that has no message; where the
    // difference matters, look for the AlertView itself.
    QString infoAlert() const
    {
        auto* alert = driver.find<platform::AlertView>();
        return alert ? alert->message() : QString();
    }

    bool searching() const { return driver.findText(MCIndexViewController::kSearchingText) != nullptr; }

    // The names the map lists, as shown.
    QStringList mapNames() const
    {
        QStringList names;
        // No map gives an empty list, which is what the cases that expect no map compare against.
        if (!map())
            return names;
        for (const platform::MapPoiInfo& place : map()->searchArray()) {
            // The names come from the map's data, but each must also be found on the screen, so a
            // place that is held and not drawn fails here.
            EXPECT_NE(driver.findTextContaining(place.name), nullptr) << place.name.toStdString();
            names << place.name;
        }
        return names;
    }
};

TEST_F(NearbyDealersTest, TheChoiceThePositionAndTheReplyDecideWhatShows)
{
    const QString none;
    // One row is one run of the search. At most one of map, alert and toast is filled in; the
    // empty ones are checked too, so an unexpected second message fails the case.
    const struct
    {
        const char* name;
        Choice choice;
        std::optional<Location> fix;
        bool cancelGeocoding;
        std::optional<Reply> reply;
        const char* sentCity; // null: no dealer request
        QStringList map;
        QString alert;
        QString toast;
    } cases[] = {
        {"fixed city", Fixed, std::nullopt, false, std::nullopt, "陕西 西安", kXianDealers, none, none},
        {"fixed city, geocoding fails",
         Fixed,
         std::nullopt,
         true,
         std::nullopt,
         nullptr,
         {},
         none,
         MCIndexViewController::kGeocodeFailedText},
        {"fixed city, no dealers",
         Fixed,
         std::nullopt,
         false,
         dealers({}),
         "陕西 西安",
         {},
         MCIndexViewController::kNoDealersMessage,
         none},
        {"fixed city, reply without dealer list",
         Fixed,
         std::nullopt,
         false,
         Reply::success(),
         "陕西 西安",
         {},
         MCIndexViewController::kNoDealersMessage,
         none},
        {"fixed city, reply code",
         Fixed,
         std::nullopt,
         false,
         Reply::result(QStringLiteral("100002")),
         "陕西 西安",
         {},
         none,
         QStringLiteral("服务器异常")},
        {"fixed city, unknown reply code",
         Fixed,
         std::nullopt,
         false,
         Reply::result(QStringLiteral("424242")),
         "陕西 西安",
         {},
         none,
         QStringLiteral("请求失败（代码 424242），请稍后再试")},
        {"fixed city, server unreachable",
         Fixed,
         std::nullopt,
         false,
         Reply::drop(),
         "陕西 西安",
         {},
         none,
         FailureText::kNoConnection},
        {"position in 西安", Current, kInXian, false, std::nullopt, "西安", kXianDealers, none, none},
        {"position in 北京", Current, kInBeijing, false, std::nullopt, "北京", kBeijingDealers, none, none},
        {"position off every city", Current, kOffshore, false, std::nullopt, "陕西 西安", kXianDealers, none, none},
        {"no position", Current, std::nullopt, false, std::nullopt, nullptr, {}, none, none},
        {"position in 兰州, no dealers",
         Current,
         kInLanzhou,
         false,
         dealers({}),
         "兰州",
         {},
         MCIndexViewController::kNoDealersMessage,
         none},
        {"position in 兰州, dealers but no places found",
         Current,
         kInLanzhou,
         false,
         dealers({dealer(QStringLiteral("甲"), QStringLiteral("103.834,36.061"))}),
         "兰州",
         {},
         none,
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp and TearDown once per test, so each case closes the
        // previous run and opens a new one. The framework's own SetUp and TearDown pair up with
        // the first and last of these calls.
        TearDown();
        SetUp();
        // Set before the home screen starts, so the position is already in place when the search
        // asks for it; nullopt means that no position is available.
        platform::LocationManager::setSimulatedLocation(c.fix);
        // Without a reply in the row the server answers with its own dealers for the city, as the
        // cases expecting kXianDealers and kBeijingDealers need.
        if (c.reply)
            server().setReply(Endpoint::Main, QStringLiteral("30315"), *c.reply);
        startHome();
        search(c.choice, c.cancelGeocoding);

        // Waits for whichever result the row expects. The 甲 case shows nothing at the end, so it
        // waits for its request to arrive and the searching text to go; with no position there is
        // not even a request, and only settling can be awaited.
        if (!c.map.isEmpty())
            ASSERT_TRUE(waitUntil([this] { return map() != nullptr; }));
        else if (!c.alert.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return infoAlert() == c.alert; }));
        else if (!c.toast.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return driver.findText(c.toast) != nullptr; }));
        else if (c.sentCity)
            ASSERT_TRUE(waitUntil([&] { return !requestsFor(QStringLiteral("30315")).isEmpty() && !searching(); }));
        else
            ASSERT_TRUE(waitUntilSettled());
        // Lets events still queued run, so that anything shown late is there before the checks for
        // absence.
        TestDriver::processEvents();

        EXPECT_FALSE(searching());
        EXPECT_EQ(mapNames(), c.map);
        EXPECT_EQ(infoAlert(), c.alert);
        const auto sent = requestsFor(QStringLiteral("30315"));
        if (c.sentCity) {
            // A dropped connection may be tried again by the transport; each try is the same request.
            ASSERT_FALSE(sent.isEmpty());
            for (const auto& request : sent)
                EXPECT_EQ(request.fields,
                          (QVariantMap{{QStringLiteral("service"), QStringLiteral("30315")},
                                       {QStringLiteral("city"), QString::fromUtf8(c.sentCity)}}));
        } else {
            // A search that never got a position must stop before it asks the server.
            EXPECT_TRUE(sent.isEmpty());
        }
        if (!c.map.isEmpty())
            driver.screenshot(QStringLiteral("nearby-map"));
    }
}

TEST_F(NearbyDealersTest, OnlyDealersWhosePositionReadsReachTheMapInReplyOrder)
{
    // Of the eight rows only the first and sixth can be read. The others fail by wrong text, a
    // missing key, a number instead of text, a third part, a longitude of 200 (above 180) and an
    // empty latitude. Spaces around the parts are allowed.
    const QVariantList rows = {
        dealer(QStringLiteral("full precision"), QStringLiteral("108.948024,34.263161")),
        dealer(QStringLiteral("not a position"), QStringLiteral("bad")),
        dealer(QStringLiteral("no position"), QVariant()),
        dealer(QStringLiteral("a number"), 108.9),
        dealer(QStringLiteral("three parts"), QStringLiteral("108.9,34.2,1")),
        dealer(QStringLiteral("short and spaced"), QStringLiteral(" 108.9 , 34.2 ")),
        dealer(QStringLiteral("out of range"), QStringLiteral("200.0,34.2")),
        dealer(QStringLiteral("half"), QStringLiteral("108.9,")),
    };
    server().setReply(Endpoint::Main, QStringLiteral("30315"), dealers(rows));
    startHome();
    search(Fixed);
    ASSERT_TRUE(waitUntil([this] { return map() != nullptr; }));

    EXPECT_EQ(mapNames(), (QStringList{QStringLiteral("full precision"), QStringLiteral("short and spaced")}));
    const QList<platform::MapPoiInfo> places = map()->searchArray();
    const QVariantList handed = map()->cheyuanArr();
    // The map gets two lists matched by index. If rejected rows stayed in the second one, index 1
    // would pair "short and spaced" with the row of "not a position".
    ASSERT_EQ(handed.size(), places.size());
    for (int i = 0; i < places.size(); ++i) {
        EXPECT_EQ(handed.at(i).toMap().value(QStringLiteral("guid")).toString(), places.at(i).uid);
        EXPECT_EQ(places.at(i).address, places.at(i).name + QStringLiteral("的地址"));
        // The fixed choice leaves the city empty; only a search from the current position fills it
        // in.
        EXPECT_TRUE(places.at(i).city.isEmpty());
        EXPECT_EQ(places.at(i).epoitype, 0);
    }
    // The dealer's numbers arrive as sent, without the GPSForBaidu conversion that the user's own
    // position goes through.
    EXPECT_DOUBLE_EQ(places.at(0).pt.longitude, 108.948024);
    EXPECT_DOUBLE_EQ(places.at(0).pt.latitude, 34.263161);
    EXPECT_DOUBLE_EQ(places.at(1).pt.longitude, 108.9);
    EXPECT_DOUBLE_EQ(places.at(1).pt.latitude, 34.2);
}

TEST_F(NearbyDealersTest, WithNoDealerPlaceableTheAreaIsStillInDevelopment)
{
    // The reply does hold two dealers, but neither can be placed, and the user must see the same
    // message as for an empty list.
    server().setReply(
        Endpoint::Main, QStringLiteral("30315"),
        dealers({dealer(QStringLiteral("a"), QStringLiteral("bad")), dealer(QStringLiteral("b"), QVariant())}));
    startHome();
    search(Fixed);
    ASSERT_TRUE(waitUntil([this] { return infoAlert() == MCIndexViewController::kNoDealersMessage; }));
    driver.screenshot(QStringLiteral("nearby-in-development"));
    EXPECT_EQ(map(), nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    EXPECT_EQ(infoAlert(), QString());
    // An empty infoAlert() could also be an alert without a message, so this confirms that the
    // alert is really gone.
    EXPECT_EQ(driver.find<platform::AlertView>(), nullptr);
}

TEST_F(NearbyDealersTest, TheSearchLeavesThePositionAndCityForTheMap)
{
    // The fixed choice stands at the gazetteer's seat of the city, so the expected position is
    // taken from there and not written out as numbers.
    const platform::Location seat = platform::Gazetteer::shared().find(QStringLiteral("陕西 西安"))->seat;
    const struct
    {
        const char* name;
        Choice choice;
        std::optional<Location> fix;
        platform::LocationCoordinate2D position; // before conversion
        QString city;
    } cases[] = {
        {"fixed city", Fixed, std::nullopt, {seat.latitude, seat.longitude}, QString()},
        {"current position", Current, kInXian, {kInXian.latitude, kInXian.longitude}, QStringLiteral("西安市")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::LocationManager::setSimulatedLocation(c.fix);
        startHome();
        // A leftover value shows that the search writes the city in both cases: the fixed choice
        // has to clear it, not just leave it as it was.
        m_delegate->state()->setCityStr(QStringLiteral("stale"));
        search(c.choice);
        ASSERT_TRUE(waitUntil([this] { return map() != nullptr; }));
        // Uses the controller's own conversion, so the test shows that the conversion is applied,
        // not that its numbers are right.
        const platform::LocationCoordinate2D expected = MCIndexViewController::GPSForBaidu(c.position);
        // Compared as float, to which the expected double is narrowed first; a comparison as
        // double would fail on the lost digits.
        EXPECT_FLOAT_EQ(m_delegate->state()->longitude(), float(expected.longitude));
        EXPECT_FLOAT_EQ(m_delegate->state()->latitude(), float(expected.latitude));
        EXPECT_EQ(m_delegate->state()->cityStr(), c.city);
        for (const platform::MapPoiInfo& place : map()->searchArray())
            EXPECT_EQ(place.city, c.city);
    }
}

TEST_F(NearbyDealersTest, BackFromTheMapTheHomeTabShowsAgainAndANewSearchStartsOver)
{
    startHome();
    search(Fixed);
    ASSERT_TRUE(waitUntil([this] { return map() != nullptr; }));
    // The tab bar is out of sight while the map is on top and has to return with the home screen.
    EXPECT_EQ(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    EXPECT_EQ(homeNav()->topViewController(), home());
    EXPECT_NE(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);

    // Set only now, so the first search still found dealers. The second must show the message for
    // none, which it could not if it reused the earlier result.
    server().setReply(Endpoint::Main, QStringLiteral("30315"), dealers({}));
    search(Fixed);
    ASSERT_TRUE(waitUntil([this] { return infoAlert() == MCIndexViewController::kNoDealersMessage; }));
    EXPECT_EQ(map(), nullptr);
}

} // namespace
