/*
 * Reads the stock figures from a reply; an absent "mounthCount" becomes an empty list, for which
 * the chart cell draws no points.
 */
#include "appraisal/MMStoreCarNumberModel.h"

MMStoreCarNumberModel::MMStoreCarNumberModel(const QVariantMap& dic)
    : storeNumber(dic.value(QStringLiteral("count"), QString(QLatin1String(""))).toString())
    , stateString(dic.value(QStringLiteral("state"), QString(QLatin1String(""))).toString())
    , mounthCount(dic.value(QStringLiteral("mounthCount")).toList())
{
}

MMStoreCarNumberModel MMStoreCarNumberModel::initModelWithDic(const QVariantMap& dic)
{
    return MMStoreCarNumberModel(dic);
}
