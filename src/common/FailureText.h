#pragma once

#include <QString>

// What a person reads when a request fails. The request client hands its callers the reply-code
// table's text (none for a code outside the table) and the reply's code, or the HTTP status as text
// ("0" when no reply came); view models and screens show what this makes of them, never a bare
// number or an empty overlay.
class FailureText
{
public:
    static const QString kNoConnection;

    // No reply at all (refused, dropped, timed out: status "0") reads as a missing connection; any
    // other status as a server fault with the status.
    static QString forNetworkError(const QString& statusText);

    // The table's text when the code has one; otherwise a general text with the code, or without
    // it when the reply carried no code that reads as one (not a JSON object, a code that is no
    // number).
    static QString forFailedReply(const QString& message, const QString& code);
};
