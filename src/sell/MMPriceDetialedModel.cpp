#include "sell/MMPriceDetialedModel.h"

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

MMPriceDetialedModel::MMPriceDetialedModel(const QVariantMap& dic)
    : m_imagePath(text(dic, QStringLiteral("imagePath")))
    , m_businessName(text(dic, QStringLiteral("businessName")))
    , m_businessAddress(text(dic, QStringLiteral("businessAddress")))
    , m_businessGPS(text(dic, QStringLiteral("businessGPS")))
    , m_time(text(dic, QStringLiteral("priceTime")))
    , m_price(text(dic, QStringLiteral("price")))
    , m_priceGUID(text(dic, QStringLiteral("priceGUID")))
    , m_grade(text(dic, QStringLiteral("grade")))
{
}

MMPriceDetialedModel MMPriceDetialedModel::initModelWithDic(const QVariantMap& dic)
{
    return MMPriceDetialedModel(dic);
}
