#include "sell/MMBusinessPriceModel.h"

#include "net/ReplyJudgement.h"

namespace {

// A missing or null value reads as the empty text; a number as its digits.
QString text(const QVariantMap& dic, const QString& key)
{
    const QVariant value = dic.value(key);
    if (!value.isValid() || value.isNull())
        return QString(QLatin1String(""));
    return ReplyJudgement::textOf(dic, key);
}

} // namespace

MMBusinessPriceModel::MMBusinessPriceModel(const QVariantMap& dic)
    : m_imagePath(text(dic, QStringLiteral("imagePath")))
    , m_businessName(text(dic, QStringLiteral("businessName")))
    , m_time(text(dic, QStringLiteral("priceTime")))
    , m_price(text(dic, QStringLiteral("price")))
    , m_priceGUID(text(dic, QStringLiteral("priceGUID")))
    , m_readState(text(dic, QStringLiteral("readState")))
    , m_totalCount(text(dic, QStringLiteral("totalCount")))
    , m_readCount(text(dic, QStringLiteral("readCount")))
{
}

MMBusinessPriceModel MMBusinessPriceModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBusinessPriceModel(dic);
}
