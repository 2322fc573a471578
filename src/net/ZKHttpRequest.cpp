/*
 * Carries one form POST from its parameters to the parsed reply. requestDataSimpleFormMKWithHost
 * flattens the parameters into a body and starts the exchange, whose reply block holds the request
 * alive; finished then takes out both result blocks and runs at most one of them. The blocks
 * therefore serve a single reply and have to be set before it arrives.
 */
#include "net/ZKHttpRequest.h"

#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "platform/HttpClient.h"

#include <QLocale>
#include <QUrl>

namespace {

QByteArray escapedKey(const QString& key)
{
    return QUrl::toPercentEncoding(key, QByteArrayLiteral("[]"));
}

QString valueText(const QVariant& value)
{
    // Booleans are handled apart because QVariant's own text for them is "true" or "false".
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Recurses until a plain value remains, growing the key on the way: {"a": {"b": [1, 2]}} gives
// a[b][]=1 and a[b][]=2. An empty list or map adds no pair, so its key is not sent.
void appendPairs(QList<QByteArray>& pairs, const QString& key, const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            appendPairs(pairs, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
        return;
    }
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        for (const QVariant& element : list)
            appendPairs(pairs, key + QStringLiteral("[]"), element);
        return;
    }
    pairs.append(escapedKey(key) + '=' + QUrl::toPercentEncoding(valueText(value)));
}

} // namespace

std::shared_ptr<ZKHttpRequest> ZKHttpRequest::create()
{
    // make_shared cannot reach the private constructor. Shared ownership from the start is what
    // lets shared_from_this work.
    return std::shared_ptr<ZKHttpRequest>(new ZKHttpRequest);
}

QByteArray ZKHttpRequest::formBody(const QVariantMap& params)
{
    // QVariantMap iterates its keys in ascending order.
    QList<QByteArray> pairs;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        appendPairs(pairs, it.key(), it.value());
    return pairs.join('&');
}

void ZKHttpRequest::requestDataSimpleFormMKWithHost(const QString& apiPath, const QVariantMap& params, QObject* context)
{
    std::shared_ptr<ZKHttpRequest> self = shared_from_this();
    m_exchange = platform::HttpClient::postForm(
        ServerConfig::urlForApiPath(apiPath), formBody(params), context,
        [self](const platform::HttpResponse& response) { self->finished(response); },
        ServerConfig::timeoutSeconds() * 1000);
}

void ZKHttpRequest::completedNet(NetCompleted block)
{
    m_netCompleted = std::move(block);
}

void ZKHttpRequest::errorNet(NetError block)
{
    m_netError = std::move(block);
}

void ZKHttpRequest::cancelNet()
{
    // Raised before the exchange is cancelled, so a reply that still reaches finished runs no
    // block.
    m_isCancelNet = true;
    m_exchange.cancel();
}

void ZKHttpRequest::finished(const platform::HttpResponse& response)
{
    // Moved out first: a block may drop the last other reference to this request.
    NetCompleted completed = std::move(m_netCompleted);
    NetError error = std::move(m_netError);
    m_netCompleted = nullptr;
    m_netError = nullptr;
    // Checked after the blocks were taken out, so that a cancelled request lets go of what they
    // captured too.
    if (m_isCancelNet)
        return;
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        if (completed)
            completed(ReplyJudgement::parse(response.body));
    } else if (error) {
        error(QString::number(response.statusCode));
    }
}
