#pragma once

#include "buy/MMBuyCarRecommendModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class MMBuyCarInfoModel;

// The buyer's requests: submit a buy request, list and delete the user's requests, and list the cars
// dealers recommended for one of them. One instance per screen. Each operation completes once with
// "YES" after storing what the reply carries, else with the text to show; a failure stores nothing.
// Completions stop once the view model is gone.
class MCBuyCarViewModel : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const QString& result)>;

    static const QString kCancelledText;

    explicit MCBuyCarViewModel(QObject* parent = nullptr);

    // 30203: a new buy request from the form's values.
    void submitInfo(const MMBuyCarInfoModel& info, Completion complete);
    // 30204: a page of the user's requests; increment appends it to buyCarArray, else replaces.
    void buyCarListWithcountNumber(const QString& count, const QString& id, bool increment, Completion complete);
    // 30205: type "0" all requests (an empty list), "1" the selected ones; the type itself is not sent.
    void deleteListWithType(const QString& type, const QString& delGUID, Completion complete);
    // 30207: a page of one request's recommended cars, stored like the requests, and its counters.
    void recommendListWithcountNumber(const QString& count, const QString& id, bool increment, const QString& buyGUID,
                                      Completion complete);

    void buyCarToArray(const QVariantMap& reply, bool increment);
    void recommendCarToArray(const QVariantMap& reply, bool increment);

    // The GUID list of a delete: the GUIDs joined by quote, comma, quote, as the server wraps the text
    // in brackets and quotes and reads it as a list. A quote or backslash inside a GUID is escaped, so
    // it stays inside its own entry.
    static QString guidList(const QStringList& guids);

    QString submitOrderGUID() const { return m_submitOrderGUID; }
    QVariantList buyCarArray() const { return m_buyCarArray; }
    MMBuyCarRecommendModel buyCarRecommendModel() const { return m_buyCarRecommendModel; }
    QVariantList recommendArray() const { return m_recommendArray; }

private:
    QString m_submitOrderGUID;
    QVariantList m_buyCarArray;
    MMBuyCarRecommendModel m_buyCarRecommendModel;
    QVariantList m_recommendArray;
};
