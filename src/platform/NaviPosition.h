#pragma once

namespace platform {

// A position as the navigation kit takes it: x the longitude, y the latitude, in degrees of the datum
// eType names.
struct NaviPosition
{
    static constexpr int kCoordinateWgs84 = 0;
    // The map kit's own datum (BD-09), the one the map screens hold their places in.
    static constexpr int kCoordinateMapKit = 1;

    double x = 0;
    double y = 0;
    int eType = kCoordinateWgs84;
};

} // namespace platform
