#pragma once

#include "platform/LocationCoordinate2D.h"
#include "platform/MapCoordinateSpan.h"

namespace platform {

// A stretch of the map: its centre and extent, in the map view's coordinate system.
struct MapCoordinateRegion
{
    LocationCoordinate2D center;
    MapCoordinateSpan span;

    friend bool operator==(const MapCoordinateRegion&, const MapCoordinateRegion&) = default;
};

} // namespace platform
