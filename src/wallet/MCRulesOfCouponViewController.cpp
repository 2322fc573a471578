/*
 * Supplies the shared rules page with the coupon title, the request to send and the view model
 * field that holds the address afterwards.
 */
#include "wallet/MCRulesOfCouponViewController.h"

#include "common/ScreenRegistry.h"
#include "wallet/MCMyWalletViewModel.h"

namespace {
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCRulesOfCouponViewController>(
    "MCRulesOfCouponViewController");
}

// Scales to fit; a failure brings no retry button.
MCRulesOfCouponViewController::MCRulesOfCouponViewController(QObject* parent)
    : MCRulesWebViewController(QStringLiteral("优惠券使用说明"), &MCMyWalletViewModel::getRulesOfCoupon,
                               &MCMyWalletViewModel::rulesOfCouponUrl, true, false, parent)
{
}
