#pragma once

#include "common/MCNavBaseViewController.h"
#include "home/NearbyDealerSearch.h"
#include "platform/FocusImageFrameDelegate.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>

#include <memory>
#include <optional>

class MCIndexViewModel;
class MMIndexMessage;
class MMMarketIndexSearchModel;

namespace platform {
class Button;
class Geocoder;
class TableView;
} // namespace platform

// The home tab's root ("首页"): one list of the banner, the price bands, "查看全部车辆", the entry
// tiles, "附近车源" and the twelve categories. It waits for the home content (30106) behind the busy
// overlay and offers a retry after a failure. The bands and categories only preset the market
// (AppState carType / priceType) and switch to its tab; the presets are cleared each time this
// screen shows again. The tiles open buying, appraisal and selling, after a login on demand.
//
// "附近车源" is the NearbyDealerSearch's: it finds the dealers of the fixed city 陕西 西安 or of the
// current position's city (30315) and opens the dealer map with those whose position can be read.
class MCIndexViewController : public MCNavBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::FocusImageFrameDelegate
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
    static constexpr const QString& kFixedCity = NearbyDealerSearch::kFixedCity;
    static constexpr const QString& kSearchingText = NearbyDealerSearch::kSearchingText;
    static constexpr const QString& kChoiceMessage = NearbyDealerSearch::kChoiceMessage;
    static constexpr const QString& kNoDealersMessage = NearbyDealerSearch::kNoDealersMessage;
    // Our texts for failures that bring no message of their own.
    static constexpr const QString& kGeocodeFailedText = NearbyDealerSearch::kGeocodeFailedText;
    static constexpr const QString& kDealerRequestFailedText = NearbyDealerSearch::kDealerRequestFailedText;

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
    // The geocoder of the nearby search; null before the screen loads.
    platform::Geocoder* geocoder() const { return m_nearby ? m_nearby->geocoder() : nullptr; }

    // Converts a location-services coordinate into the map kit's datum.
    static platform::LocationCoordinate2D GPSForBaidu(const platform::LocationCoordinate2D& coordinate)
    {
        return NearbyDealerSearch::GPSForBaidu(coordinate);
    }
    // A dealer's "businessGPS" text, "<longitude>,<latitude>" in the map kit's datum; none when it is
    // not a text of two numbers in range.
    static std::optional<platform::LocationCoordinate2D> dealerPosition(const QVariant& businessGPS)
    {
        return NearbyDealerSearch::dealerPosition(businessGPS);
    }

    // List.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Banner: a tap does nothing.
    void foucusImageFrame(platform::FocusImageFrame* frame, const platform::FocusImageItem& item) override;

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

    platform::TableView* m_tableView = nullptr;
    MCIndexViewModel* m_indexViewModel = nullptr;
    std::shared_ptr<MMIndexMessage> m_indexMessageModel;
    std::unique_ptr<MMMarketIndexSearchModel> m_searchModel;
    NearbyDealerSearch* m_nearby = nullptr;
};
