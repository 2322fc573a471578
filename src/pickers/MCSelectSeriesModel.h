#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One model (year and engine) of a series ("1028").
class MCSelectSeriesModel
{
public:
    MCSelectSeriesModel() = default;
    // Takes "VEHICLE", "NUMBER" and "FACTORYPRICE"; a missing key leaves the field empty.
    explicit MCSelectSeriesModel(const QVariantMap& dic);

    QString model;
    QString modelID;
    // The maker's price, as the phone's single-precision number.
    std::optional<float> price;

    // "%.2f" of the price; "0.00" without one.
    QString priceText() const;
};
