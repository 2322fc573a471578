#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// A timer that calls a function every interval until stopped. It is a child of its owner, so it
// stops for good when the owner is deleted.
class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    explicit RepeatingTimer(QObject* owner);

    // Starts (or restarts) ticking every intervalSeconds; the first call comes one interval from now.
    void start(double intervalSeconds, std::function<void()> fn);
    void stop();
    bool isActive() const;

private:
    void tick();

    QTimer timer_;
    std::function<void()> fn_;
};

} // namespace platform
