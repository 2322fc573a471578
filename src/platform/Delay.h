#pragma once

namespace platform {

// The app-wide time scale of the fixed waits the app makes on purpose: a deferred call, a toast or
// an overlay that hides itself after a while. 1 in the app; tests shorten every such wait at once,
// as they switch animations off. Time-outs of exchanges and repeating timers keep real time.
class Delay
{
public:
    static double scale();
    // Negative scales count as 0 (every wait over on the next turn of the event loop).
    static void setScale(double scale);

    // A wait given in seconds as milliseconds on the current scale; never negative.
    static int milliseconds(double seconds);
};

} // namespace platform
