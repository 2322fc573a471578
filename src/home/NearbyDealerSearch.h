#pragma once

#include "platform/AlertView.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/MapPoiInfo.h"
#include "platform/MapPoiSearchDelegate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

class TRQHttpApi;

namespace platform {
class Geocoder;
class LocationManager;
class MapPoiSearch;
class ViewController;
} // namespace platform

// The home tab's "附近车源": asks whether to search the fixed city 陕西 西安 or the city of the current
// position, finds that city's dealers (30315) and pushes the dealer map, on the home screen's stack,
// with those whose position can be read. Failures end in a toast; no dealer to show, in an alert.
class NearbyDealerSearch : public QObject,
                           public platform::AlertViewDelegate,
                           public platform::LocationManagerDelegate,
                           public platform::MapPoiSearchDelegate
{
    Q_OBJECT

public:
    static const QString kFixedCity;
    static const QString kSearchingText;
    static const QString kChoiceMessage;
    static const QString kNoDealersMessage;
    // Our texts for failures that bring no message of their own.
    static const QString kGeocodeFailedText;
    static const QString kDealerRequestFailedText;

    // The screen owns the search and is where the map is pushed.
    explicit NearbyDealerSearch(platform::ViewController* screen);
    ~NearbyDealerSearch() override;

    // The place search answers only while the screen shows; a search of before is forgotten.
    void screenWillAppear();
    void screenWillDisappear();

    // Offers the choice of city; the answer starts the search.
    void start();

    platform::Geocoder* geocoder() const { return m_geocoder; }

    // Converts a location-services coordinate into the map kit's datum.
    static platform::LocationCoordinate2D GPSForBaidu(const platform::LocationCoordinate2D& coordinate);
    // A dealer's "businessGPS" text, "<longitude>,<latitude>" in the map kit's datum; none when it is
    // not a text of two numbers in range.
    static std::optional<platform::LocationCoordinate2D> dealerPosition(const QVariant& businessGPS);

    // The choice: 1 the fixed city, else the current position.
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    void didUpdateLocations(platform::LocationManager* manager, const QList<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager* manager, platform::LocationManagerDelegate::Error error) override;
    void didChangeAuthorizationStatus(platform::LocationManager* manager,
                                      platform::LocationManagerDelegate::AuthorizationStatus status) override;

    void onGetPoiResult(platform::MapPoiSearch* search, const platform::MapPoiResult& result,
                        platform::MapSearchErrorCode errorCode) override;

private:
    void geocoderCity1(const QString& city);
    void startLocation();
    void geocoderCity(const platform::Location& location);
    void requestBussiNess();
    void poiSearchForKey(const QString& keyword);
    void intoMapSearchOptionVC();
    void endSearchWithFailure(const QString& text);
    void storePosition(const platform::LocationCoordinate2D& coordinate);

    // The parent: it outlives the search.
    platform::ViewController* m_screen = nullptr;
    platform::LocationManager* m_locationManager = nullptr;
    platform::Geocoder* m_geocoder = nullptr;
    platform::MapPoiSearch* m_poisearch = nullptr;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    // The dealer rows of the last 30315 reply.
    QVariantList m_lastArr;
    // The dealers handed to the map: their places, and their rows in the same order.
    QList<platform::MapPoiInfo> m_retureArray;
    QVariantList m_mapRows;
};
