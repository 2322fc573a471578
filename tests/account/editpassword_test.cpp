/*
 * Drives the password reset screen by typing, pasting and tapping, against a local server whose
 * issued codes the tests can read. A successful reset stores the new credentials and brings up the
 * login screen, which then logs in by itself. The other tests cover the input limits, the
 * prefilled phone, the order of the local checks and the refusals that come from the server.
 * start() has to run before openReset(), which needs the app's tab bar.
 */
#include "AccountFixture.h"
#include "account/MCEditPasswordView.h"
#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginView.h"
#include "common/MCStringDefine.h"
#include "platform/ImageView.h"

#include <QTest>

namespace {

const QString kOther = QStringLiteral("13900139000");

class EditPasswordTest : public AccountFixture
{
protected:
    // The reset screen pushed onto the home tab, as the settings list opens it.
    MCEditPasswordViewController* openReset()
    {
        // The selected tab's navigation exists once start() has built the app; before that
        // m_delegate is null.
        auto* nav = qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->selectedViewController());
        auto* screen = new MCEditPasswordViewController;
        nav->pushViewController(screen, true);
        // Lets the push take effect, so that callers can tap and type on the screen at once.
        TestDriver::processEvents();
        return screen;
    }
};

// Follows a reset from the request for a code to the automatic login, with another account's
// credentials stored to show that they are replaced.
TEST_F(EditPasswordTest, AfterAResetTheResetPhoneLogsInByItselfWithItsNewPassword)
{
    // The device last logged in as another account; the reset is for this phone.
    ASSERT_TRUE(m_accounts->addAccount(phone(), QStringLiteral("old-pass")));
    ASSERT_TRUE(m_accounts->addAccount(kOther, QStringLiteral("other-pass")));
    Session::storeCredentials(kOther, QStringLiteral("other-pass"));
    start();
    MCEditPasswordViewController* screen = openReset();
    MCEditPasswordView* form = screen->editPasswordView();
    // A phone is stored, but nobody is logged in, so the field starts empty.
    EXPECT_EQ(form->telephoneTextField()->text(), QString());

    fill(form->telephoneTextField(), phone());
    driver.tap(form->pinCodeButton());
    // The button going disabled is taken as the sign that a code was issued; the code is read
    // after that.
    ASSERT_TRUE(waitUntil([&] { return !form->pinCodeButton()->isEnabled(); }));
    const QString code = m_accounts->issuedCode(phone(), devserver::AccountServices::kPasswordReset);
    ASSERT_EQ(code.size(), 4);
    driver.type(form->pinCodeTextField(), code);
    driver.type(form->passwordTextField(), QStringLiteral("new-pass"));
    driver.screenshot(QStringLiteral("account-reset"));
    driver.tap(form->confirmButton());

    // A successful reset makes the login navigation the window's root, which is when rootLogin()
    // stops being null.
    ASSERT_TRUE(waitUntil([&] { return rootLogin() != nullptr; }));
    // Both halves of the stored credentials must change: the old phone with the new password would
    // make the automatic login fail.
    EXPECT_EQ(Session::phone(), phone());
    EXPECT_EQ(Session::password(), QStringLiteral("new-pass"));
    // The password is readable through Session yet must not appear in the settings file on disk.
    EXPECT_FALSE(settingsFile().contains("new-pass"));
    EXPECT_EQ(rootLogin()->loginView()->userNameTextField()->text(), QStringLiteral("138 0013 8000"));
    // The login screen fills in the phone but does not show that a password is saved.
    EXPECT_EQ(rootLogin()->loginView()->passWordTextField()->text(), QString());

    // Nothing is tapped between the two waits, so the tab bar can come back only through the
    // automatic login.
    ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot(); }));
    EXPECT_TRUE(m_delegate->state()->loginState());
    // Asks the server whose session the stored keys belong to, which rules out a login as kOther.
    EXPECT_EQ(m_accounts->signedInPhone({{"checkCode", Session::checkCode()}, {"clientGUID", Session::userGUID()}}),
              phone());
}

// The code and the password hold to their limits typed or pasted, and the reset sends what they show.
TEST_F(EditPasswordTest, CodeAndPasswordHoldToTheirLimitsAndTheResetSendsWhatShows)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), QStringLiteral("old-pass")));
    start();
    MCEditPasswordView* form = openReset()->editPasswordView();
    driver.type(form->telephoneTextField(), phone());
    driver.tap(form->pinCodeButton());
    ASSERT_TRUE(waitUntil([&] { return !form->pinCodeButton()->isEnabled(); }));
    const QString code = m_accounts->issuedCode(phone(), devserver::AccountServices::kPasswordReset);
    const QString password = QStringLiteral("new-pass-123456"); // 15, the most

    // Pairs each field with a text that just fills it and the tip shown for one character more.
    struct Case
    {
        platform::TextField* field;
        QString full;
        QString tip;
    } cases[] = {
        {form->pinCodeTextField(), code, MCTextCodeFourDigits},
        {form->passwordTextField(), password, MCTextPasswordTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        // Five characters for the code, sixteen for the password. The paste is refused whole
        // instead of being cut, so the field stays empty.
        driver.paste(c.field, c.full + QStringLiteral("7"));
        EXPECT_EQ(tip(), c.tip);
        dismissTip();
        EXPECT_EQ(c.field->text(), QString());
        driver.paste(c.field, c.full);
        // Typing past the limit drops just the extra character and keeps what was there.
        driver.type(c.field, QStringLiteral("7"));
        EXPECT_EQ(tip(), c.tip);
        dismissTip();
        EXPECT_EQ(c.field->text(), c.full);
    }

    // The loop leaves both fields filled to their limits, and those texts are what the reset
    // sends.
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return rootLogin() != nullptr; }));
    EXPECT_EQ(Session::password(), password);
}

// The counterpart of the first test: with the login state set, the stored phone is filled in.
TEST_F(EditPasswordTest, ALoggedInUserSeesTheStoredPhone)
{
    Session::storeCredentials(phone(), password());
    start();
    // start() does not log in, so the state is set by hand, before the screen is opened.
    m_delegate->state()->setLoginState(true);
    MCEditPasswordView* form = openReset()->editPasswordView();
    EXPECT_EQ(form->telephoneTextField()->text(), QStringLiteral("138 0013 8000"));
    // The field shows the number in groups, while telNumber() gives the bare digits.
    EXPECT_EQ(form->telNumber(), phone());
    // Compared pixel by pixel, since the image view offers no name to check.
    EXPECT_EQ(form->imageViewAccount()->image().toImage(),
              platform::Image::named(QStringLiteral("手机号当前"), QSizeF(21, 21)).toImage());
}

// The first row breaks the checks on all three fields and must still give just the phone's tip;
// the other rows break one field each, in the order phone, code, password.
TEST_F(EditPasswordTest, TheFirstFailingCheckIsTheOneTip)
{
    start();
    MCEditPasswordView* form = openReset()->editPasswordView();
    struct Case
    {
        const char* phone;
        const char* code;
        const char* password;
        QString tip;
    } cases[] = {
        {"", "", "", MCTextEnterPhone},
        {"1380013800", "1234", "abc123", MCTextPhoneLengthWrong},
        {"13800138000", "", "abc123", MCTextEnterCode},
        {"13800138000", "12", "abc123", MCTextCodeFourDigits},
        {"13800138000", "1234", "", MCTextEnterPassword},
        {"13800138000", "1234", "abc12", MCTextPasswordLengthRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        // fill() replaces the old text, so a row does not depend on the one before it.
        fill(form->telephoneTextField(), QString::fromLatin1(c.phone));
        fill(form->pinCodeTextField(), QString::fromLatin1(c.code));
        fill(form->passwordTextField(), QString::fromLatin1(c.password));
        driver.tap(form->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
        EXPECT_EQ(tip(), c.tip);
        // The tip has to be closed before the next row can reach the fields.
        dismissTip();
    }
    // The checks are local: none of the rows may send a reset request.
    EXPECT_EQ(requests("90004"), 0);
}

// Both refusals come from the server: the first number has no account, and for the second no code
// was ever asked.
TEST_F(EditPasswordTest, AFailedResetShowsTheMessageAndStoresNothing)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    Session::storeCredentials(phone(), password());
    start();
    MCEditPasswordViewController* screen = openReset();
    MCEditPasswordView* form = screen->editPasswordView();
    // A number the mobile check would refuse still goes out; the server has the last word.
    struct Case
    {
        const char* phone;
        QString message;
    } cases[] = {
        {"12345678901", QStringLiteral("该手机号未注册")},
        {"13800138000", QStringLiteral("校验码与手机号不匹配")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        fill(form->telephoneTextField(), QString::fromLatin1(c.phone));
        fill(form->pinCodeTextField(), QStringLiteral("1234"));
        fill(form->passwordTextField(), QStringLiteral("new-pass"));
        driver.tap(form->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return overlayText() == c.message; }));
        // The message goes away by itself, and the next round waits for that before it taps the
        // fields again.
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }, 3000));
        EXPECT_FALSE(screen->isNetting());
    }
    // One request per row shows that the local checks let both numbers through.
    EXPECT_EQ(requests("90004"), 2);
    // Still the password saved at the start, not the one typed into the form.
    EXPECT_EQ(Session::password(), password());
    EXPECT_EQ(topScreen(), screen);
}

} // namespace
