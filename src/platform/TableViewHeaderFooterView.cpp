/*
 * Passes the parent to View and stores the identifier the pool queues by.
 */
#include "platform/TableViewHeaderFooterView.h"

namespace platform {

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString& reuseIdentifier, QWidget* parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
}

} // namespace platform
