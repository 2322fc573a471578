#pragma once

#include "common/MCNavBaseViewController.h"

// The market tab's root. It shows the tab bar while it is on screen.
class MCMarketViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCMarketViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void setButtonString() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
};
