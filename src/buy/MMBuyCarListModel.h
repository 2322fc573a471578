#pragma once

#include <QString>
#include <QVariantMap>

// One of the user's buy requests as the request list gives it. Every field is a text; a key the row
// lacks gives the empty text, and a number the server sends as a number becomes its decimal text.
class MMBuyCarListModel
{
public:
    MMBuyCarListModel() = default;
    explicit MMBuyCarListModel(const QVariantMap& dic);

    static MMBuyCarListModel initModelWithDic(const QVariantMap& dic);

    QString model() const { return m_model; }
    void setModel(const QString& value) { m_model = value; }
    QString buyCity() const { return m_buyCity; }
    void setBuyCity(const QString& value) { m_buyCity = value; }
    QString buyTime() const { return m_buyTime; }
    void setBuyTime(const QString& value) { m_buyTime = value; }
    QString price() const { return m_price; }
    void setPrice(const QString& value) { m_price = value; }
    // When the request was submitted, Shanghai time: the start of its countdown.
    QString addTime() const { return m_addTime; }
    void setAddTime(const QString& value) { m_addTime = value; }
    // "0" running, "1" expired, "2" recommendation finished, "3" cancelled.
    QString state() const { return m_state; }
    void setState(const QString& value) { m_state = value; }
    // Index into the validity table of 1, 3, 7, 10 and 30 days.
    QString period() const { return m_period; }
    void setPeriod(const QString& value) { m_period = value; }
    QString buyGUID() const { return m_buyGUID; }
    void setBuyGUID(const QString& value) { m_buyGUID = value; }
    // "0": once its time is up a running request counts as finished, else as expired.
    QString recommend() const { return m_recommend; }
    void setRecommend(const QString& value) { m_recommend = value; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }

private:
    QString m_model;
    QString m_buyCity;
    QString m_buyTime;
    QString m_price;
    QString m_addTime;
    QString m_state;
    QString m_period;
    QString m_buyGUID;
    QString m_recommend;
    QString m_imagePath;
};
