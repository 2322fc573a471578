#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "home/MMMarketIndexSearchModel.h"
#include "home/MarketFilterBar.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class MCMarketViewModel;
class MCSelectCarViewController;
class MCSelectProvinceViewController;
class MarketFilterPanels;

namespace platform {
class Button;
class RefreshBaseView;
class ScrollView;
} // namespace platform

// The market tab ("车市"): the car sources that dealers offer in one city, ten a page, narrowed by one
// filter at a time. Under the bar lies a row of nine filter buttons, each opening a drop-down panel
// (or, for 品牌, the brand picker); the bar's left button chooses the city. Every appearance starts
// over at the first page with the preset the home tab or a dealer page left in the application
// delegate, or with the default order; right after the brand picker it filters by the chosen brand.
// A dealer preset stays for the run: it applies whenever no category or price band is set. The bar is a MarketFilterBar and the
// panels under it are MarketFilterPanels.
class MCMarketViewController : public MCNavBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static constexpr int kBarButtonTagBase = MarketFilterBar::kButtonTagBase;
    static constexpr int kArrowTagBase = MarketFilterBar::kArrowTagBase;
    static constexpr int kBarButtonCount = MarketFilterBar::kButtonCount;
    using BarButton = MarketFilterBar::ButtonIndex;
    static constexpr BarButton Order = MarketFilterBar::Order, Mileage = MarketFilterBar::Mileage,
                               Emission = MarketFilterBar::Emission, Colour = MarketFilterBar::Colour,
                               Category = MarketFilterBar::Category, Dealer = MarketFilterBar::Dealer,
                               Price = MarketFilterBar::Price, Age = MarketFilterBar::Age,
                               Brand = MarketFilterBar::Brand;

    explicit MCMarketViewController(QObject* parent = nullptr);
    ~MCMarketViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    // The bar's left button is the city button.
    void backNavButton(platform::Button* sender) override;
    // The retry button reloads once a failed request has made it a retry button.
    void retry() override;

    // --- Presets and requests.
    void carTypeChange();
    void pricechagne();
    void changeBUssinessG();
    // One page with the current filter and city: id = rows held before it, count = page size;
    // increment appends it to the rows shown.
    void queryListRequest(int id, int count, bool increment);
    void renet();
    void chooseCity();

    // --- Paging.
    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    // "重载" names the pull-down control, "分页加载" the pull-up control.
    void loadingIsCompleteToRefreshView(const QString& refreshType);
    void tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType);

    // --- Filter bar.
    void selecSearchType(platform::Button* sender);
    void allViewHidden();

    // --- List.
    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    qreal heightForFooterInSection(platform::TableView* table, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    // --- What the screen holds now.
    QString service() const { return m_service; }
    QVariant requestObject() const { return m_requestObject; }
    QString cityString() const { return m_cityString; }
    int maxID() const { return m_maxID; }
    QVariantList dataArray() const { return m_dataArray; }
    PQTableView* listView() const { return tableView; }
    platform::ScrollView* filterBar() const { return m_filterBar.scrollView(); }
    qreal buttonWidth() const { return m_filterBar.buttonWidth(); }

private:
    void creatTableView();
    void setUI();
    // The bar button of the preset the home tab or a dealer page left, else the order's.
    int presetButton() const;
    void setFilter(const QString& service, const QVariant& value);
    void showRetryButton(const QString& title);

    MMMarketIndexSearchModel SearchModel;
    QString m_service;
    QVariant m_requestObject;
    QString m_cityString;
    int m_maxID = 0;
    MCMarketViewModel* marketViewModel = nullptr;
    QVariantList m_dataArray;
    // The view can go before this screen does, with the window.
    QPointer<PQTableView> tableView;
    QPointer<MCSelectCarViewController> selectCarVC;
    QPointer<MCSelectProvinceViewController> selectProvinceVC;
    // The brand picker was opened and the market has not been shown since.
    bool brandPickerOpen = false;
    bool renetAdded = false;
    MarketFilterBar m_filterBar;
    // Goes before the bar it marks.
    std::unique_ptr<MarketFilterPanels> m_panels;
};
