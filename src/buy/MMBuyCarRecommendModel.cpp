/*
 * Reads the counters of a recommendation reply through one local helper that decides what a
 * missing key gives. The factory only forwards to the constructor.
 */
#include "buy/MMBuyCarRecommendModel.h"

#include "net/ReplyText.h"

namespace {

// The fallback depends on the key's absence, not on an empty value: a key that is present goes to
// ReplyText whatever it holds.
QString text(const QVariantMap& dic, const QString& key, const QString& missing = QString(QLatin1String("")))
{
    return dic.contains(key) ? ReplyText::of(dic, key) : missing;
}

} // namespace

MMBuyCarRecommendModel::MMBuyCarRecommendModel(const QVariantMap& dic)
    : m_suggestID(text(dic, QStringLiteral("suggestId")))
    , m_totalCount(text(dic, QStringLiteral("totalCount")))
    , m_unReadCount(text(dic, QStringLiteral("unreadCount")))
    // The server's own spelling of the key.
    , m_businessCount(text(dic, QStringLiteral("businessConut"), QStringLiteral("0")))
{
}

MMBuyCarRecommendModel MMBuyCarRecommendModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBuyCarRecommendModel(dic);
}
