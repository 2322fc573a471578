#pragma once

#include "common/MCNavBaseViewController.h"

// The profile tab's root ("我的"). It shows the tab bar while it is on screen.
class MCMyViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCMyViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
