#pragma once

#include "platform/IndexPath.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace platform {

class TableView;
class TableViewCell;

// The selected rows of a table, the row highlighted under a press, and edit mode. Outside edit mode one
// row at most is selected. In edit mode with multiple selection every row the data source lets edit
// shows a selection mark and any number of them are selected; without it, taps select nothing.
class TableViewSelection
{
public:
    explicit TableViewSelection(TableView& table);

    bool allowsSelection() const { return m_allowsSelection; }
    // Not allowing selection lets go of the one selected row (a multiple selection stays).
    void setAllowsSelection(bool allows);

    bool isEditing() const { return m_editing; }
    // Clears the selection and puts the marks on the rows in view, or takes them off.
    void setEditing(bool editing, bool animated);
    bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultiple; }
    void setAllowsMultipleSelectionDuringEditing(bool allows);
    bool showsSelectionMark(const IndexPath& indexPath) const;

    bool contains(const IndexPath& indexPath) const;
    std::optional<IndexPath> first() const;
    QList<IndexPath> rows() const;

    // By code: the delegate hears nothing.
    void select(const IndexPath& indexPath, bool animated);
    void deselect(const IndexPath& indexPath, bool animated);
    // A press on a row highlights it while a tap on it would select it.
    void highlight(const IndexPath& indexPath);
    void unhighlight();
    // A cell that leaves the view stops being the highlighted one.
    void forget(const TableViewCell* cell);
    // A tap on a row: toggles its mark in edit mode, else selects it; the delegate hears of it.
    void tap(const IndexPath& indexPath);

    void clear();
    void clearSection(int section);
    // The data source removed these rows of a section: the selection below moves up with its rows.
    // When the section's new count does not match the deletion, its selection goes.
    void followDeletedRows(int section, const QList<int>& rows, bool countMatches);

private:
    bool multipleSelecting() const { return m_editing && m_allowsMultiple; }
    void toggle(const IndexPath& indexPath);
    void markCell(const IndexPath& indexPath, bool selected, bool animated = false);

    TableView& m_table;
    std::optional<IndexPath> m_selected;
    QList<IndexPath> m_multipleSelected; // edit mode with multiple selection, kept sorted
    QPointer<TableViewCell> m_highlighted;
    bool m_allowsSelection = true;
    bool m_editing = false;
    bool m_allowsMultiple = false;
};

} // namespace platform
