/*
 * Holds the texts of one car source, filled together from a map or one at a time through setters.
 * Getters return copies, and no setter checks its value or touches another field.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// One recommended car source: a row of a buy request's recommendations, or a market list row read
// for its dealer name and date. A missing key gives the empty text; keys without a field are ignored.
class MMBuyCarRecommend
{
public:
    // Leaves all texts null, which isEmpty() also reports as empty.
    MMBuyCarRecommend() = default;
    // Explicit, so that a plain map is not converted silently where a car source is expected.
    explicit MMBuyCarRecommend(const QVariantMap& dic);

    static MMBuyCarRecommend initModelWithDic(const QVariantMap& dic);

    QString guid() const { return m_guid; }
    void setGuid(const QString& value) { m_guid = value; }
    // Read from "suggestId", the same key MMBuyCarRecommendModel looks up in its own map.
    QString suggestId() const { return m_suggestId; }
    void setSuggestId(const QString& value) { m_suggestId = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    // A text, so convert it before comparing amounts: as texts "9.5" sorts after "12.8".
    QString nowPrice() const { return m_nowPrice; }
    void setNowPrice(const QString& value) { m_nowPrice = value; }
    QString licenseTime() const { return m_licenseTime; }
    void setLicenseTime(const QString& value) { m_licenseTime = value; }
    QString driverange() const { return m_driverange; }
    void setDriverange(const QString& value) { m_driverange = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    // Comes from the key "date" and stays a text; no date is parsed in this class.
    QString dateString() const { return m_dateString; }
    void setDateString(const QString& value) { m_dateString = value; }
    QString stateString() const { return m_stateString; }
    void setStateString(const QString& value) { m_stateString = value; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString& value) { m_businessName = value; }
    QString carType() const { return m_carType; }
    void setCarType(const QString& value) { m_carType = value; }
    QString readState() const { return m_readState; }
    void setReadState(const QString& value) { m_readState = value; }

private:
    QString m_guid;
    QString m_suggestId;
    QString m_title;
    QString m_nowPrice;
    QString m_licenseTime;
    QString m_driverange;
    QString m_imagePath;
    QString m_dateString;
    QString m_stateString;
    QString m_businessName;
    QString m_carType;
    QString m_readState;
};
