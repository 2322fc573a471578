#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// The user's car as 30722 and 30725 answer it; a missing key reads as the empty text.
class MMMyCarModel
{
public:
    MMMyCarModel() = default;
    explicit MMMyCarModel(const QVariantMap& dic);

    static std::shared_ptr<MMMyCarModel> initModelWithDic(const QVariantMap& dic);

    // Equal in every field the save sends.
    bool sendsSameAs(const MMMyCarModel& other) const;

    // The "carModule" text as loaded, or the model identifier of a new choice; sent as "vehicleGUID".
    QString carNameString;
    QString licString;
    QString vinString;
    QString engNoString;
    QString buyTimeString;
};
