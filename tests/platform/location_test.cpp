/*
 * Checks the lookup of Chinese cities by point and by text, the delivery of simulated location
 * fixes to a delegate, and the reading of a fix from the command line or a settings file. Lookups
 * and fixes are answered later, from the event loop, so the tests record what arrives in an Answer
 * or a Recorder and wait for it to change. The simulated location and the authorisation are shared
 * by all managers, so the fixture resets them around each test.
 */
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"
#include "support/TestDriver.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using platform::Geocoder;
using platform::Location;
using platform::LocationManager;
using platform::Placemark;

namespace {

// The flag separates a lookup still pending from one that found nothing, since both leave the list
// of placemarks empty.
struct Answer
{
    bool answered = false;
    QList<Placemark> placemarks;
    Geocoder::Error error = Geocoder::Error::None;
};

// The handler keeps a reference, so the Answer must live until the lookup has answered or its
// geocoder is gone. A second call would overwrite the first without a trace, which is why a test
// for that clears the Answer in between.
Geocoder::CompletionHandler recordInto(Answer& answer)
{
    return [&answer](const QList<Placemark>& placemarks, Geocoder::Error error) {
        answer.answered = true;
        answer.placemarks = placemarks;
        answer.error = error;
    };
}

TEST(Geocoder, ReverseNamesTheCityHoldingThePoint)
{
    struct Case
    {
        double latitude;
        double longitude;
        const char* administrativeArea;
        const char* locality;
    };
    // Places chosen for names that are easily mixed up: 北京市 and 上海市 are province and city at once,
    // and 吉林 names both a province and one of its cities, with 长春市 in the same province to tell
    // them apart.
    const Case cases[] = {
        {34.2610, 108.9420, "陕西省", "西安市"},
        {34.3296, 108.7093, "陕西省", "咸阳市"}, // 25 km from 西安's centre, its own city
        {39.9087, 116.3975, "北京市", "北京市"},
        {31.2304, 121.4737, "上海市", "上海市"},
        {23.1291, 113.2644, "广东省", "广州市"},
        {43.8256, 87.6168, "新疆维吾尔自治区", "乌鲁木齐市"},
        {40.8414, 111.7519, "内蒙古自治区", "呼和浩特市"},
        {22.2783, 114.1747, "香港", "香港"},
        {25.0330, 121.5654, "台湾省", "台北市"},
        {43.8171, 125.3235, "吉林省", "长春市"},
        {43.8378, 126.5494, "吉林省", "吉林市"},
    };
    Geocoder geocoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locality);
        Answer answer;
        const Location where{c.latitude, c.longitude, {}};
        geocoder.reverseGeocodeLocation(where, recordInto(answer));
        // Checked before any events are processed, so a handler called from inside the lookup
        // would fail here.
        EXPECT_FALSE(answer.answered) << "answers come later, like the phone's";
        ASSERT_TRUE(TestDriver::waitUntil([&] { return answer.answered; }));
        ASSERT_EQ(answer.placemarks.size(), 1);
        EXPECT_EQ(answer.error, Geocoder::Error::None);
        EXPECT_EQ(answer.placemarks[0].administrativeArea, QString::fromUtf8(c.administrativeArea));
        EXPECT_EQ(answer.placemarks[0].locality, QString::fromUtf8(c.locality));
        // The placemark carries the very point asked about, not the centre of the city found.
        EXPECT_EQ(answer.placemarks[0].location.latitude, c.latitude);
    }
}

TEST(Geocoder, ForwardFindsTheCityATextNames)
{
    struct Case
    {
        const char* text;
        const char* administrativeArea;
        const char* locality;
    };
    // The texts range from province and city with a space between to a full street address. A
    // province alone must leave the city empty and not fall back on its capital.
    const Case cases[] = {
        {"陕西 西安", "陕西省", "西安市"},          {"西安市雁塔区科技路48号", "陕西省", "西安市"},
        {"北京市朝阳区建国路", "北京市", "北京市"}, // 朝阳 is also a city of 辽宁
        {"辽宁朝阳", "辽宁省", "朝阳市"}, // the named province decides
        {"吉林 吉林", "吉林省", "吉林市"},          {"陕西", "陕西省", ""}, // a province alone
    };
    Geocoder geocoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer answer;
        geocoder.geocodeAddressString(QString::fromUtf8(c.text), recordInto(answer));
        ASSERT_TRUE(TestDriver::waitUntil([&] { return answer.answered; }));
        ASSERT_EQ(answer.placemarks.size(), 1);
        EXPECT_EQ(answer.placemarks[0].administrativeArea, QString::fromUtf8(c.administrativeArea));
        EXPECT_EQ(answer.placemarks[0].locality, QString::fromUtf8(c.locality));
    }

    // The seat is where the city's offices are, not its outline's middle.
    Answer xian;
    geocoder.geocodeAddressString(QStringLiteral("陕西 西安"), recordInto(xian));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return xian.answered; }));
    // The distance is in metres: the point returned must lie within 5 km of the one given here for
    // the centre of 西安.
    EXPECT_LT(xian.placemarks[0].location.distanceFromLocation(Location{34.2610, 108.9420, {}}), 5000);
}

TEST(Geocoder, NothingFoundCancelledOrGoneAnswersAccordingly)
{
    Geocoder geocoder;
    Answer sea;
    Answer abroad;
    Answer unknown;
    // Three lookups wait on one geocoder at the same time, and each must get its own answer: a
    // later call does not replace an earlier one. The points lie in the East China Sea and in
    // Tokyo, outside every city known here.
    geocoder.reverseGeocodeLocation(Location{30.0, 128.0, {}}, recordInto(sea));
    geocoder.reverseGeocodeLocation(Location{35.6812, 139.7671, {}}, recordInto(abroad));
    geocoder.geocodeAddressString(QStringLiteral("火星大道"), recordInto(unknown));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return sea.answered && abroad.answered && unknown.answered; }));
    for (const Answer* answer : {&sea, &abroad, &unknown}) {
        EXPECT_TRUE(answer->placemarks.isEmpty());
        EXPECT_EQ(answer->error, Geocoder::Error::NoResult);
    }

    Answer cancelled;
    geocoder.geocodeAddressString(QStringLiteral("西安"), recordInto(cancelled));
    EXPECT_TRUE(geocoder.isGeocoding());
    geocoder.cancelGeocode();
    // Cancelling answers from inside cancelGeocode(), unlike a normal lookup, so there is nothing
    // to wait for.
    EXPECT_TRUE(cancelled.answered);
    EXPECT_EQ(cancelled.error, Geocoder::Error::Cancelled);
    // The record is cleared so that a second answer, coming from the event loop, would set the
    // flag again and be seen.
    cancelled = Answer();
    TestDriver::processEvents();
    EXPECT_FALSE(cancelled.answered) << "a cancelled lookup answers once";

    Answer orphan;
    auto gone = std::make_unique<Geocoder>();
    gone->geocodeAddressString(QStringLiteral("西安"), recordInto(orphan));
    // Destroying the geocoder drops the pending lookup without calling its handler at all, not
    // even with Cancelled.
    gone.reset();
    TestDriver::processEvents();
    EXPECT_FALSE(orphan.answered);
}

class Recorder : public platform::LocationManagerDelegate
{
public:
    void didUpdateLocations(LocationManager*, const QList<Location>& locations) override
    {
        // Keeps only the last location of each delivery, so one call adds one entry and the tests
        // can count calls by the list's size. The list must not be empty.
        updates.append(locations.last());
    }
    void didFailWithError(LocationManager*, Error) override { ++failures; }
    void didChangeAuthorizationStatus(LocationManager*, AuthorizationStatus status) override
    {
        statuses.append(status);
    }

    QList<Location> updates;
    int failures = 0;
    QList<AuthorizationStatus> statuses;
};

class LocationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No simulated location means no fix, in which case starting a manager reports a failure
        // to its delegate.
        LocationManager::setSimulatedLocation(std::nullopt);
        LocationManager::resetAuthorization();
    }
    void TearDown() override
    {
        LocationManager::setSimulatedLocation(std::nullopt);
        LocationManager::resetAuthorization();
    }
};

TEST_F(LocationManagerTest, EachStartDeliversTheFixOnceLaterAndAMoveBeyondTheFilter)
{
    LocationManager::setSimulatedLocation(Location{34.2610, 108.9420, {}});
    Recorder recorder;
    LocationManager manager;
    manager.setDelegate(&recorder);
    manager.setDistanceFilter(10);
    manager.startUpdatingLocation();
    // Nothing may reach the delegate from inside startUpdatingLocation(); the first fix comes with
    // the event loop.
    EXPECT_TRUE(recorder.updates.isEmpty());
    ASSERT_TRUE(TestDriver::waitUntil([&] { return recorder.updates.size() == 1; }));
    EXPECT_EQ(recorder.updates[0].latitude, 34.2610);
    // The simulated location was given without a time, so a valid one here was filled in before
    // delivery.
    EXPECT_TRUE(recorder.updates[0].timestamp.isValid());

    // 0.00005 degrees is about 5.6 m north and 4.6 m east at this latitude, together some 7 m and
    // so below the filter of 10.
    LocationManager::setSimulatedLocation(Location{34.26105, 108.94205, {}}); // about 7 m
    // Gives an update that should have been held back the chance to arrive before the count is
    // checked.
    TestDriver::processEvents();
    EXPECT_EQ(recorder.updates.size(), 1) << "within the distance filter";
    // 0.009 degrees of latitude is about 1 km, far beyond the filter, so this move is delivered
    // without a new start.
    LocationManager::setSimulatedLocation(Location{34.2700, 108.9420, {}}); // about 1 km
    ASSERT_TRUE(TestDriver::waitUntil([&] { return recorder.updates.size() == 2; }));

    manager.stopUpdatingLocation();
    LocationManager::setSimulatedLocation(Location{31.2304, 121.4737, {}});
    TestDriver::processEvents();
    EXPECT_EQ(recorder.updates.size(), 2) << "a stopped manager hears nothing";
    // A restart delivers the current place, including a move made while the manager was stopped.
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return recorder.updates.size() == 3; }));
    EXPECT_EQ(recorder.updates[2].latitude, 31.2304);
    EXPECT_EQ(recorder.failures, 0);
}

TEST_F(LocationManagerTest, WithoutAFixAStartFailsAndAStopBeforeTheAnswerSilencesIt)
{
    Recorder recorder;
    LocationManager manager;
    manager.setDelegate(&recorder);
    manager.startUpdatingLocation();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return recorder.failures == 1; }));
    EXPECT_TRUE(recorder.updates.isEmpty());

    LocationManager::setSimulatedLocation(Location{34.2610, 108.9420, {}});
    manager.startUpdatingLocation();
    // The stop comes before the event loop runs, so the answer to the start is still pending and
    // must be dropped.
    manager.stopUpdatingLocation();
    TestDriver::processEvents();
    EXPECT_TRUE(recorder.updates.isEmpty());
}

TEST_F(LocationManagerTest, AuthorisationIsGrantedAndToldLater)
{
    Recorder recorder;
    LocationManager manager;
    manager.setDelegate(&recorder);
    // Holds only because the fixture reset the authorisation, which would otherwise carry over
    // from an earlier test.
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationManager::AuthorizationStatus::NotDetermined);
    manager.requestWhenInUseAuthorization();
    manager.requestAlwaysAuthorization();
    EXPECT_TRUE(recorder.statuses.isEmpty());
    // Each request brings its own status call, two in all, and the later and wider one is what
    // remains in force.
    ASSERT_TRUE(TestDriver::waitUntil([&] { return recorder.statuses.size() == 2; }));
    EXPECT_EQ(recorder.statuses.last(), LocationManager::AuthorizationStatus::AuthorizedAlways);
    EXPECT_EQ(LocationManager::authorizationStatus(), LocationManager::AuthorizationStatus::AuthorizedAlways);
}

TEST(LocationFix, FromTheCommandLineOrTheSettingsFile)
{
    struct Case
    {
        QStringList arguments;
        bool found;
        double latitude;
    };
    // The value may follow as its own argument or after an equals sign, with a space after the
    // comma allowed. A latitude of 91 lies beyond the limit of 90; text that is no pair of numbers
    // and an option without a value give no fix either.
    const Case cases[] = {
        {{"app", "--location", "34.26,108.94"}, true, 34.26},
        {{"app", "--location=-33.9, 151.2"}, true, -33.9},
        {{"app", "--screen", "4.7", "--location", "91,108"}, false, 0}, // out of range
        {{"app", "--location", "西安"}, false, 0},
        {{"app", "--location"}, false, 0},
        {{"app"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const std::optional<Location> fix = LocationManager::locationFromArguments(c.arguments);
        ASSERT_EQ(fix.has_value(), c.found);
        if (fix) {
            EXPECT_EQ(fix->latitude, c.latitude);
        }
    }

    // The settings go to a temporary file, which keeps the user's own settings out of the test.
    QTemporaryDir dir;
    QSettings settings(dir.filePath("app.ini"), QSettings::IniFormat);
    // Without the two keys there is no fix, rather than one at 0, 0.
    EXPECT_FALSE(LocationManager::locationFromSettings(settings));
    // Stored as text, as the values stand in an INI file, so reading them includes turning them
    // into numbers.
    settings.setValue("location/latitude", "39.9");
    settings.setValue("location/longitude", "116.4");
    const std::optional<Location> fix = LocationManager::locationFromSettings(settings);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->longitude, 116.4);
}

} // namespace
