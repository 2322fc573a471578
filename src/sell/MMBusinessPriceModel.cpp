#include "sell/MMBusinessPriceModel.h"

MMBusinessPriceModel::MMBusinessPriceModel(const QVariantMap& dic)
    : DealerOfferRecord(dic)
    , m_readState(text(dic, QStringLiteral("readState")))
    , m_totalCount(text(dic, QStringLiteral("totalCount")))
    , m_readCount(text(dic, QStringLiteral("readCount")))
{
}

MMBusinessPriceModel MMBusinessPriceModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBusinessPriceModel(dic);
}
