#pragma once

#include "platform/Button.h"

#include <QStringList>

class QObject;
class QWidget;

// The pieces the market's drop-down panels share: the white grid of entry buttons and, under it,
// the dimmed area with the "收起" bar. Entry buttons are tagged 1000 + their index; the bar and
// the dimmed area 1100.
class MarketPanelParts
{
public:
    static constexpr int kEntryTagBase = 1000;
    static constexpr int kCloseTag = 1100;
    static constexpr qreal kRowHeight = 40;

    // A white grid of the labels, `columns` to a row, each entry with a line at its right edge and,
    // unless its row index equals count / columns, one along its bottom. An empty label gives a
    // disabled entry. Returns the grid's height (rows · 40).
    static qreal addGrid(QWidget* panel, const QStringList& labels, int columns, QObject* target,
                         platform::Button::Action action);

    // One entry button of a panel: title, black system font 16, clear, tag, disabled when empty.
    static platform::Button* addEntry(QWidget* superView, const QRectF& frame, const QString& label, int tag,
                                      QObject* target, platform::Button::Action action);

    // A 1-point line of the panels' line colour.
    static void addLine(QWidget* superView, const QRectF& frame);

    // From y down to the screen's bottom: the dimmed area, whose taps go to tapFilter's event filter
    // (it carries the tag 1100), and on top of it the "收起" bar with the action.
    static QWidget* addCloseArea(QWidget* panel, qreal y, QObject* tapFilter, QObject* target,
                                 platform::Button::Action action);
};
