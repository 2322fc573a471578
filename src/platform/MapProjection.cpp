/*
 * Converts between degrees and the unit square with closed formulas that undo each other within
 * the latitude limit, and derives the map's scale from the zoom level.
 */
#include "platform/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kEarthRadius = 6378137; // metres, of the sphere the projection uses

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}
double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

QPointF MapProjection::worldPoint(const LocationCoordinate2D& coordinate)
{
    // tan grows without bound towards the poles; the clamp keeps y within 0 to 1.
    const double latitude = std::clamp(coordinate.latitude, -kMaximumLatitude, kMaximumLatitude);
    const double x = (coordinate.longitude + 180) / 360;
    const double y = (1 - std::asinh(std::tan(radians(latitude))) / std::numbers::pi) / 2;
    return {x, y};
}

LocationCoordinate2D MapProjection::coordinate(const QPointF& worldPoint)
{
    const double longitude = worldPoint.x() * 360 - 180;
    const double latitude = degrees(std::atan(std::sinh(std::numbers::pi * (1 - 2 * worldPoint.y()))));
    return {latitude, longitude};
}

double MapProjection::worldSize(double zoomLevel)
{
    return kTileSize * std::exp2(zoomLevel);
}

double MapProjection::metresPerPoint(double latitude, double zoomLevel)
{
    // Circles of latitude shrink with the cosine: level 0 has about 156543 metres per point at the
    // equator and half that at 60°.
    return 2 * std::numbers::pi * kEarthRadius * std::cos(radians(latitude)) / worldSize(zoomLevel);
}

} // namespace platform
