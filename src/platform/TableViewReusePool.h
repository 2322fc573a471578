#pragma once

#include <QHash>
#include <QList>
#include <QString>

struct QMetaObject;

namespace platform {

class TableViewCell;
class TableViewHeaderFooterView;

// The cells and the section header and footer views that left a table's view, queued by reuse
// identifier until the data source or the delegate asks for one again.
class TableViewReusePool
{
public:
    // The view must have a reuse identifier.
    void enqueue(TableViewCell* cell);
    void enqueue(TableViewHeaderFooterView* view);

    // The last queued cell with this identifier that is a kind (or a subclass of it), prepared for
    // reuse; cells of other classes stay queued.
    TableViewCell* dequeueCell(const QString& identifier, const QMetaObject& kind);
    TableViewHeaderFooterView* dequeueHeaderFooterView(const QString& identifier);

private:
    QHash<QString, QList<TableViewCell*>> m_cells;
    QHash<QString, QList<TableViewHeaderFooterView*>> m_headerFooterViews;
};

} // namespace platform
