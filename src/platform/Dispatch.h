#pragma once

#include <functional>

class QObject;

namespace platform {

// Deferred calls on the main thread, tied to an owner: when the owner is gone by the time the
// call is due, nothing runs. A null owner ties the call to the application.
class Dispatch
{
public:
    // The wait follows the app's time scale (Delay).
    static void after(QObject* owner, double seconds, std::function<void()> fn);
    // On the next turn of the event loop.
    static void async(QObject* owner, std::function<void()> fn);
};

} // namespace platform
