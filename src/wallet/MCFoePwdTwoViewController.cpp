/*
 * Takes a new pay password twice, checks the pair and posts it with the phone number and code that
 * the previous screen put into phoneNum and codeMA. The view reports taps by changing its button
 * string; loginButtonSignal filters those values and passes the two texts to changepwdWithPWD1.
 * sendOnce allows one request at a time and is released on failure. On success the navigation
 * stack is searched for the screen to return to.
 */
#include "wallet/MCFoePwdTwoViewController.h"

#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "wallet/MCPassWordVIew.h"

#include <QPointer>

MCFoePwdTwoViewController::MCFoePwdTwoViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCFoePwdTwoViewController::~MCFoePwdTwoViewController() = default;

void MCFoePwdTwoViewController::setButtonString()
{
    titleString = QStringLiteral("忘记支付密码");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCFoePwdTwoViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_loginView = new MCPassWordVIew(QRectF(0, 64, screen.width(), screen.height() - 64), view());
    m_loginView->creatUI();
    m_loginView->show();
    platform::observe(m_loginView, &MCPassWordVIew::loginButtonStringChanged, this,
                      [this](const QString& value) { loginButtonSignal(value); });
}

void MCFoePwdTwoViewController::loginButtonSignal(const QString& value)
{
    // This class itself sets the string back to the default, and that change can arrive here
    // again; returning at once ends the round trip.
    if (value == MCStateDefault)
        return;
    if (value != QLatin1String("1")) {
        m_loginView->setLoginButtonString(MCStateDefault);
        return;
    }
    changepwdWithPWD1(m_loginView->userNameTextField()->text(), m_loginView->passWordTextField()->text());
}

void MCFoePwdTwoViewController::changepwdWithPWD1(const QString& pwd1, const QString& pwd2)
{
    if (sendOnce.isTaken())
        return;
    // Equality comes before length, so "123456" and "12345" give the mismatch message, while
    // "12345" twice gets the length one.
    if (pwd1 != pwd2) {
        WNTips::showSubmitTipView(QStringLiteral("两次密码不一样"));
        return;
    }
    // A pay password is six digits, as every pay-password entry takes it.
    if (pwd1.size() != MCPassWordVIew::kLength) {
        WNTips::showSubmitTipView(QStringLiteral("密码不能小于6位"));
        return;
    }
    m_loginView->setLoginButtonString(MCStateDefault);
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    // phoneNum and codeMA are read here for the first time, so whoever creates the screen must set
    // them before the user can confirm.
    const QVariantMap form = {
        {QStringLiteral("service"), QStringLiteral("30718")},
        {QStringLiteral("userType"), QStringLiteral("0")},
        {QStringLiteral("checkCode"), WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString()},
        {QStringLiteral("clientGUID"), WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString()},
        {QStringLiteral("phoneNum"), phoneNum},
        {QStringLiteral("securityCode"), codeMA},
        {QStringLiteral("newPassword"), pwd1}};
    // One tap, one reset: the code is spent by the first.
    sendOnce.take(m_loginView->loginButton());
    // The callbacks can run after the screen has closed. Each tests this weak pointer before it
    // touches the object, and host is used for hiding only while the object lives, since the view
    // belongs to it.
    QPointer<MCFoePwdTwoViewController> self(this);
    QWidget* host = view();
    const auto hide = [self, host] {
        if (self)
            ProgressToast::hideHUDForView(host);
    };
    // Shared by all three failure paths: it clears the progress display and lets the user try
    // again. The callback that receives no arguments uses it directly and so shows no message.
    const auto failed = [self, hide] {
        hide();
        if (self)
            self->sendOnce.release();
    };
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form, [host] { ProgressToast::showMessage(QStringLiteral("正在找回密码"), host); },
        [self, hide](const QVariantMap&) {
            hide();
            ProgressToast::showSuccess(QStringLiteral("找回密码成功"));
            platform::Dispatch::after(self, 0.5, [self] {
                // Back past the payment menu to the wallet home, the screen below it.
                platform::NavigationController* nav = self ? self->navigationController() : nullptr;
                if (!nav)
                    return;
                const QList<platform::ViewController*> stack = nav->viewControllers();
                // Searches from the top down and stops at index 1, because the target is the
                // screen one below the match. With a stack of home, wallet,
                // MCPaymentMgtController, step one and this screen, the match is at index 2 and
                // the pop goes to index 1.
                for (int i = int(stack.size()) - 1; i > 0; --i) {
                    // Compares the class name as text, so renaming that class would end the match
                    // without a build error.
                    if (QLatin1String(stack.at(i)->metaObject()->className())
                        == QLatin1String("MCPaymentMgtController")) {
                        nav->popToViewController(stack.at(i - 1), true);
                        return;
                    }
                }
                // Without a payment menu in the stack, index 1 is the target; a stack of one
                // screen is left as it is.
                if (stack.size() > 1)
                    nav->popToViewController(stack.at(1), true);
            });
        },
        [failed](const QString& message, const QString& code) {
            failed();
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        failed,
        [failed](const QString& status) {
            failed();
            ProgressToast::showError(FailureText::forNetworkError(status));
        },
        this);
}
