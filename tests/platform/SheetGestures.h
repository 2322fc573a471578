#pragma once

#include "platform/PickerWheel.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

// What a user does to a picker wheel: turn the mouse wheel, click a row, drag.
namespace sheetgestures {

// Positive notches turn the wheel away from the user (towards earlier rows).
inline void turn(QWidget* widget, int notches, QPoint at = {})
{
    const QPointF local = at.isNull() ? QPointF(widget->rect().center()) : QPointF(at);
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Clicks the row `rowsBelow` rows below the middle band (negative: above).
inline void clickRow(platform::PickerWheel* wheel, int rowsBelow)
{
    const QPoint centre = wheel->rect().center();
    QTest::mouseClick(wheel, Qt::LeftButton, {}, centre + QPoint(0, rowsBelow * platform::PickerWheel::kRowHeight));
}

inline void drag(QWidget* widget, QPoint from, QPoint to, int steps = 8)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps, 16);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to, 16);
}

} // namespace sheetgestures
