#pragma once

#include <QString>
#include <QVariantMap>

// One coupon of a 30707 reply; a missing key reads as the empty text.
class MMCouponModel
{
public:
    explicit MMCouponModel(const QVariantMap& dic);
    static MMCouponModel initModelWithDic(const QVariantMap& dic) { return MMCouponModel(dic); }

    QString couponTitile;
    QString price;
    QString limPrice;
    QString limPlatform;
    QString limPay;
    QString deadLine;
    QString effectiveTime;
};
