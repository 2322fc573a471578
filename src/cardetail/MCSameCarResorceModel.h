#pragma once

#include <QString>
#include <QVariantMap>

// One similar car: a row of the 30317 reply, by key. A key without a field is ignored; a missing
// key leaves its field null.
class MCSameCarResorceModel
{
public:
    MCSameCarResorceModel() = default;
    // initWithDict:
    explicit MCSameCarResorceModel(const QVariantMap& dict);
    static MCSameCarResorceModel makeGropeWithDict(const QVariantMap& dict);

    QString businessname; // dealer name
    QString cartype; // category, chooses the badge
    QString city;
    QString date; // listing time; its first ten characters are the day
    QString driverange; // mileage
    QString guid; // the car
    QString imagepath;
    QString licensetime;
    QString nowprice;
    QString state;
    QString title;
};
