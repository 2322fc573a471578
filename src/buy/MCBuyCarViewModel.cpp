/*
 * Turns each operation into a parameter map, started by Session::signedIn with the operation's
 * number, and posts it through ViewModelRequest. What a reply carries is stored in members, which
 * the screen reads once its completion reports "YES". Deleting stores nothing and leaves
 * buyCarArray as it was, so a screen has to query the list again afterwards.
 */
#include "buy/MCBuyCarViewModel.h"

#include "account/Session.h"
#include "buy/MMBuyCarInfoModel.h"
#include "net/ViewModelRequest.h"

namespace {

// Unset values go as empty texts, never as a missing key.
QString sent(const QString& value)
{
    // Only a null text is replaced; one that is set but empty passes through unchanged.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

} // namespace

const QString MCBuyCarViewModel::kCancelledText = QStringLiteral("联接被取消");

MCBuyCarViewModel::MCBuyCarViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCBuyCarViewModel::submitInfo(const MMBuyCarInfoModel& info, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30203"));
    params.insert(QStringLiteral("carID"), sent(info.carID()));
    params.insert(QStringLiteral("carName"), sent(info.carName()));
    params.insert(QStringLiteral("buyCity"), sent(info.buyCity()));
    params.insert(QStringLiteral("buyTime"), sent(info.buyTime()));
    params.insert(QStringLiteral("price"), sent(info.price()));
    ViewModelRequest::post(
        params,
        [this](const QVariantMap& reply) { m_submitOrderGUID = reply.value(QStringLiteral("buyGUID")).toString(); },
        std::move(complete), this);
}

void MCBuyCarViewModel::buyCarListWithcountNumber(const QString& count, const QString& id, bool increment,
                                                  Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30204"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    params.insert(QStringLiteral("state"), QString(QLatin1String("")));
    ViewModelRequest::post(
        params, [this, increment](const QVariantMap& reply) { buyCarToArray(reply, increment); }, std::move(complete),
        this);
}

// The type is ignored, so delGUID alone decides what is deleted. Callers must keep an empty
// selection from getting here, as it would read as all requests.
void MCBuyCarViewModel::deleteListWithType(const QString&, const QString& delGUID, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30205"));
    params.insert(QStringLiteral("buyGUID"), sent(delGUID));
    params.insert(QStringLiteral("state"), QStringLiteral("4"));
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

void MCBuyCarViewModel::recommendListWithcountNumber(const QString& count, const QString& id, bool increment,
                                                     const QString& buyGUID, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30207"));
    params.insert(QStringLiteral("buyGUID"), sent(buyGUID));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    ViewModelRequest::post(
        params,
        [this, increment](const QVariantMap& reply) {
            // The counters are replaced by every page, also by a further one whose rows are
            // appended.
            m_buyCarRecommendModel = MMBuyCarRecommendModel::initModelWithDic(reply);
            recommendCarToArray(reply, increment);
        },
        std::move(complete), this);
}

void MCBuyCarViewModel::buyCarToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(m_buyCarArray, reply, QStringLiteral("datas"), increment);
}

void MCBuyCarViewModel::recommendCarToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(m_recommendArray, reply, QStringLiteral("datas"), increment);
}

// Two GUIDs A and B become A","B, the outer quotes being left to the server. A single GUID gets no
// separator, and no GUIDs give an empty text.
QString MCBuyCarViewModel::guidList(const QStringList& guids)
{
    QStringList escaped;
    escaped.reserve(guids.size());
    for (QString guid : guids) {
        // Backslashes go first. In the other order the backslash put before a quote would itself
        // be doubled, and the quote would end the entry: a"b has to become a\"b, not a\\"b.
        guid.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        guid.replace(QLatin1Char('"'), QLatin1String("\\\""));
        escaped.append(guid);
    }
    return escaped.join(QStringLiteral("\",\""));
}
