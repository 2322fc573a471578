/*
 * Drives the registration screen as a user would, by typing, tapping and reading tips, against the
 * test server. openRegister() starts the app, goes to the login screen and opens registration from
 * it, keeping that login screen so tests can check that the user returns to the same one.
 * askCode() then requests a code, whose value the tests read from the account service. The
 * remaining tests cover the order of the form checks, the limits and icons of the fields, a
 * refused code request and the countdown, which runs on a replaceable clock.
 */
#include "AccountFixture.h"
#include "account/CodeCountdown.h"
#include "account/MCLoginView.h"
#include "account/MCRegisterView.h"
#include "account/MCRegisterViewController.h"
#include "common/MCStringDefine.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/SecureStore.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"

#include <QTest>
#include <QTimer>

namespace {

class RegisterTest : public AccountFixture
{
protected:
    void TearDown() override
    {
        // The clock set by a test may refer to that test's local variables, which are gone by now,
        // so it is taken out before the rest of the teardown runs.
        CodeCountdown::setClockForTesting({});
        AccountFixture::TearDown();
    }

    // The registration screen, opened from a root login screen's "注册".
    MCRegisterViewController* openRegister()
    {
        start();
        m_delegate->changeRootView(2);
        // Lets the root view change finish in the event loop before the login screen is looked up.
        TestDriver::processEvents();
        login = rootLogin();
        EXPECT_TRUE(driver.tapText(MCTextRegister));
        TestDriver::processEvents();
        return top<MCRegisterViewController>();
    }

    // Types the phone and asks for a code; true once it went out.
    bool askCode(MCRegisterView* form, const QString& number)
    {
        fill(form->telephoneTextField(), number);
        driver.tap(form->pinCodeButton());
        // The button turning off is the sign of success. After a refused request it stays on, so
        // this returns false when the wait runs out.
        return waitUntil([&] { return !form->pinCodeButton()->isEnabled(); });
    }

    // Set by openRegister() and null before it. It is compared by address, so a newly built login
    // screen would not pass for the old one.
    MCLoginViewController* login = nullptr;
};

TEST_F(RegisterTest, ARegistrationWithTheSentCodeReturnsToTheLoginWithoutLoggingIn)
{
    MCRegisterViewController* screen = openRegister();
    ASSERT_NE(screen, nullptr);
    MCRegisterView* form = screen->registerView();
    driver.screenshot(QStringLiteral("account-register"));

    ASSERT_TRUE(askCode(form, phone()));
    EXPECT_EQ(form->pinCodeButton()->currentTitle(), QStringLiteral("60秒"));
    // The code is read from the server side under the registration purpose, as no message reaches
    // the test.
    const QString code = m_accounts->issuedCode(phone(), devserver::AccountServices::kRegistration);
    ASSERT_EQ(code.size(), 4);

    driver.type(form->pinCodeTextField(), code);
    driver.type(form->passwordTextField(), password());
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("注册成功")) != nullptr; }));
    driver.screenshot(QStringLiteral("account-register-done"));
    // The success notice comes first and the screen closes afterwards, so the two are waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return topScreen() == login; }));

    EXPECT_TRUE(m_accounts->hasAccount(phone()));
    const devserver::ReceivedRequest sent = server().receivedRequests().last();
    // An empty referrer field is still acceptable and is read here as an empty string.
    EXPECT_EQ(sent.fields.value("recommend"), QString());
    EXPECT_FALSE(sent.fields.value("uuid").toString().isEmpty());
    EXPECT_EQ(Session::phone(), phone());
    EXPECT_EQ(Session::password(), password());
    EXPECT_FALSE(settingsFile().contains(password().toUtf8()));
    // The phone is carried over in its 3-4-4 grouping, while the password field stays empty
    // although the session holds the password.
    EXPECT_EQ(login->loginView()->userNameTextField()->text(), QStringLiteral("138 0013 8000"));
    EXPECT_EQ(login->loginView()->passWordTextField()->text(), QString());
    // Counting only after everything has settled means that a login sent late would still be
    // noticed.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(requests("90001"), 0);
    EXPECT_FALSE(m_delegate->state()->loginState());
}

// A keyring whose reads wait for the test, as one waiting on its unlock prompt does; writes and
// removals are answered from the event loop.
class UnlockPromptKeyring : public platform::SecureStore::Keyring
{
public:
    // Keeps only a pointer: the list belongs to the test, which answers the held reads itself.
    explicit UnlockPromptKeyring(QList<Answer>* heldReads)
        : m_heldReads(heldReads)
    {
    }
    void read(const QString&, const QString&, Answer answer) override { m_heldReads->append(std::move(answer)); }
    void write(const QString&, const QString&, const QString&, Answer answer) override { later(std::move(answer)); }
    void remove(const QString&, const QString&, Answer answer) override { later(std::move(answer)); }

private:
    static void later(Answer answer)
    {
        // The zero delay makes the answer arrive after the calling function has returned, never
        // from inside the call. The callback is moved into the lambda because it has to outlive
        // this function.
        QTimer::singleShot(0, [answer = std::move(answer)] { answer(Outcome::Done, {}, {}); });
    }
    QList<Answer>* m_heldReads;
};

// The login screen's sign-in by itself waits for the keyring. When the keyring answers only after
// the user has registered, the new account is not signed in behind the user's back.
TEST_F(RegisterTest, AKeyringAnswerAfterTheRegistrationSignsNobodyIn)
{
    QList<platform::SecureStore::Keyring::Answer> heldReads;
    // Must come before openRegister(), since the login screen may read the keyring as soon as it
    // appears.
    platform::SecureStore::setKeyringForTesting(std::make_unique<UnlockPromptKeyring>(&heldReads));
    MCRegisterViewController* screen = openRegister();
    ASSERT_NE(screen, nullptr);
    MCRegisterView* form = screen->registerView();
    ASSERT_TRUE(askCode(form, phone()));
    driver.type(form->pinCodeTextField(), m_accounts->issuedCode(phone(), devserver::AccountServices::kRegistration));
    driver.type(form->passwordTextField(), password());
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return topScreen() == login; }));

    // Without a held read the loop below would do nothing and the test would pass without having
    // tried a late answer.
    ASSERT_FALSE(heldReads.isEmpty());
    for (const auto& answer : std::as_const(heldReads))
        answer(platform::SecureStore::Keyring::Outcome::NotFound, {}, {});
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(requests("90001"), 0);
    EXPECT_EQ(topScreen(), login);
    EXPECT_FALSE(m_delegate->state()->loginState());
}

TEST_F(RegisterTest, TheFirstFailingCheckIsTheOneTipAndNothingIsSent)
{
    MCRegisterView* form = openRegister()->registerView();
    // Several rows break more than one rule to pin down the order: phone, code, password,
    // referrer. With code "123" and no password the tip is about the code, and with no password
    // and referrer "1" it is about the password. The rows also sit at the edges: "1380013800" is
    // one digit short, and "abc12" is too short where the six characters of "abc123" pass.
    struct Case
    {
        const char* phone;
        const char* code;
        const char* password;
        const char* referrer;
        QString tip;
    } cases[] = {
        {"", "", "", "", MCTextEnterPhone},
        {"1380013800", "", "", "", MCTextPhoneLengthWrong},
        {"12345678901", "1234", "abc123", "", MCTextPhoneInvalid},
        {"13800138000", "", "abc123", "", MCTextEnterCode},
        {"13800138000", "123", "", "", MCTextCodeFourDigits},
        {"13800138000", "1234", "", "1", MCTextEnterPassword},
        {"13800138000", "1234", "abc12", "", MCTextPasswordLengthRange},
        {"13800138000", "1234", "abc123", "1370013700", MCTextReferrerWrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        // All four fields are refilled for each row, empty ones included, so no value is left from
        // the row before.
        fill(form->telephoneTextField(), QString::fromLatin1(c.phone));
        fill(form->pinCodeTextField(), QString::fromLatin1(c.code));
        fill(form->passwordTextField(), QString::fromLatin1(c.password));
        fill(form->refereesTextField(), QString::fromLatin1(c.referrer));
        driver.tap(form->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
        EXPECT_EQ(tip(), c.tip);
        // The old tip has to go, or the next row's wait would end at once and compare the wrong
        // text.
        dismissTip();
    }
    EXPECT_EQ(requests("90003"), 0);
}

TEST_F(RegisterTest, FieldsRefuseTooMuchAndShowTheirStateInIconsAndRemarks)
{
    MCRegisterView* form = openRegister()->registerView();
    // A remark's tag is the base tag plus its row, which is how the one beside the code field is
    // found.
    auto* codeRemark = platform::viewWithTag(form, MCCodeFormView::kRemarkTag + MCCodeFormView::CodeRow);
    ASSERT_NE(codeRemark, nullptr);
    EXPECT_TRUE(codeRemark->isVisible());

    // The fifth digit is dropped and brings up the tip, and the remark disappears once the field
    // has content.
    driver.type(form->pinCodeTextField(), QStringLiteral("12345"));
    EXPECT_EQ(form->pinCodeTextField()->text(), QStringLiteral("1234"));
    EXPECT_EQ(tip(), MCTextCodeFourDigits);
    dismissTip();
    EXPECT_FALSE(codeRemark->isVisible());

    // Sixteen letters are typed and fifteen are kept, so the final "p" is the one refused.
    driver.type(form->passwordTextField(), QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(form->passwordTextField()->text(), QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(tip(), MCTextPasswordTooLong);
    dismissTip();

    // Deleting the code's last character brings its remark back.
    fill(form->pinCodeTextField(), QStringLiteral("1"));
    driver.key(Qt::Key_Backspace);
    EXPECT_TRUE(codeRemark->isVisible());

    // The referrer is grouped like the phone; its icon lights up for a valid number whatever the phone holds.
    const QImage grey = platform::Image::named(QStringLiteral("手机号"), QSizeF(21, 21)).toImage();
    driver.type(form->refereesTextField(), QStringLiteral("13700137000"));
    EXPECT_EQ(form->refereesTextField()->text(), QStringLiteral("137 0013 7000"));
    // Tapping another field ends the editing of the referrer before its value and icon are
    // checked. The phone field is still empty at this point, so the icon cannot depend on it.
    driver.tap(form->telephoneTextField());
    EXPECT_EQ(form->refereesString(), QStringLiteral("13700137000"));
    EXPECT_NE(form->imageViewReferees()->image().toImage(), grey);
    // Seven digits are not a full number, so the icon must go back to the grey picture.
    fill(form->refereesTextField(), QStringLiteral("1370013"));
    driver.tap(form->telephoneTextField());
    EXPECT_EQ(form->imageViewReferees()->image().toImage(), grey);
}

TEST_F(RegisterTest, EachFieldTakesOnlyWhatItsKeyboardTypes)
{
    MCRegisterView* form = openRegister()->registerView();
    // Characters the keyboard lacks are dropped before grouping: "13x00138000" loses its x and the
    // ten digits left are shown as "130 0138 000". The password field keeps its hyphen and its
    // non-ASCII letter.
    const struct
    {
        const char* name;
        platform::TextField* field;
        QString typed;
        QString shown;
    } cases[] = {
        {"phone pad", form->telephoneTextField(), QStringLiteral("13x00138000"), QStringLiteral("130 0138 000")},
        {"number pad", form->pinCodeTextField(), QStringLiteral("a-b1"), QStringLiteral("1")},
        {"default keyboard", form->passwordTextField(), QStringLiteral("pass-Wörd"), QStringLiteral("pass-Wörd")},
        {"phone pad", form->refereesTextField(), QStringLiteral("137-0013"), QStringLiteral("137 0013")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.type(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.shown);
    }
}

TEST_F(RegisterTest, ARefusedCodeRequestShowsTheMessageBrieflyAndLeavesTheButtonOn)
{
    // The phone is registered beforehand so that the server refuses to issue a code for it.
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    MCRegisterViewController* screen = openRegister();
    MCRegisterView* form = screen->registerView();
    fill(form->telephoneTextField(), phone());
    driver.tap(form->pinCodeButton());
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("该手机号已被注册"); }));
    EXPECT_TRUE(form->pinCodeButton()->isEnabled());
    // The message has to disappear by itself, as nothing here dismisses it.
    ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }, 2000));
    EXPECT_FALSE(screen->isNetting());
    EXPECT_EQ(form->pinCodeButton()->currentTitle(), MCTextVerificationCode);
}

TEST_F(RegisterTest, TheCountdownFollowsTheClockNotTheTicks)
{
    qint64 now = 1'700'000'000;
    // The lambda holds a reference, so later changes to now move the app's clock without
    // installing it again.
    CodeCountdown::setClockForTesting([&now] { return now; });
    MCRegisterViewController* screen = openRegister();
    MCRegisterView* form = screen->registerView();
    platform::Button* button = form->pinCodeButton();

    ASSERT_TRUE(askCode(form, phone()));
    const qint64 sent = now;
    // The title shows 60 minus the seconds since the code was sent: 9 seconds give 51, although
    // only three ticks have been made by then. At 60 nothing remains, so the normal title returns
    // and the button is enabled.
    struct Step
    {
        qint64 after;
        QString shown;
        bool enabled;
    } steps[] = {
        {1, QStringLiteral("59秒"), false}, {2, QStringLiteral("58秒"), false},
        {9, QStringLiteral("51秒"), false}, // the app was busy for a few seconds
        {59, QStringLiteral("1秒"), false}, {60, MCTextVerificationCode, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        now = sent + step.after;
        // Called by hand in place of waiting for a timer tick. A real tick in between would do no
        // harm, because the result depends on the clock alone.
        screen->timeFireMethod();
        EXPECT_EQ(button->currentTitle(), step.shown);
        EXPECT_EQ(button->isEnabled(), step.enabled);
    }

    // A second code: the timer itself ends the wait once the clock says so.
    ASSERT_TRUE(askCode(form, phone()));
    // The new wait counts from the present clock value, so it starts at the full 60 again.
    EXPECT_EQ(button->currentTitle(), QStringLiteral("60秒"));
    // Jumps past the whole 60 seconds at once. No tick is made by hand this time, so the button
    // can only come back through the screen's own timer.
    now += 75;
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); }, 2500));
    EXPECT_EQ(button->currentTitle(), MCTextVerificationCode);
    // One request for each of the two codes; the countdown itself sends nothing.
    EXPECT_EQ(requests("90002"), 2);
}

} // namespace
