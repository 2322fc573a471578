/*
 * Holds a process-wide flag that callers must test themselves: durationMs() stays 300 when it is
 * off.
 */
#include "platform/Animation.h"

namespace platform {

namespace {
bool g_enabled = true;
} // namespace

bool Animation::enabled()
{
    return g_enabled;
}

void Animation::setEnabled(bool enabled)
{
    g_enabled = enabled;
}

int Animation::durationMs()
{
    return 300;
}

} // namespace platform
