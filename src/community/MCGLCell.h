/*
 * Declares a table cell that is recycled through cellWithTableView and rebuilt for each guide by
 * setGlModelFrame.
 */
#pragma once

#include "community/MCGLModelFrame.h"
#include "platform/TableViewCell.h"

namespace platform {
class TableView;
}

// A guide row.
class MCGLCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCGLCell(QWidget* parent = nullptr);
    static MCGLCell* cellWithTableView(platform::TableView* tableView);
    void setGlModelFrame(const MCGLModelFrame& frame);

private:
    MCGLModelFrame m_glModelFrame;
};
