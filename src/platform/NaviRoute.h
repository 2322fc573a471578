#pragma once

#include "platform/LocationCoordinate2D.h"
#include "platform/NaviRouteStep.h"

#include <QList>

namespace platform {

// A planned route: the line to draw (in the map kit's datum), its steps in order and the totals.
struct NaviRoute
{
    QList<LocationCoordinate2D> path;
    QList<NaviRouteStep> steps;
    double distanceMetres = 0;
    double durationSeconds = 0;
};

} // namespace platform
