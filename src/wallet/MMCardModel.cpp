#include "wallet/MMCardModel.h"

MMCardModel::MMCardModel(const QVariantMap& dic)
    : icon(dic.value(QStringLiteral("iconUrl")).toString())
    , cardGUID(dic.value(QStringLiteral("cardGUID")).toString())
    , bankName(dic.value(QStringLiteral("bankName")).toString())
    , cardType(dic.value(QStringLiteral("cardType")).toString())
    , cardNumber(dic.value(QStringLiteral("cardNum")).toString())
{
}
