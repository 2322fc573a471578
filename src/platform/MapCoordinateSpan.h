#pragma once

namespace platform {

// The extent of a map region in degrees: north to south, and west to east.
struct MapCoordinateSpan
{
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    friend bool operator==(const MapCoordinateSpan&, const MapCoordinateSpan&) = default;
};

} // namespace platform
