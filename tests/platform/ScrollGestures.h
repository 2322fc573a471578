#pragma once

#include "platform/RefreshBaseView.h"
#include "platform/ScrollView.h"
#include "support/WheelTurn.h"

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

// Finger-like gestures made of real mouse events that reach the widgets through the top-level window,
// as the system delivers them: whatever lies under the finger gets the press, and the moves and the
// release follow it. Points are in the given widget's coordinates, placed in the window when the
// gesture starts; the finger then moves along the screen, whatever moves under it. The timestamps
// advance by `msPerStep`, so a slow drag and a quick flick differ as they would by hand.
namespace gestures {

inline QWindow* windowOf(QWidget* widget)
{
    return widget->window()->windowHandle();
}

inline QPoint inWindow(QWidget* widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

inline void press(QWidget* widget, QPoint at)
{
    QTest::mousePress(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at));
}

inline void moveTo(QWidget* widget, QPoint from, QPoint to, int steps = 10, int msPerStep = 16)
{
    const QPoint start = inWindow(widget, from);
    const QPoint end = inWindow(widget, to);
    QWindow* window = windowOf(widget);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, start + (end - start) * i / steps, msPerStep);
}

inline void release(QWidget* widget, QPoint at, int ms = 16)
{
    QTest::mouseRelease(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at), ms);
}

inline void drag(QWidget* widget, QPoint from, QPoint to, int steps = 10, int msPerStep = 16)
{
    QWidget* top = widget->window();
    const QPoint start = inWindow(widget, from);
    const QPoint end = inWindow(widget, to);
    press(top, start);
    moveTo(top, start, end, steps, msPerStep);
    release(top, end, msPerStep);
}

// Press and release where a finger would hit the widget (its centre by default).
inline void tap(QWidget* widget, QPoint at = {})
{
    const QPoint local = at.isNull() ? widget->rect().center() : at;
    QTest::mouseClick(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, local));
}

// Drags a list's viewport from a point by dy, again and again as a user would, until the refresh
// control at that end says letting go would refresh; then lets go. False when it never does. `between`
// runs after each drag that did not get there.
inline bool pullUntilReleaseRefreshes(QWidget* viewport, platform::RefreshBaseView* control, QPoint from, int dy,
                                      int attempts, const std::function<void()>& between = {})
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        press(viewport, from);
        moveTo(viewport, from, from + QPoint(0, dy), 20);
        const bool pulling = control->state() == platform::RefreshBaseView::State::Pulling;
        release(viewport, from + QPoint(0, dy), 200); // a rest, so no flick
        if (pulling)
            return true;
        if (between)
            between();
    }
    return false;
}

// Mouse-wheel notches over a point of the widget (its centre by default); positive turns away from the user.
inline void wheel(QWidget* widget, int notches, QPoint at = {})
{
    WheelTurn::turn(windowOf(widget), inWindow(widget, at.isNull() ? widget->rect().center() : at), notches);
}

} // namespace gestures
