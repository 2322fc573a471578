#pragma once

#include "devserver/ReceivedRequest.h"

#include <QList>
#include <QString>
#include <QTime>

namespace devserver {

// The latest requests a server received, oldest first, bounded in number and in the memory they take
// (each field's and array's own allocations counted, not only the bytes sent; the latest is kept
// whatever its size), each with its secrets' values replaced by kHiddenValue: a field, part,
// query pair or body pair is a secret when its name, read as the form reader reads it, speaks of a
// password.
class RequestLog
{
public:
    static constexpr const char* kHiddenValue = "******";
    // The most characters of a field a printed line shows.
    static constexpr qsizetype kMaxLoggedField = 200;

    void setBounds(int count, qsizetype bytes);
    // Keeps the request with its secrets hidden; gives what is kept.
    ReceivedRequest add(const ReceivedRequest& request);
    const QList<ReceivedRequest>& requests() const { return m_requests; }
    qsizetype bytes() const { return m_bytes; }
    void clear();

    // A name that speaks of a password: the login's, registration's, reset's, the forum's and the
    // wallet's forms name their secrets so.
    static bool isSecretName(const QString& name);
    static ReceivedRequest withSecretsHidden(ReceivedRequest request);
    // The line the server prints for a request: time, server, method, path and key, with control
    // characters written as escapes, so that a request cannot write lines of its own, and each field
    // cut to kMaxLoggedField characters.
    static QString line(const ReceivedRequest& request, const QTime& at);
    static QString printable(const QString& text);

private:
    static qsizetype sizeOf(const ReceivedRequest& request);
    void trim();

    QList<ReceivedRequest> m_requests;
    qsizetype m_bytes = 0;
    int m_maxCount = 1000;
    qsizetype m_maxBytes = 64 * 1024 * 1024;
};

} // namespace devserver
