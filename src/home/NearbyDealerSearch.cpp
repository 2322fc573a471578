/*
 * Runs the dealer search as a chain of callbacks, each step starting the next. The answer to the
 * alert leads either to geocoding the fixed city or to a location fix that is turned into a city
 * name; both store a position and a city in AppState and then ask the server for that city's
 * dealers. The reply's rows are kept while a place search runs, and its answer is the signal to
 * turn those rows into map places. Rows with a readable position are handed to the map screen. A
 * delegate must be set on the place search, or the chain stops before the map.
 */
#include "home/NearbyDealerSearch.h"

#include "common/AppState.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "navigation/TRQMapSearchOptionViewController.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Application.h"
#include "platform/CoordinateConverter.h"
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"
#include "platform/MapPoiSearch.h"
#include "platform/ViewController.h"

#include <cmath>

const QString NearbyDealerSearch::kFixedCity = QStringLiteral("陕西 西安");
// Gives "正在搜索附近车源".
const QString NearbyDealerSearch::kSearchingText = QStringLiteral("正在搜索%1").arg(QStringLiteral("附近车源"));
const QString NearbyDealerSearch::kChoiceMessage = QStringLiteral(
    "点击确定默认查询陕西西安车源,点击取消查询当前城市车源");
const QString NearbyDealerSearch::kNoDealersMessage = QStringLiteral("该区域正在开发中");
const QString NearbyDealerSearch::kGeocodeFailedText = QStringLiteral("无法确定城市位置，请稍后再试");
const QString NearbyDealerSearch::kDealerRequestFailedText = QStringLiteral("查询车源失败，请稍后再试");

namespace {

const QString kPlaceKeyword = QStringLiteral("二手车");

bool atLeastSystem8()
{
    return platform::Application::systemVersionNumber() >= 8;
}

} // namespace

NearbyDealerSearch::NearbyDealerSearch(platform::ViewController* screen)
    : QObject(screen)
    , m_screen(screen)
    , m_geocoder(new platform::Geocoder(this))
    , m_poisearch(new platform::MapPoiSearch(this))
{
}

NearbyDealerSearch::~NearbyDealerSearch() = default;

void NearbyDealerSearch::screenWillAppear()
{
    m_poisearch->setDelegate(this);
    // onGetPoiResult builds the map from this list, so rows of an earlier visit must not still be
    // in it.
    m_lastArr = QVariantList();
}

void NearbyDealerSearch::screenWillDisappear()
{
    // With no delegate set, a late place result cannot push the map over whatever screen has taken
    // this one's place.
    m_poisearch->setDelegate(nullptr);
}

void NearbyDealerSearch::start()
{
    m_retureArray.clear();
    m_mapRows.clear();
    // The order of the titles matters: "取消" is index 0 and "确定" index 1, the value
    // alertViewClickedButtonAtIndex tests for.
    auto* alert = new platform::AlertView(MCTextTip, kChoiceMessage, this, QString(),
                                          {QStringLiteral("取消"), QStringLiteral("确定")});
    alert->show();
}

void NearbyDealerSearch::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex)
{
    if (buttonIndex == 1) {
        ProgressToast::showMessage(kSearchingText);
        geocoderCity1(kFixedCity);
    } else {
        // On this path the progress toast waits until geocoderCity has its answer.
        startLocation();
    }
}

void NearbyDealerSearch::geocoderCity1(const QString& city)
{
    m_geocoder->geocodeAddressString(
        city, [this](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error error) {
            // An answer without an error can still be empty, and first() on an empty list is not
            // allowed.
            if (error != platform::Geocoder::Error::None || placemarks.isEmpty()) {
                endSearchWithFailure(kGeocodeFailedText);
                return;
            }
            const platform::Location& seat = placemarks.first().location;
            storePosition(GPSForBaidu({seat.latitude, seat.longitude}));
            // The city is cleared on purpose: requestBussiNess then finds none and falls back to
            // kFixedCity. A city left from an earlier search by position would otherwise be asked
            // for instead.
            if (AppState* app = AppState::shared())
                app->setCityStr(QString());
            requestBussiNess();
        });
}

void NearbyDealerSearch::startLocation()
{
    if (!platform::LocationManager::locationServicesEnabled())
        return;
    // A repeated start replaces the old manager, so one at most is held here and the pointer
    // comparison in didUpdateLocations holds. Deleting null on the first start does nothing.
    delete m_locationManager;
    m_locationManager = new platform::LocationManager(this);
    m_locationManager->setDelegate(this);
    if (atLeastSystem8()) {
        m_locationManager->requestWhenInUseAuthorization();
        m_locationManager->requestAlwaysAuthorization();
    }
    m_locationManager->setDesiredAccuracy(platform::LocationManager::kAccuracyBestForNavigation);
    m_locationManager->setDistanceFilter(10);
    m_locationManager->startUpdatingLocation();
}

void NearbyDealerSearch::didChangeAuthorizationStatus(platform::LocationManager* manager,
                                                      platform::LocationManagerDelegate::AuthorizationStatus status)
{
    if (status == platform::LocationManagerDelegate::AuthorizationStatus::NotDetermined && atLeastSystem8())
        manager->requestAlwaysAuthorization();
}

void NearbyDealerSearch::didFailWithError(platform::LocationManager* manager, platform::LocationManagerDelegate::Error)
{
    manager->stopUpdatingLocation();
    manager->setDelegate(nullptr);
    // The manager is the caller of this method, so it is freed with deleteLater and not while its
    // own code is still running. The member is cleared first, which makes didUpdateLocations
    // ignore it from here on.
    if (manager == m_locationManager) {
        m_locationManager = nullptr;
        manager->deleteLater();
    }
}

void NearbyDealerSearch::didUpdateLocations(platform::LocationManager* manager,
                                            const QList<platform::Location>& locations)
{
    if (!m_locationManager || manager != m_locationManager || locations.isEmpty())
        return;
    const platform::Location& fix = locations.last();
    // A latitude of exactly 0 counts as no fix; updates keep running and a later location can
    // still start the search.
    if (fix.latitude == 0)
        return;
    m_locationManager->stopUpdatingLocation();
    // The geocoder is given the raw fix, while the stored position is converted to the map kit's
    // datum. The two must not be swapped.
    geocoderCity(fix);
    storePosition(GPSForBaidu({fix.latitude, fix.longitude}));
}

void NearbyDealerSearch::geocoderCity(const platform::Location& location)
{
    m_geocoder->reverseGeocodeLocation(
        location, [this](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error) {
            // The error is not looked at: without a placemark the city stays empty, and the search
            // goes on with the fixed city.
            QString city;
            if (!placemarks.isEmpty()) {
                const platform::Placemark& place = placemarks.first();
                city = place.locality;
                // Some places report only "市辖区" as their locality, which names no city. With the
                // administrative area "北京市" the city becomes "北京市". Before system 8 only an empty
                // locality is replaced.
                const bool useArea = atLeastSystem8() ? (city.isEmpty() || city.contains(QStringLiteral("市辖区")))
                                                      : city.isEmpty();
                if (useArea)
                    city = place.administrativeArea;
            }
            if (AppState* app = AppState::shared())
                app->setCityStr(city);
            ProgressToast::showMessage(kSearchingText);
            requestBussiNess();
        });
}

platform::LocationCoordinate2D NearbyDealerSearch::GPSForBaidu(const platform::LocationCoordinate2D& coordinate)
{
    // The input must be a raw WGS-84 coordinate; one already converted would be shifted a second
    // time.
    return platform::CoordinateConverter::toMapKit(coordinate, platform::CoordinateConverter::CoordinateType::Wgs84);
}

void NearbyDealerSearch::storePosition(const platform::LocationCoordinate2D& coordinate)
{
    if (AppState* app = AppState::shared()) {
        // A float near 109 has steps of about 0.000008 degrees, which is less than a metre on the
        // ground.
        app->setLongitude(float(coordinate.longitude));
        app->setLatitude(float(coordinate.latitude));
    }
}

void NearbyDealerSearch::requestBussiNess()
{
    AppState* app = AppState::shared();
    QString city = app ? app->cityStr() : QString();
    // "西安市" is sent as "西安". Only this local copy changes; AppState keeps the full name, which
    // poiSearchForKey reads.
    city.remove(QStringLiteral("市"));
    if (city.isEmpty())
        city = kFixedCity;
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    m_httpApi->postWithApiPath(
        ServerConfig::mainApiPath(),
        {{QStringLiteral("service"), QStringLiteral("30315")}, {QStringLiteral("city"), city}}, {},
        [this](const QVariantMap& reply) {
            // Must be filled before the place search starts, since poiSearchForKey takes its page
            // size from this list and onGetPoiResult reads the rows from it.
            m_lastArr = reply.value(QStringLiteral("datas")).toList();
            poiSearchForKey(kPlaceKeyword);
        },
        [this](const QString& message, const QString& code) {
            endSearchWithFailure(FailureText::forFailedReply(message, code));
        },
        [this] { endSearchWithFailure(kDealerRequestFailedText); },
        [this](const QString& status) { endSearchWithFailure(FailureText::forNetworkError(status)); }, this);
}

void NearbyDealerSearch::poiSearchForKey(const QString& keyword)
{
    platform::MapCitySearchOption option;
    option.pageIndex = 0;
    option.pageCapacity = int(m_lastArr.size());
    if (AppState* app = AppState::shared())
        option.city = app->cityStr();
    option.keyword = keyword;
    m_poisearch->poiSearchInCity(option);
}

std::optional<platform::LocationCoordinate2D> NearbyDealerSearch::dealerPosition(const QVariant& businessGPS)
{
    // Text is required: a value of another type is refused even if it could be converted to a
    // string.
    if (businessGPS.typeId() != QMetaType::QString)
        return std::nullopt;
    const QStringList parts = businessGPS.toString().split(QLatin1Char(','));
    // Exactly one comma is allowed, so "108.94" and "108.94,34.26,0" both give no position.
    if (parts.size() != 2)
        return std::nullopt;
    bool lonOk = false;
    bool latOk = false;
    const double longitude = parts.at(0).trimmed().toDouble(&lonOk);
    const double latitude = parts.at(1).trimmed().toDouble(&latOk);
    if (!lonOk || !latOk || std::abs(longitude) > 180 || std::abs(latitude) > 90)
        return std::nullopt;
    // The text has the longitude first, the struct the latitude: "108.94,34.26" becomes {34.26,
    // 108.94}. The limits 180 and 90 themselves are accepted.
    return platform::LocationCoordinate2D{latitude, longitude};
}

// The places found are not used, hence the unnamed parameter; the pins come from the dealer rows
// in m_lastArr.
void NearbyDealerSearch::onGetPoiResult(platform::MapPoiSearch*, const platform::MapPoiResult&,
                                        platform::MapSearchErrorCode errorCode)
{
    m_retureArray.clear();
    m_mapRows.clear();
    // Tested before the error code, so a city without dealers gets its alert whatever the place
    // search answered.
    if (m_lastArr.isEmpty()) {
        ProgressToast::hideHUD();
        (new platform::AlertView(MCTextTip, kNoDealersMessage, nullptr, QString(), {MCTextConfirm}))->show();
        return;
    }
    if (errorCode != platform::MapSearchErrorCode::NoError) {
        ProgressToast::hideHUD();
        return;
    }
    AppState* app = AppState::shared();
    for (const QVariant& rowValue : std::as_const(m_lastArr)) {
        const QVariantMap row = rowValue.toMap();
        const std::optional<platform::LocationCoordinate2D> position = dealerPosition(
            row.value(QStringLiteral("businessGPS")));
        if (!position)
            continue;
        platform::MapPoiInfo point;
        point.name = row.value(QStringLiteral("businessName")).toString();
        point.uid = row.value(QStringLiteral("guid")).toString();
        point.address = row.value(QStringLiteral("businessDetail")).toString();
        point.city = app ? app->cityStr() : QString();
        point.epoitype = 0;
        point.pt = *position;
        // Both lists grow together or not at all. With rows A, B and C where B has no readable
        // position, each holds A and C, and index 1 means C in both.
        m_retureArray.append(point);
        m_mapRows.append(rowValue);
    }
    ProgressToast::hideHUD();
    if (m_retureArray.isEmpty()) {
        // Not one dealer can be placed: the map would have nothing to show.
        (new platform::AlertView(MCTextTip, kNoDealersMessage, nullptr, QString(), {MCTextConfirm}))->show();
        return;
    }
    intoMapSearchOptionVC();
}

void NearbyDealerSearch::intoMapSearchOptionVC()
{
    auto* map = new TRQMapSearchOptionViewController;
    // Both lists are set before the push because the screen builds its pins and rows from them as
    // it loads.
    map->setSearchArray(m_retureArray);
    map->setCheyuanArr(m_mapRows);
    m_screen->pushOnNavigationController(map);
}

void NearbyDealerSearch::endSearchWithFailure(const QString& text)
{
    ProgressToast::hideHUD();
    ProgressToast::showError(text);
}
