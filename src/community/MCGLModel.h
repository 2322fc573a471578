#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One guide row of a forum list; texts as the forum sends them (encoded). A missing key leaves
// its field null; a value that is not a text is kept as it came.
class MCGLModel
{
public:
    MCGLModel() = default;
    explicit MCGLModel(const QVariantMap& dict);
    static MCGLModel makeGropeWithDict(const QVariantMap& dict) { return MCGLModel(dict); }

    QVariant num;
    QVariant title;
    QVariant summary;
    QVariant reType;
    QVariant url;
    QVariant image;
    QVariant createDate;
};
