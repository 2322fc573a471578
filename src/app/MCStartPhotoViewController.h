#pragma once

#include "common/MCNavBaseViewController.h"

// A placeholder screen titled "动态" that hides the tab bar while it shows; its back button returns to
// the tab that was selected before.
class MCStartPhotoViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCStartPhotoViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backNavButton(platform::Button* sender) override;
};
