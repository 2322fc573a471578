#pragma once

#include <QHash>
#include <QString>

namespace devserver {

// Counts attempts per key (a phone, usually): after `most` of them, each within `windowSeconds` of
// the one before, the key is spent until `windowSeconds` have passed since the last. Times are the
// caller's clock in seconds, so that tests can move it; the bounds come with each call, so that a
// change of the server's settings holds at once.
class AttemptLimit
{
public:
    struct Bounds
    {
        int most = 0;
        int windowSeconds = 0;
    };

    bool isSpent(const QString& key, qint64 now, const Bounds& bounds) const;
    void count(const QString& key, qint64 now, const Bounds& bounds);
    void forget(const QString& key);

private:
    struct Attempts
    {
        int count = 0;
        qint64 last = 0;
    };

    QHash<QString, Attempts> m_attempts;
};

} // namespace devserver
