#pragma once

#include <QString>
#include <QVariantMap>

// One brand of the vehicle-data brand list ("1026").
class MCSelectCarModel
{
public:
    MCSelectCarModel() = default;
    // Takes "BRAND"; other keys are ignored.
    explicit MCSelectCarModel(const QVariantMap& dic);

    QString brandString;
};
