#pragma once

#include "platform/IndexPath.h"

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
};

} // namespace platform
