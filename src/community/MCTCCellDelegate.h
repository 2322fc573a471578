#pragma once

class MCTCCell;

// A complaint row's like button; the host finds the complaint by the cell's tag.
class MCTCCellDelegate
{
public:
    virtual ~MCTCCellDelegate() = default;
    virtual void ZanBtnTc(MCTCCell*) {}
};
