#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Label;
class TableView;
} // namespace platform

// A row of the car's parameters: the name right-aligned in the left half, the value centred in the
// right half, a line between them and one under the row.
class MCCanshuCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier; // "FamilyGroupCell"

    explicit MCCanshuCell(Style style = Style::Default, const QString& reuseIdentifier = kReuseIdentifier,
                          QWidget* parent = nullptr);

    // A queued row of the table, or a new one.
    static MCCanshuCell* tgViewWithTableView(platform::TableView* tableView);

    platform::Label* lable1 = nullptr;
    platform::Label* lable2 = nullptr;
};
