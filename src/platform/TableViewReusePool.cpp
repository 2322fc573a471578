/*
 * Keeps one list per reuse identifier for cells and another for header and footer views, adding at
 * the end and taking from the end. The lists hold plain pointers and delete nothing, so a queued
 * view must stay alive until it is taken out.
 */
#include "platform/TableViewReusePool.h"

#include "platform/TableViewCell.h"
#include "platform/TableViewHeaderFooterView.h"

namespace platform {

void TableViewReusePool::enqueue(TableViewCell* cell)
{
    m_cells[cell->reuseIdentifier()].append(cell);
}

void TableViewReusePool::enqueue(TableViewHeaderFooterView* view)
{
    m_headerFooterViews[view->reuseIdentifier()].append(view);
}

TableViewCell* TableViewReusePool::dequeueCell(const QString& identifier, const QMetaObject& kind)
{
    auto it = m_cells.find(identifier);
    if (it == m_cells.end())
        return nullptr;
    for (qsizetype i = it->size() - 1; i >= 0; --i) {
        TableViewCell* cell = it->at(i);
        // One identifier may be shared by several cell classes, so the class is checked before the
        // cell leaves the list.
        if (cell->metaObject()->inherits(&kind)) {
            it->removeAt(i);
            cell->prepareForReuse();
            return cell;
        }
    }
    return nullptr;
}

TableViewHeaderFooterView* TableViewReusePool::dequeueHeaderFooterView(const QString& identifier)
{
    auto it = m_headerFooterViews.find(identifier);
    // A list emptied by earlier calls stays in the hash, and takeLast() needs at least one
    // element.
    if (it == m_headerFooterViews.end() || it->isEmpty())
        return nullptr;
    return it->takeLast();
}

} // namespace platform
