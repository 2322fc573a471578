/*
 * Builds the rows and buttons and turns their events into state the owning screen reads. creatUI()
 * fills lists indexed by row, and the accessors and delegate methods find a field, icon or remark
 * through that index. Edits are vetted in shouldChangeCharactersInRange, but the strings handed to
 * the screen are copied from the fields only in textFieldDidEndEditing. Button taps pass through
 * registerButtonAction, which may delay them so that editing can end and those strings are current
 * before buttonStringChanged fires.
 */
#include "account/MCCodeFormView.h"

#include "account/AccountFormLayout.h"
#include "account/PhoneNumberInput.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QFontMetrics>

namespace {

const QStringList kIcons = {QStringLiteral("手机号"), QStringLiteral("验证码"), QStringLiteral("密码"),
                            QStringLiteral("手机号")};
const QStringList kHighlightedIcons = {QStringLiteral("手机号当前"), QStringLiteral("验证码当前"),
                                       QStringLiteral("密码当前"), QStringLiteral("手机号当前")};
constexpr qreal kCodeButtonWidth = 80;
constexpr int kCodeLength = 4;
constexpr int kPasswordMaxLength = 15;
// A password of up to this many characters drops the highlight when editing ends; 6 is the
// shortest that keeps it.
constexpr int kPasswordIconThreshold = 5;

// The text is in grouped form here, so the length test counts the separators, and only the digits
// go to the number check.
bool isFullNumber(const QString& text)
{
    return text.size() == PhoneNumberInput::kGroupedLength && WNTips::isMobileNumber2(PhoneNumberInput::digits(text));
}

void endEditing()
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
}

} // namespace

// Only stores the settings and the frame. The fields, icons and buttons don't exist until
// creatUI() runs, and until then their accessors return null.
MCCodeFormView::MCCodeFormView(const QRectF& frame, const QStringList& placeHolders, const QStringList& remarks,
                               int rows, bool publishLater, QWidget* parent)
    : platform::View(parent)
    , m_placeHolders(placeHolders)
    , m_remarks(remarks)
    , m_rows(rows)
    , m_publishLater(publishLater)
    , m_buttonString(MCStateDefault)
{
    setGeometry(frame.toRect());
}

void MCCodeFormView::creatUI()
{
    using Keyboard = platform::TextInputTraits::KeyboardType;
    const Keyboard keyboards[] = {Keyboard::PhonePad, Keyboard::NumberPad, Keyboard::Default, Keyboard::PhonePad};
    // On a view 375 wide this is 375 - 46 - 10 = 319; the phone row gives up 80 for the code
    // button (239) and the password row 44 for the eye button (275).
    const qreal fullWidth = width() - AccountFormLayout::kFieldX - 10;
    const QFont remarkFont = platform::Font::system(12);
    const QFontMetrics placeholderMetrics(platform::Font::system(16));

    for (int row = 0; row < m_rows; ++row) {
        platform::ImageView* rowIcon = AccountFormLayout::addRow(this, row, kIcons.value(row));
        platform::setTag(rowIcon, kIconTag + row);
        m_icons.append(rowIcon);

        qreal fieldWidth = fullWidth;
        if (row == PhoneRow)
            fieldWidth -= kCodeButtonWidth;
        else if (row == PasswordRow)
            fieldWidth -= AccountFormLayout::kEyeSide;
        platform::TextField* rowField = AccountFormLayout::addField(this, row, fieldWidth, m_placeHolders.value(row),
                                                                    keyboards[row], this, kFieldTag + row);
        m_fields.append(rowField);

        const QString remark = m_remarks.value(row);
        platform::Label* remarkLabel = nullptr;
        if (!remark.isEmpty()) {
            const QRectF rowFrame = AccountFormLayout::rowFrame(row);
            // Starts two points after the end of the placeholder, measured in the field's 16-point
            // font, so both read as one line.
            const qreal x = AccountFormLayout::kFieldX + placeholderMetrics.horizontalAdvance(m_placeHolders.value(row))
                + 2;
            remarkLabel = ComponentFactory::labelWithFrame(QRectF(x, rowFrame.top(), width() - x, rowFrame.height()),
                                                           QColor(202, 202, 208), Qt::AlignLeft | Qt::AlignVCenter,
                                                           remarkFont, remark, this);
            platform::setTag(remarkLabel, kRemarkTag + row);
            // The label lies over the field; letting the mouse through keeps a tap there reaching
            // the field.
            remarkLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Null is appended for a row without a remark, so that list positions keep matching row
        // numbers.
        m_remarkLabels.append(remarkLabel);
    }
    // Has to follow the loop, because passwordTextField() looks the field up in m_fields.
    passwordTextField()->setSecureTextEntry(true);

    const QRectF phoneRow = AccountFormLayout::rowFrame(PhoneRow);
    m_pinCodeButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom,
        QRectF(width() - kCodeButtonWidth - 10, phoneRow.top(), kCodeButtonWidth, phoneRow.height()), this, kPinCodeTag,
        [this](platform::Button* sender) { registerButtonAction(sender); }, MCTextVerificationCode, QColor(3, 180, 242),
        platform::Font::system(16), this);
    m_pinCodeButton->setTitleColor(QColor(153, 153, 153), platform::Button::State::Disabled);

    m_seePasswordButton = AccountFormLayout::addEyeButton(this, PasswordRow, passwordTextField(), kSeePasswordTag);
    m_seePasswordButton->addTarget(this, [this](platform::Button* sender) { registerButtonAction(sender); });

    m_confirmButton = AccountFormLayout::addWideButton(
        this, MCTextConfirm, kConfirmTag, this, [this](platform::Button* sender) { registerButtonAction(sender); });
}

// Emits even when the value is unchanged, so a second tap on the same button is still announced.
void MCCodeFormView::setButtonString(const QString& buttonString)
{
    m_buttonString = buttonString;
    emit buttonStringChanged(buttonString);
}

void MCCodeFormView::registerButtonAction(platform::Button* sender)
{
    const int tag = platform::tag(sender);
    // The eye button has already toggled itself.
    if (tag == kConfirmTag || (m_publishLater && tag == kPinCodeTag))
        endEditing();
    const QString value = QString::number(tag - 1000);
    // A second tap on the button while its first waits (a double click) is that same tap.
    if (m_tapAfterKeyboard.isWaiting(value))
        return;
    // A tap that arrives while a field is being edited is delayed, because the phone, code and
    // password strings are taken from the fields when editing ends; publishing at once would hand
    // out the old ones.
    if (m_publishLater || m_editing)
        m_tapAfterKeyboard.publishLater(value);
    else
        setButtonString(value);
}

// An unknown field gives row -1, for which icon() returns null and nothing changes.
void MCCodeFormView::setIcon(int row, bool highlighted)
{
    if (platform::ImageView* rowIcon = icon(row))
        rowIcon->setImage(AccountFormLayout::icon((highlighted ? kHighlightedIcons : kIcons).value(row)));
}

void MCCodeFormView::textFieldDidBeginEditing(platform::TextField* textField)
{
    m_editing = true;
    setIcon(m_fields.indexOf(textField), true);
}

void MCCodeFormView::textFieldDidEndEditing(platform::TextField* textField)
{
    m_editing = false;
    const QString text = textField->text();
    switch (m_fields.indexOf(textField)) {
    case PhoneRow:
        m_telNumber = PhoneNumberInput::digits(text);
        setIcon(PhoneRow, isFullNumber(text));
        break;
    case CodeRow:
        m_pinCodeString = text;
        setIcon(CodeRow, text.size() == kCodeLength);
        break;
    case PasswordRow:
        m_passwordString = text;
        // There is no highlighting branch: editing began with the icon highlighted, so from six
        // characters on it simply stays that way.
        if (text.size() <= kPasswordIconThreshold)
            setIcon(PasswordRow, false);
        break;
    case RefereesRow:
        m_refereesString = PhoneNumberInput::digits(text);
        setIcon(RefereesRow, isFullNumber(text));
        break;
    default:
        break;
    }
}

bool MCCodeFormView::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                   const QString& replacement)
{
    const int row = m_fields.indexOf(textField);
    const QString text = textField->text();
    // The length the text would have if the edit were accepted: "123" with "45" typed at the end
    // gives 5, over the code's limit of 4.
    const qsizetype after = platform::TextAfterEdit::of(text, start, length, replacement).size();
    // The remark stands beside the placeholder, so it shows exactly while the field is empty.
    if (platform::Label* remark = m_remarkLabels.value(row)) {
        if (text.isEmpty() && !replacement.isEmpty())
            remark->hide();
        else if (!text.isEmpty() && after == 0)
            remark->show();
    }
    switch (row) {
    case PhoneRow:
        return PhoneNumberInput::shouldChange(textField, start, length, replacement, MCTextPhoneLengthWrong,
                                              pinCodeTextField());
    case CodeRow:
        // Pure deletions have an empty replacement and pass even if the text stays over the limit.
        if (after > kCodeLength && !replacement.isEmpty()) {
            WNTips::showSubmitTipView(MCTextCodeFourDigits);
            return false;
        }
        return true;
    case PasswordRow:
        if (after > kPasswordMaxLength && !replacement.isEmpty()) {
            WNTips::showSubmitTipView(MCTextPasswordTooLong);
            return false;
        }
        return true;
    case RefereesRow:
        return PhoneNumberInput::shouldChange(textField, start, length, replacement, MCTextPhoneLengthWrong, nullptr);
    default:
        return true;
    }
}
