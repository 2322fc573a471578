#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TextFieldDelegate.h"

class MCMyWalletViewModel;

namespace platform {
class TextField;
}

// "兑换优惠码": one field for a promo code and "兑换"; the server decides what the code is worth.
class MCCashCouponCodeViewController : public MCNavBaseViewController, public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    explicit MCCashCouponCodeViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void setUI();
    void submit();
    void event();

    platform::TextField* codeField() const { return codeTextField; }

private:
    platform::TextField* codeTextField = nullptr;
    platform::Button* m_redeemButton = nullptr;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
};
