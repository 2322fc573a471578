#pragma once

#include "common/MCNavBaseViewController.h"

#include <QString>

class CodeCountdown;
class MCChangePWDView;
class MCPinCodeViewModel;

// "忘记支付密码", step one: the phone and an SMS code (30717) with the 60-second countdown; "下一步"
// hands both to step two.
class MCForgetPWDController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCForgetPWDController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewDidLoad() override;

    MCChangePWDView* editPasswordView() const { return m_editPasswordView; }
    CodeCountdown* countdown() const { return countDownTimer; }

private:
    void buttonSignal(const QString& value);
    void pinCodeStateChanged(const QString& value);

    MCChangePWDView* m_editPasswordView = nullptr;
    QString telNumber;
    MCPinCodeViewModel* pinCodeViewModel = nullptr;
    CodeCountdown* countDownTimer = nullptr;
};
