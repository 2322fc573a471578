#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Label;
class TableView;
}

// A row of the car-type pickers: the name in black 14 pt from x 17 and a light line along the
// bottom, 12 pt in from either side; no selection highlight.
class MCPickerRowCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 44;

    MCPickerRowCell(const QString& reuseIdentifier, qreal width);

    // A reused row of tableView, or a new one as wide as the screen, showing name.
    static MCPickerRowCell* dequeueWithName(platform::TableView* tableView, const QString& name);

    void setName(const QString& name);

private:
    platform::Label* m_nameLabel = nullptr;
};
