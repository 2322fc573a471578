#pragma once

#include <QString>
#include <QVariantMap>

// What an appraisal report hands to the sell form: the car model's name and GUID, the registration
// city, the first-registration date and the mileage, under the report's own keys.
class MMSaleCarPrefillModel
{
public:
    MMSaleCarPrefillModel() = default;
    // "carName", "carID", "licCity", "licTime", "kilometer"; a missing key reads as the empty text.
    explicit MMSaleCarPrefillModel(const QVariantMap& report);

    static MMSaleCarPrefillModel initModelWithDic(const QVariantMap& report);

    QString carName;
    QString carID;
    QString licCity;
    QString licTime;
    QString kilometer;
};
