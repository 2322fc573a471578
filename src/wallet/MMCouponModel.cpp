#include "wallet/MMCouponModel.h"

MMCouponModel::MMCouponModel(const QVariantMap& dic)
    : couponTitile(dic.value(QStringLiteral("couponTitle")).toString())
    , price(dic.value(QStringLiteral("price")).toString())
    , limPrice(dic.value(QStringLiteral("limPrice")).toString())
    , limPlatform(dic.value(QStringLiteral("limPlatform")).toString())
    , limPay(dic.value(QStringLiteral("limPay")).toString())
    , deadLine(dic.value(QStringLiteral("deadline")).toString())
    , effectiveTime(dic.value(QStringLiteral("effectiveTime")).toString())
{
}
