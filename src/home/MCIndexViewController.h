#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/AlertView.h"
#include "platform/FocusImageFrameDelegate.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/MapPoiInfo.h"
#include "platform/MapPoiSearchDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class MCIndexViewModel;
class MMIndexMessage;
class MMMarketIndexSearchModel;
class TRQHttpApi;

namespace platform {
class Button;
class Geocoder;
class LocationManager;
class MapPoiSearch;
class TableView;
} // namespace platform

// The home tab's root ("首页"): one list of the banner, the price bands, "查看全部车辆", the entry
// tiles, "附近车源" and the twelve categories. It waits for the home content (30106) behind the busy
// overlay and offers a retry after a failure. The bands and categories only preset the market
// (AppState carType / priceType) and switch to its tab; the presets are cleared each time this
// screen shows again. The tiles open buying, appraisal and selling, after a login on demand.
//
// "附近车源" finds the dealers of the fixed city 陕西 西安 or of the current position's city (30315)
// and opens the dealer map with those whose position can be read.
class MCIndexViewController : public MCNavBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::FocusImageFrameDelegate,
                              public platform::AlertViewDelegate,
                              public platform::LocationManagerDelegate,
                              public platform::MapPoiSearchDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 31;
    static constexpr int kPriceRow = 0;
    static constexpr int kAllCarsRow = 1;
    static constexpr int kFunctionRow = 3;
    static constexpr int kNearByRow = 5;
    static constexpr int kFirstCategoryRow = 7;
    static constexpr int kLastCategoryRow = 29;

    // The fixed city of the nearby search, and what its status overlay says.
    static const QString kFixedCity;
    static const QString kSearchingText;
    static const QString kChoiceMessage;
    static const QString kNoDealersMessage;
    // Our texts for failures that bring no message of their own.
    static const QString kGeocodeFailedText;
    static const QString kDealerRequestFailedText;

    explicit MCIndexViewController(QObject* parent = nullptr);
    ~MCIndexViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void retry() override;

    // Null until the first successful content load.
    platform::TableView* tableView() const { return m_tableView; }
    std::shared_ptr<MMIndexMessage> indexMessageModel() const { return m_indexMessageModel; }
    MCIndexViewModel* indexViewModel() const { return m_indexViewModel; }
    // The geocoder of the nearby search.
    platform::Geocoder* geocoder() const { return m_geocoder; }

    // Converts a location-services coordinate into the map kit's datum.
    static platform::LocationCoordinate2D GPSForBaidu(const platform::LocationCoordinate2D& coordinate);
    // A dealer's "businessGPS" text, "<longitude>,<latitude>" in the map kit's datum; none when it is
    // not a text of two numbers in range.
    static std::optional<platform::LocationCoordinate2D> dealerPosition(const QVariant& businessGPS);

    // List.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Banner: a tap does nothing.
    void foucusImageFrame(platform::FocusImageFrame* frame, const platform::FocusImageItem& item) override;

    // The nearby search's choice: 1 the fixed city, else the current position.
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    void didUpdateLocations(platform::LocationManager* manager, const QList<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager* manager, platform::LocationManagerDelegate::Error error) override;
    void didChangeAuthorizationStatus(platform::LocationManager* manager,
                                      platform::LocationManagerDelegate::AuthorizationStatus status) override;

    void onGetPoiResult(platform::MapPoiSearch* search, const platform::MapPoiResult& result,
                        platform::MapSearchErrorCode errorCode) override;

private:
    void request();
    void creatTableView();
    QWidget* creatHeaderView();
    platform::TableViewCell* priceStripCell();
    platform::TableViewCell* allCarsCell();
    platform::TableViewCell* functionCell();
    platform::TableViewCell* nearByCell();
    platform::TableViewCell* categoryCell(int row);
    void changeBtnState(platform::Button* sender);
    void exitAction(int index);
    void openEntry(int index);
    void showMarket();

    void startNearbySearch();
    void geocoderCity1(const QString& city);
    void startLocation();
    void geocoderCity(const platform::Location& location);
    void requestBussiNess();
    void poiSearchForKey(const QString& keyword);
    void intoMapSearchOptionVC();
    void endSearchWithFailure(const QString& text);
    void storePosition(const platform::LocationCoordinate2D& coordinate);

    platform::TableView* m_tableView = nullptr;
    MCIndexViewModel* m_indexViewModel = nullptr;
    std::shared_ptr<MMIndexMessage> m_indexMessageModel;
    std::unique_ptr<MMMarketIndexSearchModel> m_searchModel;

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
