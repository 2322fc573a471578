#pragma once

#include "platform/LocationCoordinate2D.h"

#include <QString>

namespace platform {

// One instruction of a route: what to do where it begins, and how far and long it lasts.
struct NaviRouteStep
{
    QString instruction;
    // Where the step begins, in the map kit's datum.
    LocationCoordinate2D start;
    double distanceMetres = 0;
    double durationSeconds = 0;
    // A further piece of a stretch cut into several steps: no manoeuvre begins it.
    bool continuesStretch = false;
};

} // namespace platform
