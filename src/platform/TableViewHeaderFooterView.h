#pragma once

#include "platform/View.h"

#include <QString>

namespace platform {

// A section header or footer that the table queues for reuse when it leaves the view, as it queues
// cells: a delegate takes one from dequeueReusableHeaderFooterViewWithIdentifier() before making one.
// Without a reuse identifier it is dropped like any other header widget.
class TableViewHeaderFooterView : public View
{
    Q_OBJECT

public:
    explicit TableViewHeaderFooterView(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

private:
    QString m_reuseIdentifier;
};

} // namespace platform
