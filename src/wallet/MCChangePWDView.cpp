/*
 * Builds the phone and code rows with their two buttons and reports taps through a single string
 * property. creatUI has to run first, since the other methods use the fields and icons without
 * checking them. The text field callbacks filter the typing, switch the row icons and, when
 * editing ends, copy the text into the strings that telNumber and pinCodeString return. A button
 * ends editing and then publishes its value through m_tapAfterKeyboard, which calls
 * setButtonString and so emits buttonStringChanged.
 */
#include "wallet/MCChangePWDView.h"

#include "account/AccountFormLayout.h"
#include "account/MMEditPasswordString.h"
#include "account/PhoneNumberInput.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace {

void endEditing()
{
    // There may be no key window, and then there is no editing to end through it.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

} // namespace

MCChangePWDView::MCChangePWDView(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
    , m_buttonString(MCStateDefault)
{
    setGeometry(frame.toRect());
}

void MCChangePWDView::creatUI()
{
    using Keyboard = platform::TextInputTraits::KeyboardType;
    const MMEditPasswordString texts;
    const qreal width = platform::Screen::main().width();
    const QFont font = platform::Font::system(16);
    // The caption's measured width is used twice: it narrows the code field and sizes the button,
    // so the two share the row even if the caption changes.
    const qreal codeButtonWidth = StringAdditions::measureTextSize(MCTextVerificationCode, font, width).width();

    imageViewAccount = AccountFormLayout::addRow(this, 0, QStringLiteral("手机号"));
    m_telephoneTextField = AccountFormLayout::addField(this, 0, width - 63, texts.placeHolder.value(0),
                                                       Keyboard::PhonePad, this, 0);
    imageViewPinCode = AccountFormLayout::addRow(this, 1, QStringLiteral("验证码"));
    m_pinCodeTextField = AccountFormLayout::addField(this, 1, width - 63 - codeButtonWidth, texts.placeHolder.value(1),
                                                     Keyboard::NumberPad, this, 0);

    const QRectF codeRow = AccountFormLayout::rowFrame(1);
    // The remark starts 2 points after the end of the placeholder, measured in the 16-point font.
    const qreal remarkX = AccountFormLayout::kFieldX + QFontMetrics(font).horizontalAdvance(texts.placeHolder.value(1))
        + 2;
    m_remark = ComponentFactory::labelWithFrame(QRectF(remarkX, codeRow.top(), 100, codeRow.height()),
                                                QColor(202, 202, 208), Qt::AlignLeft | Qt::AlignVCenter,
                                                platform::Font::system(12), texts.remarks.value(1), this);
    // The label lies over the code field; without this it would take the taps meant for the field
    // below it.
    m_remark->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The 10 points added to the width are also taken off x, so the right edge stays at width - 17
    // and the extra tap area grows to the left.
    m_pinCodeButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom,
        QRectF(width - 17 - codeButtonWidth - 10, codeRow.top(), codeButtonWidth + 10, codeRow.height()), this, 0,
        [this](platform::Button*) {
            // Editing ends before the value is published because the typed text is stored in
            // textFieldDidEndEditing; a listener that reads telNumber or pinCodeString earlier
            // could get the previous text.
            endEditing();
            m_tapAfterKeyboard.publishLater(QStringLiteral("0"));
        },
        MCTextVerificationCode, QColor(3, 180, 242), font, this);
    m_pinCodeButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pinCodeButton->setTitleColor(QColor(153, 153, 153), platform::Button::State::Disabled);
    m_confirmButton = AccountFormLayout::addWideButton(this, MCTextNextStep, 0, this, [this](platform::Button*) {
        endEditing();
        m_tapAfterKeyboard.publishLater(QStringLiteral("2"));
    });
}

void MCChangePWDView::setButtonString(const QString& buttonString)
{
    // There is no comparison with the old value on purpose of use: two separate taps on the code
    // button publish "0" twice, and a listener has to hear both.
    m_buttonString = buttonString;
    emit buttonStringChanged(buttonString);
}

void MCChangePWDView::setTelephoneString(const QString& telephone)
{
    // Only the length is tested here. Eleven characters that fail isMobileNumber2 are still stored
    // and shown, but with the plain icon.
    if (telephone.size() != 11)
        return;
    m_telNumber = telephone;
    m_telephoneTextField->setText(PhoneNumberInput::grouped(telephone));
    imageViewAccount->setImage(AccountFormLayout::icon(WNTips::isMobileNumber2(telephone) ? QStringLiteral("手机号当前")
                                                                                          : QStringLiteral("手机号")));
}

void MCChangePWDView::textFieldDidBeginEditing(platform::TextField* textField)
{
    if (textField == m_telephoneTextField)
        imageViewAccount->setImage(AccountFormLayout::icon(QStringLiteral("手机号当前")));
    else
        imageViewPinCode->setImage(AccountFormLayout::icon(QStringLiteral("验证码当前")));
}

void MCChangePWDView::textFieldDidEndEditing(platform::TextField* textField)
{
    const QString text = textField->text();
    if (textField == m_telephoneTextField) {
        // The number is stored without its grouping even when it is incomplete; the icon, not the
        // stored string, tells whether it is a full mobile number.
        m_telNumber = PhoneNumberInput::digits(text);
        const bool full = text.size() == PhoneNumberInput::kGroupedLength && WNTips::isMobileNumber2(m_telNumber);
        imageViewAccount->setImage(
            AccountFormLayout::icon(full ? QStringLiteral("手机号当前") : QStringLiteral("手机号")));
        return;
    }
    m_pinCodeString = text;
    // A code of four characters keeps the highlighted icon set when editing began; a shorter one
    // goes back to the plain icon.
    if (text.size() != kCodeLength)
        imageViewPinCode->setImage(AccountFormLayout::icon(QStringLiteral("验证码")));
}

bool MCChangePWDView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                    const QString& replacement)
{
    if (textField == m_telephoneTextField)
        return PhoneNumberInput::shouldChange(textField, start, length, replacement, MCTextPhoneLengthWrong,
                                              m_pinCodeTextField);
    const QString after = platform::TextAfterEdit::of(textField->text(), start, length, replacement);
    // The check is made on the text as it would be after the edit. With "1234" in the field,
    // typing "5" would give 5 characters and is refused; pasting "12345" into an empty field is
    // refused whole, not cut to four. A deletion has an empty replacement and passes.
    if (after.size() > kCodeLength && !replacement.isEmpty()) {
        m_tip.show(MCTextCodeFourDigits);
        return false;
    }
    // The remark stands beside the placeholder, so it shows exactly while the field is empty.
    m_remark->setVisible(after.isEmpty());
    return true;
}

void MCChangePWDView::mousePressEvent(QMouseEvent* event)
{
    // A press on the form's own area puts the keyboard away, then goes on to the base class as
    // usual.
    endEditing();
    platform::View::mousePressEvent(event);
}
