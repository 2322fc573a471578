/*
 * Asks for a phone number and an SMS code, then opens the screen that sets the new pay password.
 * The view reports taps as button strings: "0" requests a code through the view model, "2" checks
 * the entries and moves on. The request's outcome comes back through pinCodeStateChanged, which
 * starts the countdown or shows the error. The code is checked here for length alone and is handed
 * on for the next screen to send.
 */
#include "wallet/MCForgetPWDController.h"

#include "account/CodeCountdown.h"
#include "account/MCPinCodeViewModel.h"
#include "account/MMPinCodeModel.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "wallet/MCChangePWDView.h"
#include "wallet/MCFoePwdTwoViewController.h"

#include <utility>

namespace {

// Registers the screen by name at program start; the variable exists just to run that call.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCForgetPWDController>("MCForgetPWDController");

// The first failing check's message is shown as a tip; true when all pass.
bool passes(const QList<std::pair<bool, QString>>& checks)
{
    // The caller has already evaluated every condition, so order decides only which message wins:
    // an empty phone also fails the length test, but the earlier entry is reported.
    for (const auto& [fails, message] : checks) {
        if (fails) {
            WNTips::showSubmitTipView(message);
            return false;
        }
    }
    return true;
}

} // namespace

MCForgetPWDController::MCForgetPWDController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCForgetPWDController::setButtonString()
{
    titleString = QStringLiteral("忘记支付密码");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCForgetPWDController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    pinCodeViewModel = new MCPinCodeViewModel(this);
    platform::observe(pinCodeViewModel, &MCPinCodeViewModel::pinCodeStateChanged, this,
                      [this](const QString& value) { pinCodeStateChanged(value); });
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The height leaves out 64 at the top and another 50 at the bottom: 553 on a 667 high screen.
    m_editPasswordView = new MCChangePWDView(QRectF(0, 64, screen.width(), screen.height() - 114), view());
    m_editPasswordView->creatUI();
    telNumber = WNTips::loadUserDefaults(QStringLiteral("userName")).toString();
    m_editPasswordView->setTelephoneString(telNumber);
    m_editPasswordView->show();
    platform::observe(m_editPasswordView, &MCChangePWDView::buttonStringChanged, this,
                      [this](const QString& value) { buttonSignal(value); });
    // Created after the view, whose code button it is given.
    countDownTimer = new CodeCountdown(m_editPasswordView->pinCodeButton(), this);
}

void MCForgetPWDController::buttonSignal(const QString& value)
{
    const QString phone = m_editPasswordView->telNumber();
    if (value == QLatin1String("0")) {
        // Ignores a tap on the code button while netting is set.
        if (netting)
            return;
        if (!passes({{phone.isEmpty(), MCTextEnterPhone},
                     {phone.size() != 11, MCTextPhoneLengthWrong},
                     {!WNTips::isMobileNumber2(phone), MCTextPhoneInvalid}}))
            return;
        MMPinCodeModel model;
        model.telephone = phone;
        model.type = QStringLiteral("1");
        model.userType = QStringLiteral("0");
        model.clietGUID = WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString();
        showHUDWithState(QStringLiteral("获取验证码，请稍候..."));
        pinCodeViewModel->pinCodeRequest1(model);
    } else if (value == QLatin1String("2")) {
        const QString code = m_editPasswordView->pinCodeString();
        if (!passes({{phone.isEmpty(), MCTextEnterPhone},
                     {phone.size() != 11, MCTextPhoneLengthWrong},
                     {code.isEmpty(), MCTextEnterCode},
                     {code.size() != MCChangePWDView::kCodeLength, MCTextCodeFourDigits}}))
            return;
        auto* next = new MCFoePwdTwoViewController;
        // Both values must be in place before the user confirms on the next screen, which puts
        // them into its request.
        next->codeMA = code;
        next->phoneNum = phone;
        pushOnNavigationController(next, true);
    }
}

void MCForgetPWDController::pinCodeStateChanged(const QString& value)
{
    // Both branches below reset the state, which can call back into this method with the default
    // value.
    if (value == MCStateDefault)
        return;
    if (value == QLatin1String("YES")) {
        pinCodeViewModel->setPinCodeState(MCStateDefault);
        hideHUD(true, 0);
        countDownTimer->start();
        return;
    }
    // Any value other than the default and "YES" is itself the error text. It is shown before the
    // reset because value is a reference and is still needed here.
    showErrorHUD(value);
    pinCodeViewModel->setPinCodeState(MCStateDefault);
}
