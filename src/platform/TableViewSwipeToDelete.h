#pragma once

#include "platform/IndexPath.h"

#include <QPointF>
#include <QPointer>

#include <optional>

class QMouseEvent;
class QVariantAnimation;

namespace platform {

class TableView;
class TableViewCell;

// Swipe-to-delete on a table's rows. Outside edit mode a row whose delegate style is Delete follows a
// drag to the left and uncovers its delete button; a tap on the button closes the row and hands it to
// the data source's commitEditingStyle. One row at most is open; a press elsewhere closes it.
class TableViewSwipeToDelete
{
public:
    explicit TableViewSwipeToDelete(TableView& table);

    // The row whose delete button shows, if any.
    std::optional<IndexPath> openRow() const;

    void press(const QMouseEvent& event);
    // Whether a move of the press would start a swipe (the table then gives up the touch).
    bool startsAt(const QPointF& position) const;
    // Whether a touch that came down at `pressed` (in the viewport) on a control of a row, and moved
    // this far, would swipe that row: the table then takes the touch from the control.
    bool wouldStart(QPointF pressed, QPointF moved) const;
    void begin(const QPointF& position);
    bool isSwiping() const { return m_swiping; }
    void follow(const QPointF& position);
    // Ends the gesture; true when it was a swipe, which leaves the row open or closed, whichever is nearer.
    bool release();

    // The press closed an open row, so its tap does nothing else.
    bool swallowsTap() const { return m_swallowTap; }
    // Takes the tap of such a press; true when it did.
    bool takeTap();

    void close(bool animated);
    // A cell that leaves the view stops being the open row.
    void forget(TableViewCell* cell);

private:
    bool canSwipe(const IndexPath& indexPath) const;
    // A sideways move far enough, leftwards or on the open row, swipes the row.
    bool swipes(const TableViewCell* cell, QPointF moved) const;
    // Moves the open row's content to an offset, gliding there when asked; at 0 the row is closed.
    void settle(qreal offset, bool animated);
    void commitDelete(TableViewCell* cell);

    TableView& m_table;
    QPointer<TableViewCell> m_cell; // the row that is open, or being swiped
    std::optional<IndexPath> m_candidate; // pressed on a row that may swipe
    bool m_swiping = false;
    bool m_swallowTap = false;
    QPointF m_pressPos;
    qreal m_startOffset = 0;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace platform
