#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <utility>

namespace devserver {

// Counts attempts per key (a phone, usually): after `most` of them, each within `windowSeconds` of
// the one before, the key is spent until `windowSeconds` have passed since the last. Times are the
// caller's clock in seconds, so that tests can move it; the bounds come with each call, so that a
// change of the server's settings holds at once. Counts whose window has passed go as later ones come,
// oldest first, so that no attempt looks at more than the ones that have just run out.
class AttemptLimit
{
public:
    struct Bounds
    {
        int most = 0;
        int windowSeconds = 0;
    };

    bool isSpent(const QString& key, qint64 now, const Bounds& bounds) const;
    // Whether the key has attempts counted within the window.
    bool isCounting(const QString& key, qint64 now, const Bounds& bounds) const;
    void count(const QString& key, qint64 now, const Bounds& bounds);
    void forget(const QString& key);

private:
    struct Attempts
    {
        int count = 0;
        qint64 last = 0;
    };

    QHash<QString, Attempts> m_attempts;
    std::deque<std::pair<qint64, QString>> m_counted; // the time and key of each count, in order
};

} // namespace devserver
