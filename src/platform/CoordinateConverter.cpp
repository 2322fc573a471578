/*
 * Converts coordinates between WGS-84, GCJ-02 and BD-09, with GCJ-02 as the middle step of the
 * longer conversions. The forward steps are closed formulas; each reverse step starts from a
 * guess, runs it forward and adds the remaining error until it is negligible. The functions keep
 * no state, and coordinates are in degrees throughout.
 */
#include "platform/CoordinateConverter.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kPi = std::numbers::pi;
// The Krasovsky 1940 ellipsoid the offset datum is defined on.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
// Turns degrees into radians sped up 3000 times, so the BD-09 ripple repeats every 360 / 3000 =
// 0.12 degrees.
constexpr double kBdPi = kPi * 3000.0 / 180.0;

// Takes degrees east of 105 and north of 35 and returns a northward shift in metres, -100 at the
// origin. x is negative in the west, hence the absolute value under the root.
double offsetLatitude(double x, double y)
{
    double result = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    result += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    result += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    result += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return result;
}

// The eastward counterpart, also in metres: 300 at the origin.
double offsetLongitude(double x, double y)
{
    double result = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    result += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    result += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    result += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return result;
}

} // namespace

bool CoordinateConverter::outOfChina(const LocationCoordinate2D& c)
{
    // Strict comparisons, so points exactly on the edge still get the offset.
    return c.longitude < 72.004 || c.longitude > 137.8347 || c.latitude < 0.8293 || c.latitude > 55.8271;
}

LocationCoordinate2D CoordinateConverter::wgs84ToGcj02(const LocationCoordinate2D& wgs)
{
    if (outOfChina(wgs))
        return wgs;
    double dLat = offsetLatitude(wgs.longitude - 105.0, wgs.latitude - 35.0);
    double dLon = offsetLongitude(wgs.longitude - 105.0, wgs.latitude - 35.0);
    const double radLat = wgs.latitude / 180.0 * kPi;
    double magic = std::sin(radLat);
    magic = 1 - kEccentricitySquared * magic * magic;
    const double sqrtMagic = std::sqrt(magic);
    // Divides the metres by the ellipsoid's north-south radius of curvature at this latitude to
    // get degrees. At 105 east, 35 north, -100 m becomes about -0.0009 degrees.
    dLat = (dLat * 180.0) / ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
    // Uses the radius of the parallel, which shrinks with the cosine of the latitude; at the same
    // point 300 m becomes about 0.0033 degrees.
    dLon = (dLon * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
    return {wgs.latitude + dLat, wgs.longitude + dLon};
}

LocationCoordinate2D CoordinateConverter::gcj02ToWgs84(const LocationCoordinate2D& gcj)
{
    if (outOfChina(gcj))
        return gcj;
    // The offset changes slowly, so stepping by the remaining error converges within a few rounds.
    LocationCoordinate2D wgs = gcj;
    // The first round subtracts the offset found at the input itself; later ones correct the small
    // difference. If the cap is reached, the last guess is returned.
    for (int i = 0; i < 30; ++i) {
        const LocationCoordinate2D back = wgs84ToGcj02(wgs);
        const double dLat = gcj.latitude - back.latitude;
        const double dLon = gcj.longitude - back.longitude;
        wgs.latitude += dLat;
        wgs.longitude += dLon;
        if (std::abs(dLat) < 1e-9 && std::abs(dLon) < 1e-9)
            break;
    }
    return wgs;
}

// Treats longitude and latitude as plane x and y, ripples the radius and angle slightly, then adds
// a fixed shift. There is no area check, so points outside the country move too.
LocationCoordinate2D CoordinateConverter::gcj02ToBd09(const LocationCoordinate2D& gcj)
{
    const double x = gcj.longitude;
    const double y = gcj.latitude;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kBdPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kBdPi);
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

LocationCoordinate2D CoordinateConverter::bd09ToGcj02(const LocationCoordinate2D& bd)
{
    // The published reverse formula is off by some centimetres; a few corrections remove that.
    const double x = bd.longitude - 0.0065;
    const double y = bd.latitude - 0.006;
    // The ripple is evaluated at the unshifted BD-09 point rather than the unknown GCJ-02 one, so
    // this is just a starting guess for the loop.
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBdPi);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kBdPi);
    LocationCoordinate2D gcj{z * std::sin(theta), z * std::cos(theta)};
    for (int i = 0; i < 10; ++i) {
        const LocationCoordinate2D back = gcj02ToBd09(gcj);
        const double dLat = bd.latitude - back.latitude;
        const double dLon = bd.longitude - back.longitude;
        gcj.latitude += dLat;
        gcj.longitude += dLon;
        if (std::abs(dLat) < 1e-10 && std::abs(dLon) < 1e-10)
            break;
    }
    return gcj;
}

LocationCoordinate2D CoordinateConverter::wgs84ToBd09(const LocationCoordinate2D& wgs)
{
    return gcj02ToBd09(wgs84ToGcj02(wgs));
}

LocationCoordinate2D CoordinateConverter::bd09ToWgs84(const LocationCoordinate2D& bd)
{
    return gcj02ToWgs84(bd09ToGcj02(bd));
}

LocationCoordinate2D CoordinateConverter::toMapKit(const LocationCoordinate2D& coordinate, CoordinateType from)
{
    switch (from) {
    case CoordinateType::Wgs84:
        return wgs84ToBd09(coordinate);
    case CoordinateType::Gcj02:
        return gcj02ToBd09(coordinate);
    case CoordinateType::Bd09:
        return coordinate;
    }
    // Reached when a number outside the enumerators was cast to the type; the point passes
    // unchanged.
    return coordinate;
}

} // namespace platform
