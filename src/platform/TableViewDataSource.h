#pragma once

#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <QString>

namespace platform {

class TableView;
class TableViewCell;

// Where a table gets its rows. A cell is asked for only when its row comes into view; return a cell
// from dequeueReusableCellWithIdentifier() when there is one, else a new one. The table owns it.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;

    // A non-empty title makes a header (or footer) of the table's own style.
    virtual QString titleForHeaderInSection(TableView*, int /*section*/) { return {}; }
    virtual QString titleForFooterInSection(TableView*, int /*section*/) { return {}; }

    // Whether the row takes part in editing: its selection mark in edit mode, and a swipe when the
    // delegate gives it the Delete style. Rows that cannot be edited are not selectable in edit mode.
    virtual bool canEditRowAtIndexPath(TableView*, const IndexPath&) { return true; }
    // The user confirmed an edit of the row (its swiped delete button). Remove it from the data, then
    // call the table's deleteRowsAtIndexPaths(), or reload when the data changes later.
    virtual void commitEditingStyle(TableView*, TableViewCell::EditingStyle, const IndexPath&) {}
};

} // namespace platform
