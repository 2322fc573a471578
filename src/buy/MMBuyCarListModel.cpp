/*
 * Turns a reply map into a request row by one ReplyText lookup per field, under keys spelled
 * exactly like the getters. The static factory only forwards to the constructor, so both give
 * equal objects.
 */
#include "buy/MMBuyCarListModel.h"

#include "net/ReplyText.h"

MMBuyCarListModel::MMBuyCarListModel(const QVariantMap& dic)
    : m_model(ReplyText::of(dic, "model"))
    , m_buyCity(ReplyText::of(dic, "buyCity"))
    , m_buyTime(ReplyText::of(dic, "buyTime"))
    , m_price(ReplyText::of(dic, "price"))
    , m_addTime(ReplyText::of(dic, "addTime"))
    , m_state(ReplyText::of(dic, "state"))
    , m_period(ReplyText::of(dic, "period"))
    , m_buyGUID(ReplyText::of(dic, "buyGUID"))
    , m_recommend(ReplyText::of(dic, "recommend"))
    , m_imagePath(ReplyText::of(dic, "imagePath"))
{
}

MMBuyCarListModel MMBuyCarListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBuyCarListModel(dic);
}
