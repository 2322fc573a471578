/*
 * Reads the sell start page's content from a reply map; message stays a QVariant, so its list is
 * not flattened to text.
 */
#include "sell/MMSaleCarIndexModel.h"

MMSaleCarIndexModel::MMSaleCarIndexModel(const QVariantMap& dic)
    : m_imagePath(dic.value(QStringLiteral("imagePath")).toString())
    , m_message(dic.value(QStringLiteral("message")))
    , m_conduct(dic.value(QStringLiteral("conduct")).toString())
{
}

MMSaleCarIndexModel MMSaleCarIndexModel::initModelWithDic(const QVariantMap& dic)
{
    return MMSaleCarIndexModel(dic);
}
