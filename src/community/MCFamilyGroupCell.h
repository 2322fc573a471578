#pragma once

#include "community/MCFamilyGroupFrame.h"
#include "platform/TableViewCell.h"

#include <QList>

class MCFamilyGroupCellDelegate;

namespace platform {
class Button;
class ImageView;
class Label;
class TableView;
class View;
} // namespace platform

// One topic row laid out from its layout model; the list reuses rows, so a row's views are made once
// and laid out again for each topic it shows.
class MCFamilyGroupCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCFamilyGroupCell(QWidget* parent = nullptr);
    static MCFamilyGroupCell* cellWithTableView(platform::TableView* tableView);

    const MCFamilyGroupFrame& familyGroupFrame() const { return m_familyGroupFrame; }
    void setFamilyGroupFrame(const MCFamilyGroupFrame& frame);

    void setDelegate(MCFamilyGroupCellDelegate* delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    platform::Label* nameLabel() const { return m_nameLabel; }
    platform::Label* timeLabel() const { return m_timeLabel; }
    platform::Label* shuoshuotextLabel() const { return m_shuoshuotextLabel; }
    platform::Label* numNum() const { return m_numNum; }
    platform::Button* replyButton() const { return m_replyButton; }
    platform::Button* zanButton() const { return m_zanButton; }
    QList<platform::ImageView*> pictureViews() const { return m_pictureViews; }
    QList<platform::Label*> replysView() const { return m_replysView; }

private:
    void settingtData();

    MCFamilyGroupFrame m_familyGroupFrame;
    MCFamilyGroupCellDelegate* m_delegate = nullptr;
    int m_tag = 0;
    platform::ImageView* m_iconView = nullptr;
    platform::Label* m_nameLabel = nullptr;
    platform::Label* m_timeLabel = nullptr;
    platform::Label* m_shuoshuotextLabel = nullptr;
    platform::Label* m_numNum = nullptr;
    platform::Button* m_replyButton = nullptr;
    platform::Button* m_zanButton = nullptr;
    platform::View* m_separator = nullptr;
    platform::View* m_replyBox = nullptr;
    QList<platform::ImageView*> m_pictureViews; // the topic's, in order
    QList<platform::Label*> m_replysView;
    // Every picture and comment line the row has made; those past the topic's are hidden.
    QList<platform::ImageView*> m_allPictureViews;
    QList<platform::Label*> m_allReplyViews;
};
