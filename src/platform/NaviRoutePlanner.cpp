/*
 * Makes routes without a network and supplies the geometry and wording that go with them.
 * offlineRoute turns two positions into a path of two or three points in the map kit's datum;
 * routeAlong walks that path, cuts it into steps, words each one and adds up the totals. Lengths
 * are measured after converting back to WGS-84, while bearings and step positions are worked out
 * on the map kit's coordinates directly. Nothing is stored between calls.
 */
#include "platform/NaviRoutePlanner.h"

#include "platform/CoordinateConverter.h"
#include "platform/Location.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
const QString kArrived = QStringLiteral("到达目的地");

// A turn of less than this many degrees keeps the road.
constexpr double kStraightDegrees = 20;

QString turnText(double from, double to)
{
    // Folds the difference into -180 up to 180, so crossing north does no harm: from 350 to 80
    // gives 270 - 180 = 90, a right turn, where plain subtraction would give -270.
    double change = std::fmod(to - from + 540.0, 360.0) - 180.0;
    if (std::abs(change) < kStraightDegrees)
        return QStringLiteral("继续");
    // Tested on the size alone, before left and right are told apart, because an exact reversal
    // comes out as -180.
    if (std::abs(change) > 160)
        return QStringLiteral("掉头，");
    return change > 0 ? QStringLiteral("右转，") : QStringLiteral("左转，");
}

LocationCoordinate2D between(const LocationCoordinate2D& a, const LocationCoordinate2D& b, double t)
{
    return {a.latitude + (b.latitude - a.latitude) * t, a.longitude + (b.longitude - a.longitude) * t};
}

} // namespace

bool NaviRoutePlanner::isUsable(const NaviPosition& position)
{
    // The order flips here: x is the longitude, yet latitude comes first in LocationCoordinate2D.
    return isUsable(LocationCoordinate2D{position.y, position.x});
}

bool NaviRoutePlanner::isUsable(const LocationCoordinate2D& c)
{
    // Only the exact pair 0, 0 is refused; a place on the equator such as latitude 0, longitude
    // 9.5 passes.
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90
        && std::abs(c.longitude) <= 180 && !(c.latitude == 0 && c.longitude == 0);
}

LocationCoordinate2D NaviRoutePlanner::toMapKit(const NaviPosition& position)
{
    const LocationCoordinate2D c{position.y, position.x};
    // Any eType other than kCoordinateMapKit is treated as WGS-84, here and in toWgs84.
    return position.eType == NaviPosition::kCoordinateMapKit ? c : CoordinateConverter::wgs84ToBd09(c);
}

LocationCoordinate2D NaviRoutePlanner::toWgs84(const NaviPosition& position)
{
    const LocationCoordinate2D c{position.y, position.x};
    return position.eType == NaviPosition::kCoordinateMapKit ? CoordinateConverter::bd09ToWgs84(c) : c;
}

double NaviRoutePlanner::metresBetween(const LocationCoordinate2D& a, const LocationCoordinate2D& b)
{
    const LocationCoordinate2D wa = CoordinateConverter::bd09ToWgs84(a);
    const LocationCoordinate2D wb = CoordinateConverter::bd09ToWgs84(b);
    return Location{wa.latitude, wa.longitude, {}}.distanceFromLocation(Location{wb.latitude, wb.longitude, {}});
}

double NaviRoutePlanner::averageSpeedKmh(int mode)
{
    switch (mode) {
    case kModeHighway:
        return 70;
    case kModeNoHighway:
        return 30;
    // Serves kModeRecommended and also numbers that are no known preference.
    default:
        return 40;
    }
}

NaviRoute NaviRoutePlanner::offlineRoute(const NaviPosition& start, const NaviPosition& end, int mode)
{
    const LocationCoordinate2D a = toMapKit(start);
    const LocationCoordinate2D b = toMapKit(end);
    // From 30.0, 120.0 to 30.1, 120.2 the recommended path turns at 30.0, 120.2 and the one
    // without motorways at 30.1, 120.0. Other modes get no corner and run straight.
    QList<LocationCoordinate2D> path{a};
    // Town roads run in a grid: one preference goes east or west first, the other north or south.
    if (mode == kModeRecommended)
        path.append({a.latitude, b.longitude});
    else if (mode == kModeNoHighway)
        path.append({b.latitude, a.longitude});
    path.append(b);
    return routeAlong(path, averageSpeedKmh(mode));
}

NaviRoute NaviRoutePlanner::routeAlong(const QList<LocationCoordinate2D>& path, double speedKmh)
{
    NaviRoute route;
    route.path = path;
    // The speed must be above zero, since the step times are divided by it; 40 km/h gives about
    // 11.1 m/s.
    const double metresPerSecond = speedKmh * 1000 / 3600;
    // NaN means that no stretch has been driven yet; 0 would not do, being the real bearing of due
    // north.
    double previousBearing = std::nan("");
    // A path of no points or one skips the loop and gets the arrival step alone.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const LocationCoordinate2D from = path.at(i);
        const LocationCoordinate2D to = path.at(i + 1);
        const double length = metresBetween(from, to);
        // Drops the empty stretch that arises when the corner falls on an end, as with two points
        // on one parallel. Its bearing would mean nothing and could announce a false turn.
        if (length < 1)
            continue;
        const double heading = bearing(from, to);
        // Equal pieces, none above the limit: 2500 m makes 3 steps of about 833 m, not two of 1000
        // m and a rest.
        const int pieces = std::max(1, int(std::ceil(length / kMaxStepMetres)));
        for (int k = 0; k < pieces; ++k) {
            NaviRouteStep step;
            step.start = between(from, to, double(k) / pieces);
            step.distanceMetres = length / pieces;
            step.durationSeconds = step.distanceMetres / metresPerSecond;
            const QString go =
                QStringLiteral("向%1行驶%2").arg(directionName(heading), distanceText(step.distanceMetres));
            // Has to come before the k == 0 test, which the very first step would also meet
            // although there is no earlier bearing to turn from.
            if (std::isnan(previousBearing))
                step.instruction = QStringLiteral("从起点出发，") + go;
            else if (k == 0)
                step.instruction = turnText(previousBearing, heading) + go;
            else {
                step.instruction = QStringLiteral("继续") + go;
                step.continuesStretch = true;
            }
            // Set within the inner loop so that the second piece of the first stretch no longer
            // counts as the departure.
            previousBearing = heading;
            route.steps.append(step);
            route.distanceMetres += step.distanceMetres;
            route.durationSeconds += step.durationSeconds;
        }
    }
    // Added for every path, so steps is never empty. Its distance and time are zero and leave the
    // totals as they are.
    NaviRouteStep arrival;
    arrival.instruction = kArrived;
    arrival.start = path.isEmpty() ? LocationCoordinate2D{} : path.last();
    route.steps.append(arrival);
    return route;
}

QString NaviRoutePlanner::distanceText(double metres)
{
    // Judged on the metres shown: 999.6 m reads 1.0公里, not 1000米.
    if (qRound(metres) < 1000)
        return QStringLiteral("%1米").arg(qRound(metres));
    return QStringLiteral("%1公里").arg(metres / 1000, 0, 'f', 1);
}

QString NaviRoutePlanner::durationText(double seconds)
{
    // Rounded up and at least one: 0 s gives 1 minute, 61 s gives 2, and 3900 s gives 65, shown as
    // 1 hour 5 minutes.
    const int minutes = std::max(1, int(std::ceil(seconds / 60)));
    if (minutes < 60)
        return QStringLiteral("约%1分钟").arg(minutes);
    return QStringLiteral("约%1小时%2分钟").arg(minutes / 60).arg(minutes % 60);
}

QString NaviRoutePlanner::directionName(double bearingDegrees)
{
    static const QString names[] = {QStringLiteral("北"),   QStringLiteral("东北"), QStringLiteral("东"),
                                    QStringLiteral("东南"), QStringLiteral("南"),   QStringLiteral("西南"),
                                    QStringLiteral("西"),   QStringLiteral("西北")};
    // fmod keeps the sign of its first argument, so the second round is needed for negative
    // bearings: -90 becomes 270.
    const double normal = std::fmod(std::fmod(bearingDegrees, 360.0) + 360.0, 360.0);
    // Each name covers 45 degrees centred on its direction. 350 gives 372.5 / 45, floored to 8,
    // and the remainder brings that back to 0, north.
    return names[int(std::floor((normal + 22.5) / 45.0)) % 8];
}

double NaviRoutePlanner::bearing(const LocationCoordinate2D& a, const LocationCoordinate2D& b)
{
    const double lat1 = a.latitude * kRadians;
    const double lat2 = b.latitude * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double y = std::sin(dLon) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    // atan2 answers between -180 and 180; the shift turns a westward -90 into 270.
    return std::fmod(std::atan2(y, x) / kRadians + 360.0, 360.0);
}

} // namespace platform
