/*
 * Turns an XML property list into nested QVariants by recursive descent. read() checks the outer
 * plist element and hands its single child to readValue(), which calls itself for dictionary and
 * array members. A failure at any depth comes back as nullopt and discards the whole document, so
 * callers get a complete tree or an invalid QVariant. The file helpers build on read() and differ
 * only in the root type they accept.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include <optional>

namespace platform {

namespace {

// Reads the value whose start element the reader is on; leaves it past the matching end element.
std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth)
{
    // Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The root
    // has depth 0, so 65 levels are accepted.
    if (depth > 64)
        return std::nullopt;
    const QStringView name = xml.name();
    if (name == u"dict") {
        QVariantMap map;
        QString key;
        bool haveKey = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"key") {
                // Keys and values must alternate; a second key before a value is malformed.
                if (haveKey)
                    return std::nullopt;
                key = xml.readElementText();
                haveKey = true;
                continue;
            }
            if (!haveKey)
                return std::nullopt;
            std::optional<QVariant> value = readValue(xml, depth + 1);
            if (!value)
                return std::nullopt;
            // When a key occurs twice, the later value replaces the earlier one.
            map.insert(key, *value);
            haveKey = false;
        }
        // The loop also ends on a parse error, so that is checked here, together with a last key
        // that has no value.
        if (haveKey || xml.hasError())
            return std::nullopt;
        return QVariant(map);
    }
    if (name == u"array") {
        QVariantList list;
        while (xml.readNextStartElement()) {
            std::optional<QVariant> value = readValue(xml, depth + 1);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        if (xml.hasError())
            return std::nullopt;
        return QVariant(list);
    }
    if (name == u"true" || name == u"false") {
        // Must be worked out before the reader moves on, because the name is only a view into the
        // reader's data.
        const bool value = name == u"true";
        xml.skipCurrentElement();
        return QVariant(value);
    }
    // An owned copy, as reading the text below may invalidate the view.
    const QString kind = name.toString();
    // A child element inside a scalar raises a reader error here, which rejects the value.
    const QString text = xml.readElementText();
    if (xml.hasError())
        return std::nullopt;
    if (kind == QLatin1String("string"))
        return QVariant(text);
    if (kind == QLatin1String("integer")) {
        bool ok = false;
        // Text that is empty, not a number or too large for 64 bits clears ok and fails the
        // document.
        const qlonglong value = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (kind == QLatin1String("real")) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    if (kind == QLatin1String("date")) {
        const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        return value.isValid() ? std::optional<QVariant>(QVariant(value.toUTC())) : std::nullopt;
    }
    if (kind == QLatin1String("data"))
        return QVariant(QByteArray::fromBase64(text.toLatin1()));
    return std::nullopt;
}

} // namespace

QVariant PropertyList::read(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return {};
    if (!xml.readNextStartElement())
        return {};
    std::optional<QVariant> root = readValue(xml, 0);
    // A second value beside the root makes the document invalid, as does broken XML after it.
    if (!root || xml.readNextStartElement() || xml.hasError())
        return {};
    return *root;
}

QVariant PropertyList::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file.readAll());
}

QVariantList PropertyList::arrayWithContentsOfFile(const QString& path)
{
    const QVariant root = readFile(path);
    // Checks the exact type first, so a root of another kind gives an empty list and is not
    // converted.
    return root.typeId() == QMetaType::QVariantList ? root.toList() : QVariantList();
}

QVariantMap PropertyList::dictionaryWithContentsOfFile(const QString& path)
{
    const QVariant root = readFile(path);
    return root.typeId() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}

} // namespace platform
