/*
 * Declares a form that is empty until creatUI is called, serves as delegate of both its text
 * fields and speaks to its owner through one string property. It keeps no copy of the typed text,
 * which stays in the fields, and it does not compare the two entries.
 */
#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "wallet/InputTip.h"

#include <QString>

namespace platform {
class Button;
class ImageView;
class TextField;
} // namespace platform

// The second form of the forgotten pay password: the new six-digit pay password and its
// confirmation, both from the number pad and always masked, as every pay-password entry is, and
// "找回密码", published as loginButtonString "1".
class MCPassWordVIew : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(
        QString loginButtonString READ loginButtonString WRITE setLoginButtonString NOTIFY loginButtonStringChanged)

public:
    // Upper limit for each entry while typing, and the length from which a row's icon stays
    // highlighted.
    static constexpr int kLength = 6;

    explicit MCPassWordVIew(const QRectF& frame, QWidget* parent = nullptr);

    // Must run before the field and button accessors are used, as they return null until then.
    void creatUI();

    QString loginButtonString() const { return m_loginButtonString; }
    // Notifies on every call, so repeated presses of the button each reach the owner.
    void setLoginButtonString(const QString& value);

    platform::TextField* userNameTextField() const { return m_userNameTextField; }
    platform::TextField* passWordTextField() const { return m_passWordTextField; }
    platform::Button* loginButton() const { return m_loginButton; }

    void textFieldDidBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;
    bool textFieldShouldClear(platform::TextField* textField) override;

signals:
    void loginButtonStringChanged(const QString& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_loginButtonString;
    platform::TextField* m_userNameTextField = nullptr;
    platform::TextField* m_passWordTextField = nullptr;
    platform::ImageView* imageViewAccount = nullptr;
    platform::ImageView* imageViewPassword = nullptr;
    platform::Button* m_loginButton = nullptr;
    // True between a field's begin and end callbacks; the button reads it to choose between
    // publishing now and after a delay.
    bool editting = false;
    InputTip m_tip;
};
