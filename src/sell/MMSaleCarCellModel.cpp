/*
 * Turns one row of the sale records into an order record, reading each field as text through
 * ReplyText. The factory hands the record out by shared pointer, so a state change made through
 * one holder is seen by the others.
 */
#include "sell/MMSaleCarCellModel.h"

#include "net/ReplyText.h"

// "saleGUID" fills both m_saleGUID and m_guid; they are separate copies, so setting one later
// leaves the other as it was. Two more fields differ from their keys: "vehicle" fills
// m_vehicleString and "addTime" fills m_time.
MMSaleCarCellModel::MMSaleCarCellModel(const QVariantMap& dic)
    : m_saleGUID(ReplyText::of(dic, "saleGUID"))
    , m_imagePath(ReplyText::of(dic, "imagePath"))
    , m_vehicleString(ReplyText::of(dic, "vehicle"))
    , m_licenseTime(ReplyText::of(dic, "licenseTime"))
    , m_city(ReplyText::of(dic, "city"))
    , m_kilometer(ReplyText::of(dic, "kilometer"))
    , m_time(ReplyText::of(dic, "addTime"))
    , m_period(ReplyText::of(dic, "period"))
    , m_acceptPeriod(ReplyText::of(dic, "acceptPeriod"))
    , m_acceptTime(ReplyText::of(dic, "acceptTime"))
    , m_aPriceTime(ReplyText::of(dic, "aPriceTime"))
    , m_type(ReplyText::of(dic, "type"))
    , m_state(ReplyText::of(dic, "state"))
    , m_price(ReplyText::of(dic, "price"))
    , m_guid(ReplyText::of(dic, "saleGUID"))
    , m_orderNumber(ReplyText::of(dic, "orderNumber"))
    , m_validateCode(ReplyText::of(dic, "validateCode"))
    , m_completeCode(ReplyText::of(dic, "completeCode"))
    , m_quoteState(ReplyText::of(dic, "quoteState"))
    , m_bargainingPeriod(ReplyText::of(dic, "bargainingPeriod"))
    , m_pricePeriod(ReplyText::of(dic, "pricePeriod"))
{
}

std::shared_ptr<MMSaleCarCellModel> MMSaleCarCellModel::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMSaleCarCellModel>(dic);
}
