#pragma once

#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "offers/MCPriceFormViewController.h"

#include <QPointer>

namespace platform {
class RepeatingTimer;
}

// "一口价": the seller names the price at which any dealer of the city may take the car (30111, type
// "1"). It shows the order with its countdown, how many sellers used the function, the platform's
// highest purchase price and the rules. The button stays live only while the order is open.
class MCOnePriceViewController : public MCPriceFormViewController
{
    Q_OBJECT

public:
    explicit MCOnePriceViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;

    void timeFireMethod();
    bool orderPassBy() const { return m_orderPassBy; }
    bool isTicking() const;
    MCPiceDetialForCarTableViewCell* listCell() const { return m_listCell; }

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;

protected:
    QString figuresPriceGUID() const override { return QStringLiteral(""); }
    QString figuresType() const override { return QStringLiteral("1"); }
    QString highestPrice() const override;
    void send(const QString& price, MCSaleCarViewModel::Completion complete) override;
    // The rules row of this screen.
    virtual platform::TableViewCell* rulesRow(qreal* height) const;
    // Whether the order row decides if the button is live.
    virtual bool testsOrder() const { return true; }
    bool submitAllowed() const override { return m_orderPassBy; }

    QPointer<MCPiceDetialForCarTableViewCell> m_listCell;

private:
    platform::RepeatingTimer* dateTimer = nullptr;
    bool m_orderPassBy = true;
};
