#include "community/MCFriendViewController.h"

#include "app/AppDelegate.h"

MCFriendViewController::MCFriendViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCFriendViewController::setButtonString()
{
    titleString = QStringLiteral("圈子");
    leftImageString.clear();
    rightImageString.clear();
}

void MCFriendViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(true, false);
}
