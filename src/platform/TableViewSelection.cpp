/*
 * Records which rows are selected and copies that state onto the cells the table has at the
 * moment. multipleSelecting() decides which record counts: one optional row, or a sorted list
 * without duplicates. A user's tap goes through tap(), which also tells the delegate, while
 * select() and deselect() change the state silently. The clearing and row deletion methods change
 * just the record and leave the cells alone.
 */
#include "platform/TableViewSelection.h"

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <algorithm>

namespace platform {

TableViewSelection::TableViewSelection(TableView& table)
    : m_table(table)
{
}

// Both entering and leaving edit mode drop the whole selection, without a call to the delegate.
// Visible cells are updated here; the mark is decided per row, since the data source may exclude
// some.
void TableViewSelection::setEditing(bool editing, bool animated)
{
    m_selected.reset();
    m_multipleSelected.clear();
    m_editing = editing;
    const QList<IndexPath> visible = m_table.indexPathsForVisibleRows();
    for (const IndexPath& indexPath : visible) {
        TableViewCell* cell = m_table.cellForRowAtIndexPath(indexPath);
        cell->setSelected(false);
        cell->setEditing(showsSelectionMark(indexPath), animated);
    }
}

void TableViewSelection::setAllowsMultipleSelectionDuringEditing(bool allows)
{
    if (allows == m_allowsMultiple)
        return;
    m_allowsMultiple = allows;
    // Outside edit mode the flag is just stored, as no row shows a mark that would have to change.
    if (!m_editing)
        return;
    m_multipleSelected.clear();
    const QList<IndexPath> visible = m_table.indexPathsForVisibleRows();
    for (const IndexPath& indexPath : visible) {
        TableViewCell* cell = m_table.cellForRowAtIndexPath(indexPath);
        cell->setSelected(false);
        cell->setEditing(showsSelectionMark(indexPath));
    }
}

bool TableViewSelection::showsSelectionMark(const IndexPath& indexPath) const
{
    TableViewDataSource* dataSource = m_table.dataSource();
    return multipleSelecting() && dataSource && dataSource->canEditRowAtIndexPath(&m_table, indexPath);
}

bool TableViewSelection::contains(const IndexPath& indexPath) const
{
    return multipleSelecting() ? m_multipleSelected.contains(indexPath) : m_selected == indexPath;
}

std::optional<IndexPath> TableViewSelection::first() const
{
    // The list is sorted, so this is the lowest index path, not the row picked first.
    if (multipleSelecting())
        return m_multipleSelected.isEmpty() ? std::nullopt : std::optional(m_multipleSelected.first());
    return m_selected;
}

QList<IndexPath> TableViewSelection::rows() const
{
    if (multipleSelecting())
        return m_multipleSelected;
    return m_selected ? QList<IndexPath>{*m_selected} : QList<IndexPath>{};
}

void TableViewSelection::markCell(const IndexPath& indexPath, bool selected, bool animated)
{
    // A row without a cell has nothing to repaint; its state then lives in the record alone.
    if (TableViewCell* cell = m_table.cellForRowAtIndexPath(indexPath))
        cell->setSelected(selected, animated);
}

void TableViewSelection::select(const IndexPath& indexPath, bool animated)
{
    if (multipleSelecting()) {
        // Selecting a row twice must not add it twice. Sorting after each insertion keeps the
        // order that first() and rows() hand out.
        if (!m_multipleSelected.contains(indexPath)) {
            m_multipleSelected.append(indexPath);
            std::sort(m_multipleSelected.begin(), m_multipleSelected.end());
        }
        markCell(indexPath, true, animated);
        return;
    }
    if (m_selected && *m_selected != indexPath)
        deselect(*m_selected, animated);
    m_selected = indexPath;
    markCell(indexPath, true, animated);
}

void TableViewSelection::deselect(const IndexPath& indexPath, bool animated)
{
    if (multipleSelecting()) {
        // Nothing removed means the row was not selected, so its cell is left as it is.
        if (m_multipleSelected.removeAll(indexPath) == 0)
            return;
        markCell(indexPath, false, animated);
        return;
    }
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    markCell(indexPath, false, animated);
}

void TableViewSelection::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_selected)
        deselect(*m_selected, false);
}

// In edit mode a row without a mark does not react to touch. One cell is remembered, so call
// unhighlight() before highlighting another; it goes by the cell, not the row, and still finds it
// when row numbers have shifted.
void TableViewSelection::highlight(const IndexPath& indexPath)
{
    if (m_editing && !showsSelectionMark(indexPath))
        return;
    if (TableViewCell* cell = m_table.cellForRowAtIndexPath(indexPath)) {
        cell->setHighlighted(true);
        m_highlighted = cell;
    }
}

void TableViewSelection::unhighlight()
{
    if (m_highlighted)
        m_highlighted->setHighlighted(false);
    m_highlighted = nullptr;
}

// Drops the remembered cell without changing it, so a later unhighlight() cannot reach a cell that
// has gone on to another use.
void TableViewSelection::forget(const TableViewCell* cell)
{
    if (cell == m_highlighted)
        m_highlighted = nullptr;
}

// Outside edit mode the old row is deselected and reported before the new one is selected and
// reported. Tapping the row that is already selected skips the first half but still calls
// didSelectRowAtIndexPath().
void TableViewSelection::tap(const IndexPath& indexPath)
{
    if (m_editing) {
        if (showsSelectionMark(indexPath))
            toggle(indexPath);
        return;
    }
    // The delegate may close the screen, and the table with it.
    QPointer<TableView> table(&m_table);
    if (m_selected && *m_selected != indexPath) {
        // Copied because deselect() empties m_selected, and the delegate still needs the old path
        // afterwards.
        const IndexPath previous = *m_selected;
        deselect(previous, false);
        if (TableViewDelegate* delegate = m_table.delegate())
            delegate->didDeselectRowAtIndexPath(&m_table, previous);
        // With the table gone, m_table refers to nothing, so the method has to stop here.
        if (!table)
            return;
    }
    // The record and the cell are updated before the delegate hears of it, so it finds the new
    // selection in place. Its call comes last, since the table may not survive it.
    m_selected = indexPath;
    markCell(indexPath, true);
    if (TableViewDelegate* delegate = m_table.delegate())
        delegate->didSelectRowAtIndexPath(&m_table, indexPath);
}

// The edit mode counterpart of the single selection: each tap flips one row and leaves the others
// selected. The record is changed first, so a delegate asking for the selected rows gets the new
// list.
void TableViewSelection::toggle(const IndexPath& indexPath)
{
    const bool selecting = !m_multipleSelected.contains(indexPath);
    if (selecting) {
        m_multipleSelected.append(indexPath);
        std::sort(m_multipleSelected.begin(), m_multipleSelected.end());
    } else {
        m_multipleSelected.removeAll(indexPath);
    }
    markCell(indexPath, selecting);
    TableViewDelegate* delegate = m_table.delegate();
    if (!delegate)
        return;
    if (selecting)
        delegate->didSelectRowAtIndexPath(&m_table, indexPath);
    else
        delegate->didDeselectRowAtIndexPath(&m_table, indexPath);
}

void TableViewSelection::clear()
{
    m_selected.reset();
    m_multipleSelected.clear();
}

void TableViewSelection::clearSection(int section)
{
    if (m_selected && m_selected->section == section)
        m_selected.reset();
    m_multipleSelected.removeIf([section](const IndexPath& indexPath) { return indexPath.section == section; });
}

// Row numbers in rows are those from before the deletion, each listed once, as a repeated number
// would be counted twice below.
void TableViewSelection::followDeletedRows(int section, const QList<int>& rows, bool countMatches)
{
    // A selected row moves up by the deleted rows above it; a deleted one leaves the selection.
    const auto follow = [&](const IndexPath& indexPath) -> std::optional<IndexPath> {
        if (indexPath.section != section)
            return indexPath;
        // When countMatches is false the numbers cannot be mapped to the new rows, so the
        // section's whole selection is dropped.
        if (!countMatches || rows.contains(indexPath.row))
            return std::nullopt;
        // With rows 1 and 3 deleted, a selected row 4 has two above it and becomes 2, row 0 stays,
        // and row 3 was dropped above.
        const auto above = std::count_if(rows.cbegin(), rows.cend(), [&](int row) { return row < indexPath.row; });
        return IndexPath{section, indexPath.row - int(above)};
    };
    if (m_selected)
        m_selected = follow(*m_selected);
    // Remaining rows keep their relative order when they move up, so the list needs no new sort.
    QList<IndexPath> kept;
    for (const IndexPath& indexPath : std::as_const(m_multipleSelected)) {
        if (const std::optional<IndexPath> moved = follow(indexPath))
            kept.append(*moved);
    }
    m_multipleSelected = kept;
}

} // namespace platform
