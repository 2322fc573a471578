#pragma once

#include "offers/MCPriceFormViewController.h"

// "我要议价": the seller answers one dealer's offer with a counter price (30118). It shows the car, the
// offer, how many sellers have bargained, the platform's highest purchase price and the 9-yuan fee.
class MCCutPriceViewController : public MCPriceFormViewController
{
    Q_OBJECT

public:
    explicit MCCutPriceViewController(QObject* parent = nullptr);

    void setButtonString() override;

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;

protected:
    QString figuresPriceGUID() const override;
    QString figuresType() const override { return QStringLiteral("0"); }
    QString highestPrice() const override;
    void send(const QString& price, MCSaleCarViewModel::Completion complete) override;
};
