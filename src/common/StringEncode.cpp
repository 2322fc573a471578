/*
 * Percent-encodes the UTF-8 bytes of a text one by one, or reverses this. Decoding first collects
 * raw bytes and reads them as UTF-8 at the end, since one character may be spread over several
 * escapes. A single bad escape or byte sequence fails the whole text.
 */
#include "common/StringEncode.h"

#include <QStringDecoder>

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString StringEncode::encodeString(const QString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out.append(QLatin1Char(c));
        } else {
            // A char may be signed, so it is made unsigned before the shift. The first byte of 中
            // is 0xE4: 14 and 4 pick "E" and "4", giving "%E4".
            const auto byte = static_cast<unsigned char>(c);
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(digits[byte >> 4]));
            out.append(QLatin1Char(digits[byte & 0xF]));
        }
    }
    return out;
}

std::optional<QString> StringEncode::decodeString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            out.append(bytes[i]);
            continue;
        }
        // Both digits must be there: in "a%4" the "%" is at 1, and 1 + 2 reaches the size 3, so
        // decoding fails.
        if (i + 2 >= bytes.size())
            return std::nullopt;
        const int high = hexValue(bytes[i + 1]);
        const int low = hexValue(bytes[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(out);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

QString StringEncode::decodedOrEmpty(const QString& text)
{
    return decodeString(text).value_or(QString());
}
