#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// Finger-like gestures on a scrolling view's viewport, made of real mouse events. The timestamps of
// the events advance by `msPerStep`, so a slow drag and a quick flick differ as they would by hand.
namespace gestures {

inline void press(QWidget* viewport, QPoint at)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
}

inline void moveTo(QWidget* viewport, QPoint from, QPoint to, int steps = 10, int msPerStep = 16)
{
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / steps, msPerStep);
}

inline void release(QWidget* viewport, QPoint at, int ms = 16)
{
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at, ms);
}

inline void drag(QWidget* viewport, QPoint from, QPoint to, int steps = 10, int msPerStep = 16)
{
    press(viewport, from);
    moveTo(viewport, from, to, steps, msPerStep);
    release(viewport, to, msPerStep);
}

// Press and release on a widget, where a finger would hit it.
inline void tap(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

} // namespace gestures
