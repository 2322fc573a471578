/*
 * Runs the code request from tap to countdown. viewDidLoad wires two signals: the form's published
 * taps go to buttonSignal, which starts a code request or calls the subclass's confirm(), and the
 * view model's state goes to pinCodeStateChanged, which starts the countdown or reports the
 * failure.
 */
#include "account/MCCodeFormViewController.h"

#include "account/CodeCountdown.h"
#include "account/MCCodeFormView.h"
#include "account/MCPinCodeViewModel.h"
#include "account/MMPinCodeModel.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/Observe.h"
#include "platform/Window.h"

MCCodeFormViewController::MCCodeFormViewController(const QString& codeType, QObject* parent)
    : MCNavBaseViewController(parent)
    , m_codeType(codeType)
{
}

void MCCodeFormViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    pinCodeSignal();
    m_form = creatForm();
    // creatForm() must already have built the form, since the countdown takes its code button.
    m_countdown = new CodeCountdown(m_form->pinCodeButton(), this);
    platform::observe(m_form, &MCCodeFormView::buttonStringChanged, this,
                      [this](const QString& value) { buttonSignal(value); });
}

void MCCodeFormViewController::pinCodeSignal()
{
    if (!m_pinCodeViewModel)
        m_pinCodeViewModel = new MCPinCodeViewModel(this);
    platform::observe(m_pinCodeViewModel, &MCPinCodeViewModel::pinCodeStateChanged, this,
                      [this](const QString& value) { pinCodeStateChanged(value); });
}

void MCCodeFormViewController::buttonSignal(const QString& value)
{
    // Filtered first because toInt() turns text that is not a number into 0, the code button's
    // case.
    if (value == MCStateDefault)
        return;
    switch (value.toInt()) {
    case 0:
        requestCode();
        break;
    case 2:
        confirm();
        break;
    default:
        break;
    }
}

bool MCCodeFormViewController::passes(const QList<std::pair<bool, QString>>& checks)
{
    // Stops at the first failure: an empty phone also fails the length check, but only the first
    // message is shown.
    for (const auto& [fails, message] : checks) {
        if (fails) {
            WNTips::showSubmitTipView(message);
            return false;
        }
    }
    return true;
}

void MCCodeFormViewController::requestCode()
{
    if (netting)
        return;
    // Comes before telNumber() is read, as the form copies the phone out of its field when editing
    // ends.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    const QString phone = m_form->telNumber();
    if (!passes({{phone.isEmpty(), MCTextEnterPhone},
                 {phone.size() != 11, MCTextPhoneLengthWrong},
                 {!WNTips::isMobileNumber2(phone), MCTextPhoneInvalid}}))
        return;
    MMPinCodeModel model;
    model.telephone = phone;
    model.type = m_codeType;
    showHUDWithState(QStringLiteral("获取验证码，请稍候..."));
    m_pinCodeViewModel->pinCodeRequest(model);
}

void MCCodeFormViewController::pinCodeStateChanged(const QString& value)
{
    if (value == MCStateDefault)
        return;
    // Clears the outcome before acting on it; a signal caused by this reset ends at the check
    // above.
    m_pinCodeViewModel->setPinCodeState(MCStateDefault);
    if (value == QLatin1String("YES")) {
        hideHUD(true, 0);
        startSecondDown();
    } else {
        pinCodeFailed(value);
    }
}

void MCCodeFormViewController::startSecondDown()
{
    m_countdown->start();
}

void MCCodeFormViewController::timeFireMethod()
{
    m_countdown->tick();
}
