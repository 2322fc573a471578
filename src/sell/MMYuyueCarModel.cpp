/*
 * Reads one row of the appointment list into a record of texts. Each key is spelled like its
 * member without the "m_", including the all-lowercase ones such as "appointcode" and
 * "licensetime"; a key in another spelling would not be found, and its field would stay null.
 */
#include "sell/MMYuyueCarModel.h"

#include "net/ReplyText.h"

// The initialisers follow the header's declaration order. A new field needs its line here too, or
// it stays null without any error.
MMYuyueCarModel::MMYuyueCarModel(const QVariantMap& dic)
    : m_addTime(ReplyText::of(dic, "addTime"))
    , m_appointcode(ReplyText::of(dic, "appointcode"))
    , m_appointcodestate(ReplyText::of(dic, "appointcodestate"))
    , m_appointtime(ReplyText::of(dic, "appointtime"))
    , m_business(ReplyText::of(dic, "business"))
    , m_carType(ReplyText::of(dic, "carType"))
    , m_city(ReplyText::of(dic, "city"))
    , m_date(ReplyText::of(dic, "date"))
    , m_driverange(ReplyText::of(dic, "driverange"))
    , m_guid(ReplyText::of(dic, "guid"))
    , m_imagePath(ReplyText::of(dic, "imagePath"))
    , m_licensetime(ReplyText::of(dic, "licensetime"))
    , m_nowprice(ReplyText::of(dic, "nowprice"))
    , m_pushDate(ReplyText::of(dic, "pushDate"))
    , m_state(ReplyText::of(dic, "state"))
    , m_title(ReplyText::of(dic, "title"))
    , m_tradingcode(ReplyText::of(dic, "tradingcode"))
    , m_tradingcodestate(ReplyText::of(dic, "tradingcodestate"))
    , m_vehicle(ReplyText::of(dic, "vehicle"))
    , m_contactPhone(ReplyText::of(dic, "contactPhone"))
{
}

MMYuyueCarModel MMYuyueCarModel::initModelWithDic(const QVariantMap& dic)
{
    return MMYuyueCarModel(dic);
}
