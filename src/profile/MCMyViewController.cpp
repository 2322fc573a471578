#include "profile/MCMyViewController.h"

#include "app/AppDelegate.h"

MCMyViewController::MCMyViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCMyViewController::setButtonString()
{
    titleString = QStringLiteral("我的");
    leftImageString.clear();
    rightImageString.clear();
}

void MCMyViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(false, false);
}

void MCMyViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(true, false);
}
