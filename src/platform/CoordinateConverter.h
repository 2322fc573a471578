#pragma once

#include "platform/LocationCoordinate2D.h"

namespace platform {

// The map kit's datum conversions, by the published formulas: WGS-84 (the location services) to
// GCJ-02 (the national offset datum) to BD-09 (the map kit's own), and back. Points outside the
// country are not offset between WGS-84 and GCJ-02. The reverse conversions are refined by
// iteration to within about a millimetre.
class CoordinateConverter
{
public:
    // The source kinds the map kit accepts; the values are the kit's codes.
    enum class CoordinateType { Wgs84 = 0, Gcj02 = 1, Bd09 = 2 };

    // A coordinate of the given kind in the map kit's datum (BD-09).
    static LocationCoordinate2D toMapKit(const LocationCoordinate2D& coordinate, CoordinateType from);

    static LocationCoordinate2D wgs84ToGcj02(const LocationCoordinate2D& wgs);
    static LocationCoordinate2D gcj02ToWgs84(const LocationCoordinate2D& gcj);
    static LocationCoordinate2D gcj02ToBd09(const LocationCoordinate2D& gcj);
    static LocationCoordinate2D bd09ToGcj02(const LocationCoordinate2D& bd);
    static LocationCoordinate2D wgs84ToBd09(const LocationCoordinate2D& wgs);
    static LocationCoordinate2D bd09ToWgs84(const LocationCoordinate2D& bd);

    // Whether the point lies outside the rectangle the national offset applies to.
    static bool outOfChina(const LocationCoordinate2D& coordinate);
};

} // namespace platform
