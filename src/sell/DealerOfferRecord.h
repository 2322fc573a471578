#pragma once

#include <QString>
#include <QVariantMap>

// What a dealer's offer carries both in the offer list and in its detail. Every field is a text; a key
// the reply lacks (or holds null) gives the empty text.
class DealerOfferRecord
{
public:
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString& value) { m_businessName = value; }
    QString time() const { return m_time; }
    void setTime(const QString& value) { m_time = value; }
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }
    QString priceGUID() const { return m_priceGUID; }
    void setPriceGUID(const QString& value) { m_priceGUID = value; }

protected:
    DealerOfferRecord() = default;
    explicit DealerOfferRecord(const QVariantMap& dic);

private:
    QString m_imagePath;
    QString m_businessName;
    QString m_time;
    QString m_price;
    QString m_priceGUID;
};
