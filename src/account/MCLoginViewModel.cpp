/*
 * Sends the login request and turns its four possible endings into one loginState value. A reply
 * counts as a success only after loggedIn has found both session keys in it. The record and the
 * session are then stored before "YES" goes out, because observers react inside that signal and
 * may read them at once.
 */
#include "account/MCLoginViewModel.h"

#include "account/MCLoginModel.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

const QString MCLoginViewModel::kIncompleteReplyMessage = QStringLiteral("登录失败，请重试");

MCLoginViewModel::MCLoginViewModel(QObject* parent)
    : QObject(parent)
    , m_loginState(MCStateDefault)
{
}

void MCLoginViewModel::setLoginState(const QString& loginState)
{
    m_loginState = loginState;
    emit loginStateChanged(loginState);
}

void MCLoginViewModel::login(const QString& phone, const QString& password, bool /*addAccount*/)
{
    const QVariantMap params = {
        {QStringLiteral("service"), QStringLiteral("90001")},
        {QStringLiteral("user"), phone},
        {QStringLiteral("password"), password},
        {QStringLiteral("type"), QStringLiteral("0")},
    };
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, {},
        [this, phone, password](const QVariantMap& reply) { loggedIn(reply, phone, password); },
        [this](const QString& message, const QString& code) {
            setLoginState(FailureText::forFailedReply(message, code));
        },
        [this] { setLoginState(QStringLiteral("登录被取消")); },
        [this](const QString& status) { setLoginState(FailureText::forNetworkError(status)); }, this);
}

void MCLoginViewModel::loggedIn(const QVariantMap& reply, const QString& phone, const QString& password)
{
    // Without both keys no later request could identify the user: the login has not happened.
    if (!Session::isStorableKey(reply.value(QStringLiteral("checkCode")).toString())
        || !Session::isStorableKey(reply.value(QStringLiteral("userGUID")).toString())) {
        // Returns before anything is stored, so the previous record and session stay as they were.
        setLoginState(kIncompleteReplyMessage);
        return;
    }

    m_loginModel = MCLoginModel::loginModelWithDic(reply);
    // The reply's record has no values for these two, so they come from the request, carried here
    // by the callback's captures.
    m_loginModel->userName = phone;
    m_loginModel->passWord = password;
    AppState* app = AppState::shared();
    if (app)
        app->setLoginModel(m_loginModel);
    Session::storeLogin(phone, password, m_loginModel->checkCode, m_loginModel->GUID);
    if (app)
        app->setLoginState(true);

    // The screen reacts first (it may close itself); the tab bar follows.
    setLoginState(QStringLiteral("YES"));
    // Observers of "YES" have run by now and may have changed the application's state, so the
    // pointer is fetched again and Back() is asked only at this point.
    app = AppState::shared();
    if (app && app->Back() != QLatin1String("1"))
        app->changeRootView(0);
}
