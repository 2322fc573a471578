/*
 * Lets ScreenRegistry create this screen, which adds nothing to its base class, from its name.
 */
#include "profile/MCTradeListViewController.h"

#include "common/ScreenRegistry.h"

namespace {
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCTradeListViewController>("MCTradeListViewController");
}

MCTradeListViewController::MCTradeListViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}
