#include "sell/MMSaleCarPrefillModel.h"

namespace {

QString text(const QVariantMap& report, const char* key)
{
    const QString value = report.value(QString::fromLatin1(key)).toString();
    return value.isNull() ? QString(QLatin1String("")) : value;
}

} // namespace

MMSaleCarPrefillModel::MMSaleCarPrefillModel(const QVariantMap& report)
    : carName(text(report, "carName"))
    , carID(text(report, "carID"))
    , licCity(text(report, "licCity"))
    , licTime(text(report, "licTime"))
    , kilometer(text(report, "kilometer"))
{
}

MMSaleCarPrefillModel MMSaleCarPrefillModel::initModelWithDic(const QVariantMap& report)
{
    return MMSaleCarPrefillModel(report);
}
