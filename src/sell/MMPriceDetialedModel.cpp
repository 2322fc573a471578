#include "sell/MMPriceDetialedModel.h"

MMPriceDetialedModel::MMPriceDetialedModel(const QVariantMap& dic)
    : DealerOfferRecord(dic)
    , m_businessAddress(text(dic, QStringLiteral("businessAddress")))
    , m_businessGPS(text(dic, QStringLiteral("businessGPS")))
    , m_grade(text(dic, QStringLiteral("grade")))
{
}

MMPriceDetialedModel MMPriceDetialedModel::initModelWithDic(const QVariantMap& dic)
{
    return MMPriceDetialedModel(dic);
}
