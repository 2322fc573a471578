#include "profile/MMMyCarModel.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    const QVariant value = dic.value(QString::fromLatin1(key));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

MMMyCarModel::MMMyCarModel(const QVariantMap& dic)
    : carNameString(text(dic, "carModule"))
    , licString(text(dic, "licensePlate"))
    , vinString(text(dic, "VIN"))
    , engNoString(text(dic, "engCode"))
    , buyTimeString(text(dic, "buyTime"))
{
}

std::shared_ptr<MMMyCarModel> MMMyCarModel::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMMyCarModel>(dic);
}

bool MMMyCarModel::sendsSameAs(const MMMyCarModel& other) const
{
    return carNameString == other.carNameString && licString == other.licString && vinString == other.vinString
        && engNoString == other.engNoString && buyTimeString == other.buyTimeString;
}
