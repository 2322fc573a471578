#pragma once

#include <QString>
#include <QVariant>

// The badge picture of a car's category label, by exact comparison: every car row of the app (market,
// similar cars, recommendations, viewing appointments) draws its category with this one table.
class CategoryBadge
{
public:
    // Empty for a label without a badge and for anything not a text.
    static QString imageName(const QVariant& category);
};
