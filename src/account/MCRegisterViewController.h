#pragma once

#include "account/MCCodeFormViewController.h"

class MCRegisterView;
class MCRegisterViewModel;

// Registration ("注册"): phone, SMS code, password and an optional referrer. After success it shows
// "注册成功" and returns to the login screen a second later; registering does not log in.
class MCRegisterViewController : public MCCodeFormViewController
{
    Q_OBJECT

public:
    static constexpr double kPopDelaySeconds = 1.0;
    static constexpr double kCodeFailureSeconds = 0.5;

    explicit MCRegisterViewController(QObject* parent = nullptr);

    MCRegisterView* registerView() const;

    void setButtonString() override;

protected:
    MCCodeFormView* creatForm() override;
    void confirm() override;
    void pinCodeFailed(const QString& message) override;

private:
    void registered(const QString& outcome);

    MCRegisterViewModel* m_registerViewModel = nullptr;
};
