/*
 * Turns each action on buy requests into parameters for one server path and keeps what the replies
 * bring. The public calls add their own fields to the signedIn() base and give post() a function
 * that stores the reply. post() runs that function before it reports "YES", so the stored data are
 * current when the completion reads them. On a failure or a cancelled request nothing is stored,
 * and the completion gets a text that says what happened.
 */
#include "cardetail/MCBuyCarViewModel.h"

#include "account/Session.h"
#include "cardetail/MMBuyCarInfoModel.h"
#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

namespace {

// Unset values go as empty texts, never as a missing key.
QString sent(const QString& value)
{
    // Qt tells a null string from an empty one; the QLatin1String("") makes one that is empty but
    // not null.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

} // namespace

const QString MCBuyCarViewModel::kCancelledText = QStringLiteral("联接被取消");

MCBuyCarViewModel::MCBuyCarViewModel(QObject* parent)
    : QObject(parent)
{
}

// The session is read again for each request, so a change of user takes effect with the next call.
QVariantMap MCBuyCarViewModel::signedIn(const QString& service) const
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("checkCode"), sent(Session::checkCode())},
            {QStringLiteral("clientGUID"), sent(Session::userGUID())}};
}

void MCBuyCarViewModel::submitInfo(const MMBuyCarInfoModel& info, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30203"));
    params.insert(QStringLiteral("carID"), sent(info.carID()));
    params.insert(QStringLiteral("carName"), sent(info.carName()));
    params.insert(QStringLiteral("buyCity"), sent(info.buyCity()));
    params.insert(QStringLiteral("buyTime"), sent(info.buyTime()));
    params.insert(QStringLiteral("price"), sent(info.price()));
    // A reply without buyGUID leaves an empty text here, not the GUID of an earlier submission.
    post(
        params,
        [this](const QVariantMap& reply) { m_submitOrderGUID = reply.value(QStringLiteral("buyGUID")).toString(); },
        std::move(complete));
}

void MCBuyCarViewModel::buyCarListWithcountNumber(const QString& count, const QString& id, bool increment,
                                                  Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30204"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    params.insert(QStringLiteral("state"), QString(QLatin1String("")));
    // The increment flag is not sent. It only decides whether the reply's rows are appended or
    // take the place of those held.
    post(
        params, [this, increment](const QVariantMap& reply) { buyCarToArray(reply, increment); }, std::move(complete));
}

void MCBuyCarViewModel::deleteListWithType(const QString&, const QString& delGUID, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30205"));
    params.insert(QStringLiteral("buyGUID"), sent(delGUID));
    params.insert(QStringLiteral("state"), QStringLiteral("4"));
    // Nothing is stored for a deletion: m_buyCarArray keeps the deleted rows until the list is
    // asked for again.
    post(
        params, [](const QVariantMap&) {}, std::move(complete));
}

void MCBuyCarViewModel::recommendListWithcountNumber(const QString& count, const QString& id, bool increment,
                                                     const QString& buyGUID, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30207"));
    params.insert(QStringLiteral("buyGUID"), sent(buyGUID));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    post(
        params,
        [this, increment](const QVariantMap& reply) {
            // The model is replaced with each page, even when the rows of that page are appended
            // to the earlier ones.
            m_buyCarRecommendModel = MMBuyCarRecommendModel::initModelWithDic(reply);
            recommendCarToArray(reply, increment);
        },
        std::move(complete));
}

// A reply without "datas" reads as an empty list: appending it changes nothing, while a replacing
// load empties the array.
void MCBuyCarViewModel::buyCarToArray(const QVariantMap& reply, bool increment)
{
    const QVariantList rows = reply.value(QStringLiteral("datas")).toList();
    if (increment)
        m_buyCarArray.append(rows);
    else
        m_buyCarArray = rows;
}

void MCBuyCarViewModel::recommendCarToArray(const QVariantMap& reply, bool increment)
{
    const QVariantList rows = reply.value(QStringLiteral("datas")).toList();
    if (increment)
        m_recommendArray.append(rows);
    else
        m_recommendArray = rows;
}

// Joins the GUIDs as a","b, without the outermost quotes; a single GUID comes out bare and an
// empty list as an empty text.
QString MCBuyCarViewModel::guidList(const QStringList& guids)
{
    QStringList escaped;
    escaped.reserve(guids.size());
    for (QString guid : guids) {
        // Backslashes must be doubled before the quotes are escaped. The other way round, the
        // backslash put before a quote would itself be doubled.
        guid.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        guid.replace(QLatin1Char('"'), QLatin1String("\\\""));
        escaped.append(guid);
    }
    return escaped.join(QStringLiteral("\",\""));
}

void MCBuyCarViewModel::post(const QVariantMap& params, std::function<void(const QVariantMap&)> stored,
                             Completion complete)
{
    // A client per request; the post reports after the client is gone, but not after this view model.
    TRQHttpApi api;
    // The completion may be empty, and calling an empty std::function throws, so every outcome
    // goes through this check.
    auto done = [complete](const QString& result) {
        if (complete)
            complete(result);
    };
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, [] {},
        [stored, done](const QVariantMap& reply) {
            stored(reply);
            done(QStringLiteral("YES"));
        },
        [done](const QString& message, const QString& code) { done(FailureText::forFailedReply(message, code)); },
        [done] { done(kCancelledText); }, [done](const QString& status) { done(FailureText::forNetworkError(status)); },
        this);
}
