#pragma once

#include "common/MCNavBaseViewController.h"
#include "wallet/MCBankViewString.h"

class MCBandView;
class MCMyWalletViewModel;

// "添加新卡": the card form; "保存" checks it, looks the number up once more and adds the card,
// then closes, so the screen below reloads its cards.
class MCAddCardViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCAddCardViewController(QObject* parent = nullptr);
    ~MCAddCardViewController() override;

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void rightBarButton(platform::Button* sender) override;
    void showMessage(const QString& text);

    MCBandView* form() const { return bankView; }
    platform::Button* saveButton() const { return rightButton; }

private:
    void creatUI();
    void setNavBar();

    MCBankViewString bankViewString;
    MCBandView* bankView = nullptr;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
};
