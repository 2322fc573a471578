#pragma once

#include "platform/RepeatingTimer.h"

#include <QObject>
#include <QTimer>

#include <functional>

// A repeating timer that can be paused and resumed without losing its interval and call, as the
// banner's page timer is while the user drags. It is a child of its owner and ends with it.
class PausableTimer : public QObject
{
    Q_OBJECT
public:
    explicit PausableTimer(QObject* owner);

    // Ticks every intervalSeconds from now on; the timer is valid until invalidate().
    void start(double intervalSeconds, std::function<void()> fn);
    void invalidate();
    bool isValid() const;
    // True while a tick is due: running, or resumed and waiting for the first one.
    bool isScheduled() const;

    // Each does nothing once the timer is invalid.
    void pauseTimer();
    // The next tick comes at once (on the next turn of the event loop), then every interval.
    void resumeTimer();
    void resumeTimerAfterTimeInterval(double seconds);

private:
    void fireAndContinue();

    platform::RepeatingTimer ticker_;
    QTimer resumeAt_;
    std::function<void()> fn_;
    double interval_ = 0;
    bool valid_ = false;
};
