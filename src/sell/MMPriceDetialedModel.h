#pragma once

#include "sell/DealerOfferRecord.h"

#include <QString>
#include <QVariantMap>

// One dealer offer in detail: the dealer's address and position, and the seller's rating. businessGPS is
// "latitude,longitude" in degrees, or empty or "GPS2" for no position; grade is a whole number of
// stars, empty or "0" before a rating.
class MMPriceDetialedModel : public DealerOfferRecord
{
public:
    MMPriceDetialedModel() = default;
    explicit MMPriceDetialedModel(const QVariantMap& dic);

    static MMPriceDetialedModel initModelWithDic(const QVariantMap& dic);

    QString businessAddress() const { return m_businessAddress; }
    void setBusinessAddress(const QString& value) { m_businessAddress = value; }
    QString businessGPS() const { return m_businessGPS; }
    void setBusinessGPS(const QString& value) { m_businessGPS = value; }
    QString grade() const { return m_grade; }
    void setGrade(const QString& value) { m_grade = value; }

private:
    QString m_businessAddress;
    QString m_businessGPS;
    QString m_grade;
};
