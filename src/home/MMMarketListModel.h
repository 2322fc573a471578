#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One car source of the market list, read from a row of the list reply. A missing key gives the
// empty text. "cartype" is kept as it came: a text normally, a list now and then (nState tells).
class MMMarketListModel
{
public:
    MMMarketListModel() = default;
    explicit MMMarketListModel(const QVariantMap& dic);

    static MMMarketListModel initModelWithDic(const QVariantMap& dic);

    QString guid() const { return m_guid; }
    void setGuid(const QString& value) { m_guid = value; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString& value) { m_businessName = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString nowPrice() const { return m_nowPrice; }
    void setNowPrice(const QString& value) { m_nowPrice = value; }
    QString licTime() const { return m_licTime; }
    void setLicTime(const QString& value) { m_licTime = value; }
    QString driverange() const { return m_driverange; }
    void setDriverange(const QString& value) { m_driverange = value; }
    QString city() const { return m_city; }
    void setCity(const QString& value) { m_city = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QString dateString() const { return m_dateString; }
    void setDateString(const QString& value) { m_dateString = value; }
    QString state() const { return m_state; }
    void setState(const QString& value) { m_state = value; }
    // True when the reply's "cartype" was a list.
    bool nState() const { return m_nState; }
    void setNState(bool value) { m_nState = value; }
    QVariant cartype() const { return m_cartype; }
    void setCartype(const QVariant& value) { m_cartype = value; }

private:
    QString m_guid;
    QString m_businessName;
    QString m_title;
    QString m_nowPrice;
    QString m_licTime;
    QString m_driverange;
    QString m_city;
    QString m_imagePath;
    QString m_dateString;
    QString m_state;
    bool m_nState = false;
    QVariant m_cartype = QString();
};
