/*
 * Turns one appointment record into text fields. The records screen builds it again from the raw
 * map for each row it draws, at each timer tick and in its button handlers, so the constructor
 * should stay a plain copy of texts.
 */
#include "cardetail/MMYuyueCarModel.h"

namespace {

// A missing key gives a null string, so the empty map that rowOf returns for a row without a place
// produces a model of null texts.
QString valueOf(const QVariantMap& dic, const char* key)
{
    const auto found = dic.constFind(QString::fromLatin1(key));
    return found == dic.constEnd() ? QString() : found.value().toString();
}

} // namespace

MMYuyueCarModel::MMYuyueCarModel(const QVariantMap& dic)
    : m_addTime(valueOf(dic, "addTime"))
    , m_appointcode(valueOf(dic, "appointcode"))
    , m_appointcodestate(valueOf(dic, "appointcodestate"))
    , m_appointtime(valueOf(dic, "appointtime"))
    , m_business(valueOf(dic, "business"))
    , m_carType(valueOf(dic, "carType"))
    , m_city(valueOf(dic, "city"))
    , m_date(valueOf(dic, "date"))
    , m_driverange(valueOf(dic, "driverange"))
    , m_guid(valueOf(dic, "guid"))
    , m_imagePath(valueOf(dic, "imagePath"))
    , m_licensetime(valueOf(dic, "licensetime"))
    , m_nowprice(valueOf(dic, "nowprice"))
    , m_pushDate(valueOf(dic, "pushDate"))
    , m_state(valueOf(dic, "state"))
    , m_title(valueOf(dic, "title"))
    , m_tradingcode(valueOf(dic, "tradingcode"))
    , m_tradingcodestate(valueOf(dic, "tradingcodestate"))
    , m_vehicle(valueOf(dic, "vehicle"))
    , m_contactPhone(valueOf(dic, "contactPhone"))
{
}

MMYuyueCarModel MMYuyueCarModel::initModelWithDic(const QVariantMap& dic)
{
    return MMYuyueCarModel(dic);
}
