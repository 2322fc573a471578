#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// A field of a reply dictionary as a screen shows it. A text stands as it is, a number or a boolean
// reads as ReplyJudgement::textOf reads it ("12.5", "1"); a missing key, JSON null, a list and an
// object read as the empty text, so a server's null never shows as "<null>", "(null)" or "nil".
class ReplyText
{
public:
    static QString of(const QVariantMap& dic, const QString& key);
    static QString of(const QVariantMap& dic, const char* key) { return of(dic, QString::fromLatin1(key)); }
    // The same, with nullopt where there is no text to show (missing, null, a list, an object).
    static std::optional<QString> optionalOf(const QVariantMap& dic, const QString& key);
};
