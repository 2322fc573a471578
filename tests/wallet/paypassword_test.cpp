/*
 * Takes the pay password through its change screen and through the forgotten-password screens,
 * then asks the server with passwordIs() which password holds. The local server logs its
 * verification codes, so a Qt message handler installed by the fixture collects them in g_logged
 * for the tests to type in. The reset runs from the wallet through a menu to the code screen and
 * on to the new password, and the code typed on the former is sent along with the latter.
 */
#include "Wallet2Fixture.h"
#include "account/CodeCountdown.h"
#include "platform/PasscodeField.h"
#include "platform/TextField.h"
#include "wallet/MCChangePWDView.h"
#include "wallet/MCChangePayPAssWController.h"
#include "wallet/MCFoePwdTwoViewController.h"
#include "wallet/MCForgetPWDController.h"
#include "wallet/MCPassWordVIew.h"
#include "wallet/MCPaymentMgtController.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

using devserver::Endpoint;
using devserver::Reply;

// The verification codes the local server prints to its log while a test runs.
QStringList g_logged;
// The handler in place before keepCodes(): messages are passed on to it, and TearDown() puts it
// back.
QtMessageHandler g_previous = nullptr;

// Picks the code out of a matching message and passes every message on, so the log stays complete.
// "verification code for 123 (x): 0427" adds "0427", kept as text so that a leading zero survives.
void keepCodes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QRegularExpression code(QStringLiteral("verification code for \\d+ \\(.*\\): (\\d{4})"));
    const QRegularExpressionMatch m = code.match(message);
    if (m.hasMatch())
        g_logged.append(m.captured(1));
    if (g_previous)
        g_previous(type, context, message);
}

class PayPasswordTest : public Wallet2Fixture
{
protected:
    void SetUp() override
    {
        Wallet2Fixture::SetUp();
        // Cleared after the base set-up, so codes are counted from the start of the test itself;
        // tests expect exactly one after one request.
        g_logged.clear();
        g_previous = qInstallMessageHandler(keepCodes);
    }
    void TearDown() override
    {
        // Taken out first, so whatever the base class logs while closing down no longer reaches
        // g_logged.
        qInstallMessageHandler(g_previous);
        Wallet2Fixture::TearDown();
    }

    bool passwordIs(const char* password)
    {
        // Changing it to itself succeeds only with the right one.
        return post("30716",
                    {{"oldPassword", QString::fromLatin1(password)}, {"newPassword", QString::fromLatin1(password)}})
                   .value("result")
                   .toString()
            == QLatin1String("100000");
    }

    // Adds the digits to those already entered; it does not clear the entry first.
    void typeStep(MCChangePayPAssWController* screen, const QString& digits)
    {
        screen->entry()->setFocus();
        QTest::keyClicks(screen->entry(), digits);
    }
};

// The screen asks for the old password, the new one and the new one again, and sends a single
// request at the end. Each step is tried with bad input first, which must leave the screen on that
// step.
TEST_F(PayPasswordTest, ChangeInThreeStepsCountsOnlyTheDigitsShown)
{
    setPayPassword();
    auto* screen = open(new MCChangePayPAssWController);
    EXPECT_EQ(screen->prompt()->text(), QStringLiteral("请输入原支付密码,以验证身份"));

    // Six digits typed and one deleted: five are no password.
    typeStep(screen, QString::fromLatin1(kPayPassword));
    QTest::keyClick(screen->entry(), Qt::Key_Backspace);
    EXPECT_EQ(screen->entry()->count(), 5);
    driver.screenshot(QStringLiteral("wallet-pay-change-375"));
    driver.tap(screen->nextButton());
    EXPECT_EQ(tip(), QStringLiteral("请输入6位有效密码"));
    dismissTip();
    EXPECT_EQ(screen->step(), MCChangePayPAssWController::Step::Old);
    // Only the deleted last digit, "0", is typed again, which completes the five still there.
    QTest::keyClicks(screen->entry(), QString::fromLatin1(kPayPassword).right(1));
    driver.tap(screen->nextButton());
    EXPECT_EQ(screen->step(), MCChangePayPAssWController::Step::New);
    EXPECT_EQ(screen->prompt()->text(), QStringLiteral("请输入新的支付密码"));
    // The entry is emptied for the next step, so the old digits do not count towards the new
    // password.
    EXPECT_EQ(screen->entry()->count(), 0);

    // An empty entry gets the same tip as one with five digits.
    driver.tap(screen->nextButton());
    EXPECT_EQ(tip(), QStringLiteral("请输入6位有效密码"));
    dismissTip();
    typeStep(screen, QStringLiteral("246810"));
    driver.tap(screen->nextButton());
    EXPECT_EQ(screen->prompt()->text(), QStringLiteral("请再次输入新的支付密码"));

    // Differs from the new password in the last digit only.
    typeStep(screen, QStringLiteral("246811"));
    driver.tap(screen->nextButton());
    EXPECT_EQ(tip(), QStringLiteral("两次输入的新密码不一样"));
    dismissTip();
    // Up to here everything was judged on the screen; the server has not yet been asked about the
    // old password either.
    EXPECT_EQ(requests("30716"), 0);
    // typeStep() appends, so the six digits of the failed repeat have to go before the right ones
    // are typed.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(screen->entry(), Qt::Key_Backspace);
    typeStep(screen, QStringLiteral("246810"));
    // Fetched before the tap, because the screen leaves the navigation on success and may be gone
    // when the wait below looks at it.
    auto* nav = screen->navigationController();
    driver.tap(screen->nextButton());
    ASSERT_TRUE(waitUntil([&] { return requests("30716") == 1; }));
    // Compares pointers only, so it holds even once the screen has been deleted.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }, 4000));
    EXPECT_TRUE(passwordIs("246810"));
    EXPECT_FALSE(passwordIs(kPayPassword));
}

TEST_F(PayPasswordTest, WrongOldPasswordShowsTheServersWordsAndStays)
{
    setPayPassword();
    auto* screen = open(new MCChangePayPAssWController);
    // Old, new and repeated password in turn. The wrong "111111" gets past the first step, as the
    // screen checks only that there are six digits; the server refuses it after the third.
    for (const char* digits : {"111111", "246810", "246810"}) {
        typeStep(screen, QString::fromLatin1(digits));
        driver.tap(screen->nextButton());
    }
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("支付密码错误"); }));
    // The refusal does not send the user back to the first step.
    EXPECT_EQ(screen->step(), MCChangePayPAssWController::Step::Again);
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    EXPECT_TRUE(passwordIs(kPayPassword));
}

TEST_F(PayPasswordTest, ForgottenPasswordRoadWithACodeFromTheServerLog)
{
    setPayPassword();
    // Kept to check at the end that the reset comes back to this same screen.
    auto* wallet = open(new MCMyWalletViewController);
    auto* menu = open(new MCPaymentMgtController);
    // Row 0 of section 1 opens the code screen.
    menu->didSelectRowAtIndexPath(menu->table(), {1, 0});
    ASSERT_TRUE(waitUntil([&] { return top<MCForgetPWDController>() != nullptr; }));
    auto* stepOne = top<MCForgetPWDController>();
    MCChangePWDView* form = stepOne->editPasswordView();
    // The field shows the number in groups, while the request checked below must carry phone()
    // itself.
    EXPECT_EQ(form->telephoneTextField()->text(), QStringLiteral("138 0013 8000"));

    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
    EXPECT_EQ(tip(), QStringLiteral("请您输入验证码"));
    dismissTip();

    driver.tap(form->pinCodeButton());
    ASSERT_TRUE(waitUntil([&] { return stepOne->countdown()->isRunning(); }));
    EXPECT_EQ(lastForm("30717").value("phoneNum"), phone());
    // An ASSERT, because g_logged.last() further down needs an entry to return.
    ASSERT_EQ(g_logged.size(), 1);
    // No second code can be asked for while the countdown runs.
    EXPECT_FALSE(form->pinCodeButton()->isEnabled());
    driver.screenshot(QStringLiteral("wallet-pay-forgot-375"));

    // Two digits are a code, but too short, and get a different tip from the empty field.
    fill(form->pinCodeTextField(), QStringLiteral("12"));
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
    EXPECT_EQ(tip(), QStringLiteral("请输入4位验证码"));
    dismissTip();
    fill(form->pinCodeTextField(), g_logged.last());
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return top<MCFoePwdTwoViewController>() != nullptr; }));
    auto* stepTwo = top<MCFoePwdTwoViewController>();
    // Despite their names, this view's userNameTextField() takes the new password and
    // passWordTextField() its repetition.
    MCPassWordVIew* passwords = stepTwo->loginView();

    // Six digits from the number pad, twice the same.
    struct Case
    {
        const char* first;
        const char* again;
        const char* tip;
    } cases[] = {
        {"", "", "密码不能小于6位"},
        {"12345", "12345", "密码不能小于6位"},
        {"246810", "246811", "两次密码不一样"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        fill(passwords->userNameTextField(), QString::fromLatin1(c.first));
        fill(passwords->passWordTextField(), QString::fromLatin1(c.again));
        driver.tap(passwords->loginButton());
        ASSERT_TRUE(waitUntil([&] { return !tip().isEmpty(); }));
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        dismissTip();
    }
    // The letters drop out, leaving "2468101"; the seventh digit is over the limit, so "246810"
    // stays and the tip appears.
    fill(passwords->userNameTextField(), QStringLiteral("abc2468101"));
    EXPECT_EQ(passwords->userNameTextField()->text(), QStringLiteral("246810"));
    EXPECT_EQ(tip(), QStringLiteral("支付密码为6位数字"));
    dismissTip();
    // None of the refused entries reached the server.
    EXPECT_EQ(requests("30718"), 0);

    // Only the repetition is filled in, as the first field already holds "246810".
    fill(passwords->passWordTextField(), QStringLiteral("246810"));
    driver.screenshot(QStringLiteral("wallet-pay-reset-375"));
    driver.tap(passwords->loginButton());
    // One step leads back past the password screen, the code screen and the menu to the wallet
    // opened at the start.
    ASSERT_TRUE(waitUntil([&] { return top<MCMyWalletViewController>() == wallet; }));
    // The code was typed on the previous screen and has to be handed over to the one that sends
    // the reset.
    EXPECT_EQ(lastForm("30718").value("securityCode"), g_logged.last());
    EXPECT_EQ(lastForm("30718").value("phoneNum"), phone());
    EXPECT_TRUE(passwordIs("246810"));
}

// The code field holds four digits, typed or pasted; what it shows is what "下一步" takes and what the
// reset sends, without touching the field again after a refused digit.
TEST_F(PayPasswordTest, TheResetCodeHoldsFourDigitsAndSendsTheOnesShown)
{
    setPayPassword();
    auto* wallet = open(new MCMyWalletViewController);
    auto* menu = open(new MCPaymentMgtController);
    menu->didSelectRowAtIndexPath(menu->table(), {1, 0});
    ASSERT_TRUE(waitUntil([&] { return top<MCForgetPWDController>() != nullptr; }));
    MCChangePWDView* form = top<MCForgetPWDController>()->editPasswordView();
    driver.tap(form->pinCodeButton());
    ASSERT_TRUE(waitUntil([&] { return g_logged.size() == 1; }));
    const QString code = g_logged.last();
    platform::TextField* field = form->pinCodeTextField();

    // Five digits pasted at once are refused whole; the field does not keep the first four.
    driver.paste(field, code + QStringLiteral("7"));
    EXPECT_EQ(tip(), QStringLiteral("请输入4位验证码"));
    dismissTip();
    EXPECT_EQ(field->text(), QString());
    driver.paste(field, code);
    // The field is full with four digits, so this fifth one is refused and the code stays.
    driver.type(field, QStringLiteral("7"));
    EXPECT_EQ(tip(), QStringLiteral("请输入4位验证码"));
    dismissTip();
    EXPECT_EQ(field->text(), code);

    // Tapped straight after the refused digit, so the screen must take the four digits shown, not
    // the five attempted.
    driver.tap(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return top<MCFoePwdTwoViewController>() != nullptr; }));
    MCPassWordVIew* passwords = top<MCFoePwdTwoViewController>()->loginView();
    driver.type(passwords->userNameTextField(), QStringLiteral("246810"));
    driver.type(passwords->passWordTextField(), QStringLiteral("246810"));
    driver.tap(passwords->loginButton());
    ASSERT_TRUE(waitUntil([&] { return top<MCMyWalletViewController>() == wallet; }));
    EXPECT_EQ(lastForm("30718").value("securityCode"), code);
    EXPECT_TRUE(passwordIs("246810"));
}

TEST_F(PayPasswordTest, ResetWithAWrongCodeIsRefused)
{
    setPayPassword();
    // Skips the code screen and opens the password screen with values the test sets itself. They
    // are set before open(), which loads the screen.
    auto* stepTwo = new MCFoePwdTwoViewController;
    stepTwo->phoneNum = phone();
    // No code was requested in this test, so the server has none that could match.
    stepTwo->codeMA = QStringLiteral("0000");
    open(stepTwo);
    fill(stepTwo->loginView()->userNameTextField(), QStringLiteral("246810"));
    fill(stepTwo->loginView()->passWordTextField(), QStringLiteral("246810"));
    driver.tap(stepTwo->loginView()->loginButton());
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("校验码与手机号不匹配"); }));
    // The refusal keeps the user on this screen, and the old password still holds.
    EXPECT_EQ(top<MCFoePwdTwoViewController>(), stepTwo);
    EXPECT_TRUE(passwordIs(kPayPassword));
}

} // namespace
