/*
 * Computes the distance between two fixes with the haversine formula on a sphere, which stays
 * accurate for points close together.
 */
#include "platform/Location.h"

#include <cmath>
#include <numbers>

namespace platform {

double Location::distanceFromLocation(const Location& other) const
{
    constexpr double kEarthRadius = 6371008.8;
    constexpr double kRadians = std::numbers::pi / 180;
    const double dLat = (other.latitude - latitude) * kRadians;
    const double dLon = (other.longitude - longitude) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(latitude * kRadians) * std::cos(other.latitude * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace platform
