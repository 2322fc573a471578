#include "wallet/MMCashListModel.h"

MMCashListModel::MMCashListModel(const QVariantMap& dic)
    : recordTime(dic.value(QStringLiteral("recordTime")).toString())
    , cash(dic.value(QStringLiteral("cash")).toString())
    , reason(dic.value(QStringLiteral("reason")).toString())
{
}
