/*
 * Builds the phone and password form and turns edits and taps into two values its owner reads:
 * telNumber and loginButtonString. creatUI has to run before icons are updated or edits arrive,
 * because the field and icon pointers are null until then. The delegate callbacks keep m_editing
 * and, when the phone field ends editing, write telNumber. The tap handler consults m_editing to
 * decide whether to publish at once or to end the edit first, so a listener does not read a phone
 * number from before the edit.
 */
#include "account/MCLoginView.h"

#include "account/AccountFormLayout.h"
#include "account/MCLoginViewString.h"
#include "account/PhoneNumberInput.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

namespace {

const QString kAccountIcon = QStringLiteral("手机号");
const QString kAccountIconActive = QStringLiteral("手机号当前");
const QString kPasswordIcon = QStringLiteral("密码");
const QString kPasswordIconActive = QStringLiteral("密码当前");
constexpr int kPasswordMaxLength = 15;
// A password longer than this lights its icon: 5 characters keep the plain one, 6 switch to the
// active one.
constexpr int kPasswordIconThreshold = 5;

} // namespace

MCLoginView::MCLoginView(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
    , m_loginButtonString(MCStateDefault)
{
    setGeometry(frame.toRect());
}

void MCLoginView::creatUI()
{
    using Keyboard = platform::TextInputTraits::KeyboardType;
    const MCLoginViewString strings;
    // Measured from the field's left edge to 10 short of the view's right edge, so the
    // constructor's geometry must be in place. The password field gives up kEyeSide more to leave
    // room for the eye button.
    const qreal fieldWidth = width() - AccountFormLayout::kFieldX - 10;

    m_imageViewAccount = AccountFormLayout::addRow(this, 0, kAccountIcon);
    m_userNameTextField = AccountFormLayout::addField(this, 0, fieldWidth, strings.placeHolder.value(0),
                                                      Keyboard::PhonePad, this, 0);

    m_imageViewPassword = AccountFormLayout::addRow(this, 1, kPasswordIcon);
    m_passWordTextField = AccountFormLayout::addField(this, 1, fieldWidth - AccountFormLayout::kEyeSide,
                                                      strings.placeHolder.value(1), Keyboard::ASCIICapable, this, 0);
    m_passWordTextField->setSecureTextEntry(true);
    m_passWordTextField->setAutocapitalizationType(platform::TextInputTraits::AutocapitalizationType::None);
    m_seePasswordButton = AccountFormLayout::addEyeButton(this, 1, m_passWordTextField, 0);

    const QRectF passwordRow = AccountFormLayout::rowFrame(1);
    const qreal linkWidth = 120;
    m_forgetPasswordButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom,
        QRectF(width() - AccountFormLayout::kMargin - linkWidth, passwordRow.bottom() + 8, linkWidth, 30), this,
        kForgetPasswordTag, [this](platform::Button* sender) { loginForgetPasswordAction(sender); },
        MCTextForgotPassword, QColor(255, 123, 50), platform::Font::system(14), this);
    m_forgetPasswordButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The link and this button share one handler, which tells them apart by tag.
    m_loginButton = AccountFormLayout::addWideButton(
        this, MCTextLoginNow, kLoginTag, this, [this](platform::Button* sender) { loginForgetPasswordAction(sender); });
}

void MCLoginView::updateImageView()
{
    const QString phone = m_userNameTextField->text();
    // The length is that of the text as shown, with its blanks, while the mobile check takes the
    // bare digits.
    const bool fullNumber = phone.size() == PhoneNumberInput::kGroupedLength
        && WNTips::isMobileNumber2(PhoneNumberInput::digits(phone));
    setAccountIcon(fullNumber ? kAccountIconActive : kAccountIcon);
    setPasswordIcon(m_passWordTextField->text().size() > kPasswordIconThreshold ? kPasswordIconActive : kPasswordIcon);
}

void MCLoginView::setLoginButtonString(const QString& loginButtonString)
{
    m_loginButtonString = loginButtonString;
    // Emitted even when the value is unchanged, so two equal taps in a row both reach the
    // listener. The member is set first because a listener may call this setter again from inside
    // the signal.
    emit loginButtonStringChanged(loginButtonString);
}

void MCLoginView::loginForgetPasswordAction(platform::Button* sender)
{
    // Tag 1000 becomes "0" and tag 1001 becomes "1"; changing the tag constants changes what
    // listeners receive.
    const QString published = QString::number(platform::tag(sender) - 1000);
    // A second tap while the first waits for the keyboard (a double click) is that same tap.
    if (m_tapAfterKeyboard.isWaiting(published))
        return;
    if (!m_editing) {
        setLoginButtonString(published);
        return;
    }
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    m_tapAfterKeyboard.publishLater(published);
}

void MCLoginView::textFieldDidBeginEditing(platform::TextField* textField)
{
    // Focus alone lights the icon, whatever the field holds; the end of editing judges the content
    // again.
    m_editing = true;
    if (textField == m_userNameTextField)
        setAccountIcon(kAccountIconActive);
    else if (textField == m_passWordTextField)
        setPasswordIcon(kPasswordIconActive);
}

void MCLoginView::textFieldDidEndEditing(platform::TextField* textField)
{
    m_editing = false;
    if (textField == m_userNameTextField) {
        const QString text = textField->text();
        // Stored even when the number is incomplete, so that the login check can tell an empty
        // phone from one of the wrong length.
        m_telNumber = PhoneNumberInput::digits(text);
        const bool fullNumber = text.size() == PhoneNumberInput::kGroupedLength && WNTips::isMobileNumber2(m_telNumber);
        setAccountIcon(fullNumber ? kAccountIconActive : kAccountIcon);
    } else if (textField == m_passWordTextField && textField->text().size() <= kPasswordIconThreshold) {
        // With 6 or more characters the active icon set at the start of editing simply stays.
        setPasswordIcon(kPasswordIcon);
    }
}

bool MCLoginView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                const QString& replacement)
{
    if (textField == m_userNameTextField) {
        return PhoneNumberInput::shouldChange(textField, start, length, replacement, MCTextPhoneLengthWrong,
                                              m_passWordTextField);
    }
    // An empty replacement is a deletion and skips the limit. Otherwise the resulting text counts,
    // not the typed part: 14 characters with 2 selected and 3 pasted give 15 and pass, with none
    // selected they give 17 and the whole paste is refused.
    if (textField == m_passWordTextField && !replacement.isEmpty()
        && platform::TextAfterEdit::of(textField->text(), start, length, replacement).size() > kPasswordMaxLength) {
        WNTips::showSubmitTipView(MCTextPasswordLengthRange);
        return false;
    }
    return true;
}

bool MCLoginView::textFieldShouldClear(platform::TextField* textField)
{
    // Clearing the phone empties the password too, but clearing the password leaves the phone
    // alone.
    if (textField == m_userNameTextField)
        m_passWordTextField->clear();
    return true;
}

void MCLoginView::setAccountIcon(const QString& name)
{
    m_imageViewAccount->setImage(AccountFormLayout::icon(name));
}

void MCLoginView::setPasswordIcon(const QString& name)
{
    m_imageViewPassword->setImage(AccountFormLayout::icon(name));
}
