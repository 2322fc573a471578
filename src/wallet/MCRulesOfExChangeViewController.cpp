/*
 * Supplies the shared rules page with the exchange title, the request to send and the view model
 * field that holds the address afterwards.
 */
#include "wallet/MCRulesOfExChangeViewController.h"

#include "common/ScreenRegistry.h"
#include "wallet/MCMyWalletViewModel.h"

namespace {
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCRulesOfExChangeViewController>(
    "MCRulesOfExChangeViewController");
}

// Neither scales to fit nor offers a retry button.
MCRulesOfExChangeViewController::MCRulesOfExChangeViewController(QObject* parent)
    : MCRulesWebViewController(QStringLiteral("兑换规则"), &MCMyWalletViewModel::getRulesOfExchangeUrl,
                               &MCMyWalletViewModel::rulesOfExChangeWebUrl, false, false, parent)
{
}
