/*
 * Shares the work between two timers: ticker_ does the steady ticking, and the single-shot
 * resumeAt_ waits for the first tick after a resume. Starting one stops the other, so a tick has
 * one source.
 */
#include "common/PausableTimer.h"

#include <algorithm>
#include <cmath>

PausableTimer::PausableTimer(QObject* owner)
    : QObject(owner)
    , ticker_(this)
{
    resumeAt_.setSingleShot(true);
    resumeAt_.setTimerType(Qt::PreciseTimer);
    connect(&resumeAt_, &QTimer::timeout, this, &PausableTimer::fireAndContinue);
}

void PausableTimer::start(double intervalSeconds, std::function<void()> fn)
{
    fn_ = std::move(fn);
    interval_ = intervalSeconds;
    valid_ = true;
    resumeAt_.stop();
    ticker_.start(interval_, fn_);
}

void PausableTimer::invalidate()
{
    // The call and the interval are kept, but resuming is refused until start() makes the timer
    // valid again.
    valid_ = false;
    resumeAt_.stop();
    ticker_.stop();
}

bool PausableTimer::isValid() const
{
    return valid_;
}

bool PausableTimer::isScheduled() const
{
    return ticker_.isActive() || resumeAt_.isActive();
}

void PausableTimer::pauseTimer()
{
    if (!valid_)
        return;
    resumeAt_.stop();
    ticker_.stop();
}

void PausableTimer::resumeTimer()
{
    resumeTimerAfterTimeInterval(0);
}

void PausableTimer::resumeTimerAfterTimeInterval(double seconds)
{
    if (!valid_)
        return;
    ticker_.stop();
    // Rounded to whole milliseconds: 1.5 waits 1500, and a negative delay counts as 0.
    resumeAt_.start(static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0)));
}

void PausableTimer::fireAndContinue()
{
    // The ticking restarts first, so a call that pauses or invalidates the timer has the last word.
    ticker_.start(interval_, fn_);
    // Runs a copy, because the call may itself use start(), which replaces fn_ while it is
    // running.
    const auto fn = fn_;
    if (fn)
        fn();
}
