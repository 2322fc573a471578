/*
 * Reads the price trend from a reply whose keys differ from the member names. The "3" stands in
 * only for an absent "count"; one that is present but null gives an empty text.
 */
#include "appraisal/MMPriceLineModel.h"

MMPriceLineModel::MMPriceLineModel(const QVariantMap& dic)
    : message(dic.value(QStringLiteral("message"), QString(QLatin1String(""))).toString())
    , carCount(dic.value(QStringLiteral("count"), QStringLiteral("3")).toString())
    , goodArray(dic.value(QStringLiteral("GoodConditions")).toList())
    , normalArray(dic.value(QStringLiteral("NormalConditions")).toList())
    , badArray(dic.value(QStringLiteral("BadConditions")).toList())
{
}

MMPriceLineModel MMPriceLineModel::initModelWithDic(const QVariantMap& dic)
{
    return MMPriceLineModel(dic);
}
