/*
 * A table cell that keeps a copy of its layout frame and plain pointers to the two child widgets
 * callers may need, the like button and the count label. The delegate is told of presses and can
 * tell rows apart by the tag.
 */
#pragma once

#include "community/MCTCModelFrame.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

class MCTCCellDelegate;

namespace platform {
class Button;
class Label;
class TableView;
} // namespace platform

// A complaint row.
class MCTCCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCTCCell(QWidget* parent = nullptr);
    static MCTCCell* cellWithTableView(platform::TableView* tableView, const platform::IndexPath& indexPath);
    void setTcModelFrame(const MCTCModelFrame& frame);

    // The delegate is not owned and not watched, so it has to outlive the cell or be reset to
    // null.
    void setDelegate(MCTCCellDelegate* delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // Null until setTcModelFrame has run, and a different button after each further run.
    platform::Button* zanBtn() const { return m_zanBtn; }
    platform::Label* numNum() const { return m_numNum; }

private:
    MCTCModelFrame m_tcModelFrame;
    MCTCCellDelegate* m_delegate = nullptr;
    int m_tag = 0;
    platform::Button* m_zanBtn = nullptr;
    platform::Label* m_numNum = nullptr;
};
