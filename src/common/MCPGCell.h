#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Label;
class TableView;
} // namespace platform

// A title-and-value row: the title at the left, the value right-aligned in grey.
class MCPGCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier; // "PGCell"

    explicit MCPGCell(Style style = Style::Default, const QString& reuseIdentifier = kReuseIdentifier,
                      QWidget* parent = nullptr);

    // A queued row of the table, or a new one.
    static MCPGCell* tgViewWithTableView(platform::TableView* tableView);

    platform::Label* LeftLbl = nullptr;
    platform::Label* RightLbl = nullptr;
};
