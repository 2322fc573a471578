#include "home/MMMarketListModel.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    return dic.value(QString::fromLatin1(key)).toString();
}

} // namespace

MMMarketListModel::MMMarketListModel(const QVariantMap& dic)
    : m_guid(text(dic, "guid"))
    , m_businessName(text(dic, "businessname"))
    , m_title(text(dic, "title"))
    , m_nowPrice(text(dic, "nowprice"))
    , m_licTime(text(dic, "licensetime"))
    , m_driverange(text(dic, "driverange"))
    , m_city(text(dic, "city"))
    , m_imagePath(text(dic, "imagepath"))
    , m_dateString(text(dic, "date"))
    , m_state(text(dic, "state"))
{
    const QVariant cartype = dic.value(QStringLiteral("cartype"));
    if (!cartype.isValid())
        return;
    m_cartype = cartype;
    m_nState = cartype.typeId() == QMetaType::QVariantList || cartype.typeId() == QMetaType::QStringList;
}

MMMarketListModel MMMarketListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMMarketListModel(dic);
}
