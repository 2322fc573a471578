/*
 * Fills a coupon's text fields from one reply map, reading each key through ReplyText::of.
 */
#include "wallet/MMCouponModel.h"

#include "net/ReplyText.h"

// The keys "couponTitle" and "deadline" are spelled differently from the fields that take them.
MMCouponModel::MMCouponModel(const QVariantMap& dic)
    : couponTitile(ReplyText::of(dic, "couponTitle"))
    , price(ReplyText::of(dic, "price"))
    , limPrice(ReplyText::of(dic, "limPrice"))
    , limPlatform(ReplyText::of(dic, "limPlatform"))
    , limPay(ReplyText::of(dic, "limPay"))
    , deadLine(ReplyText::of(dic, "deadline"))
    , effectiveTime(ReplyText::of(dic, "effectiveTime"))
{
}
