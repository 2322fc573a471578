#include "appraisal/MMEstimateListModel.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    const QString value = dic.value(QString::fromLatin1(key)).toString();
    return value.isNull() ? QString(QLatin1String("")) : value;
}

} // namespace

MMEstimateListModel::MMEstimateListModel(const QVariantMap& dic)
    : carName(text(dic, "carName"))
    , carID(text(dic, "carID"))
    , licTime(text(dic, "licTime"))
    , licCity(text(dic, "licCity"))
    , kilometer(text(dic, "kilometer"))
    , price(text(dic, "price"))
    , reportTime(text(dic, "reportTime"))
    , reportGUID(text(dic, "reportGUID"))
    , imagePath(text(dic, "imagePath"))
{
}

MMEstimateListModel MMEstimateListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMEstimateListModel(dic);
}
