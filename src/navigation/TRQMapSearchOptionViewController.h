#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/MapAnnotation.h"
#include "platform/MapPoiInfo.h"
#include "platform/MapView.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <functional>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The dealer map ("选择目的地"): the upper half a map with one numbered pin per dealer, the lower
// half the same dealers, numbered alike, with their car count, address, distance from the user and a
// "开始导航" button that records the destination and starts the trip. The strip above the list folds
// it away for a taller map; a pin opens the dealer pager, the bar's right button the navigation
// settings. A dealer without a usable position is listed without a pin and with "--" for distance.
class TRQMapSearchOptionViewController : public MCNavBaseViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kRowHeight = 54;
    static constexpr qreal kToggleHeight = 20;
    static constexpr double kZoomLevel = 14;
    static constexpr int kToggleMs = 1000;
    static constexpr const char* kNoPositionTip = "本地定位失败";
    static constexpr const char* kDealerWithoutPositionTip = "该商家暂无位置信息，无法导航";
    static constexpr const char* kNoDistance = "--";

    explicit TRQMapSearchOptionViewController(QObject* parent = nullptr);
    ~TRQMapSearchOptionViewController() override;

    // The dealers' places, in the map kit's datum; never empty. Read when the view loads.
    QList<platform::MapPoiInfo> searchArray() const { return m_searchArray; }
    void setSearchArray(const QList<platform::MapPoiInfo>& searchArray) { m_searchArray = searchArray; }
    // The dealers' rows, row i belonging to place i; only "businessNum" is shown.
    QVariantList cheyuanArr() const { return m_cheyuanArr; }
    void setCheyuanArr(const QVariantList& cheyuanArr) { m_cheyuanArr = cheyuanArr; }

    void viewDidLoad() override;
    void setButtonString() override;
    void rightBarButton(platform::Button* sender) override;
    void backNavButton(platform::Button* sender) override;

    // Building steps; the pager builds its card strip in place of the list.
    virtual void creatMapView();
    virtual void creatTableView();
    void mapViewAddAnnotation();
    // The map over the whole height, down to the folded strip.
    void changeMap();
    void scalingButtonAction(platform::Button* sender);
    // The sender's tag is the dealer's index.
    virtual void startButtonAction(platform::Button* sender);
    // A tap on the pin of the dealer with this index.
    virtual void didSelectAnnotationView(int placeIndex);

    // Metres between two coordinates of the map kit's datum.
    static double getCLLocationDistance(const platform::LocationCoordinate2D& one,
                                        const platform::LocationCoordinate2D& two);
    // A satellite (WGS-84) position in the map kit's datum.
    static platform::LocationCoordinate2D GPSForBaidu(const platform::LocationCoordinate2D& coordinate);
    // "--" without a stored position or without the place's, else kilometres as "%.02fKm".
    static QString distanceText(const platform::MapPoiInfo& place);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    platform::MapView* mapView() const { return m_mapView; }
    platform::View* addressView() const { return m_addressView; }
    platform::TableView* retureTableView() const { return m_retureTableView; }
    platform::Button* scalingButton() const { return m_scalingButton; }
    // The pins in the order added, and the dealer index of each.
    const QList<platform::MapAnnotation>& annotatonArray() const { return m_annotatonArray; }
    QList<int> pinnedPlaces() const { return m_pinnedPlaces; }

protected:
    // Fills a list row or a card 54 points high: number badge, name line, address and the start
    // button with the distance. A row filled before, as a reused one, is drawn into the views it has.
    void fillDealerRow(QWidget* row, int index, const QString& nameLine);
    // Centres the map on the dealer at the zoom the screen uses; nothing for a place without position.
    void centreOnPlace(int index);
    QRect addressViewFrame() const;
    QRect listMapFrame() const;
    QRect fullMapFrame() const;

    QList<platform::MapPoiInfo> m_searchArray;
    QVariantList m_cheyuanArr;
    QPointer<platform::MapView> m_mapView;
    QPointer<platform::View> m_addressView;
    platform::ImageView* m_addressImageView = nullptr;
    platform::Button* m_scalingButton = nullptr;
    QPointer<platform::TableView> m_retureTableView;
    QList<platform::MapAnnotation> m_annotatonArray;
    QList<int> m_pinnedPlaces;

private:
    void movePanel(const QRect& to, std::function<void()> done);
    // A pager over the same places.
    TRQMapSearchOptionViewController* newPager() const;
};
