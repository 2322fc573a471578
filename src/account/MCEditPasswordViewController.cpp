/*
 * Drives a password reset on top of the shared code form. creatForm() builds the form and prefills
 * the phone, confirm() checks what the form has collected and sends it, and passwordChanged()
 * either shows the error or stores the new credentials and switches the root view. The phone and
 * password travel from confirm() to passwordChanged() inside the completion callback.
 */
#include "account/MCEditPasswordViewController.h"

#include "account/MCEditPasswordView.h"
#include "account/MCEditPasswordViewModel.h"
#include "account/MMEditPasswordModel.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "platform/Screen.h"

namespace {

// Initialising this constant performs the registration; its value is not read here, hence the
// attribute.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCEditPasswordViewController>(
    "MCEditPasswordViewController");

constexpr qreal kNavHeight = 64;
constexpr qreal kBottomHeight = 50;

} // namespace

MCEditPasswordViewController::MCEditPasswordViewController(QObject* parent)
    : MCCodeFormViewController(QStringLiteral("1"), parent)
{
}

MCEditPasswordView* MCEditPasswordViewController::editPasswordView() const
{
    // Valid because creatForm() makes no other type of form.
    return static_cast<MCEditPasswordView*>(formView());
}

void MCEditPasswordViewController::setButtonString()
{
    MCCodeFormViewController::setButtonString();
    titleString = QStringLiteral("修改密码");
    rightImageString = MCTextRegister;
}

MCCodeFormView* MCEditPasswordViewController::creatForm()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // On a screen 667 high the form gets 667 - 50 - 64 = 553, starting below the top 64.
    auto* form = new MCEditPasswordView(
        QRectF(0, kNavHeight, screen.width(), screen.height() - kBottomHeight - kNavHeight), view());
    // Creates the phone field that setTelephoneString() writes to, so it comes first.
    form->creatUI();
    AppState* app = AppState::shared();
    if (app && app->loginState())
        m_telNumber = Session::phone();
    form->setTelephoneString(m_telNumber);
    form->show();
    return form;
}

void MCEditPasswordViewController::confirm()
{
    if (sendOnce.isTaken())
        return;
    const MCEditPasswordView* form = editPasswordView();
    const QString phone = form->telNumber();
    const QString code = form->pinCodeString();
    const QString password = form->nPassword();
    // Unlike the code request, the number is not put to the mobile-number check here.
    if (!passes({{phone.isEmpty(), MCTextEnterPhone},
                 {phone.size() != 11, MCTextPhoneLengthWrong},
                 {code.isEmpty(), MCTextEnterCode},
                 {code.size() != 4, MCTextCodeFourDigits},
                 {password.isEmpty(), MCTextEnterPassword},
                 {password.size() < 6 || password.size() > 15, MCTextPasswordLengthRange}}))
        return;
    if (netting)
        return;
    if (!m_editPasswordViewModel)
        m_editPasswordViewModel = new MCEditPasswordViewModel(this);
    MMEditPasswordModel model;
    model.telString = phone;
    model.pinCodeString = code;
    model.passwordString = password;
    // Taken only after the checks above have passed, so a rejected input leaves sendOnce free for
    // the next tap.
    sendOnce.take(formView()->confirmButton());
    showHUDWithState(QString());
    // Both strings are captured by copy, so the stored pair is the one that was sent even if the
    // form is edited meanwhile.
    m_editPasswordViewModel->editPasswordRequest(
        model, [this, phone, password](const QString& outcome) { passwordChanged(outcome, phone, password); });
}

void MCEditPasswordViewController::passwordChanged(const QString& outcome, const QString& phone,
                                                   const QString& password)
{
    if (outcome != QLatin1String("YES")) {
        showErrorHUD(outcome);
        return;
    }
    hideHUD(true, 0);
    // The login that follows uses the stored pair, so the phone goes with its new password.
    Session::storeCredentials(phone, password);
    if (AppState* app = AppState::shared())
        app->changeRootView(2);
}

void MCEditPasswordViewController::pinCodeFailed(const QString& message)
{
    showErrorHUD(message);
}
