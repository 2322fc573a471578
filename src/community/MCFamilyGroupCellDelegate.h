#pragma once

class MCFamilyGroupCell;

// Taps on a topic row's buttons; the host finds the topic by the cell's tag.
class MCFamilyGroupCellDelegate
{
public:
    virtual ~MCFamilyGroupCellDelegate() = default;
    virtual void appCellClickDownloadBtn(MCFamilyGroupCell*) {}
    virtual void appCellClickZanBtn(MCFamilyGroupCell*) {}
    virtual void appCellClickReplyL(MCFamilyGroupCell*) {}
};
