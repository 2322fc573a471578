#pragma once

#include "account/MCCodeFormViewController.h"

class MCEditPasswordView;
class MCEditPasswordViewModel;

// Password reset ("修改密码"): phone, SMS code and a new password. After success the phone is kept
// with its new password and a new login navigation takes the window, whose screen logs in by itself.
class MCEditPasswordViewController : public MCCodeFormViewController
{
    Q_OBJECT

public:
    explicit MCEditPasswordViewController(QObject* parent = nullptr);

    // A number the opener passes (11 characters); shown unless someone is logged in, whose phone
    // is shown instead.
    QString telNumber() const { return m_telNumber; }
    void setTelNumber(const QString& telNumber) { m_telNumber = telNumber; }

    MCEditPasswordView* editPasswordView() const;

    void setButtonString() override;

protected:
    MCCodeFormView* creatForm() override;
    void confirm() override;
    void pinCodeFailed(const QString& message) override;

private:
    void passwordChanged(const QString& outcome, const QString& phone, const QString& password);

    QString m_telNumber;
    MCEditPasswordViewModel* m_editPasswordViewModel = nullptr;
};
