/*
 * Holds six questions and six answers matched by index, and composes the closing note once, at
 * construction.
 */
#include "wallet/MMRulesOfExchange.h"

#include "platform/UserDefaults.h"

const QString MMRulesOfExchange::kDefaultServiceTel = QStringLiteral("400-800-6666");

MMRulesOfExchange::MMRulesOfExchange()
    : askArray({QStringLiteral("什么是优惠码？"), QStringLiteral("优惠码是什么样的？"),
                QStringLiteral("怎么获得优惠码？"), QStringLiteral("优惠码可以找零或兑换吗？"),
                QStringLiteral("什么是优惠券的“有效期”？"), QStringLiteral("优惠券能在所有商家使用吗？")})
    , answerArray(
          {QStringLiteral("优惠码由鸣骋平台或合作车商发放，兑换后会成为钱包“我的优惠券”中的一张优惠券。"),
           QStringLiteral("优惠码是一串中文、数字、字母的组合。"),
           QStringLiteral("优惠码会在鸣骋官网、官方微信和微博、广告及合作车商的渠道发布，数量和发放时间有限。"),
           QStringLiteral("兑换后的优惠券不找零，也不能兑换成现金。"),
           QStringLiteral("优惠券只能在券面写明的有效期内使用，过期作废。"),
           QStringLiteral("鸣骋平台发放的优惠券在所有合作车商处都可以使用；车商发放的优惠券只能在该车商处使用。")})
{
    // Read once here: a later change of the setting does not reach an object that already exists.
    QString tel = platform::UserDefaults::standard().objectForKey(QStringLiteral("customerServiceTel")).toString();
    // A setting stored as an empty text counts as unset, so the note does not end without a
    // number.
    if (tel.isEmpty())
        tel = kDefaultServiceTel;
    promptString = QStringLiteral("如有其他疑问，请联系鸣骋客服：%1").arg(tel);
}
