/*
 * Hands the base class a title, two MCMyWalletViewModel members and two flags; the page's
 * behaviour lies in the base.
 */
#include "profile/MCAnyQuestionViewController.h"

#include "wallet/MCMyWalletViewModel.h"

MCAnyQuestionViewController::MCAnyQuestionViewController(QObject* parent)
    : MCRulesWebViewController(QStringLiteral("常见问题"), &MCMyWalletViewModel::getRulesOfCoupon,
                               &MCMyWalletViewModel::rulesOfCouponUrl, true, false, parent)
{
}
