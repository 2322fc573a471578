/*
 * Queues a wheel event of 120 angle units per notch and flushes the queue before returning.
 */
#include "support/WheelTurn.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void WheelTurn::turn(QWindow* window, QPointF at, int notches)
{
    QWindowSystemInterface::handleWheelEvent(window, at, window->mapToGlobal(at), QPoint(), QPoint(0, notches * 120));
    QWindowSystemInterface::flushWindowSystemEvents();
}
