/*
 * Copies one recommendation into text fields. Several keys are spelled differently from their
 * fields, such as nowprice for m_nowPrice, and lookups are case-sensitive, so the spelling must
 * stay.
 */
#include "cardetail/MMBuyCarRecommend.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    // A missing key yields an invalid QVariant, which toString turns into a null string.
    return dic.value(QString::fromLatin1(key)).toString();
}

} // namespace

MMBuyCarRecommend::MMBuyCarRecommend(const QVariantMap& dic)
    : m_guid(text(dic, "guid"))
    , m_suggestId(text(dic, "suggestId"))
    , m_title(text(dic, "title"))
    , m_nowPrice(text(dic, "nowprice"))
    , m_licenseTime(text(dic, "licensetime"))
    , m_driverange(text(dic, "driverange"))
    , m_imagePath(text(dic, "imagepath"))
    , m_dateString(text(dic, "date"))
    , m_stateString(text(dic, "state"))
    , m_businessName(text(dic, "businessname"))
    , m_carType(text(dic, "cartype"))
    , m_readState(text(dic, "readState"))
{
}

MMBuyCarRecommend MMBuyCarRecommend::initModelWithDic(const QVariantMap& dic)
{
    return MMBuyCarRecommend(dic);
}
