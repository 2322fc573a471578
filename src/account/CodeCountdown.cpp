/*
 * Keeps the wait by subtracting two clock readings: start() takes the first and locks the button,
 * then the timer's ticks take newer ones, retitle the button and finally unlock it. A deleted
 * button is skipped.
 */
#include "account/CodeCountdown.h"

#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/RepeatingTimer.h"

namespace {

std::function<qint64()>& testClock()
{
    static std::function<qint64()> fake;
    return fake;
}

} // namespace

CodeCountdown::CodeCountdown(platform::Button* button, QObject* owner)
    : QObject(owner)
    , m_button(button)
    , m_timer(new platform::RepeatingTimer(this))
{
}

qint64 CodeCountdown::now()
{
    return testClock() ? testClock()() : WNTips::timeStamp().toLongLong();
}

void CodeCountdown::setClockForTesting(std::function<qint64()> fake)
{
    testClock() = std::move(fake);
}

void CodeCountdown::start()
{
    m_firstTick = now();
    m_lastTick = now();
    m_seconds = m_firstTick - m_lastTick + kSeconds;
    if (m_button)
        m_button->setEnabled(false);
    show();
    m_timer->start(1.0, [this] { tick(); });
}

void CodeCountdown::tick()
{
    m_lastTick = now();
    // With a first reading of 1000, a tick at 1025 leaves 1000 - 1025 + 60 = 35. A late tick at
    // 1063 gives -3, so the test below is not for exactly zero.
    m_seconds = m_firstTick - m_lastTick + kSeconds;
    if (m_seconds <= 0) {
        m_timer->stop();
        if (m_button)
            m_button->setEnabled(true);
        return;
    }
    show();
}

bool CodeCountdown::isRunning() const
{
    return m_timer->isActive();
}

void CodeCountdown::show()
{
    if (m_button)
        m_button->setTitle(QStringLiteral("%1秒").arg(m_seconds), platform::Button::State::Disabled);
}
