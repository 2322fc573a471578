#pragma once

#include "community/MCMeModelFrame.h"
#include "platform/TableViewCell.h"

namespace platform {
class TableView;
}

// The row of one message: the title in blue, the message, the time, and the message's picture
// small on the left and large on the right.
class MCMeCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCMeCell(QWidget* parent = nullptr);

    static MCMeCell* cellWithTableView(platform::TableView* tableView);
    void setMeModelFrame(const MCMeModelFrame& frame);

private:
    MCMeModelFrame m_frame;
};
