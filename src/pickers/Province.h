#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One record of cities.plist: a province and its cities in list order.
class Province
{
public:
    Province() = default;
    // Takes "name" and "cities"; other keys are ignored.
    explicit Province(const QVariantMap& dict);

    QString name;
    QStringList cities;
};
