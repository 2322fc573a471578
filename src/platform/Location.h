#pragma once

#include <QDateTime>

namespace platform {

// A position fix: WGS-84 degrees, as the phone's location services report them.
struct Location
{
    double latitude = 0;
    double longitude = 0;
    QDateTime timestamp;

    // Great-circle distance in metres.
    double distanceFromLocation(const Location& other) const;
};

} // namespace platform
