/*
 * Copies three values of one reply record into text fields through ReplyText::of.
 */
#include "wallet/MMCashListModel.h"

#include "net/ReplyText.h"

MMCashListModel::MMCashListModel(const QVariantMap& dic)
    : recordTime(ReplyText::of(dic, "recordTime"))
    , cash(ReplyText::of(dic, "cash"))
    , reason(ReplyText::of(dic, "reason"))
{
}
