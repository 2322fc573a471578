/*
 * Copies one reply row into text members through ReplyText::of, and handles "cartype" apart
 * because it may be a list.
 */
#include "home/MMMarketListModel.h"

#include "net/ReplyText.h"

MMMarketListModel::MMMarketListModel(const QVariantMap& dic)
    : m_guid(ReplyText::of(dic, "guid"))
    , m_businessName(ReplyText::of(dic, "businessname"))
    , m_title(ReplyText::of(dic, "title"))
    , m_nowPrice(ReplyText::of(dic, "nowprice"))
    , m_licTime(ReplyText::of(dic, "licensetime"))
    , m_driverange(ReplyText::of(dic, "driverange"))
    , m_city(ReplyText::of(dic, "city"))
    , m_imagePath(ReplyText::of(dic, "imagepath"))
    , m_dateString(ReplyText::of(dic, "date"))
    , m_state(ReplyText::of(dic, "state"))
{
    const QVariant cartype = dic.value(QStringLiteral("cartype"));
    // Leaving early keeps the header's defaults, an empty text and nState false, when the key is
    // absent.
    if (!cartype.isValid())
        return;
    m_cartype = cartype;
    // Either variant type counts as a list; a text leaves nState false.
    m_nState = cartype.typeId() == QMetaType::QVariantList || cartype.typeId() == QMetaType::QStringList;
}

MMMarketListModel MMMarketListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMMarketListModel(dic);
}
