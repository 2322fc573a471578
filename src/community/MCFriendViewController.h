#pragma once

#include "common/MCNavBaseViewController.h"

// The community tab's root ("圈子"). It shows the tab bar while it is on screen.
class MCFriendViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCFriendViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
