/*
 * Copies a reply map into an appraisal list row, reading each field through ReplyText::of under a
 * key equal to the member's name. A renamed member therefore must not take its key along.
 */
#include "appraisal/MMEstimateListModel.h"

#include "net/ReplyText.h"

MMEstimateListModel::MMEstimateListModel(const QVariantMap& dic)
    : carName(ReplyText::of(dic, "carName"))
    , carID(ReplyText::of(dic, "carID"))
    , licTime(ReplyText::of(dic, "licTime"))
    , licCity(ReplyText::of(dic, "licCity"))
    , kilometer(ReplyText::of(dic, "kilometer"))
    , price(ReplyText::of(dic, "price"))
    , reportTime(ReplyText::of(dic, "reportTime"))
    , reportGUID(ReplyText::of(dic, "reportGUID"))
    , imagePath(ReplyText::of(dic, "imagePath"))
{
}

MMEstimateListModel MMEstimateListModel::initModelWithDic(const QVariantMap& dic)
{
    return MMEstimateListModel(dic);
}
