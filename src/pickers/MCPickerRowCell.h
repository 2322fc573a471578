#pragma once

#include "platform/TableViewCell.h"

class QWidget;

namespace platform {
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace platform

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

    // The pickers' plain list of rows below the 64-pt bar, filling the rest of the screen.
    static platform::TableView* createListTable(platform::TableViewDataSource* dataSource,
                                                platform::TableViewDelegate* delegate, QWidget* superView);

    void setName(const QString& name);

private:
    platform::Label* m_nameLabel = nullptr;
};
