/*
 * Tracks one press at a time and turns a sideways drag into a row that uncovers its delete button.
 * press picks a candidate row, startsAt tells whether the move has become a swipe, begin binds the
 * cell and its button, follow moves it, and release settles it open or closed. The open cell
 * outlives the gesture, so the next press looks at it first and may close it. Closing, settling
 * and deleting all go through settle, which owns the single running glide.
 */
#include "platform/TableViewSwipeToDelete.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr int swipeSettleMs = 200;

} // namespace

TableViewSwipeToDelete::TableViewSwipeToDelete(TableView& table)
    : m_table(table)
{
}

std::optional<IndexPath> TableViewSwipeToDelete::openRow() const
{
    // A cell being swiped but still at offset 0 does not count as open.
    if (!m_cell || m_cell->swipeOffset() <= 0)
        return std::nullopt;
    return m_table.indexPathForCell(m_cell);
}

bool TableViewSwipeToDelete::canSwipe(const IndexPath& indexPath) const
{
    TableViewDataSource* dataSource = m_table.dataSource();
    TableViewDelegate* delegate = m_table.delegate();
    return !m_table.isEditing() && delegate && dataSource && dataSource->canEditRowAtIndexPath(&m_table, indexPath)
        && delegate->editingStyleForRowAtIndexPath(&m_table, indexPath) == TableViewCell::EditingStyle::Delete;
}

void TableViewSwipeToDelete::press(const QMouseEvent& event)
{
    // Reset before the button is checked, so that a press of another button also ends what the
    // last press left behind.
    m_swallowTap = false;
    m_swiping = false;
    m_candidate.reset();
    if (event.button() != Qt::LeftButton)
        return;
    m_pressPos = event.position();
    // The event is in viewport coordinates; adding the content offset gives the point in the
    // table's content.
    const std::optional<IndexPath> pressed = m_table.indexPathForRowAtPoint(event.position() + m_table.contentOffset());
    if (m_cell) {
        // A touch on an open row may drag it; a touch anywhere only closes what is open.
        m_swallowTap = true;
        // The first test matters: a press outside the rows and a cell without an index path are
        // both empty, and would compare equal.
        if (pressed && pressed == m_table.indexPathForCell(m_cell))
            m_candidate = pressed;
        else
            close(true);
    } else if (pressed && canSwipe(*pressed)) {
        m_candidate = pressed;
    }
}

bool TableViewSwipeToDelete::startsAt(const QPointF& position) const
{
    if (!m_candidate || m_table.isDragging())
        return false;
    return swipes(m_table.cellForRowAtIndexPath(*m_candidate), position - m_pressPos);
}

bool TableViewSwipeToDelete::wouldStart(QPointF pressed, QPointF moved) const
{
    const std::optional<IndexPath> row = m_table.indexPathForRowAtPoint(pressed + m_table.contentOffset());
    // While a row is open only that row qualifies, and the delegate is not asked about it again.
    if (!row || (m_cell ? row != m_table.indexPathForCell(m_cell) : !canSwipe(*row)))
        return false;
    return swipes(m_table.cellForRowAtIndexPath(*row), moved);
}

bool TableViewSwipeToDelete::swipes(const TableViewCell* cell, QPointF moved) const
{
    // With a drag distance of 10, a move of (-12, 5) swipes, (-12, 12) does not because it is not
    // mainly sideways, and (12, 0) does so only on the open row.
    return cell && std::abs(moved.x()) >= QApplication::startDragDistance() && std::abs(moved.x()) > std::abs(moved.y())
        && (moved.x() < 0 || cell == m_cell);
}

void TableViewSwipeToDelete::begin(const QPointF& position)
{
    // Call only after startsAt returned true: that ensures both a candidate and a cell in view for
    // it.
    TableViewCell* cell = m_table.cellForRowAtIndexPath(*m_candidate);
    m_swiping = true;
    m_swallowTap = true;
    m_cell = cell;
    Button* button = cell->deleteButton();
    button->setTitle(m_table.delegate()->titleForDeleteConfirmationButtonForRowAtIndexPath(&m_table, *m_candidate));
    // The cell may have been swiped before; without this, one click would run commitDelete once
    // for each earlier swipe.
    button->disconnect(&m_table);
    QObject::connect(button, &QAbstractButton::clicked, &m_table,
                     [this, target = QPointer<TableViewCell>(cell)] { commitDelete(target); });
    // The glide must stop before the offset is read, so the drag takes over from where the row
    // stands.
    if (m_animation)
        m_animation->stop();
    m_startOffset = cell->swipeOffset();
    follow(position);
}

void TableViewSwipeToDelete::follow(const QPointF& position)
{
    if (m_cell) {
        const qreal moved = position.x() - m_pressPos.x();
        // With a button 80 wide and a start at 0, a finger going from x 200 to 150 gives 50, and
        // to 100 is held at 80. From an open row at 80, moving 30 to the right gives 50.
        m_cell->setSwipeOffset(std::clamp(m_startOffset - moved, 0.0, m_cell->deleteButtonWidth()));
    }
}

bool TableViewSwipeToDelete::release()
{
    m_candidate.reset();
    if (!m_swiping)
        return false;
    m_swiping = false;
    if (m_cell) {
        const qreal width = m_cell->deleteButtonWidth();
        // At a width of 80, an offset of 40 settles open and 39 closes.
        settle(m_cell->swipeOffset() >= width / 2 ? width : 0, true);
    }
    return true;
}

bool TableViewSwipeToDelete::takeTap()
{
    // The flag is read and cleared at once, so a second call for the same press returns false.
    if (!std::exchange(m_swallowTap, false))
        return false;
    close(true);
    return true;
}

void TableViewSwipeToDelete::close(bool animated)
{
    settle(0, animated);
}

void TableViewSwipeToDelete::forget(TableViewCell* cell)
{
    if (cell == m_cell) {
        // A glide left running would overwrite the offset reset below.
        if (m_animation)
            m_animation->stop();
        m_cell = nullptr;
    }
    cell->setSwipeOffset(0);
}

void TableViewSwipeToDelete::settle(qreal offset, bool animated)
{
    // A copy is kept because m_cell is cleared below while the glide still needs the cell.
    QPointer<TableViewCell> cell = m_cell;
    if (!cell)
        return;
    if (m_animation)
        m_animation->stop();
    // The row counts as closed as soon as the glide to 0 starts, so a new press can pick another
    // row meanwhile.
    if (offset <= 0)
        m_cell = nullptr;
    if (!animated || !Animation::enabled()) {
        cell->setSwipeOffset(offset);
        return;
    }
    auto* animation = new QVariantAnimation(&m_table);
    animation->setStartValue(cell->swipeOffset());
    animation->setEndValue(offset);
    animation->setDuration(swipeSettleMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, &m_table, [cell](const QVariant& value) {
        if (cell)
            cell->setSwipeOffset(value.toReal());
    });
    m_animation = animation;
    // The animation deletes itself when it ends, and the QPointer m_animation then becomes null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TableViewSwipeToDelete::commitDelete(TableViewCell* cell)
{
    // The row is looked up at the click, since its index may have changed after the swipe.
    const std::optional<IndexPath> indexPath = cell ? m_table.indexPathForCell(cell) : std::nullopt;
    if (!indexPath)
        return;
    // Closed without a glide before the data source acts, as it may remove the row and its cell.
    close(false);
    if (TableViewDataSource* dataSource = m_table.dataSource())
        dataSource->commitEditingStyle(&m_table, TableViewCell::EditingStyle::Delete, *indexPath);
}

} // namespace platform
