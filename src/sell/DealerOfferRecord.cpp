#include "sell/DealerOfferRecord.h"

#include "net/ReplyJudgement.h"

DealerOfferRecord::DealerOfferRecord(const QVariantMap& dic)
    : m_imagePath(text(dic, QStringLiteral("imagePath")))
    , m_businessName(text(dic, QStringLiteral("businessName")))
    , m_time(text(dic, QStringLiteral("priceTime")))
    , m_price(text(dic, QStringLiteral("price")))
    , m_priceGUID(text(dic, QStringLiteral("priceGUID")))
{
}

QString DealerOfferRecord::text(const QVariantMap& dic, const QString& key)
{
    const QVariant value = dic.value(key);
    if (!value.isValid() || value.isNull())
        return QString(QLatin1String(""));
    return ReplyJudgement::textOf(dic, key);
}
