#pragma once

#include <QString>

// What accepting an offer or rating it sends: the offer, "0" to accept or "1" to rate, the star count of
// a rating (message), and the sale order. Unset fields are the empty text.
class MMEditPriceModel
{
public:
    QString priceGUID() const { return m_priceGUID; }
    void setPriceGUID(const QString& value) { m_priceGUID = value; }
    QString type() const { return m_type; }
    void setType(const QString& value) { m_type = value; }
    QString message() const { return m_message; }
    void setMessage(const QString& value) { m_message = value; }
    QString saleGUid() const { return m_saleGUid; }
    void setSaleGUid(const QString& value) { m_saleGUid = value; }

private:
    QString m_priceGUID = QStringLiteral("");
    QString m_type = QStringLiteral("");
    QString m_message = QStringLiteral("");
    QString m_saleGUid = QStringLiteral("");
};
