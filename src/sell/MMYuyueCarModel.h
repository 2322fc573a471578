/*
 * Carries one appointment from the reply row to its readers as plain texts. The map constructor
 * fills the fields once; after that the getters return copies and the setters change this object
 * alone, with no check and no effect on the row it came from. Dates, prices and states are not
 * parsed here, so a reader that needs a number or a time must convert the text and handle an empty
 * one.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// One viewing appointment of the signed-in user, read from a row of the appointment list: the car, its
// dealer, the booked time and the two codes the user gives at the hand-over and at the inspection. The
// fields are the row's keys; a key the row lacks leaves its field null, other keys are dropped.
class MMYuyueCarModel
{
public:
    // Leaves the fields null, the same as reading an empty map.
    MMYuyueCarModel() = default;
    // Explicit, so a bare map is not silently taken for an appointment where one is expected.
    explicit MMYuyueCarModel(const QVariantMap& dic);

    // Gives the same result as the map constructor, returned by value: the caller owns an
    // independent record.
    static MMYuyueCarModel initModelWithDic(const QVariantMap& dic);

    // A field whose key was missing is null, while one set to "" is empty but not null; isEmpty()
    // is true for both, so it is the test to use.
    QString addTime() const { return m_addTime; }
    void setAddTime(const QString& value) { m_addTime = value; }
    // This code and its state are independent fields: setting one does not update the other. The
    // same holds for tradingcode and tradingcodestate.
    QString appointcode() const { return m_appointcode; }
    void setAppointcode(const QString& value) { m_appointcode = value; }
    QString appointcodestate() const { return m_appointcodestate; }
    void setAppointcodestate(const QString& value) { m_appointcodestate = value; }
    QString appointtime() const { return m_appointtime; }
    void setAppointtime(const QString& value) { m_appointtime = value; }
    QString business() const { return m_business; }
    void setBusiness(const QString& value) { m_business = value; }
    QString carType() const { return m_carType; }
    void setCarType(const QString& value) { m_carType = value; }
    QString city() const { return m_city; }
    void setCity(const QString& value) { m_city = value; }
    QString date() const { return m_date; }
    void setDate(const QString& value) { m_date = value; }
    QString driverange() const { return m_driverange; }
    void setDriverange(const QString& value) { m_driverange = value; }
    QString guid() const { return m_guid; }
    void setGuid(const QString& value) { m_guid = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QString licensetime() const { return m_licensetime; }
    void setLicensetime(const QString& value) { m_licensetime = value; }
    QString nowprice() const { return m_nowprice; }
    void setNowprice(const QString& value) { m_nowprice = value; }
    QString pushDate() const { return m_pushDate; }
    void setPushDate(const QString& value) { m_pushDate = value; }
    // The raw text from the row; no list of permitted values is enforced here.
    QString state() const { return m_state; }
    void setState(const QString& value) { m_state = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString tradingcode() const { return m_tradingcode; }
    void setTradingcode(const QString& value) { m_tradingcode = value; }
    QString tradingcodestate() const { return m_tradingcodestate; }
    void setTradingcodestate(const QString& value) { m_tradingcodestate = value; }
    QString vehicle() const { return m_vehicle; }
    void setVehicle(const QString& value) { m_vehicle = value; }
    QString contactPhone() const { return m_contactPhone; }
    void setContactPhone(const QString& value) { m_contactPhone = value; }

private:
    // Plain value members, so copying an appointment copies its fields and later changes to one
    // copy do not reach the other.
    QString m_addTime;
    QString m_appointcode;
    QString m_appointcodestate;
    QString m_appointtime;
    QString m_business;
    QString m_carType;
    QString m_city;
    QString m_date;
    QString m_driverange;
    QString m_guid;
    QString m_imagePath;
    QString m_licensetime;
    QString m_nowprice;
    QString m_pushDate;
    QString m_state;
    QString m_title;
    QString m_tradingcode;
    QString m_tradingcodestate;
    QString m_vehicle;
    QString m_contactPhone;
};
