#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "sell/MCCellCarModelHolder.h"
#include "sell/MMEditPriceModel.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

class MCSaleCarViewModel;
class MMSaleCarCellModel;

namespace platform {
class RepeatingTimer;
}

// The dealers' offers on one sale order ("报价详情"): the order with its countdown, how many offers came
// and how many are unread, and one row per offer with "接受报价" and "我要议价", ten a page. The list is
// drawn again every second while an open order has time left, so the countdown and the buttons follow
// the clock. A row opens the offer's detail; the bar "一口价" the one-price screen. Every appearance
// reloads the first page.
class MCPriceDetailedViewController : public MCNavBaseViewController,
                                      public MCCellCarModelHolder,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    explicit MCPriceDetailedViewController(QObject* parent = nullptr);
    ~MCPriceDetailedViewController() override;

    void setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model) override;
    std::shared_ptr<MMSaleCarCellModel> cellCarModel() const { return m_cellCarModel; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // From the first page again, also after a failed further page.
    void retry() override;

    void queryListRequest(qint64 id, qint64 counterNumber, bool increment);

    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    void loadingIsCompleteToRefreshView(const QString& refreshType);
    void tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType);

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    PQTableView* tableView() const { return m_tableView; }
    QVariantList dataArray() const { return m_dataArray; }
    qint64 maxID() const { return m_maxID; }
    bool orderPassBy() const { return m_orderPassBy; }
    bool isTicking() const;
    MCPiceDetialForCarTableViewCell* listCell() const { return m_listCell; }
    // The bar "一口价"; null before the first list.
    MCBottomButtonView* onePriceBar() const { return m_bar; }

private:
    void build();
    void accept(const QString& priceGUID);
    void bargain(const QVariantMap& offer);
    void openOnePrice();
    QWidget* emptyRow(platform::TableViewCell* cell);

    platform::RepeatingTimer* dateTimer = nullptr;
    bool m_orderPassBy = false;
    MMEditPriceModel priceModel;
    QPointer<MCPiceDetialForCarTableViewCell> m_listCell;
    std::shared_ptr<MMSaleCarCellModel> m_cellCarModel;
    QVariantList m_dataArray;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    qint64 m_maxID = 0;
    QPointer<PQTableView> m_tableView;
    QPointer<MCBottomButtonView> m_bar;
};
