/*
 * Holds a tapped value back for a short delay and drops repeats with the help of a set of waiting
 * values.
 */
#include "common/TapAfterKeyboard.h"

#include "platform/Dispatch.h"

#include <utility>

TapAfterKeyboard::TapAfterKeyboard(QObject* owner, std::function<void(const QString&)> publish)
    : m_owner(owner)
    , m_publish(std::move(publish))
{
}

void TapAfterKeyboard::publishLater(const QString& value)
{
    if (!m_owner || isWaiting(value))
        return;
    m_waiting.insert(value);
    platform::Dispatch::after(m_owner, kDelaySeconds, [this, value] {
        // Removed before publishing, so that the callback can queue the same value again.
        m_waiting.remove(value);
        m_publish(value);
    });
}
