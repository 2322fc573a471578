#pragma once

#include "offers/MCOnePriceViewController.h"

// "接受报价": accepts a dealer's offer at a price of the seller's own (30111, type "0"), with the rules
// of the 499-yuan deposit. No screen opens it; an opener sets the order, the offer and its detail.
class MCAcceptPriceViewController : public MCOnePriceViewController
{
    Q_OBJECT

public:
    explicit MCAcceptPriceViewController(QObject* parent = nullptr);

    void setButtonString() override;

protected:
    QString figuresPriceGUID() const override;
    QString buttonTitle() const override { return QStringLiteral("接受"); }
    void send(const QString& price, MCSaleCarViewModel::Completion complete) override;
    platform::TableViewCell* rulesRow(qreal* height) const override;
    bool testsOrder() const override { return false; }
};
