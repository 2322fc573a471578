#pragma once

#include <QString>
#include <QVariantMap>

// One dealer offer on a sale order, as a row of the offer list gives it. Every field is a text; a key
// the row lacks (or holds null) gives the empty text. readState "1" marks an offer the seller has not
// read yet.
class MMBusinessPriceModel
{
public:
    MMBusinessPriceModel() = default;
    explicit MMBusinessPriceModel(const QVariantMap& dic);

    static MMBusinessPriceModel initModelWithDic(const QVariantMap& dic);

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
    QString readState() const { return m_readState; }
    void setReadState(const QString& value) { m_readState = value; }
    QString totalCount() const { return m_totalCount; }
    void setTotalCount(const QString& value) { m_totalCount = value; }
    QString readCount() const { return m_readCount; }
    void setReadCount(const QString& value) { m_readCount = value; }

private:
    QString m_imagePath;
    QString m_businessName;
    QString m_time;
    QString m_price;
    QString m_priceGUID;
    QString m_readState;
    QString m_totalCount;
    QString m_readCount;
};
