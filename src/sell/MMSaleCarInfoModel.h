#pragma once

#include <QString>
#include <QStringList>

// The answers of the sell form, as the vehicle submission sends them. Texts start empty; the five
// yes/no answers start "0" until the form writes its switch defaults.
class MMSaleCarInfoModel
{
public:
    MMSaleCarInfoModel();

    // Brand, series and model joined by single blanks (or an appraisal report's car name).
    QString vehicleString() const { return m_vehicleString; }
    void setVehicleString(const QString& value) { m_vehicleString = value; }
    // The model's GUID.
    QString vehicleID() const { return m_vehicleID; }
    void setVehicleID(const QString& value) { m_vehicleID = value; }
    QString cityString() const { return m_cityString; }
    void setCityString(const QString& value) { m_cityString = value; }
    QString licTimeString() const { return m_licTimeString; }
    void setLicTimeString(const QString& value) { m_licTimeString = value; }
    QString kilometerString() const { return m_kilometerString; }
    void setKilometerString(const QString& value) { m_kilometerString = value; }
    QString transferString() const { return m_transferString; }
    void setTransferString(const QString& value) { m_transferString = value; }
    QString effluentString() const { return m_effluentString; }
    void setEffluentString(const QString& value) { m_effluentString = value; }
    // 是否有违章, 是否有事故, 是否非运营, 外观是否完好, 是否正规保养: "1" yes, "0" no.
    QStringList messageArray() const { return m_messageArray; }
    void setMessageArray(const QStringList& value) { m_messageArray = value; }
    void setAnswer(int index, bool yes);
    QString forceInsString() const { return m_forceInsString; }
    void setForceInsString(const QString& value) { m_forceInsString = value; }
    QString insuranceString() const { return m_insuranceString; }
    void setInsuranceString(const QString& value) { m_insuranceString = value; }
    QString checkString() const { return m_checkString; }
    void setCheckString(const QString& value) { m_checkString = value; }
    QString colorString() const { return m_colorString; }
    void setColorString(const QString& value) { m_colorString = value; }

    // The answers as one text: a JSON array of the five quoted answers without blanks, ["0","0","1","1","1"].
    QString messageText() const;

    static constexpr int kAnswerCount = 5;

private:
    QString m_vehicleString;
    QString m_vehicleID;
    QString m_cityString;
    QString m_licTimeString;
    QString m_kilometerString;
    QString m_transferString;
    QString m_effluentString;
    QStringList m_messageArray;
    QString m_forceInsString;
    QString m_insuranceString;
    QString m_checkString;
    QString m_colorString;
};
