/*
 * Copies the entries of one buying record into text fields, each read under its exact key through
 * the local helper, without converting times or prices.
 */
#include "cardetail/MMBuyCarListModel.h"

#include "net/ReplyJudgement.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    // The contains check comes first, so textOf is asked only about keys that are present.
    const QString name = QString::fromLatin1(key);
    return dic.contains(name) ? ReplyJudgement::textOf(dic, name) : QString(QLatin1String(""));
}

} // namespace

MMBuyCarListModel::MMBuyCarListModel(const QVariantMap& dic)
    : m_model(text(dic, "model"))
    , m_buyCity(text(dic, "buyCity"))
    , m_buyTime(text(dic, "buyTime"))
    , m_price(text(dic, "price"))
    , m_addTime(text(dic, "addTime"))
    , m_state(text(dic, "state"))
    , m_period(text(dic, "period"))
    , m_buyGUID(text(dic, "buyGUID"))
    , m_recommend(text(dic, "recommend"))
    , m_imagePath(text(dic, "imagePath"))
{
}

MMBuyCarListModel MMBuyCarListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMBuyCarListModel(dic);
}
