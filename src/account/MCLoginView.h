#pragma once

#include "common/TapAfterKeyboard.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QString>

namespace platform {
class Button;
class ImageView;
class TextField;
} // namespace platform

// The login form: phone and password rows with their icons, the eye button, the reset link and
// the login button. A tap on the link or the button is published as loginButtonString ("0" link,
// "1" login); while a field is being edited the view first ends editing and publishes 0.5 s later,
// so that telNumber holds what was typed.
class MCLoginView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(
        QString loginButtonString READ loginButtonString WRITE setLoginButtonString NOTIFY loginButtonStringChanged)

public:
    static constexpr int kForgetPasswordTag = 1000;
    static constexpr int kLoginTag = 1001;

    explicit MCLoginView(const QRectF& frame, QWidget* parent = nullptr);

    void creatUI();
    // Both icons from what the fields hold.
    void updateImageView();

    platform::TextField* userNameTextField() const { return m_userNameTextField; }
    platform::TextField* passWordTextField() const { return m_passWordTextField; }
    platform::ImageView* imageViewAccount() const { return m_imageViewAccount; }
    platform::ImageView* imageViewPassword() const { return m_imageViewPassword; }
    platform::Button* seePasswordButton() const { return m_seePasswordButton; }
    platform::Button* forgetPasswordButton() const { return m_forgetPasswordButton; }
    platform::Button* loginButton() const { return m_loginButton; }

    // Phone digits without blanks.
    QString telNumber() const { return m_telNumber; }
    void setTelNumber(const QString& telNumber) { m_telNumber = telNumber; }

    QString loginButtonString() const { return m_loginButtonString; }
    void setLoginButtonString(const QString& loginButtonString);

    // TextFieldDelegate
    void textFieldDidBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;
    bool textFieldShouldClear(platform::TextField* textField) override;

signals:
    void loginButtonStringChanged(const QString& loginButtonString);

private:
    void loginForgetPasswordAction(platform::Button* sender);
    void setAccountIcon(const QString& name);
    void setPasswordIcon(const QString& name);

    platform::TextField* m_userNameTextField = nullptr;
    platform::TextField* m_passWordTextField = nullptr;
    platform::ImageView* m_imageViewAccount = nullptr;
    platform::ImageView* m_imageViewPassword = nullptr;
    platform::Button* m_seePasswordButton = nullptr;
    platform::Button* m_forgetPasswordButton = nullptr;
    platform::Button* m_loginButton = nullptr;
    QString m_telNumber;
    QString m_loginButtonString;
    bool m_editing = false;
    TapAfterKeyboard m_tapAfterKeyboard{this, [this](const QString& published) { setLoginButtonString(published); }};
};
