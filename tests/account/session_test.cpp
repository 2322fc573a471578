/*
 * Signs in through the login view model, then looks at the stored session from three sides: the
 * fields of the next request, the Session getters and the raw bytes of the settings file.
 * Session::forget() empties the password and both keys but leaves the phone number. The second
 * test sets Session::clearUserCache() against it, which drops the password and keeps the check
 * code.
 */
#include "AccountFixture.h"
#include "account/MCLoginModel.h"
#include "account/MCLoginViewModel.h"
#include "account/MCPinCodeViewModel.h"
#include "account/MMPinCodeModel.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "platform/Observe.h"

namespace {

using SessionTest = AccountFixture;

TEST_F(SessionTest, TheNextRequestCarriesTheKeysOfTheLastLoginAndLogoutForgetsThem)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    start();
    MCLoginViewModel login;
    QString outcome;
    platform::observe(&login, &MCLoginViewModel::loginStateChanged, &login, [&](const QString& value) {
        // The default state is filtered out, so outcome stays empty and the wait below goes on
        // until a real result comes.
        if (value != MCStateDefault)
            outcome = value;
    });
    login.login(phone(), password(), false);
    ASSERT_TRUE(waitUntil([&] { return !outcome.isEmpty(); }));
    ASSERT_EQ(outcome, QStringLiteral("YES"));

    MCPinCodeViewModel pinCode;
    QString state;
    platform::observe(&pinCode, &MCPinCodeViewModel::pinCodeStateChanged, &pinCode,
                      [&](const QString& value) { state = value; });
    MMPinCodeModel model;
    model.telephone = phone();
    model.type = QStringLiteral("7");
    // Neither this value nor the type above may reach the server: the request must carry userType
    // 0 and no type field.
    model.userType = QStringLiteral("9");
    model.clietGUID = Session::userGUID();
    pinCode.pinCodeRequest1(model);
    ASSERT_TRUE(waitUntil([&] { return !state.isEmpty(); }));
    EXPECT_EQ(state, QStringLiteral("YES"));
    const QVariantMap sent = server().receivedRequests().last().fields;
    EXPECT_EQ(sent.value("checkCode").toString(), login.loginModel()->checkCode);
    EXPECT_EQ(sent.value("clientGUID").toString(), login.loginModel()->GUID);
    EXPECT_EQ(sent.value("userType").toString(), QStringLiteral("0"));
    EXPECT_FALSE(sent.contains("type"));
    // Checked before the logout, so that the code's absence from the file afterwards means it was
    // removed.
    EXPECT_TRUE(settingsFile().contains(login.loginModel()->checkCode.toUtf8()));

    Session::forget();
    EXPECT_EQ(Session::password(), QString());
    EXPECT_EQ(Session::checkCode(), QString());
    EXPECT_EQ(Session::userGUID(), QString());
    EXPECT_EQ(Session::phone(), phone());
    EXPECT_FALSE(m_delegate->state()->loginState());
    EXPECT_EQ(m_delegate->state()->loginModel(), nullptr);
    // The login view model keeps its own loginModel after the logout, which still supplies the
    // code to look for.
    EXPECT_FALSE(settingsFile().contains(login.loginModel()->checkCode.toUtf8()));
    EXPECT_FALSE(settingsFile().contains(password().toUtf8()));
}

TEST_F(SessionTest, ClearUserCacheDropsThePasswordAndTheAutomaticLoginButKeepsTheKeys)
{
    // Fills the session directly, without start() or a sign-in request.
    Session::storeLogin(phone(), password(), QStringLiteral("code"), QStringLiteral("guid"));
    WNTips::saveUserDefaults(QStringLiteral("1"), QStringLiteral("defaultMain"));
    Session::clearUserCache();
    EXPECT_EQ(Session::password(), QString());
    EXPECT_TRUE(WNTips::nullOfUserDefaults(QStringLiteral("defaultMain")));
    EXPECT_EQ(Session::phone(), phone());
    EXPECT_EQ(Session::checkCode(), QStringLiteral("code"));
}

} // namespace
