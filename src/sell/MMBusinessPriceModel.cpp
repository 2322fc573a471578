/*
 * Reads an offer from a reply row: the base class takes its fields from the map, then the read
 * state and counts follow.
 */
#include "sell/MMBusinessPriceModel.h"

#include "net/ReplyText.h"

MMBusinessPriceModel::MMBusinessPriceModel(const QVariantMap& dic)
    : DealerOfferRecord(dic)
    , m_readState(ReplyText::of(dic, "readState"))
    , m_totalCount(ReplyText::of(dic, "totalCount"))
    , m_readCount(ReplyText::of(dic, "readCount"))
{
}

MMBusinessPriceModel MMBusinessPriceModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBusinessPriceModel(dic);
}
