#include "community/MCFriendViewController.h"

#include "common/AppState.h"
#include "common/ScreenRegistry.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCFriendViewController>("MCFriendViewController");

} // namespace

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
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
}
