/*
 * Builds the pieces of a drop-down panel as child widgets at absolute frames across the full
 * screen width. The grid is laid out from a list of labels, and the height it returns can serve as
 * the y of the closing area, so the two meet without a gap. Taps go to the caller's target and
 * action, and the tag on the tapped view tells which piece it was.
 */
#include "home/MarketPanelParts.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

const QColor kLine(235, 235, 234);

} // namespace

qreal MarketPanelParts::addGrid(QWidget* panel, const QStringList& labels, int columns, QObject* target,
                                platform::Button::Action action)
{
    const int n = int(labels.size());
    // Rounds up so that a part-filled last row counts: 7 labels in 3 columns give (7 + 2) / 3 = 3
    // rows, 120 points high. columns must not be zero.
    const int rows = (n + columns - 1) / columns;
    const qreal W = platform::Screen::main().width();
    const qreal w = W / columns;
    platform::View* grid = ComponentFactory::viewWithFrame(QRectF(0, 0, W, rows * kRowHeight), panel);
    grid->setBackgroundColor(Qt::white);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const QRectF frame(w * (i % columns), kRowHeight * row, w, kRowHeight);
        addLine(grid, QRectF(frame.right(), frame.top(), 1, kRowHeight));
        // With 7 labels in 3 columns, rows 0 and 1 get the line and the part-filled row 2 does
        // not; with 6 labels n / columns is also 2, but the last row is 1, so both rows get it.
        if (row != n / columns)
            addLine(grid, QRectF(frame.left(), frame.top() + kRowHeight - 1, w, 1));
        addEntry(grid, frame, labels.at(i), kEntryTagBase + i, target, action);
    }
    return rows * kRowHeight;
}

platform::Button* MarketPanelParts::addEntry(QWidget* superView, const QRectF& frame, const QString& label, int tag,
                                             QObject* target, platform::Button::Action action)
{
    platform::Button* button = ComponentFactory::buttonWithType(platform::Button::Type::Custom, frame, target, tag,
                                                                std::move(action), label, Qt::black,
                                                                platform::Font::system(16), superView);
    button->setEnabled(!label.isEmpty());
    return button;
}

void MarketPanelParts::addLine(QWidget* superView, const QRectF& frame)
{
    ComponentFactory::viewWithFrame(frame, superView)->setBackgroundColor(kLine);
}

QWidget* MarketPanelParts::addCloseArea(QWidget* panel, qreal y, QObject* tapFilter, QObject* target,
                                        platform::Button::Action action)
{
    const qreal W = platform::Screen::main().width();
    platform::View* dim = ComponentFactory::viewWithFrame(QRectF(0, y, W, platform::Screen::main().height() - y),
                                                          panel);
    dim->setBackgroundColor(QColor(0, 0, 0, qRound(0.45 * 255)));
    platform::setTag(dim, kCloseTag);
    dim->installEventFilter(tapFilter);
    // Later siblings lie higher in Qt, so the bar is made after the dimmed view, which would
    // otherwise cover it.
    platform::Button* bar = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, y, W, kRowHeight), target, kCloseTag, std::move(action),
        QStringLiteral("收起"), Qt::black, platform::Font::system(16), panel);
    bar->setBackgroundColor(QColor(238, 239, 244));
    return dim;
}
