/*
 * Declares a table cell that is recycled through cellWithTableView and rebuilt for each event by
 * setHdModelFrame.
 */
#pragma once

#include "community/MCHDModelFrame.h"
#include "platform/TableViewCell.h"

namespace platform {
class TableView;
}

// An event row.
class MCHDCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCHDCell(QWidget* parent = nullptr);
    static MCHDCell* cellWithTableView(platform::TableView* tableView);
    void setHdModelFrame(const MCHDModelFrame& frame);

private:
    MCHDModelFrame m_hdModelFrame;
};
