/*
 * Copies a card's texts out of a reply map; the keys "iconUrl" and "cardNum" fill icon and
 * cardNumber.
 */
#include "wallet/MMCardModel.h"

#include "net/ReplyText.h"

MMCardModel::MMCardModel(const QVariantMap& dic)
    : icon(ReplyText::of(dic, "iconUrl"))
    , cardGUID(ReplyText::of(dic, "cardGUID"))
    , bankName(ReplyText::of(dic, "bankName"))
    , cardType(ReplyText::of(dic, "cardType"))
    , cardNumber(ReplyText::of(dic, "cardNum"))
{
}
