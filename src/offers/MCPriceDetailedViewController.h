#pragma once

#include "common/PagedListViewController.h"
#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "sell/MCCellCarModelHolder.h"
#include "sell/MMEditPriceModel.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class MCSaleCarViewModel;
class MMSaleCarCellModel;

// The dealers' offers on one sale order ("报价详情"): the order with its countdown, how many offers came
// and how many are unread, and one row per offer with "接受报价" and "我要议价", ten a page. The list is
// drawn again every second while an open order has time left, so the countdown and the buttons follow
// the clock. A row opens the offer's detail; the bar "一口价" the one-price screen. Every appearance
// reloads the first page.
class MCPriceDetailedViewController : public PagedListViewController, public MCCellCarModelHolder
{
    Q_OBJECT

public:
    explicit MCPriceDetailedViewController(QObject* parent = nullptr);

    void setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model) override;
    std::shared_ptr<MMSaleCarCellModel> cellCarModel() const { return m_cellCarModel; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;

    void queryListRequest(qint64 id, qint64 counterNumber, bool increment) override;

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    bool orderPassBy() const { return m_orderPassBy; }
    MCPiceDetialForCarTableViewCell* listCell() const { return m_listCell; }
    // The bar "一口价"; null before the first list.
    MCBottomButtonView* onePriceBar() const { return m_bar; }

private:
    void build();
    void accept(const QString& priceGUID);
    void bargain(const QVariantMap& offer);
    void openOnePrice();
    QWidget* emptyRow(platform::TableViewCell* cell);
    // The offer the row shows now; none when it shows no offer.
    std::optional<QVariantMap> offerShownBy(platform::TableViewCell* cell) const;

    bool m_orderPassBy = false;
    MMEditPriceModel priceModel;
    QPointer<MCPiceDetialForCarTableViewCell> m_listCell;
    std::shared_ptr<MMSaleCarCellModel> m_cellCarModel;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QPointer<MCBottomButtonView> m_bar;
};
