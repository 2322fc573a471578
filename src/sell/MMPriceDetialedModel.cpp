/*
 * Reads one dealer offer from a reply map: the base class takes its own fields from the map first,
 * then three detail texts join them.
 */
#include "sell/MMPriceDetialedModel.h"

#include "net/ReplyText.h"

MMPriceDetialedModel::MMPriceDetialedModel(const QVariantMap& dic)
    : DealerOfferRecord(dic)
    , m_businessAddress(ReplyText::of(dic, "businessAddress"))
    , m_businessGPS(ReplyText::of(dic, "businessGPS"))
    , m_grade(ReplyText::of(dic, "grade"))
{
}

MMPriceDetialedModel MMPriceDetialedModel::initModelWithDic(const QVariantMap& dic)
{
    return MMPriceDetialedModel(dic);
}
