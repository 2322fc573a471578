#pragma once

#include <QPointF>

class QWindow;

// Mouse-wheel notches delivered as the platform plugin delivers the system's: through the window
// system's queue, so that a widget that does not take the turn passes it on to its parents.
class WheelTurn
{
public:
    // Positive notches turn away from the user; `at` is in the window's coordinates.
    static void turn(QWindow* window, QPointF at, int notches);
};
