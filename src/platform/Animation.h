#pragma once

namespace platform {

// The app-wide switch for screen transitions (push, pop, present, dismiss) and overlay fades.
// Tests turn it off, which makes every transition synchronous.
class Animation
{
public:
    static bool enabled();
    static void setEnabled(bool enabled);

    // Length of one transition while animations are on.
    static int durationMs();
};

} // namespace platform
