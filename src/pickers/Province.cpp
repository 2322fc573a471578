/*
 * Builds a province from one plist map; a missing key leaves its field empty.
 */
#include "pickers/Province.h"

#include <QVariantList>

Province::Province(const QVariantMap& dict)
    : name(dict.value(QStringLiteral("name")).toString())
{
    for (const QVariant& city : dict.value(QStringLiteral("cities")).toList())
        cities.append(city.toString());
}
