#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Turns the bytes of a service reply into what the caller is told. Pure, so it can be checked
// without a network.
class ReplyJudgement
{
public:
    struct Outcome
    {
        bool success = false;
        QVariantMap reply; // the whole reply, on success
        QString message; // on failure: the table's text, a null QString when there is none
        QString code; // on failure: the text of "result", else of "RESULT"; empty without either
        bool loginRequired = false; // code 100004: the session is gone
    };

    static constexpr qint64 kSuccessCode = 100000;
    static constexpr qint64 kShortSuccessCode = 100;
    static constexpr qint64 kNotLoggedInCode = 100004;
    // A field the server will not take (too long, or not of its form).
    static constexpr qint64 kRefusedFieldCode = 100001;
    // The words a failed request reports for a refused field.
    static QString refusedFieldText();

    // JSON with a top-level value of any kind; an invalid QVariant when the bytes are not JSON.
    static QVariant parse(const QByteArray& body);

    // Success when the whole-number value of "result" or of "RESULT" is 100000 or 100; otherwise
    // the message looked up under the text of "result". A reply that is no object fails without one.
    static Outcome judge(const QVariant& reply, const QVariantMap& messageTable);

    // The text a value reads as: "(null)" for a missing one, "<null>" for JSON null, "1"/"0" for
    // booleans, whole numbers without a fraction, lists and objects as compact JSON.
    static QString textOf(const QVariantMap& reply, const QString& key);

    // Leading blanks, an optional sign and the digits that follow; 0 without digits, clamped on
    // overflow. "100abc" reads 100.
    static qint64 integerValue(const QString& text);
};
