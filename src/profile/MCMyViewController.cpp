#include "profile/MCMyViewController.h"

#include "common/AppState.h"
#include "common/ScreenRegistry.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMyViewController>("MCMyViewController");

} // namespace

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
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCMyViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
}
