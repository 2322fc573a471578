#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace platform {

// Reads XML property lists, the form of the app's bundled lists. dict → QVariantMap, array →
// QVariantList, string → QString, integer → qlonglong, real → double, true/false → bool,
// date → QDateTime (UTC), data → QByteArray.
class PropertyList
{
public:
    // An invalid QVariant when the document is malformed or its root is not one value.
    static QVariant read(const QByteArray& xml);
    // Also reads resources (":/cities.plist"); invalid when the file is missing or malformed.
    static QVariant readFile(const QString& path);

    // Empty unless the file's root is of that kind.
    static QVariantList arrayWithContentsOfFile(const QString& path);
    static QVariantMap dictionaryWithContentsOfFile(const QString& path);
};

} // namespace platform
