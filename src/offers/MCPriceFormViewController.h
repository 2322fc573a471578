#pragma once

#include "common/MCNavBaseViewController.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMBusinessPriceModel.h"
#include "sell/MMGivePriceModel.h"
#include "sell/MMPriceDetialedModel.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class MMSaleCarCellModel;
class TRQHttpApi;

// What the bargain, one-price and accept-price screens share: a table under the bar with a price entry
// row, the figures of the platform (how many sellers used the function, its highest purchase price;
// asked again each time the screen is about to show), and a bottom button that sends the price typed
// and, once the server took it, goes back to the first screen of the stack. A figures reply rebuilds
// the entry row; what the seller had typed stays in it.
class MCPriceFormViewController : public MCNavBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCPriceFormViewController(QObject* parent = nullptr);
    ~MCPriceFormViewController() override;

    void setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model) { m_cellCarModel = std::move(model); }
    std::shared_ptr<MMSaleCarCellModel> cellCarModel() const { return m_cellCarModel; }
    void setBusinessPriceModel(const MMBusinessPriceModel& model) { m_businessPriceModel = model; }
    void setPriceDetailedModel(const MMPriceDetialedModel& model) { m_priceDetailedModel = model; }
    void setPriceGUID(const QString& priceGUID) { m_priceGUID = priceGUID; }
    QString priceGUID() const { return m_priceGUID; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    // A tap on the table outside the entry row ends the editing of the amount.
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    // 30117: the figures.
    void requestInfoBaoJia();
    // The bottom button: the amount as the field shows it when it is a whole amount, else the tip
    // "请输入价格". From the tap the button stays off until the screen leaves or a failure shows.
    void submit();

    // The last figures; none before a successful reply.
    std::optional<QVariantMap> InfoDict() const { return m_infoDict; }
    platform::TableView* tableView() const { return m_tableView; }
    MCInputPriceTableViewCell* inputCell() const { return m_inputCell; }

protected:
    // What 30117 names: the offer ("" for none) and "0" (bargain) or "1".
    virtual QString figuresPriceGUID() const = 0;
    virtual QString figuresType() const = 0;
    virtual QString buttonTitle() const { return QStringLiteral("提交"); }
    // The caption's price for the figures held.
    virtual QString highestPrice() const = 0;
    // Sends the amount; the completion hears "YES" or the words to show.
    virtual void send(const QString& price, MCSaleCarViewModel::Completion complete) = 0;

    bool checkParams();
    // Whether "提交" may come back on after a failure; the one-price screen's order may have closed.
    virtual bool submitAllowed() const { return true; }
    // A new entry row with the figures and what the seller had typed.
    MCInputPriceTableViewCell* priceRow();
    // "已有N人使用…功能" with N in orange from the figures' "conut", else the text without a count.
    QWidget* countHeader(const QString& withCount, const QString& none, qreal height, const QColor& background) const;
    // A header of the section titles' height on this screen: 55 tall, 45 short.
    static qreal headerHeight();
    MCSaleCarViewModel* viewModel();
    MCBottomButtonView* bar() const { return m_bar; }

    std::shared_ptr<MMSaleCarCellModel> m_cellCarModel;
    MMBusinessPriceModel m_businessPriceModel;
    MMPriceDetialedModel m_priceDetailedModel;
    QString m_priceGUID;
    std::optional<QVariantMap> m_infoDict;
    QPointer<platform::TableView> m_tableView;

private:
    void creatTableView();

    MCSaleCarViewModel* m_saleCarViewModel = nullptr;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QPointer<MCInputPriceTableViewCell> m_inputCell;
    QPointer<MCBottomButtonView> m_bar;
    QString m_typed;
};
