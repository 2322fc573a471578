#pragma once

#include <QString>

// The values of one buy request while the buy form collects them; all texts, empty until set.
class MMBuyCarInfoModel
{
public:
    MMBuyCarInfoModel() = default;

    QString carID() const { return m_carID; }
    void setCarID(const QString& value) { m_carID = value; }
    QString carName() const { return m_carName; }
    void setCarName(const QString& value) { m_carName = value; }
    QString buyCity() const { return m_buyCity; }
    void setBuyCity(const QString& value) { m_buyCity = value; }
    QString buyTime() const { return m_buyTime; }
    void setBuyTime(const QString& value) { m_buyTime = value; }
    // The budget in 万元 as typed.
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }

private:
    QString m_carID;
    QString m_carName;
    QString m_buyCity;
    QString m_buyTime;
    QString m_price;
};
