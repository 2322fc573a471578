#pragma once

#include <QString>
#include <QVariantMap>

// One dealer offer in detail: the dealer's address and position, and the seller's rating. businessGPS is
// "latitude,longitude" in degrees, or empty or "GPS2" for no position; grade is a whole number of
// stars, empty or "0" before a rating. A key the reply lacks gives the empty text.
class MMPriceDetialedModel
{
public:
    MMPriceDetialedModel() = default;
    explicit MMPriceDetialedModel(const QVariantMap& dic);

    static MMPriceDetialedModel initModelWithDic(const QVariantMap& dic);

    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString& value) { m_businessName = value; }
    QString businessAddress() const { return m_businessAddress; }
    void setBusinessAddress(const QString& value) { m_businessAddress = value; }
    QString businessGPS() const { return m_businessGPS; }
    void setBusinessGPS(const QString& value) { m_businessGPS = value; }
    QString time() const { return m_time; }
    void setTime(const QString& value) { m_time = value; }
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }
    QString priceGUID() const { return m_priceGUID; }
    void setPriceGUID(const QString& value) { m_priceGUID = value; }
    QString grade() const { return m_grade; }
    void setGrade(const QString& value) { m_grade = value; }

private:
    QString m_imagePath;
    QString m_businessName;
    QString m_businessAddress;
    QString m_businessGPS;
    QString m_time;
    QString m_price;
    QString m_priceGUID;
    QString m_grade;
};
