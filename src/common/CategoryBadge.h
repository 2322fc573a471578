#pragma once

#include <QString>
#include <QVariant>

// The category badge of every car row of the app: a car's category text chooses its badge image by
// exact comparison; any other text, and anything that is not a text, has none.
class CategoryBadge
{
public:
    static QString imageName(const QVariant& cartype);
};
