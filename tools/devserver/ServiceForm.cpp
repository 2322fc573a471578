/*
 * Turns the text values of a request form into checked numbers, row ranges and record ids. A list
 * service builds a PageRequest from the form, asks isValid, and only then takes the rows.
 */
#include "devserver/ServiceForm.h"

#include <QRegularExpression>
#include <QUuid>

namespace devserver {

QString field(const QVariantMap& form, const QString& key)
{
    return form.value(key).toString();
}

QString field(const QVariantMap& form, const char* key)
{
    return form.value(QString::fromLatin1(key)).toString();
}

bool hasFields(const QVariantMap& form, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (!form.contains(QString::fromLatin1(key)))
            return false;
    }
    return true;
}

qint64 wholeNumber(const QVariantMap& form, const QString& key, int digits)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    const QString text = field(form, key);
    // The length is checked first, so with the default nine digits the conversion below cannot
    // overflow. "007" gives 7; "", "-1" and "1.5" give -1.
    if (text.size() > digits || !number.match(text).hasMatch())
        return -1;
    return text.toLongLong();
}

std::optional<int> intAtLeast(const QVariantMap& form, const char* key, int least)
{
    bool ok = false;
    const int value = field(form, key).toInt(&ok);
    return ok && value >= least ? std::optional<int>(value) : std::nullopt;
}

PageRequest PageRequest::of(const QVariantMap& form)
{
    return {wholeNumber(form, QStringLiteral("id")), wholeNumber(form, QStringLiteral("count"))};
}

QVariantList PageRequest::rows(const QVariantList& all) const
{
    // mid stops at the end of the list: of five rows, first 3 and size 10 give the last two.
    return first >= all.size() ? QVariantList() : all.mid(first, size);
}

QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace devserver
