#pragma once

#include "platform/TableViewLayout.h"

#include <QHash>
#include <QList>

#include <functional>

class QRectF;
class QWidget;

namespace platform {

class TableView;
class TableViewReusePool;

// The section headers and footers a table shows: the delegate's views, else labels with the sections'
// titles. One that leaves the view is queued for reuse when it is a TableViewHeaderFooterView with a
// reuse identifier, and handed to discard otherwise.
class TableViewSupplementaryViews
{
public:
    using Key = TableViewLayout::SupplementaryKey;

    TableViewSupplementaryViews(TableView& table, const TableViewLayout& layout, TableViewReusePool& pool,
                                std::function<void(QWidget*)> discard);

    void drop(const Key& key);
    void dropSection(int section);
    void dropAll();
    // Drops the views not listed.
    void keepOnly(const QList<Key>& keys);
    // Places the listed views for this visible rectangle, asking for those not yet shown.
    void show(const QList<Key>& keys, const QRectF& visible);

private:
    QWidget* make(const Key& key);

    TableView& m_table;
    const TableViewLayout& m_layout;
    TableViewReusePool& m_pool;
    std::function<void(QWidget*)> m_discard;
    QHash<Key, QWidget*> m_views; // nullptr where a section has room but nothing to show
};

} // namespace platform
