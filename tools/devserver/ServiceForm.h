#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <optional>

namespace devserver {

// The reply codes the main server's services share.
inline const QString kBadRequest = QStringLiteral("100001");
inline const QString kNotLoggedIn = QStringLiteral("100004");
inline const QString kChangeRefused = QStringLiteral("100502");
inline const QString kAddRefused = QStringLiteral("100503");
inline const QString kNoSuchRecord = QStringLiteral("100600");

// Readers of a service request's form, as every service reads it.
QString field(const QVariantMap& form, const QString& key);
QString field(const QVariantMap& form, const char* key);
bool hasFields(const QVariantMap& form, std::initializer_list<const char*> keys);
// A whole number of at most `digits` digits; -1 otherwise.
qint64 wholeNumber(const QVariantMap& form, const QString& key, int digits = 9);
// A number of at least `least`, as QString::toInt reads it; none otherwise.
std::optional<int> intAtLeast(const QVariantMap& form, const char* key, int least);

// The rows a list request asks for: from "id" on, at most "count" of them; -1 where the form's is not a
// whole number.
struct PageRequest
{
    qint64 first = -1;
    qint64 size = -1;

    static PageRequest of(const QVariantMap& form);
    bool isValid(qint64 maxSize) const { return first >= 0 && size >= 0 && size <= maxSize; }
    QVariantList rows(const QVariantList& all) const;
};

QString newGuid();

} // namespace devserver
