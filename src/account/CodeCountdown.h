#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {
class Button;
class RepeatingTimer;
} // namespace platform

// The 60-second wait after a verification code was sent, shown on the code button: disabled and
// titled "60秒", "59秒" … until it is enabled again. The seconds left come from the clock at every
// tick, so late or skipped ticks do not make the wait longer.
class CodeCountdown : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kSeconds = 60;

    CodeCountdown(platform::Button* button, QObject* owner);

    // Disables the button and ticks every second.
    void start();
    // Reads the clock and updates the button; at 0 the button is enabled again and ticking stops.
    void tick();
    bool isRunning() const;
    qint64 secondsLeft() const { return m_seconds; }

    // Whole seconds since 1970; the real clock unless a test sets another (an empty function
    // goes back to the real one).
    static qint64 now();
    static void setClockForTesting(std::function<qint64()> clock);

private:
    void show();

    QPointer<platform::Button> m_button;
    platform::RepeatingTimer* m_timer = nullptr;
    qint64 m_firstTick = 0;
    qint64 m_lastTick = 0;
    qint64 m_seconds = 0;
};
