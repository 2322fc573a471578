#pragma once

#include "ScrollGestures.h"
#include "platform/PickerWheel.h"

// What a user does to a picker wheel: turn the mouse wheel, click a row, drag; through the window.
namespace sheetgestures {

// Positive notches turn the wheel away from the user (towards earlier rows).
inline void turn(QWidget* widget, int notches, QPoint at = {})
{
    gestures::wheel(widget, notches, at);
}

// Clicks the row `rowsBelow` rows below the middle band (negative: above).
inline void clickRow(platform::PickerWheel* wheel, int rowsBelow)
{
    gestures::tap(wheel, wheel->rect().center() + QPoint(0, rowsBelow * platform::PickerWheel::kRowHeight));
}

inline void drag(QWidget* widget, QPoint from, QPoint to, int steps = 8)
{
    gestures::drag(widget, from, to, steps);
}

} // namespace sheetgestures
