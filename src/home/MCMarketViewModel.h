#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The market list's requests: one page of car sources narrowed by exactly one filter, whose kind the
// service code tells (30301 to 30314). A first page replaces the rows held, a further page is
// appended to them. Completions get "YES" on success, else the text that explains the failure; they
// do not run once the view model is gone.
class MCMarketViewModel : public QObject
{
    Q_OBJECT

public:
    using Complete = std::function<void(const QString& result)>;

    explicit MCMarketViewModel(QObject* parent = nullptr);

    // value: the filter's value, a text, or a list of two texts (minimum, maximum) for the price
    // (30303), age (30304) and mileage (30307) bands. count and id are decimal texts; increment
    // appends the page to the rows held.
    void listMarketRequest(const QVariant& value, const QString& service, const QString& count, const QString& id,
                           bool increment, const QString& city, Complete complete);

    // Takes the reply's "datas" rows: in place of the rows held, or after them when incrementing.
    void marketSaveToArray(const QVariantMap& reply, bool increment);

    // The overview of one car source (30316); reports the outcome and keeps nothing of the reply.
    void getCarInfoRequestWithGuid(const QString& guid, Complete complete);

    // The rows held, as the server sent them, in order.
    QVariantList marketArray() const { return m_marketArray; }
    void setMarketArray(const QVariantList& array) { m_marketArray = array; }

    // The request's parameters for one page: "service", "id", "count", "city" and the filter's keys.
    static QVariantMap listParameters(const QVariant& value, const QString& service, const QString& count,
                                      const QString& id, const QString& city);

private:
    QVariantList m_marketArray;
};
