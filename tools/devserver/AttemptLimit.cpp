#include "devserver/AttemptLimit.h"

namespace devserver {

bool AttemptLimit::isSpent(const QString& key, qint64 now, const Bounds& bounds) const
{
    const auto found = m_attempts.constFind(key);
    return found != m_attempts.constEnd() && found->count >= bounds.most && now - found->last < bounds.windowSeconds;
}

bool AttemptLimit::isCounting(const QString& key, qint64 now, const Bounds& bounds) const
{
    const auto found = m_attempts.constFind(key);
    return found != m_attempts.constEnd() && found->count > 0 && now - found->last < bounds.windowSeconds;
}

void AttemptLimit::count(const QString& key, qint64 now, const Bounds& bounds)
{
    // Counts whose window has passed go, so that attempts for ever new keys cannot fill the memory. A
    // key counted again since stays.
    while (!m_counted.empty() && now - m_counted.front().first >= bounds.windowSeconds) {
        const auto& [at, counted] = m_counted.front();
        const auto found = m_attempts.constFind(counted);
        if (found != m_attempts.constEnd() && found->last == at)
            m_attempts.erase(found);
        m_counted.pop_front();
    }
    Attempts& attempts = m_attempts[key];
    ++attempts.count;
    attempts.last = now;
    m_counted.emplace_back(now, key);
}

void AttemptLimit::forget(const QString& key)
{
    m_attempts.remove(key);
}

} // namespace devserver
