#pragma once

#include "platform/LocationCoordinate2D.h"

#include <QPointF>

namespace platform {

// Web-Mercator (the projection of XYZ tiles). A "world point" is the projected position in the unit
// square: x from 0 at 180° W to 1 at 180° E, y from 0 at the northern edge (about 85.05° N) to 1 at
// the southern one. At zoom level z the world is 256 · 2^z points wide, so tile (x, y) of level z
// covers world points [x, x + 1) / 2^z by [y, y + 1) / 2^z.
class MapProjection
{
public:
    static constexpr double kMaximumLatitude = 85.05112877980659;
    static constexpr double kTileSize = 256;

    // Latitudes beyond kMaximumLatitude are held at it.
    static QPointF worldPoint(const LocationCoordinate2D& coordinate);
    static LocationCoordinate2D coordinate(const QPointF& worldPoint);

    // Width of the world in points at a zoom level.
    static double worldSize(double zoomLevel);
    // Metres on the ground per point at a latitude and zoom level.
    static double metresPerPoint(double latitude, double zoomLevel);
};

} // namespace platform
