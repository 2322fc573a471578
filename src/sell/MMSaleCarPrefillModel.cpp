/*
 * Copies the five texts the sell form can take over from an appraisal report; values are neither
 * checked nor converted, and other keys are ignored.
 */
#include "sell/MMSaleCarPrefillModel.h"

#include "net/ReplyText.h"

MMSaleCarPrefillModel::MMSaleCarPrefillModel(const QVariantMap& report)
    : carName(ReplyText::of(report, "carName"))
    , carID(ReplyText::of(report, "carID"))
    , licCity(ReplyText::of(report, "licCity"))
    , licTime(ReplyText::of(report, "licTime"))
    , kilometer(ReplyText::of(report, "kilometer"))
{
}

MMSaleCarPrefillModel MMSaleCarPrefillModel::initModelWithDic(const QVariantMap& report)
{
    return MMSaleCarPrefillModel(report);
}
