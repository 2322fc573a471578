#pragma once

#include "common/MCNavBaseViewController.h"

namespace platform {
class Label;
class ScrollView;
} // namespace platform

// A wallet notes page: a title and a text file of the app's resources, scrolling with 60 points
// of space after its end. A missing file leaves the page empty.
class MCWalletNoteViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    MCWalletNoteViewController(const QString& title, const QString& resource, QObject* parent = nullptr);

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void jiazaitxt();

    platform::ScrollView* scroll() const { return mainScroll; }
    platform::Label* textLabel() const { return myWebview; }

private:
    QString m_title;
    QString m_resource;
    platform::ScrollView* mainScroll = nullptr;
    platform::Label* myWebview = nullptr;
};
