/*
 * Turns one market filter and a page position into a post request and keeps the rows that come
 * back. The service code decides which parameter names carry the filter value; paging and city go
 * along whatever the filter. The reply's rows end up in m_marketArray, replaced or extended
 * according to the increment flag, while the outcome goes to the caller's completion. The request
 * for a single car shares the post path but leaves the held rows untouched.
 */
#include "home/MCMarketViewModel.h"

#include "net/ViewModelRequest.h"

#include <QStringList>

namespace {

// The filter's keys by service code; a range filter names its minimum key first.
QVariantMap filterKeys(const QVariant& value, int service)
{
    // A plain text becomes a list of one entry, and value(i) past the end gives an empty string,
    // so a band without a maximum still sends both keys, the second one empty.
    const QStringList range = value.toStringList();
    auto pair = [&range](const char* minKey, const char* maxKey) {
        return QVariantMap{{QString::fromLatin1(minKey), range.value(0)},
                           {QString::fromLatin1(maxKey), range.value(1)}};
    };
    auto single = [&value](const char* key) { return QVariantMap{{QString::fromLatin1(key), value.toString()}}; };

    switch (service) {
    case 30301:
        return single("sortType");
    case 30302:
        return single("brand");
    case 30303:
        return pair("minPrice", "maxPrice");
    case 30304:
        return pair("minYear", "maxYear");
    case 30305:
        return single("model");
    // These codes share one key, so only the service code sent beside it tells them apart.
    case 30306:
    case 30308:
    case 30309:
    case 30311:
    case 30313:
        return single("type");
    case 30307:
        return pair("min", "max");
    case 30310:
        return single("color");
    case 30312:
        return single("country");
    case 30314:
        return single("businessId");
    default:
        return {};
    }
}

} // namespace

MCMarketViewModel::MCMarketViewModel(QObject* parent)
    : QObject(parent)
{
}

QVariantMap MCMarketViewModel::listParameters(const QVariant& value, const QString& service, const QString& count,
                                              const QString& id, const QString& city)
{
    QVariantMap params{{QStringLiteral("service"), service},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("count"), count},
                       {QStringLiteral("city"), city}};
    // A code that is not a number converts to 0 and adds no filter keys. With 30303 and the list
    // "5", "10", the four common entries are joined by minPrice=5 and maxPrice=10.
    params.insert(filterKeys(value, service.toInt()));
    return params;
}

void MCMarketViewModel::listMarketRequest(const QVariant& value, const QString& service, const QString& count,
                                          const QString& id, bool increment, const QString& city, Complete complete)
{
    ViewModelRequest::post(
        listParameters(value, service, count, id, city),
        [this, increment](const QVariantMap& reply) { marketSaveToArray(reply, increment); }, std::move(complete),
        this);
}

void MCMarketViewModel::marketSaveToArray(const QVariantMap& reply, bool increment)
{
    // Cleared before the reply is looked at: a first page without a "datas" list leaves no rows,
    // whereas a further page without one leaves the held rows as they were.
    if (!increment)
        m_marketArray = QVariantList();
    const QVariant datas = reply.value(QStringLiteral("datas"));
    if (datas.typeId() == QMetaType::QVariantList)
        m_marketArray.append(datas.toList());
}

void MCMarketViewModel::getCarInfoRequestWithGuid(const QString& guid, Complete complete)
{
    // The empty braces stand where the list request passes its row-saving callback.
    ViewModelRequest::post({{QStringLiteral("service"), QStringLiteral("30316")}, {QStringLiteral("guid"), guid}}, {},
                           std::move(complete), this);
}
