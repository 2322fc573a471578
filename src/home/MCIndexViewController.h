#pragma once

#include "common/MCNavBaseViewController.h"

// The home tab's root ("首页"). It shows the tab bar while it is on screen and clears the market
// presets each time it comes back.
class MCIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCIndexViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
