/*
 * Copies a map into a car source, one ReplyText lookup per field; the factory only forwards to the
 * constructor.
 */
#include "buy/MMBuyCarRecommend.h"

#include "net/ReplyText.h"

// Keys are case-sensitive and not uniform: "nowprice" and "licensetime" are all lower case,
// "suggestId" and "readState" are not, and dateString reads plain "date".
MMBuyCarRecommend::MMBuyCarRecommend(const QVariantMap& dic)
    : m_guid(ReplyText::of(dic, "guid"))
    , m_suggestId(ReplyText::of(dic, "suggestId"))
    , m_title(ReplyText::of(dic, "title"))
    , m_nowPrice(ReplyText::of(dic, "nowprice"))
    , m_licenseTime(ReplyText::of(dic, "licensetime"))
    , m_driverange(ReplyText::of(dic, "driverange"))
    , m_imagePath(ReplyText::of(dic, "imagepath"))
    , m_dateString(ReplyText::of(dic, "date"))
    , m_stateString(ReplyText::of(dic, "state"))
    , m_businessName(ReplyText::of(dic, "businessname"))
    , m_carType(ReplyText::of(dic, "cartype"))
    , m_readState(ReplyText::of(dic, "readState"))
{
}

MMBuyCarRecommend MMBuyCarRecommend::initModelWithDic(const QVariantMap& dic)
{
    return MMBuyCarRecommend(dic);
}
