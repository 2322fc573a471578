#pragma once

#include "platform/LocationCoordinate2D.h"
#include "platform/NaviPosition.h"
#include "platform/NaviRoute.h"

#include <QList>
#include <QString>

namespace platform {

// The navigation kit's own route maker, for when no routing service is set: a road-like path
// between the points (along the parallels and meridians, or straight for the motorway preference),
// cut into steps of at most kMaxStepMetres with their instructions, timed at the preference's
// average speed. Also the measures and words the kit's screens share.
class NaviRoutePlanner
{
public:
    // The route preferences, as the kit numbers them.
    static constexpr int kModeRecommended = 1;
    static constexpr int kModeHighway = 2;
    static constexpr int kModeNoHighway = 3;

    static constexpr double kMaxStepMetres = 1000;

    // A position the kit can route from or to: finite, on the earth, and not the 0, 0 of "unknown".
    static bool isUsable(const NaviPosition& position);
    static bool isUsable(const LocationCoordinate2D& coordinate);
    static LocationCoordinate2D toMapKit(const NaviPosition& position);
    static LocationCoordinate2D toWgs84(const NaviPosition& position);

    // Great-circle metres between two points of the map kit's datum.
    static double metresBetween(const LocationCoordinate2D& a, const LocationCoordinate2D& b);
    // Kilometres an hour on the preference's roads.
    static double averageSpeedKmh(int mode);

    // Both positions usable.
    static NaviRoute offlineRoute(const NaviPosition& start, const NaviPosition& end, int mode);
    // Steps along a path of the map kit's datum, driven at the speed.
    static NaviRoute routeAlong(const QList<LocationCoordinate2D>& path, double speedKmh);

    // "850米", "12.3公里".
    static QString distanceText(double metres);
    // "约1分钟", "约25分钟", "约1小时5分钟".
    static QString durationText(double seconds);
    // 北, 东北, 东 … for a bearing in degrees clockwise from north.
    static QString directionName(double bearing);
    // Degrees clockwise from north, from a to b (map kit's datum).
    static double bearing(const LocationCoordinate2D& a, const LocationCoordinate2D& b);
};

} // namespace platform
