#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One event row of a forum list; texts as the forum sends them (encoded). A missing key leaves
// its field null; a value that is not a text is kept as it came.
class MCHDModel
{
public:
    MCHDModel() = default;
    explicit MCHDModel(const QVariantMap& dict);
    static MCHDModel makeGropeWithDict(const QVariantMap& dict) { return MCHDModel(dict); }

    QVariant num;
    QVariant title;
    QVariant url;
    QVariant date;
    QVariant desc;
    QVariant business;
    QVariant couponCode;
    QVariant image;
    QVariant createDate;
};
