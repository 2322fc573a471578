/*
 * Supplies the shared rules page with the points title, the request to send and the view model
 * field that holds the address afterwards.
 */
#include "wallet/MCRulesOfIntegralViewController.h"

#include "common/ScreenRegistry.h"
#include "wallet/MCMyWalletViewModel.h"

namespace {
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCRulesOfIntegralViewController>(
    "MCRulesOfIntegralViewController");
}

// Scales to fit and offers a retry after a failure.
MCRulesOfIntegralViewController::MCRulesOfIntegralViewController(QObject* parent)
    : MCRulesWebViewController(QStringLiteral("兑换规则"), &MCMyWalletViewModel::getRulesOfIntegral,
                               &MCMyWalletViewModel::rulesOfintegralWebUrl, true, true, parent)
{
}
