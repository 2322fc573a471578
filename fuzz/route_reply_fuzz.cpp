// Feeds arbitrary bytes to the navigation kit's reader of routing-service replies. Aborts when an
// outcome breaks what the planner relies on: a route is either refused with a reason, or has a line
// of at least two real positions, steps on real positions and no negative lengths or times.
#include "platform/NaviRoutePlanner.h"
#include "platform/OsrmRouteClient.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::NaviError error;
    const platform::NaviRoute route = platform::OsrmRouteClient::parseReply(bytes, &error);
    if (error.code != 0) {
        require(!error.message.isEmpty());
        require(route.path.isEmpty() && route.steps.isEmpty());
        return 0;
    }
    require(route.path.size() >= 2 && !route.steps.isEmpty());
    for (const platform::LocationCoordinate2D& point : route.path)
        require(platform::NaviRoutePlanner::isUsable(point));
    for (const platform::NaviRouteStep& step : route.steps) {
        require(platform::NaviRoutePlanner::isUsable(step.start));
        require(step.distanceMetres >= 0 && step.durationSeconds >= 0);
        require(!step.instruction.isEmpty());
    }
    require(route.distanceMetres >= 0 && route.durationSeconds >= 0);
    return 0;
}
