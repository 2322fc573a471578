/*
 * Turns request bodies into form values or multipart parts, and gives no result at the first thing
 * malformed. Url-encoded bodies are split into pairs first and decoded afterwards, so an escaped
 * '&' or '=' stays inside its value. Multipart bodies are walked from delimiter to delimiter, with
 * the boundary and each part's names read by the same header parameter reader.
 */
#include "devserver/FormParser.h"

#include <QStringDecoder>

namespace devserver {

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<QString> decodeComponent(QByteArray encoded)
{
    // Done before the escapes are decoded, so that an escaped plus survives: "a%2Bb+c" gives "a+b
    // c".
    encoded.replace('+', ' ');
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%')
            continue;
        // fromPercentEncoding reports no error, so a cut or non-hex escape has to be caught here:
        // in "%4" i + 2 is 2, the size, and the component is refused.
        if (i + 2 >= encoded.size() || !isHex(encoded[i + 1]) || !isHex(encoded[i + 2]))
            return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so hasError means something only
    // after this line. Stateless makes a sequence cut off at the end an error too.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Splits "a; b=\"x;y\"; c" at the semicolons outside quotes.
QList<QByteArray> splitParameters(const QByteArray& value)
{
    QList<QByteArray> result;
    QByteArray current;
    bool quoted = false;
    for (char c : value) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            result.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    result.append(current.trimmed());
    return result;
}

QByteArray parameter(const QByteArray& headerValue, const QByteArray& name)
{
    const QList<QByteArray> params = splitParameters(headerValue);
    // Piece 0 is the value itself, such as "form-data". Names are compared in lower case, so the
    // caller passes one; an absent parameter and an empty one look the same to it.
    for (qsizetype i = 1; i < params.size(); ++i) {
        const qsizetype eq = params[i].indexOf('=');
        if (eq < 0 || params[i].left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = params[i].mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

std::optional<QVariantMap> FormParser::parseUrlEncoded(const QByteArray& body)
{
    QVariantMap form;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // The first '=' divides the pair, so "a=b=c" is a with "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        const auto name = decodeComponent(pair.left(eq));
        const auto value = decodeComponent(pair.mid(eq + 1));
        if (!name || !value || name->isEmpty())
            return std::nullopt;
        form.insert(*name, *value);
    }
    return form;
}

QByteArray FormParser::boundaryOf(const QByteArray& contentType)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/"))
        return {};
    return parameter(contentType, "boundary");
}

std::optional<QList<MultipartPart>> FormParser::parseMultipart(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray boundary = boundaryOf(contentType);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return std::nullopt;
    pos += delimiter.size();

    QList<MultipartPart> parts;
    // At each turn pos stands just behind a delimiter. Only "--" there ends the body, so one cut
    // off earlier gives no parts at all.
    while (true) {
        if (body.mid(pos, 2) == "--")
            return parts;
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            return std::nullopt;
        const qsizetype dataStart = headerEnd + 4;
        // A delimiter line is the boundary followed by CRLF or "--", not merely starting with it.
        qsizetype next = dataStart;
        while (true) {
            next = body.indexOf("\r\n" + delimiter, next);
            if (next < 0)
                return std::nullopt;
            const QByteArray after = body.mid(next + 2 + delimiter.size(), 2);
            if (after == "\r\n" || after == "--")
                break;
            // With boundary B, a line starting "--Bx" is still data, so the search goes on one
            // byte further.
            ++next;
        }

        MultipartPart part;
        bool hasDisposition = false;
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                hasDisposition = true;
                part.name = QString::fromUtf8(parameter(value, "name"));
                part.fileName = QString::fromUtf8(parameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = QString::fromUtf8(value);
            }
        }
        if (!hasDisposition || part.name.isEmpty())
            return std::nullopt;
        // The CRLF before a delimiter belongs to the delimiter and is left out of the data.
        part.data = body.mid(dataStart, next - dataStart);
        part.dataOffset = dataStart;
        parts.append(part);
        pos = next + 2 + delimiter.size();
    }
}

} // namespace devserver
