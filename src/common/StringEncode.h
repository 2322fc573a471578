#pragma once

#include <QString>

#include <optional>

// The forum's percent-encoding of free text: every UTF-8 byte except the unreserved ASCII
// characters (letters, digits, "-", ".", "_", "~") becomes "%" and two upper-case hex digits.
class StringEncode
{
public:
    static QString encodeString(const QString& text);
    // Nothing when a "%" is not followed by two hex digits or the bytes are not UTF-8.
    static std::optional<QString> decodeString(const QString& text);
    // The decoded text, or the empty text when it does not decode (what screens show).
    static QString decodedOrEmpty(const QString& text);
};
