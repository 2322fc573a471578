#pragma once

#include "platform/LocationCoordinate2D.h"

#include <QString>

namespace platform {

// A place record of the map kit: what a place search finds, and what map screens pin and list.
struct MapPoiInfo
{
    QString name;
    QString uid;
    QString address;
    QString city;
    QString phone;
    QString postcode;
    // 0 an ordinary place; the kit's other kinds (stops, lines) are not used here.
    int epoitype = 0;
    // In the map kit's datum (BD-09).
    LocationCoordinate2D pt;
};

} // namespace platform
