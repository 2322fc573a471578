/*
 * Builds the car record from a reply's map and compares two records text by text. Nothing is
 * trimmed or normalised, so "ABC" and "abc" differ, while a missing key and an empty text count as
 * equal.
 */
#include "profile/MMMyCarModel.h"

#include "net/ReplyText.h"

MMMyCarModel::MMMyCarModel(const QVariantMap& dic)
    : carNameString(ReplyText::of(dic, "carModule"))
    , licString(ReplyText::of(dic, "licensePlate"))
    , vinString(ReplyText::of(dic, "VIN"))
    , engNoString(ReplyText::of(dic, "engCode"))
    , buyTimeString(ReplyText::of(dic, "buyTime"))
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
