#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace devserver {

struct MultipartPart
{
    QString name;
    QString fileName; // empty for a plain field
    QString contentType;
    QByteArray data;
    qsizetype dataOffset = 0; // where the data starts in the body
};

// Strict readers of request bodies: anything malformed gives no result rather than a guess.
class FormParser
{
public:
    // application/x-www-form-urlencoded: '+' is a space, escapes must be valid, text UTF-8,
    // every pair "name=value" with a name. A later duplicate name wins. An empty body is an empty form.
    static std::optional<QVariantMap> parseUrlEncoded(const QByteArray& body);
    // multipart/form-data with the boundary from the Content-Type header value.
    static std::optional<QList<MultipartPart>> parseMultipart(const QByteArray& body, const QByteArray& contentType);
    static QByteArray boundaryOf(const QByteArray& contentType);
};

} // namespace devserver
