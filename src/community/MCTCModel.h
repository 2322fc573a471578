#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One complaint row of a forum list; texts as the forum sends them (encoded). A missing key leaves
// its field null; a value that is not a text is kept as it came.
class MCTCModel
{
public:
    MCTCModel() = default;
    explicit MCTCModel(const QVariantMap& dict);
    static MCTCModel makeGropeWithDict(const QVariantMap& dict) { return MCTCModel(dict); }

    QVariant num;
    QVariant user;
    QVariant comment;
    QVariant agree;
    QVariant imageArray;
    QVariant image;
    QVariant createDate;
};
