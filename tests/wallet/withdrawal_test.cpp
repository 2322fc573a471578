/*
 * Drives the withdrawal screen through its own widgets against a local test server, and checks
 * what the user sees as well as what the server was sent. A typical test adds cards, opens the
 * screen with a balance, fills in an amount, taps confirm, types the pay password into the sheet
 * and waits for the outcome. The card list comes from service 30712 and the withdrawal goes out as
 * 30713, so request counts and forms for these numbers show what left the screen. Replies arrive
 * later, so steps that depend on one poll with waitUntil before anything is compared.
 */
#include "Wallet2Fixture.h"
#include "platform/Label.h"
#include "platform/PasscodeField.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "wallet/DownSheet.h"
#include "wallet/DownSheetCell.h"
#include "wallet/MCAddCardViewController.h"
#include "wallet/MCBankButton.h"
#include "wallet/MCMyMoneryViewController.h"
#include "wallet/MCYiXianController.h"
#include "wallet/WalletAmount.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimeZone>

#include <cstdlib>

namespace {

using devserver::Endpoint;
using devserver::Reply;

class WithdrawalTest : public Wallet2Fixture
{
protected:
    // The balance is handed to the screen, not fetched, so a test can pass one that differs from
    // the server's. rows is the menu length to wait for: three fixed rows plus one per card, so 3
    // with no card and 5 with two.
    MCYiXianController* openWithdrawal(const QString& balance, int rows)
    {
        auto* screen = new MCYiXianController;
        screen->setCurrentCrase(balance);
        open(screen);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return screen->menuList().size() == rows && screen->accountButton(); }));
        return screen;
    }

    DownSheet* openSheet(MCYiXianController* screen)
    {
        driver.tap(screen->accountButton());
        return driver.find<DownSheet>();
    }

    QStringList sheetRows(DownSheet* sheet) const
    {
        QStringList rows;
        for (int row = 0; row < sheet->listView()->numberOfRowsInSection(0); ++row) {
            // A cell of another type gives an empty string, so the list keeps its length and later
            // rows keep their places.
            auto* cell = qobject_cast<DownSheetCell*>(sheet->listView()->cellForRowAtIndexPath({0, row}));
            rows << (cell ? cell->infoLabel()->text() : QString());
        }
        return rows;
    }

    // Taps "确认提现" with the amount the field holds and the pay password typed in the sheet.
    void confirmWith(MCYiXianController* screen, const QString& password)
    {
        driver.tap(screen->confirmButton());
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
        EXPECT_EQ(sheet()->title(), QStringLiteral("输入交易密码"));
        QTest::keyClicks(sheet()->passcodeField(), password);
        driver.tap(sheet()->confirmButton());
    }
};

TEST_F(WithdrawalTest, AmountRuleRefusesWithATipAndSendsNothing)
{
    addCard(kCard1);
    auto* screen = openWithdrawal(QStringLiteral("100.00"), 4);
    EXPECT_EQ(screen->balanceLabel()->text(), QStringLiteral("可用余额: 100.00 元"));
    // The amounts are empty or zero, malformed, or over the balance. "12345" is also more than
    // 100.00 but gets the format tip, so the format is judged before the balance; "100.01" is well
    // formed and fails by a single fen.
    struct Case
    {
        const char* amount;
        const char* tip;
    } cases[] = {
        {"", "请输入想要提现的金额"},      {"0", "请输入想要提现的金额"},    {"0.00", "请输入想要提现的金额"},
        {"-5", "请输入正确的提现金额"},    {"5abc", "请输入正确的提现金额"}, {"1.999", "请输入正确的提现金额"},
        {"12345", "请输入正确的提现金额"}, {"100.01", "没有这么多余额"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Set by code: the field's own rule would not let most of these be typed.
        screen->amountField()->setText(QString::fromLatin1(c.amount));
        driver.tap(screen->confirmButton());
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        // Cleared so that the next round reads its own tip.
        dismissTip();
        EXPECT_EQ(sheet(), nullptr);
    }
    // Typing stops at four integer digits and two decimals.
    fill(screen->amountField(), QStringLiteral("12345.678"));
    // The fifth integer digit is dropped, the point is still accepted after it, and then the third
    // decimal is dropped.
    EXPECT_EQ(screen->amountField()->text(), QStringLiteral("1234.67"));
    // Exactly the balance is allowed, so 100 against 100.00 brings up the password sheet.
    fill(screen->amountField(), QStringLiteral("100"));
    driver.tap(screen->confirmButton());
    EXPECT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    driver.tap(sheet()->closeButton());
    // Counts over the whole test: the refused amounts and the sheet closed without a password sent
    // nothing.
    EXPECT_EQ(requests("30713"), 0);
}

TEST_F(WithdrawalTest, WithdrawalLowersTheBalanceAndOnlyASuccessCloses)
{
    setPayPassword();
    const QString guid = addCard(kCard1);
    addCard(kCard2, QStringLiteral("信用卡"));
    const QString before = balance();
    auto* screen = openWithdrawal(before, 5);
    EXPECT_EQ(lastForm("30712").value("count"), QStringLiteral("10"));
    // The card added first is the starting choice.
    EXPECT_EQ(screen->accountButton()->titleLbl->text(), QStringLiteral("中国邮政储蓄银行储蓄卡 (1234)"));
    // Fetched while the screen is still on the stack. After a success the screen's pointer is
    // compared but no longer followed.
    auto* nav = screen->navigationController();

    // A wrong pay password: the server's words in the sheet, the screen stays.
    fill(screen->amountField(), QStringLiteral("10.5"));
    confirmWith(screen, QStringLiteral("000000"));
    // The sheet shows the server's words and then goes away without a tap, so the text has to be
    // caught before waiting for the sheet to vanish.
    ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->statusText() == QStringLiteral("支付密码错误"); }));
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(balance(), before);
    const QVariantMap sent = lastForm("30713");
    EXPECT_EQ(sent.value("cash"), QStringLiteral("10.5")); // as typed
    EXPECT_EQ(sent.value("cardGUID"), guid);

    // The right one: the balance goes down, a record is added, the screen closes.
    confirmWith(screen, QString::fromLatin1(kPayPassword));
    ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->statusText() == QStringLiteral("提现成功"); }));
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    // The field still holds 10.5 from the refused try, which is 1050 fen. Counting in fen keeps
    // the comparison in whole numbers.
    EXPECT_EQ(WalletAmount::balanceFen(balance()), WalletAmount::balanceFen(before) - 1050);
    const QVariantMap record = newestCashRecord();
    // The record has a minus sign and two decimals, although "10.5" was sent.
    EXPECT_EQ(record.value("cash"), QStringLiteral("-10.50元"));
    EXPECT_TRUE(record.value("reason").toString().contains(QStringLiteral("1234")));
    // Stamped in Shanghai time, as every server time is.
    QDateTime stamped = QDateTime::fromString(record.value("recordTime").toString(),
                                              QStringLiteral("yyyy-MM-dd HH:mm"));
    // The parsed text carries no zone and is taken as local time. Setting the zone keeps the clock
    // reading and changes the instant it stands for, so the test also holds on a machine
    // elsewhere.
    stamped.setTimeZone(QTimeZone("Asia/Shanghai"));
    // The stamp has no seconds, so it can lag by almost a minute before any delay is added.
    EXPECT_LE(std::abs(stamped.secsTo(QDateTime::currentDateTime())), 120)
        << record.value("recordTime").toString().toStdString();
    for (const devserver::ReceivedRequest& request : server().receivedRequests())
        EXPECT_FALSE(request.body.contains(kPayPassword));
}

TEST_F(WithdrawalTest, ServerRefusesMoreThanTheBalance)
{
    setPayPassword();
    addCard(kCard1);
    const QString before = balance();
    // A stale balance on the screen lets the amount through; the server still refuses it.
    auto* screen = openWithdrawal(QStringLiteral("9999.99"), 4);
    // 9000 is under the 9999.99 on the screen and within four digits, so the screen has no reason
    // to stop it.
    fill(screen->amountField(), QStringLiteral("9000"));
    confirmWith(screen, QString::fromLatin1(kPayPassword));
    ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->statusText() == QStringLiteral("没有足够的零钱"); }));
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    EXPECT_EQ(balance(), before);

    // Now the reply is lost altogether. No wording is expected, just that the sheet goes and the
    // screen stays.
    server().setReply(Endpoint::Main, QStringLiteral("30713"), Reply::drop());
    fill(screen->amountField(), QStringLiteral("1"));
    confirmWith(screen, QString::fromLatin1(kPayPassword));
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
}

TEST_F(WithdrawalTest, AccountSheetRowsAndANewCard)
{
    auto* screen = openWithdrawal(QStringLiteral("100.00"), 3);
    // Without a card the button shows the first fixed row, which is not a bank card. The valid
    // amount below makes sure the tip is about the account.
    EXPECT_EQ(screen->accountButton()->titleLbl->text(), QStringLiteral("支付宝账户"));
    fill(screen->amountField(), QStringLiteral("1"));
    driver.tap(screen->confirmButton());
    EXPECT_EQ(tip(), QStringLiteral("请选择要提现到的银行卡"));
    dismissTip();
    EXPECT_EQ(sheet(), nullptr);

    addCard(kCard1);
    addCard(kCard2, QStringLiteral("信用卡"));
    // The cards were added while the screen was already open, so its appearing again is played by
    // hand to make it reload them.
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitUntil([&] { return screen->menuList().size() == 5; }));
    DownSheet* list = openSheet(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(
        sheetRows(list),
        (QStringList{QStringLiteral("中国邮政储蓄银行储蓄卡 (1234)"), QStringLiteral("中国邮政储蓄银行信用卡 (5678)"),
                     QStringLiteral("支付宝账户"), QStringLiteral("使用新卡"), QStringLiteral("取消")}));
    driver.screenshot(QStringLiteral("wallet-withdrawal-sheet-375"));
    driver.tap(list->listView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(waitUntil([&] { return driver.find<DownSheet>() == nullptr; }));
    EXPECT_EQ(screen->accountButton()->titleLbl->text(), QStringLiteral("中国邮政储蓄银行信用卡 (5678)"));

    // "支付宝账户" and "取消" keep the choice.
    for (int row : {2, 4}) {
        // Rows 2 and 4 of the five listed above. The sheet closes after each tap and has to be
        // opened again.
        driver.tap(openSheet(screen)->listView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(waitUntil([&] { return driver.find<DownSheet>() == nullptr; }));
        EXPECT_EQ(screen->chosenAccount().cardNum, QString::fromLatin1(kCard2));
    }

    // "使用新卡" opens the form; coming back reloads the cards and empties the amount.
    driver.tap(openSheet(screen)->listView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(waitUntil([&] { return top<MCAddCardViewController>() != nullptr; }));
    addCard("6222100000000009");
    // Taken before going back, so a higher count proves a new load and not an earlier one.
    const int loads = requests("30712");
    top<MCAddCardViewController>()->backNavButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return requests("30712") > loads && screen->menuList().size() == 6; }));
    // The reload puts the choice back on the first card, although the second was chosen before.
    EXPECT_EQ(screen->chosenAccount().cardNum, QString::fromLatin1(kCard1));
    EXPECT_TRUE(screen->amountField()->text().isEmpty());
}

TEST_F(WithdrawalTest, BalancePageOpensItWithTheBalanceBehindTheGate)
{
    setPayPassword();
    auto* money = open(new MCMyMoneryViewController);
    // The page must have finished loading before its button is used, as the balance is compared on
    // the next screen.
    ASSERT_TRUE(waitUntil([&] { return requests("30709") == 1 && !money->isNetting(); }));
    money->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return top<MCYiXianController>() != nullptr; }));
    EXPECT_EQ(top<MCYiXianController>()->currentCrase(), balance());
}

TEST_F(WithdrawalTest, ScreenshotsAtNarrowAndWideScreens)
{
    for (const char* size : {"4", "5.5"}) {
        SCOPED_TRACE(size);
        // The fixture is rebuilt by hand so that the second size starts without the first one's
        // cards. The framework's own TearDown then pairs with the last SetUp.
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(size));
        addCard(kCard1);
        addCard(kCard2, QStringLiteral("信用卡"));
        // The width goes into the picture names, which keeps the sizes from overwriting one
        // another.
        const QString width = QString::number(int(platform::Screen::main().width()));
        auto* screen = openWithdrawal(QStringLiteral("523.50"), 5);
        fill(screen->amountField(), QStringLiteral("50.5"));
        driver.screenshot(QStringLiteral("wallet-withdrawal-") + width);
        ASSERT_NE(openSheet(screen), nullptr);
        driver.screenshot(QStringLiteral("wallet-withdrawal-sheet-") + width);
    }
}

} // namespace
