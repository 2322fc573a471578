/*
 * Drives the login screen in the three ways the app shows it: as the window's root, presented over
 * a tab, and pushed onto a tab's navigation. As root it logs in by itself once when a password is
 * saved; in add-account mode it waits for the user, then closes itself. The tests count the
 * requests the server received, so that a repeated or unwanted login shows up. They also cover the
 * local checks, phone grouping, the link to the reset screen and the return after an expired
 * session.
 */
#include "AccountFixture.h"
#include "account/MCEditPasswordView.h"
#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginView.h"
#include "account/MCPinCodeViewModel.h"
#include "account/MCRegisterViewController.h"
#include "account/MMPinCodeModel.h"
#include "app/ZKTabBarController.h"
#include "common/MCStringDefine.h"
#include "platform/Observe.h"

#include <QPointer>
#include <QTest>
#include <QUrlQuery>

namespace {

// The busy overlay's text, used to tell a login under way from an error message in the same
// overlay.
const QString kLoggingIn = QStringLiteral("正在登录，请稍候...");

class LoginScreenTest : public AccountFixture
{
protected:
    // A new login navigation in the window, as a reset or an expired session brings it.
    MCLoginViewController* showRootLogin()
    {
        // Once the events have run, a saved password has already started the automatic login, so
        // callers may find the busy overlay showing.
        m_delegate->changeRootView(2);
        TestDriver::processEvents();
        return rootLogin();
    }

    // Counts requests that arrived, failed logins included.
    int logins() { return requests("90001"); }

    void tapLogin(MCLoginView* form) { driver.tap(form->loginButton()); }

    // Filled by the observer that presentLogin() installs. It is captured by reference, so it has
    // to live as long as the login can still report.
    struct Presented
    {
        // Kept as a list, so that an outcome reported twice is noticed.
        QStringList states;
        // Whether the window still showed the tab bar it had when the presenter heard the outcome.
        bool rootUnchangedWhenHeard = false;
    };

    // A screen of the home tab asking for a login, the way the tabs do.
    MCLoginViewController* presentLogin(const QString& back, const QString& marker, Presented& presented)
    {
        auto* login = new MCLoginViewController;
        // Add-account mode: the login does not start by itself.
        login->setIsAdd(true);
        login->setPopViewContorller(marker);
        // Decides what a successful login does to the tab bar: "1" keeps it, an empty text has it
        // rebuilt.
        m_delegate->state()->setBack(back);
        auto* nav = new platform::NavigationController(login);
        nav->setNavigationBarHidden(true);
        platform::ViewController* presenter = m_delegate->fbTabbarController()->selectedViewController();
        // A guarded pointer, because the login may replace the tab bar; once that is deleted it
        // reads null and the comparison below turns false.
        QPointer<platform::ViewController> tabbar = m_delegate->tabbarVC();
        QPointer<MCLoginViewController> guard(login);
        // The observer is attached in the completion callback, once the screen has been presented.
        // The window's root is sampled inside it, at the moment the outcome is heard, since a
        // check made afterwards could not tell which came first.
        presenter->presentViewController(nav, true, [this, guard, tabbar, &presented] {
            platform::observe(guard.data(), &MCLoginViewController::stateStringChanged, m_delegate.get(),
                              [this, tabbar, &presented](const QString& value) {
                                  presented.states << value;
                                  presented.rootUnchangedWhenHeard = tabbar
                                      && m_delegate->window()->rootViewController() == tabbar;
                              });
        });
        TestDriver::processEvents();
        return login;
    }
};

// Checks the screen while the automatic login is under way, then its result.
TEST_F(LoginScreenTest, ARootLoginLogsInOnceByItselfWithoutShowingTheSavedPassword)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    Session::storeCredentials(phone(), password());
    start();

    MCLoginViewController* login = showRootLogin();
    ASSERT_NE(login, nullptr);
    // These checks come before the wait, because the login screen is gone once the tab bar
    // returns.
    EXPECT_EQ(login->loginView()->userNameTextField()->text(), QStringLiteral("138 0013 8000"));
    EXPECT_EQ(login->loginView()->passWordTextField()->text(), QString());
    EXPECT_EQ(overlayText(), kLoggingIn);
    driver.screenshot(QStringLiteral("account-login-automatic"));

    ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot(); }));
    EXPECT_TRUE(m_delegate->state()->loginState());
    EXPECT_EQ(logins(), 1);
    // The stored keys must be the ones the server holds for a live session, not just some
    // non-empty texts.
    EXPECT_TRUE(m_accounts->isSignedIn({{"checkCode", Session::checkCode()}, {"clientGUID", Session::userGUID()}}));
}

// The saved password differs from the account's, so the automatic login is sent and refused.
TEST_F(LoginScreenTest, AFailedAutomaticLoginShowsTheMessageAndIsNotRepeated)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    Session::storeCredentials(phone(), QStringLiteral("stale-pass"));
    start();

    MCLoginViewController* login = showRootLogin();
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("登陆密码错误"); }));
    EXPECT_FALSE(login->isNetting());
    EXPECT_FALSE(m_delegate->state()->loginState());
    // The same screen object stays as root, ready for the user to type.
    EXPECT_EQ(rootLogin(), login);
    // The failure takes the taps under it while it shows.
    ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));

    // Back from the registration screen: the screen appears again but does not log in again.
    ASSERT_TRUE(driver.tapText(MCTextRegister));
    ASSERT_NE(top<MCRegisterViewController>(), nullptr);
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    ASSERT_EQ(topScreen(), login);
    // Waits until nothing is pending, so that a second login, if one had started, would be
    // counted.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(logins(), 1);
    EXPECT_NE(overlayText(), kLoggingIn);
}

// With the phone saved but the password empty, the field is filled in and nothing is sent.
TEST_F(LoginScreenTest, NoSavedPasswordNoAutomaticLogin)
{
    Session::storeCredentials(phone(), QString());
    start();
    MCLoginViewController* login = showRootLogin();
    EXPECT_EQ(login->loginView()->userNameTextField()->text(), QStringLiteral("138 0013 8000"));
    EXPECT_FALSE(login->isNetting());
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(logins(), 0);
}

// Phone checks come before password checks: "1380013800" with no password reports the short phone,
// and "12345678901" with none reports the invalid number.
TEST_F(LoginScreenTest, TheFirstFailingCheckIsTheOneTipAndNothingIsSent)
{
    start();
    MCLoginViewController* login = showRootLogin();
    MCLoginView* form = login->loginView();
    struct Case
    {
        const char* phone;
        const char* password;
        QString tip;
    } cases[] = {
        {"1380013800", "", MCTextPhoneLengthWrong}, {"1380013800", "abc123", MCTextPhoneLengthWrong},
        {"", "abc123", MCTextEnterYourPhone},       {"12345678901", "", MCTextPhoneInvalid},
        {"13800138000", "", MCTextEnterPassword},   {"13800138000", "abc12", MCTextPasswordLengthRange},
    };
    for (const Case& c : cases) {
        // The inputs are part of the trace because two rows expect the same tip.
        SCOPED_TRACE(c.tip.toStdString() + " for " + c.phone + " / " + c.password);
        fill(form->userNameTextField(), QString::fromLatin1(c.phone));
        fill(form->passWordTextField(), QString::fromLatin1(c.password));
        tapLogin(form);
        ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
        EXPECT_EQ(tip(), c.tip);
        dismissTip();
    }
    // Each refusal happened on the device, so the server saw no login.
    EXPECT_EQ(logins(), 0);
    EXPECT_FALSE(login->isNetting());
}

// Digits are grouped 3-4-4 while typing, a twelfth is refused, and an edit in the middle regroups
// the whole number.
TEST_F(LoginScreenTest, ThePhoneNumberIsGroupedAsItIsTypedAndLimited)
{
    start();
    MCLoginView* form = showRootLogin()->loginView();
    platform::TextField* field = form->userNameTextField();

    // Seven digits fill two groups exactly; the next space appears with the eighth digit.
    driver.type(field, QStringLiteral("1380013"));
    EXPECT_EQ(field->text(), QStringLiteral("138 0013"));
    driver.type(field, QStringLiteral("8"));
    EXPECT_EQ(field->text(), QStringLiteral("138 0013 8"));
    driver.type(field, QStringLiteral("000"));
    EXPECT_EQ(field->text(), QStringLiteral("138 0013 8000"));
    EXPECT_EQ(tip(), QString());
    // A twelfth digit leaves the text as it was and raises the tip.
    driver.type(field, QStringLiteral("1"));
    EXPECT_EQ(field->text(), QStringLiteral("138 0013 8000"));
    EXPECT_EQ(tip(), MCTextPhoneLengthWrong);
    dismissTip();

    // Ten digits and one more typed inside: all eleven regrouped, and on to the password.
    fill(field, QStringLiteral("1380013800"));
    EXPECT_EQ(field->text(), QStringLiteral("138 0013 800"));
    // Home and two steps right put the cursor after "13". Typing 9 there turns 1380013800 into
    // 13980013800, shown as "139 8001 3800".
    driver.key(Qt::Key_Home);
    driver.key(Qt::Key_Right);
    driver.key(Qt::Key_Right);
    driver.keys(QStringLiteral("9"));
    EXPECT_EQ(field->text(), QStringLiteral("139 8001 3800"));
    EXPECT_TRUE(form->passWordTextField()->hasFocus());
    // The spaces belong to the display; the number is read without them.
    EXPECT_EQ(form->telNumber(), QStringLiteral("13980013800"));

    // The password takes 15 characters.
    driver.type(form->passWordTextField(), QStringLiteral("abcdefghijklmnop"));
    // Sixteen letters were typed; the last one, "p", is refused with the tip.
    EXPECT_EQ(form->passWordTextField()->text(), QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(tip(), MCTextPasswordLengthRange);
}

// A password is saved throughout, so a leak through the eye button would have something to show.
TEST_F(LoginScreenTest, TheEyeButtonRevealsOnlyWhatWasTyped)
{
    Session::storeCredentials(phone(), password());
    start();
    Presented presented;
    MCLoginViewController* login = presentLogin(QString(), QStringLiteral("123"), presented);
    MCLoginView* form = login->loginView();
    // Add-account mode: the saved phone shows, nothing logs in by itself.
    EXPECT_EQ(form->userNameTextField()->text(), QStringLiteral("138 0013 8000"));
    EXPECT_EQ(form->loginButton()->currentTitle(), QStringLiteral("添加帐号"));
    EXPECT_FALSE(form->forgetPasswordButton()->isVisible());
    EXPECT_FALSE(login->isNetting());

    // Pressed on an empty field: the field turns readable but stays empty and does not bring up
    // the saved password.
    ASSERT_TRUE(driver.tap(form->seePasswordButton()));
    EXPECT_EQ(form->passWordTextField()->text(), QString());
    EXPECT_FALSE(form->passWordTextField()->isSecureTextEntry());
    // Hides the text again, so that the typing below starts in a masked field.
    ASSERT_TRUE(driver.tap(form->seePasswordButton()));
    driver.type(form->passWordTextField(), QStringLiteral("typed1"));
    EXPECT_TRUE(form->passWordTextField()->isSecureTextEntry());
    ASSERT_TRUE(driver.tap(form->seePasswordButton()));
    EXPECT_FALSE(form->passWordTextField()->isSecureTextEntry());
    // displayText() is what the user sees, so it equals the typed text just when the masking is
    // off.
    EXPECT_EQ(form->passWordTextField()->displayText(), QStringLiteral("typed1"));
    // Searches the visible screen, not just the password field, for the saved password.
    EXPECT_EQ(driver.findText(password()), nullptr);
    EXPECT_EQ(logins(), 0);
}

// Follows one refused login and a second, successful try on the same screen.
TEST_F(LoginScreenTest, AWrongPasswordShowsTheMessageAndTheUserMayTryAgain)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    start();
    MCLoginViewController* login = showRootLogin();
    MCLoginView* form = login->loginView();
    driver.type(form->userNameTextField(), phone());
    driver.type(form->passWordTextField(), QStringLiteral("wrong-pass"));
    tapLogin(form);
    // The second tap below has to fall while the first request is still running.
    ASSERT_TRUE(waitUntil([&] { return login->isNetting(); }));
    EXPECT_EQ(overlayText(), kLoggingIn);
    // A second tap while the first runs sends nothing.
    tapLogin(form);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("登陆密码错误"); }));
    // Counted after the answer came, so both taps had their chance: two taps, one request.
    EXPECT_EQ(logins(), 1);
    EXPECT_FALSE(login->isNetting());
    EXPECT_EQ(rootLogin(), login);
    EXPECT_FALSE(m_delegate->state()->loginState());
    // A refused password is not stored; otherwise the next root login would send it by itself.
    EXPECT_EQ(Session::password(), QString());
    // The message covers the form, so the next tap would not reach it before it is gone.
    ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));

    fill(form->passWordTextField(), password());
    tapLogin(form);
    ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot(); }));
    EXPECT_TRUE(m_delegate->state()->loginState());
    EXPECT_EQ(Session::password(), password());
    // A successful login saves the password, but not in the settings file.
    EXPECT_FALSE(settingsFile().contains(password().toUtf8()));
}

// Runs the same presented login with and without the "keep the tab bar" mark, and checks the order
// of closing, reporting and changing the root.
TEST_F(LoginScreenTest, LoginOnDemandClosesTheScreenAndReportsYesBeforeTheRootChanges)
{
    struct Case
    {
        const char* from;
        QString back;
        bool tabBarRebuilt;
    } cases[] = {
        {"home tab", QStringLiteral("1"), false},
        {"community tab", QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The test framework calls these once per test, so the second round resets by hand to get
        // a fresh app and server.
        TearDown();
        SetUp();
        ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
        start();
        // Taken before the login. If the tab bar is rebuilt and the old one deleted, this reads
        // null, so a new one at the same address is not mistaken for it.
        QPointer<platform::ViewController> tabbar = m_delegate->tabbarVC();
        Presented presented;
        MCLoginViewController* login = presentLogin(c.back, QString::fromLatin1(c.from), presented);
        ASSERT_EQ(topScreen(), login);
        // The phone of the earlier round is filled in already.
        fill(login->loginView()->userNameTextField(), phone());
        driver.type(login->loginView()->passWordTextField(), password());
        tapLogin(login->loginView());
        // The report may come before the root changes, so the events are run once more before the
        // final state is checked.
        ASSERT_TRUE(waitUntil([&] { return !presented.states.isEmpty(); }));
        TestDriver::processEvents();
        // Exactly one "YES": neither a repeat nor a "NO" when the screen closes.
        EXPECT_EQ(presented.states, QStringList{QStringLiteral("YES")});
        EXPECT_TRUE(presented.rootUnchangedWhenHeard);
        EXPECT_TRUE(m_delegate->state()->loginState());
        EXPECT_TRUE(tabBarIsRoot());
        // False for the home tab, which keeps its tab bar, and true for the community tab, which
        // gets a new one.
        EXPECT_EQ(m_delegate->tabbarVC() != tabbar.data(), c.tabBarRebuilt);
        EXPECT_EQ(m_delegate->fbTabbarController()->presentedViewController(), nullptr);
    }
}

// Leaving by the back button also reports to the presenter, once and with "NO", and leaves the
// user logged out.
TEST_F(LoginScreenTest, BackingOutOfAPresentedLoginReportsNo)
{
    start();
    Presented presented;
    ASSERT_EQ(topScreen(), presentLogin(QStringLiteral("1"), QStringLiteral("123"), presented));
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    EXPECT_EQ(presented.states, QStringList{QStringLiteral("NO")});
    EXPECT_EQ(m_delegate->fbTabbarController()->presentedViewController(), nullptr);
    EXPECT_FALSE(m_delegate->state()->loginState());
}

// The screen is pushed instead of presented, so it has to pop itself and leave the tab as it was.
TEST_F(LoginScreenTest, APushedAddAccountLoginPopsItself)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    start();
    // As the tabs ask for a login: the tab bar stays once it went through.
    m_delegate->state()->setBack(QStringLiteral("1"));
    platform::ViewController* tabbar = m_delegate->window()->rootViewController();
    // Guarded, so that a navigation deleted along with a rebuilt tab bar fails the later check
    // instead of being read.
    QPointer<platform::NavigationController> nav = qobject_cast<platform::NavigationController*>(
        m_delegate->fbTabbarController()->selectedViewController());
    ASSERT_FALSE(nav.isNull());
    platform::ViewController* tabRoot = nav->viewControllers().constFirst();
    // Guarded because popping deletes the screen, which the last line relies on.
    QPointer<MCLoginViewController> login = new MCLoginViewController;
    login->setIsAdd(true);
    nav->pushViewController(login, true);
    TestDriver::processEvents();
    driver.type(login->loginView()->userNameTextField(), phone());
    driver.type(login->loginView()->passWordTextField(), password());
    tapLogin(login->loginView());
    ASSERT_TRUE(waitUntil([&] { return m_delegate->state()->loginState(); }));
    TestDriver::processEvents();
    EXPECT_EQ(m_delegate->window()->rootViewController(), tabbar);
    ASSERT_FALSE(nav.isNull());
    // Just the tab's first screen is left, the same object as before the push.
    EXPECT_EQ(nav->viewControllers(), QList<platform::ViewController*>{tabRoot});
    EXPECT_TRUE(login.isNull());
}

// Eleven digits are carried over to the reset screen in grouped form; eight digits are dropped and
// its field starts empty.
TEST_F(LoginScreenTest, TheResetLinkPassesOnlyAFullNumber)
{
    start();
    MCLoginViewController* login = showRootLogin();
    MCLoginView* form = login->loginView();
    const struct
    {
        const char* typed;
        QString shown;
    } cases[] = {{"13800138000", QStringLiteral("138 0013 8000")}, {"13800138", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fill(form->userNameTextField(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(driver.tap(form->forgetPasswordButton()));
        ASSERT_TRUE(waitUntil([&] { return top<MCEditPasswordViewController>() != nullptr; }));
        auto* reset = top<MCEditPasswordViewController>();
        EXPECT_EQ(reset->editPasswordView()->telephoneTextField()->text(), c.shown);
        ASSERT_TRUE(driver.tap(backButton()));
        TestDriver::processEvents();
        // Back on the same login screen, so the next round can go on using the form fetched before
        // the loop.
        ASSERT_EQ(topScreen(), login);
    }
}

// A login from elsewhere makes the stored keys stale; the next request that needs a session then
// brings back the login screen, which renews them.
TEST_F(LoginScreenTest, AnExpiredSessionBringsTheLoginBackAndItLogsInByItself)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    Session::storeCredentials(phone(), password());
    start();
    showRootLogin();
    // Waits for both signs of a finished login, so that the check code read next belongs to it.
    ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot() && m_delegate->state()->loginState(); }));
    const QString firstCode = Session::checkCode();

    // The same account logs in somewhere else: the keys kept here go stale.
    QUrlQuery query;
    query.addQueryItem("service", "90001");
    query.addQueryItem("user", phone());
    query.addQueryItem("password", password());
    query.addQueryItem("type", "0");
    // Posted straight to the server, past the app, so Session still holds the old keys.
    ASSERT_EQ(postFormAndWait(mainUrl(), query.toString(QUrl::FullyEncoded).toUtf8()).statusCode, 200);

    // Any request that needs a live session would do; asking for a code as a signed-in user is
    // one.
    MCPinCodeViewModel pinCode;
    QStringList outcomes;
    platform::observe(&pinCode, &MCPinCodeViewModel::pinCodeStateChanged, &pinCode,
                      [&](const QString& value) { outcomes << value; });
    MMPinCodeModel model;
    model.telephone = phone();
    model.clietGUID = Session::userGUID();
    pinCode.pinCodeRequest1(model);
    ASSERT_TRUE(waitUntil([&] { return rootLogin() != nullptr; }));
    // The caller hears once that it is not logged in, besides the change of screen.
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("未登录")});
    EXPECT_EQ(overlayText(), kLoggingIn);

    ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot(); }));
    // A different code shows that a new login took place; the check below shows that the server
    // accepts it.
    EXPECT_NE(Session::checkCode(), firstCode);
    EXPECT_TRUE(m_accounts->isSignedIn({{"checkCode", Session::checkCode()}, {"clientGUID", Session::userGUID()}}));
}

} // namespace
