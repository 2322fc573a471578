/*
 * Makes a screen with nothing beyond the base class available by name through ScreenRegistry.
 */
#include "profile/MCPublicListViewController.h"

#include "common/ScreenRegistry.h"

namespace {
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPublicListViewController>("MCPublicListViewController");
}

MCPublicListViewController::MCPublicListViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}
