#pragma once

#include <QString>

// What a counter price, a one-price order or an acceptance at the seller's own price sends: the order,
// "0" (counter price, own price) or "1" (one price), the offer answered (empty for a one-price order)
// and the price in 万元 as typed. Unset fields are the empty text.
class MMGivePriceModel
{
public:
    QString saleGUID() const { return m_saleGUID; }
    void setSaleGUID(const QString& value) { m_saleGUID = value; }
    QString type() const { return m_type; }
    void setType(const QString& value) { m_type = value; }
    QString priceGUID() const { return m_priceGUID; }
    void setPriceGUID(const QString& value) { m_priceGUID = value; }
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }

private:
    QString m_saleGUID = QStringLiteral("");
    QString m_type = QStringLiteral("");
    QString m_priceGUID = QStringLiteral("");
    QString m_price = QStringLiteral("");
};
