#include "devserver/AttemptLimit.h"

namespace devserver {

bool AttemptLimit::isSpent(const QString& key, qint64 now, const Bounds& bounds) const
{
    const auto found = m_attempts.constFind(key);
    return found != m_attempts.constEnd() && found->count >= bounds.most && now - found->last < bounds.windowSeconds;
}

void AttemptLimit::count(const QString& key, qint64 now, const Bounds& bounds)
{
    // Counts whose window has passed go, so that attempts for ever new keys cannot fill the memory.
    m_attempts.removeIf(
        [&](QHash<QString, Attempts>::iterator entry) { return now - entry->last >= bounds.windowSeconds; });
    Attempts& attempts = m_attempts[key];
    ++attempts.count;
    attempts.last = now;
}

void AttemptLimit::forget(const QString& key)
{
    m_attempts.remove(key);
}

} // namespace devserver
