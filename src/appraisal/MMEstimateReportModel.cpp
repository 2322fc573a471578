/*
 * Turns a report reply into text fields and hands five of them on to the sell form. The
 * constructor reads each field through one helper, which decides what stands in for an absent key.
 */
#include "appraisal/MMEstimateReportModel.h"

#include "net/ReplyText.h"

namespace {

QString text(const QVariantMap& dic, const char* key, const QString& fallback = QString(QLatin1String("")))
{
    // The fallback depends on the key's presence, not on its value: a "tax" that is present goes
    // through ReplyText::of and is not replaced by "--" here.
    return dic.contains(QString::fromLatin1(key)) ? ReplyText::of(dic, key) : fallback;
}

} // namespace

MMEstimateReportModel::MMEstimateReportModel(const QVariantMap& dic)
    : carName(text(dic, "carName"))
    , carID(text(dic, "carID"))
    , licTime(text(dic, "licTime"))
    , licCity(text(dic, "licCity"))
    , kilometer(text(dic, "kilometer"))
    , reportTime(text(dic, "reportTime"))
    , purchasePrice(text(dic, "purchasePrice", QStringLiteral("--")))
    , factoryPrice(text(dic, "factoryPrice", QStringLiteral("--")))
    , salePrice(text(dic, "salePrice", QStringLiteral("--")))
    , tax(text(dic, "tax", QStringLiteral("--")))
    , badCondition(text(dic, "badCondition"))
    , normalCondition(text(dic, "normalCondition"))
    , goodCondition(text(dic, "goodCondition"))
    , imagePath(text(dic, "imagePath"))
{
}

MMEstimateReportModel MMEstimateReportModel::initModelWithDic(const QVariantMap& dic)
{
    return MMEstimateReportModel(dic);
}

// A field the report lacked is still entered, with its empty text, so the five keys are present in
// every result.
QVariantMap MMEstimateReportModel::saleCarPrefill() const
{
    return {{QStringLiteral("carName"), carName},
            {QStringLiteral("carID"), carID},
            {QStringLiteral("licCity"), licCity},
            {QStringLiteral("licTime"), licTime},
            {QStringLiteral("kilometer"), kilometer}};
}
