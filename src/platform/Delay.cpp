/*
 * Turns waits in seconds into whole milliseconds through one process-wide factor.
 */
#include "platform/Delay.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double g_scale = 1;
} // namespace

double Delay::scale()
{
    return g_scale;
}

void Delay::setScale(double scale)
{
    g_scale = std::max(0.0, scale);
}

int Delay::milliseconds(double seconds)
{
    // 1.5 seconds at scale 0.1 become 150.
    return int(std::lround(std::max(0.0, seconds) * g_scale * 1000.0));
}

} // namespace platform
