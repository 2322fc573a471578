/*
 * Sets its own title and back image, and drives the tab bar through the shared AppDelegate, which
 * each method first checks for null.
 */
#include "app/MCStartPhotoViewController.h"

#include "app/AppDelegate.h"

MCStartPhotoViewController::MCStartPhotoViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCStartPhotoViewController::setButtonString()
{
    titleString = QStringLiteral("动态");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCStartPhotoViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(true, false);
}

void MCStartPhotoViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // Undoes what viewDidAppear() did; without it the bar would stay hidden on the tab shown next.
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(false, false);
}

void MCStartPhotoViewController::backNavButton(platform::Button*)
{
    if (AppDelegate* app = AppDelegate::shared())
        app->backVC();
}
