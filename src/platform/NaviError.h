#pragma once

#include <QString>

namespace platform {

// Why a route could not be planned. The codes are the kit's; message is words a person can read.
struct NaviError
{
    // A start or end without a usable position.
    static constexpr int kNoPosition = 100;
    // The position services are switched off (kits that follow the live position report it).
    static constexpr int kLocationServicesOff = 102;
    // The routing service could not be reached or answered with something unreadable.
    static constexpr int kServiceFailed = 103;
    // The routing service found no road between the points.
    static constexpr int kNoRoute = 104;

    int code = 0;
    QString message;
};

} // namespace platform
