#include "platform/RepeatingTimer.h"

#include <algorithm>
#include <cmath>

namespace platform {

RepeatingTimer::RepeatingTimer(QObject* owner)
    : QObject(owner)
{
    // Countdowns tick once a second; a coarse timer would let them drift visibly.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepeatingTimer::tick);
}

void RepeatingTimer::start(double intervalSeconds, std::function<void()> fn)
{
    fn_ = std::move(fn);
    timer_.start(int(std::lround(std::max(0.001, intervalSeconds) * 1000.0)));
}

void RepeatingTimer::stop()
{
    timer_.stop();
}

bool RepeatingTimer::isActive() const
{
    return timer_.isActive();
}

void RepeatingTimer::tick()
{
    // The call may stop or restart this timer, or delete its owner and with it this timer.
    const auto fn = fn_;
    if (fn)
        fn();
}

} // namespace platform
