#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "home/MMMarketIndexSearchModel.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class MCMarketViewModel;
class MCSearchInputView;
class MCSearchOrderView;
class MCSelectCarViewController;
class MCSelectProvinceViewController;
class TRQHttpApi;

namespace platform {
class Button;
class ImageView;
class RefreshBaseView;
class ScrollView;
} // namespace platform

// The market tab ("车市"): the car sources that dealers offer in one city, ten a page, narrowed by one
// filter at a time. Under the bar lies a row of nine filter buttons, each opening a drop-down panel
// (or, for 品牌, the brand picker); the bar's left button chooses the city. Every appearance starts
// over at the first page with the preset the home tab or a dealer page left in the application
// delegate, or with the default order; right after the brand picker it filters by the chosen brand.
// A dealer preset is used up by the appearance that applies it.
class MCMarketViewController : public MCNavBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    // Filter-bar buttons are tagged 1000 + index, their arrows 5000 + index.
    static constexpr int kBarButtonTagBase = 1000;
    static constexpr int kArrowTagBase = 5000;
    static constexpr int kBarButtonCount = 9;
    enum BarButton { Order, Mileage, Emission, Colour, Category, Dealer, Price, Age, Brand };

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
    QWidget* creatHeaderView();
    void selecSearchType(platform::Button* sender);
    void allViewHidden();
    void searchViewSignal();
    void kmTypeSignal();
    void standerTypeSignal();
    void colorTypeSignal();
    void carTypeSignal();
    void BussinessTypeSignal();
    void priceTypeSignal();
    void ageTypeSignal();
    void atTypeSignal();
    void ccTypeSignal();
    void countryTypeSignal();
    void requestBussinessName();
    void createBussiNessViewWith(const QVariantList& rows);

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
    platform::ScrollView* filterBar() const { return searchScrollView; }
    qreal buttonWidth() const { return buttonWidthall; }

private:
    void creatTableView();
    void setUI();
    MCSearchOrderView* choicePanel(const QStringList& labels);
    MCSearchInputView* rangePanel(const QStringList& labels, const QString& unit);
    QList<QWidget*> panels() const;
    platform::Button* barButton(int index) const;
    void setArrow(int index, const QString& image);
    // A panel published v: the panel's button (none: -1) is marked current, the panels close, and
    // unless v closes, the entry's filter becomes the list's. rangeOf gives the typed range ("99").
    void applyPanelValue(const QString& v, int button, const QString& service,
                         const std::function<QVariant(int)>& entryValue, MCSearchInputView* rangeOf = nullptr);
    // The panel that a tap on the button shows or hides by the toggle rule.
    void togglePanel(QWidget* panel, int k);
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
    std::unique_ptr<TRQHttpApi> httpApi;
    QPointer<MCSelectCarViewController> selectCarVC;
    QPointer<MCSelectProvinceViewController> selectProvinceVC;
    // The brand picker was opened and the market has not been shown since.
    bool brandPickerOpen = false;
    bool renetAdded = false;

    // Filter bar.
    QPointer<QWidget> headerView;
    platform::ScrollView* searchScrollView = nullptr;
    qreal buttonWidthall = 0;
    platform::ImageView* arrowImageView = nullptr;
    int tagg = 0;
    QString str;
    QString stringType;
    int lastButtonTag = 0;
    bool isHidden = true;
    QStringList bussnessArr;
    MCSearchOrderView* searchOrderView = nullptr;
    MCSearchOrderView* carTypeView = nullptr;
    MCSearchOrderView* atTypeView = nullptr;
    MCSearchOrderView* ccTypeView = nullptr;
    MCSearchOrderView* standerTypeView = nullptr;
    MCSearchOrderView* colorTypeView = nullptr;
    MCSearchOrderView* countryTypeView = nullptr;
    MCSearchInputView* kmTypeView = nullptr;
    MCSearchInputView* priceTypeView = nullptr;
    MCSearchInputView* ageTypeView = nullptr;
    QPointer<MCSearchOrderView> BussinessView;
};
