/*
 * Adds registration to the shared code form screen: it creates the form, checks the input, sends
 * the request and leaves the screen on success. confirm reads the values the form has stored, and
 * the outcome comes back through a callback to registered.
 */
#include "account/MCRegisterViewController.h"

#include "account/MCRegisterView.h"
#include "account/MCRegisterViewModel.h"
#include "account/MMRegisterModel.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

namespace {

constexpr qreal kNavHeight = 64;

} // namespace

MCRegisterViewController::MCRegisterViewController(QObject* parent)
    : MCCodeFormViewController(QStringLiteral("0"), parent)
{
}

MCRegisterView* MCRegisterViewController::registerView() const
{
    // The cast holds because creatForm hands the base an MCRegisterView; returning another type
    // there would make it undefined behaviour.
    return static_cast<MCRegisterView*>(formView());
}

void MCRegisterViewController::setButtonString()
{
    MCCodeFormViewController::setButtonString();
    titleString = MCTextRegister;
    rightImageString = MCTextRegister;
}

MCCodeFormView* MCRegisterViewController::creatForm()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    auto* form = new MCRegisterView(QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight), view());
    form->creatUI();
    form->show();
    return form;
}

void MCRegisterViewController::confirm()
{
    if (sendOnce.isTaken())
        return;
    const MCRegisterView* form = registerView();
    const QString phone = form->telNumber();
    const QString code = form->pinCodeString();
    const QString password = form->passwordString();
    const QString referrer = form->refereesString();
    // Each row pairs a failing condition with its message. An empty phone also meets the length
    // condition, so the row for emptiness stands ahead of it, and likewise for the code and the
    // password. The referrer is optional: 0 or 11 digits pass.
    if (!passes({{phone.isEmpty(), MCTextEnterPhone},
                 {phone.size() != 11, MCTextPhoneLengthWrong},
                 {!WNTips::isMobileNumber2(phone), MCTextPhoneInvalid},
                 {code.isEmpty(), MCTextEnterCode},
                 {code.size() != 4, MCTextCodeFourDigits},
                 {password.isEmpty(), MCTextEnterPassword},
                 {password.size() < 6 || password.size() > 15, MCTextPasswordLengthRange},
                 {!referrer.isEmpty() && referrer.size() != 11, MCTextReferrerWrong}}))
        return;
    if (netting)
        return;
    MMRegisterModel model;
    model.userString = phone;
    model.pinCodeString = code;
    model.passwordString = password;
    model.refereesString = referrer;
    // Taken only once the checks have passed, so refused input does not use up the button.
    sendOnce.take(formView()->confirmButton());
    showHUDWithState(QStringLiteral("正在提交，请稍候"));
    // Made on the first submission and reused for later ones; the controller is its parent and
    // deletes it.
    if (!m_registerViewModel)
        m_registerViewModel = new MCRegisterViewModel(this);
    m_registerViewModel->registerRequest(model, [this](const QString& outcome) { registered(outcome); });
}

void MCRegisterViewController::registered(const QString& outcome)
{
    if (outcome != QLatin1String("YES")) {
        showErrorHUD(outcome);
        return;
    }
    hideHUD(true, 0);
    ProgressToast::showSuccess(QStringLiteral("注册成功"));
    // The delay leaves the success message visible before the screen goes. The navigation
    // controller is looked up when the delay ends, as the screen may have left it by then.
    platform::Dispatch::after(this, kPopDelaySeconds, [this] {
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
}

void MCRegisterViewController::pinCodeFailed(const QString& message)
{
    // There may be no overlay yet; if there is one, the message replaces its text and stays for
    // kCodeFailureSeconds.
    if (HUD)
        HUD->setLabelText(message);
    hideHUD(true, kCodeFailureSeconds);
}
