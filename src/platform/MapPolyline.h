#pragma once

#include "platform/LocationCoordinate2D.h"

#include <QColor>
#include <QList>

namespace platform {

// A line through coordinates (a route), drawn on a MapView under the pins. Width in points.
struct MapPolyline
{
    MapPolyline() = default;
    explicit MapPolyline(const QList<LocationCoordinate2D>& coordinates)
        : coordinates(coordinates)
    {
    }

    QList<LocationCoordinate2D> coordinates;
    QColor strokeColor = QColor(30, 130, 240);
    double lineWidth = 5;
};

} // namespace platform
