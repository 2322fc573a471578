#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// One sale order of the signed-in seller, as a row of the sale records reply gives it. Every field is
// a text; a key the row lacks gives the empty text. The offer screens share one record of the order
// tapped in the records; the only change anyone makes to it is the expiry of an open order.
class MMSaleCarCellModel
{
public:
    MMSaleCarCellModel() = default;
    explicit MMSaleCarCellModel(const QVariantMap& dic);

    static std::shared_ptr<MMSaleCarCellModel> initModelWithDic(const QVariantMap& dic);

    QString saleGUID() const { return m_saleGUID; }
    void setSaleGUID(const QString& value) { m_saleGUID = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QString vehicleString() const { return m_vehicleString; }
    void setVehicleString(const QString& value) { m_vehicleString = value; }
    QString licenseTime() const { return m_licenseTime; }
    void setLicenseTime(const QString& value) { m_licenseTime = value; }
    QString city() const { return m_city; }
    void setCity(const QString& value) { m_city = value; }
    QString kilometer() const { return m_kilometer; }
    void setKilometer(const QString& value) { m_kilometer = value; }
    // When the order was placed: the start of every countdown.
    QString time() const { return m_time; }
    void setTime(const QString& value) { m_time = value; }
    QString period() const { return m_period; }
    void setPeriod(const QString& value) { m_period = value; }
    QString acceptPeriod() const { return m_acceptPeriod; }
    void setAcceptPeriod(const QString& value) { m_acceptPeriod = value; }
    QString acceptTime() const { return m_acceptTime; }
    void setAcceptTime(const QString& value) { m_acceptTime = value; }
    QString aPriceTime() const { return m_aPriceTime; }
    void setAPriceTime(const QString& value) { m_aPriceTime = value; }
    QString type() const { return m_type; }
    void setType(const QString& value) { m_type = value; }
    // A SaleOrderState code.
    QString state() const { return m_state; }
    void setState(const QString& value) { m_state = value; }
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }
    // The order's GUID again, under the name the state change and the offer screens use.
    QString guid() const { return m_guid; }
    void setGuid(const QString& value) { m_guid = value; }
    QString orderNumber() const { return m_orderNumber; }
    void setOrderNumber(const QString& value) { m_orderNumber = value; }
    QString validateCode() const { return m_validateCode; }
    void setValidateCode(const QString& value) { m_validateCode = value; }
    QString completeCode() const { return m_completeCode; }
    void setCompleteCode(const QString& value) { m_completeCode = value; }
    QString quoteState() const { return m_quoteState; }
    void setQuoteState(const QString& value) { m_quoteState = value; }
    QString bargainingPeriod() const { return m_bargainingPeriod; }
    void setBargainingPeriod(const QString& value) { m_bargainingPeriod = value; }
    QString pricePeriod() const { return m_pricePeriod; }
    void setPricePeriod(const QString& value) { m_pricePeriod = value; }

private:
    QString m_saleGUID;
    QString m_imagePath;
    QString m_vehicleString;
    QString m_licenseTime;
    QString m_city;
    QString m_kilometer;
    QString m_time;
    QString m_period;
    QString m_acceptPeriod;
    QString m_acceptTime;
    QString m_aPriceTime;
    QString m_type;
    QString m_state;
    QString m_price;
    QString m_guid;
    QString m_orderNumber;
    QString m_validateCode;
    QString m_completeCode;
    QString m_quoteState;
    QString m_bargainingPeriod;
    QString m_pricePeriod;
};
