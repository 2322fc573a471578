/*
 * Runs a two-field form for a new pay password and reports its button through loginButtonString.
 * creatUI builds the rows and makes this view the fields' delegate, after which the callbacks
 * switch the row icons, cap the length and track whether a field is being edited. The button uses
 * that flag to end editing before it publishes "1".
 */
#include "wallet/MCPassWordVIew.h"

#include "account/AccountFormLayout.h"
#include "common/MCStringDefine.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QMouseEvent>

namespace {

// Does nothing when there is no key window.
void endEditing()
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

} // namespace

// Sets the initial string directly, so no change signal is sent; the fields and the button stay
// null until creatUI.
MCPassWordVIew::MCPassWordVIew(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
    , m_loginButtonString(MCStateDefault)
{
    setGeometry(frame.toRect());
}

void MCPassWordVIew::creatUI()
{
    using Keyboard = platform::TextInputTraits::KeyboardType;
    const qreal fieldWidth = platform::Screen::main().width() - 107;
    imageViewAccount = AccountFormLayout::addRow(this, 0, QStringLiteral("密码"));
    m_userNameTextField = AccountFormLayout::addField(this, 0, fieldWidth, QStringLiteral("请输入6位数字支付密码"),
                                                      Keyboard::NumberPad, this, 0);
    imageViewPassword = AccountFormLayout::addRow(this, 1, QStringLiteral("密码"));
    m_passWordTextField = AccountFormLayout::addField(this, 1, fieldWidth, QStringLiteral("确认密码"),
                                                      Keyboard::NumberPad, this, 0);
    for (platform::TextField* field : {m_userNameTextField, m_passWordTextField}) {
        field->setSecureTextEntry(true);
        field->setAutocapitalizationType(platform::TextInputTraits::AutocapitalizationType::None);
    }
    m_loginButton = AccountFormLayout::addWideButton(
        this, QStringLiteral("找回密码"), 0, this, [this](platform::Button*) {
            // While a field is being edited, editing ends first and "1" follows half a second
            // later; otherwise it is published at once.
            if (editting) {
                endEditing();
                platform::Dispatch::after(this, 0.5, [this] { setLoginButtonString(QStringLiteral("1")); });
                return;
            }
            setLoginButtonString(QStringLiteral("1"));
        });
}

// Emits even when the value is unchanged. The string stays "1" after the first press, so an
// equality check here would silence every later press.
void MCPassWordVIew::setLoginButtonString(const QString& value)
{
    m_loginButtonString = value;
    emit loginButtonStringChanged(value);
}

void MCPassWordVIew::textFieldDidBeginEditing(platform::TextField* textField)
{
    editting = true;
    (textField == m_userNameTextField ? imageViewAccount : imageViewPassword)
        ->setImage(AccountFormLayout::icon(QStringLiteral("密码当前")));
}

void MCPassWordVIew::textFieldDidEndEditing(platform::TextField* textField)
{
    editting = false;
    // With five characters the icon returns to its plain form; with six it keeps the highlighted
    // one as a sign that the field is full.
    if (textField->text().size() < kLength)
        (textField == m_userNameTextField ? imageViewAccount : imageViewPassword)
            ->setImage(AccountFormLayout::icon(QStringLiteral("密码")));
}

bool MCPassWordVIew::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                   const QString& replacement)
{
    // Tests the text as it would be after the edit. Typing a seventh digit gives 7 > 6 and is
    // refused, while replacing one of six digits gives 6 and passes. Deletions skip the test.
    if (!replacement.isEmpty() && platform::TextAfterEdit::of(textField->text(), start, length, replacement).size() > kLength) {
        m_tip.show(QStringLiteral("支付密码为6位数字"));
        return false;
    }
    return true;
}

bool MCPassWordVIew::textFieldShouldClear(platform::TextField* textField)
{
    // Clearing the first entry clears the confirmation too, which would no longer match; clearing
    // the confirmation leaves the first entry alone.
    if (textField == m_userNameTextField)
        m_passWordTextField->clear();
    return true;
}

void MCPassWordVIew::mousePressEvent(QMouseEvent* event)
{
    // A press on the form itself closes the keyboard before the base class handles the event.
    endEditing();
    platform::View::mousePressEvent(event);
}
