#pragma once

namespace platform {

// A point on the earth in degrees. Which datum (WGS-84, GCJ-02, BD-09) depends on who made it: the
// location services give WGS-84, the map kit works in BD-09.
struct LocationCoordinate2D
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const LocationCoordinate2D&, const LocationCoordinate2D&) = default;
};

} // namespace platform
