#pragma once

#include <QString>
#include <QVariantMap>

// One series of a brand ("1027").
class MCSelectBrandModel
{
public:
    MCSelectBrandModel() = default;
    // Takes "SERIES"; a missing key leaves the empty text.
    explicit MCSelectBrandModel(const QVariantMap& dic);

    QString seriesString;
};
