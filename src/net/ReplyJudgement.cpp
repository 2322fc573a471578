/*
 * Decides whether a service reply succeeded and which text a failure shows. parse turns the bytes
 * into a QVariant, and judge then reads the result fields as text through textOf and as numbers
 * through integerValue. Going through text lets a code sent as a number and one sent as a string
 * be treated alike. No state is kept between calls.
 */
#include "net/ReplyJudgement.h"

#include "net/MCNetMessageDictionary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool isSuccessCode(qint64 code)
{
    return code == ReplyJudgement::kSuccessCode || code == ReplyJudgement::kShortSuccessCode;
}

// 100000.0 becomes "100000" and 12.5 stays "12.5". Without this, a numeric code could be written
// in exponent form and miss its entry in the message table.
QString numberText(double value)
{
    // Whole numbers read without a fraction, as the server means its codes.
    constexpr double limit = 9.2e18;
    // The limit lies just inside the range of qint64, so the cast below cannot overflow. NaN fails
    // the comparisons and takes the general path.
    if (value > -limit && value < limit && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QVariant ReplyJudgement::parse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError && (document.isObject() || document.isArray()))
        return document.toVariant();
    // A bare number, text, boolean or null: read it as the only element of a list.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + body + ']', &error);
    // The count refuses bodies that become JSON only through the added brackets: "1,2" would give
    // two elements and an empty body none.
    if (error.error != QJsonParseError::NoError || !wrapped.isArray() || wrapped.array().size() != 1)
        return {};
    const QJsonValue value = wrapped.array().first();
    // JSON null comes back as a valid QVariant holding nullptr, which keeps it apart from the
    // invalid one returned for unreadable bytes.
    return value.isNull() ? QVariant::fromValue(nullptr) : value.toVariant();
}

ReplyJudgement::Outcome ReplyJudgement::judge(const QVariant& reply, const QVariantMap& messageTable)
{
    Outcome outcome;
    if (reply.typeId() != QMetaType::QVariantMap)
        return outcome;
    const QVariantMap dictionary = reply.toMap();
    const QString r1 = textOf(dictionary, QStringLiteral("result"));
    const QString r2 = textOf(dictionary, QStringLiteral("RESULT"));
    // One success code under either key is enough, even if the other key holds an error. A missing
    // key reads as "(null)", whose number is 0, so it does not count as success.
    if (isSuccessCode(integerValue(r1)) || isSuccessCode(integerValue(r2))) {
        outcome.success = true;
        outcome.reply = dictionary;
        return outcome;
    }
    // Tests for the key rather than using r1 directly, so that a reply with neither key leaves the
    // code empty instead of "(null)".
    if (dictionary.contains(QStringLiteral("result")))
        outcome.code = r1;
    else if (dictionary.contains(QStringLiteral("RESULT")))
        outcome.code = r2;
    // The message is looked up by the exact text of "result" only. A text " 100004" therefore
    // finds no message, yet still sets loginRequired below, where it is read as a number.
    const auto entry = messageTable.constFind(r1);
    if (entry != messageTable.constEnd())
        outcome.message = entry.value().toString();
    outcome.loginRequired = integerValue(r1) == kNotLoggedInCode;
    return outcome;
}

QString ReplyJudgement::textOf(const QVariantMap& reply, const QString& key)
{
    const auto found = reply.constFind(key);
    if (found == reply.constEnd())
        return QStringLiteral("(null)");
    const QVariant& value = found.value();
    switch (value.typeId()) {
    case QMetaType::Nullptr:
    // An invalid QVariant under an existing key is treated like JSON null.
    case QMetaType::UnknownType:
        return QStringLiteral("<null>");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QVariantList:
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantMap:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    default:
        return value.toString();
    }
}

qint64 ReplyJudgement::integerValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Stops at the first character that is no digit and keeps what was read so far.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        // Tests before multiplying, since signed overflow is undefined. At 922337203685477580 a
        // further 7 still fits and gives the maximum, while an 8 clamps. With a minus sign the
        // clamp gives the minimum, which is also the exact value for that 8.
        if (value > (max - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : max;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Builds the whole message table for a single text, so a caller that needs it often should keep
// the result.
QString ReplyJudgement::refusedFieldText()
{
    return MCNetMessageDictionary::netMessageDictionary().value(QString::number(kRefusedFieldCode)).toString();
}
