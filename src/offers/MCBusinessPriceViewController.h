#pragma once

#include "common/MCNavBaseViewController.h"
#include "offers/MCMapView.h"
#include "offers/MCStarView.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "sell/MMBusinessPriceModel.h"
#include "sell/MMEditPriceModel.h"
#include "sell/MMPriceDetialedModel.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class MCSaleCarViewModel;
class MMSaleCarCellModel;

// One dealer's offer on the seller's order ("报价明细"): the car, the dealer with the offer, the seller's
// rating of it, "接受报价" and "我要议价", the dealer's address and a map with a pin where the dealer is.
// Loaded once (30108, which marks the offer read); the rating popup sends 30116.
class MCBusinessPriceViewController : public MCNavBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCBusinessPriceViewController(QObject* parent = nullptr);

    void setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model) { m_cellCarModel = std::move(model); }
    void setBusinessPriceModel(const MMBusinessPriceModel& model) { m_businessPriceModel = model; }
    MMPriceDetialedModel priceDetailedModel() const { return m_priceDetailedModel; }

    // The dealer's position in a "latitude,longitude" text: two numbers within the earth's ranges. The
    // empty text, "GPS2", or anything else means none.
    static std::optional<platform::LocationCoordinate2D> positionOf(const QString& businessGPS);

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    void priceDetial();
    void creatTableView();
    void selectEvaluate();
    void showAlertView();

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    platform::TableView* tableView() const { return m_tableView; }
    MCStarView* starView() const { return m_starView; }
    MCMapView* mapView() const { return m_mapView; }

private:
    void rate();
    void bargain();
    QString addressText() const;

    MMEditPriceModel priceModel;
    QPointer<MCMapView> m_mapView;
    QPointer<MCStarView> m_starView;
    QPointer<platform::TableView> m_tableView;
    MMBusinessPriceModel m_businessPriceModel;
    std::shared_ptr<MMSaleCarCellModel> m_cellCarModel;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    MMPriceDetialedModel m_priceDetailedModel;
};
