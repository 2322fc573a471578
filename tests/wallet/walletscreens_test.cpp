/*
 * Opens the wallet's screens against a development server and checks what they show, what they
 * send and how they recover from failures. Loading runs asynchronously, so the tests wait for a
 * screen's own state, such as its rows held or its label texts, before they look further. Screens
 * behind the pay password pass through a gate, which asks the server whether a password exists and
 * shows a sheet to set one if not. Forced replies stand in for refusals and lost connections, and
 * are cleared before a retry.
 */
#include "WalletFixture.h"
#include "common/FailureText.h"
#include "common/PQTableView.h"
#include "platform/Label.h"
#include "platform/PasscodeField.h"
#include "platform/ProgressHUD.h"
#include "platform/RefreshFooterView.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableViewCell.h"
#include "support/LayoutChecks.h"
#include "support/ListScrolling.h"
#include "wallet/MCCashCouponCodeViewController.h"
#include "wallet/MCCouponViewController.h"
#include "wallet/MCIntegralView.h"
#include "wallet/MCIntegralViewController.h"
#include "wallet/MCMyMoneryViewController.h"
#include "wallet/MCPayPasswordGate.h"
#include "wallet/MCWalletNoteViewController.h"

#include <QLabel>
#include <QPushButton>

namespace {

using devserver::Endpoint;
using devserver::Reply;

class WalletScreensTest : public WalletFixture
{
protected:
    // What the screen's visible labels read, top to bottom.
    bool shows(const QString& text) const { return driver.findText(text) != nullptr; }

    // What the table displays, which can differ from a screen's rowsHeld(): a list without records
    // holds 0 but displays one row with the empty text.
    int rows(platform::TableView* table, int section = 0) const { return table->numberOfRowsInSection(section); }
};

TEST_F(WalletScreensTest, HomeShowsTheSummaryAndKeepsOneList)
{
    auto* home = open(new MCMyWalletViewController);
    // The table alone is not enough to wait for. The count comes from the summary, so its text
    // shows that the reply has been put into the rows.
    ASSERT_TRUE(waitUntil([&] { return home->table() != nullptr && shows(QStringLiteral("0张")); }));
    EXPECT_TRUE(shows(QStringLiteral("我的积分")));
    EXPECT_TRUE(driver.findTextContaining(QStringLiteral("分")) != nullptr);
    EXPECT_TRUE(shows(QStringLiteral("3张")));
    EXPECT_TRUE(driver.findTextContaining(QStringLiteral("元")) != nullptr);
    // No table is passed, so the heights have to follow from the row alone: 55 for an entry, 17
    // for a gap and 1 for a line.
    EXPECT_EQ(home->heightForRowAtIndexPath(nullptr, {0, 0}), 55);
    EXPECT_EQ(home->heightForRowAtIndexPath(nullptr, {0, 1}), 17);
    EXPECT_EQ(home->heightForRowAtIndexPath(nullptr, {0, 3}), 1);
    driver.screenshot(QStringLiteral("wallet-home-375"));

    // Each appearance reloads the same list.
    platform::TableView* list = home->table();
    // Counted before the reappearance, so the wait is for a new request, however many the opening
    // made.
    const int before = requests("30715");
    home->viewWillAppear(false);
    ASSERT_TRUE(waitUntil([&] { return requests("30715") > before && !home->isNetting(); }));
    TestDriver::processEvents();
    EXPECT_EQ(home->table(), list);
    // A second table here would mean that the reload had laid a new list over the old one.
    EXPECT_EQ(home->view()->findChildren<platform::TableView*>().size(), 1);

    // A separator opens nothing.
    auto* nav = home->navigationController();
    // Row 1 is one of the 17-high gaps. The handler is called directly, as a tap would be.
    home->didSelectRowAtIndexPath(list, {0, 1});
    TestDriver::processEvents();
    EXPECT_EQ(nav->topViewController(), home);
}

// The rows are built anew in each round because they take their heights from the current screen. A
// screen 736 high gets 55, the two smaller ones 45, and the gap does not change. The heights are
// held as text, so the number of decimals is compared too.
TEST_F(WalletScreensTest, HomeRowsFollowTheScreenHeight)
{
    for (const char* screen : {"3.5", "4", "5.5"}) {
        SCOPED_TRACE(screen);
        platform::Screen::setScreenClass(QString::fromLatin1(screen));
        const MMMyWalletViewString rows;
        const qreal height = platform::Screen::main().height();
        EXPECT_EQ(rows.walletHeightArray.value(0), height == 736 ? QStringLiteral("55.00") : QStringLiteral("45.00"));
        EXPECT_EQ(rows.walletHeightArray.value(1), QStringLiteral("17.0"));
    }
}

// Request 30728 asks whether a pay password exists and 30727 sets one. Setting it does not open
// the screen that was asked for; that takes another request to the gate. The successful case must
// stay last in the list, because it changes the server's state and the final check relies on it.
TEST_F(WalletScreensTest, GateOutcomes)
{
    auto* home = open(new MCMyWalletViewController);
    ASSERT_TRUE(waitUntil([&] { return home->table() != nullptr; }));
    auto* nav = home->navigationController();

    // 30728 fails: its words show, nothing opens.
    server().setReply(Endpoint::Main, QStringLiteral("30728"), Reply::result(QStringLiteral("100001")));
    home->requestYesOrNoHavePwd(new platform::ViewController);
    ASSERT_TRUE(waitUntil([&] { return !overlayText().isEmpty(); }));
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_EQ(sheet(), nullptr);
    // Replaces the refusal with a dropped connection, for which the exact words are known.
    server().setReply(Endpoint::Main, QStringLiteral("30728"), Reply::drop());
    home->requestYesOrNoHavePwd(new platform::ViewController);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == FailureText::kNoConnection; })) << overlayText().toStdString();
    server().clearReplies();
    // Lets the failure overlay go first, since it would cover the sheet opened next and take its
    // taps.
    waitUntil([&] { return overlayText().isNull(); });

    struct Case
    {
        const char* name;
        QString typed;
        // Without a value, the server answers as it normally does.
        std::optional<Reply> setReply;
        const char* expectTip; // after 确定
        const char* expectStatus; // the sheet's status
        bool stored;
    };
    const QList<Case> cases = {
        {"fewer than six digits", QStringLiteral("12345"), std::nullopt, "密码不能小于6位", "", false},
        {"refused", QStringLiteral("123456"), Reply::result(QStringLiteral("100001")), "", "支付失败", false},
        {"set", QStringLiteral("123456"), std::nullopt, "", "设置成功", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setReply)
            server().setReply(Endpoint::Main, QStringLiteral("30727"), *c.setReply);
        // Taken anew in each case, so the checks below count this case's requests only.
        const int sets = requests("30727");
        home->requestYesOrNoHavePwd(new platform::ViewController);
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
        EXPECT_EQ(sheet()->title(), QStringLiteral("设置密码"));
        QTest::keyClicks(sheet()->passcodeField(), c.typed);
        driver.tap(sheet()->confirmButton());
        // The short password is caught on the phone: a tip shows, nothing is sent and the sheet
        // stays open, so the test has to close it. In the other cases the sheet shows its status
        // and then closes by itself.
        if (*c.expectTip) {
            EXPECT_EQ(tip(), QString::fromUtf8(c.expectTip));
            EXPECT_EQ(requests("30727"), sets);
            dismissTip();
            driver.tap(sheet()->closeButton());
            ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
            continue;
        }
        // The status is visible only until the sheet closes itself, so it is caught while waiting.
        // The pointer is tested first because the sheet may be gone at the next look.
        ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->statusText() == QString::fromUtf8(c.expectStatus); }));
        EXPECT_EQ(requests("30727"), sets + 1);
        ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
        EXPECT_EQ(nav->topViewController(), home);
        server().clearReplies();
    }

    // With a password the gate opens the screen.
    auto* behind = new platform::ViewController;
    // The password stored by the last case is found, so the controller is opened straight away and
    // no sheet appears.
    home->requestYesOrNoHavePwd(behind);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == behind; }));
    EXPECT_EQ(sheet(), nullptr);
}

// A tip over the sheet gives the keyboard back to the sheet when it closes.
TEST_F(WalletScreensTest, TheNewPasswordSheetKeepsTheKeyboardAfterTheShortPasswordTip)
{
    auto* home = open(new MCMyWalletViewController);
    ASSERT_TRUE(waitUntil([&] { return home->table() != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("我的银行卡")));
    ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    // These keys go to whatever has the focus and not to a named field, unlike QTest::keyClicks
    // elsewhere. That is what lets the test notice lost focus.
    driver.keys(QStringLiteral("135"));
    driver.tap(sheet()->confirmButton());
    EXPECT_EQ(tip(), QStringLiteral("密码不能小于6位"));
    dismissTip();
    // Typed without touching the field again. The three digits from before the tip must still be
    // there, so "135" and "790" together give the six.
    driver.keys(QStringLiteral("790"));
    EXPECT_EQ(sheet()->passcodeField()->code(), QStringLiteral("135790"));
    driver.tap(sheet()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->statusText() == QStringLiteral("设置成功"); }));
    EXPECT_EQ(requests("30727"), 1);
}

// Uses a sequence of digits that is easy to search for, then looks for it in the requests, the
// settings file and the visible labels.
TEST_F(WalletScreensTest, PayPasswordNeverReachesTheLogOrSettings)
{
    auto* home = open(new MCMyWalletViewController);
    ASSERT_TRUE(waitUntil([&] { return home->table() != nullptr; }));
    // No target controller is needed, as the test is about the sheet and ends when it closes.
    home->requestYesOrNoHavePwd(nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    QTest::keyClicks(sheet()->passcodeField(), QStringLiteral("864209"));
    driver.screenshot(QStringLiteral("wallet-pay-password-375"));
    driver.tap(sheet()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return requests("30727") == 1 && sheet() == nullptr; }));
    // Goes through all requests received so far, not just the one that sets the password. The raw
    // body would reveal the digits under any key, and the decoded field is compared as well.
    for (const devserver::ReceivedRequest& request : server().receivedRequests()) {
        EXPECT_FALSE(request.body.contains("864209"));
        EXPECT_NE(request.fields.value(QStringLiteral("password")).toString(), QStringLiteral("864209"));
    }
    EXPECT_FALSE(settingsFile().contains("864209"));
    // Runs after the sheet has closed, to catch digits left behind in a label.
    for (QWidget* widget : driver.visibleWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("864209")));
        }
    }
}

// An empty code is stopped by a tip and sends nothing. A success is also told by a tip, while a
// refusal by the server comes as an overlay, which is why the waits differ.
TEST_F(WalletScreensTest, PromoRedemption)
{
    auto* screen = open(new MCCashCouponCodeViewController);
    driver.tapText(QStringLiteral("兑换"));
    EXPECT_EQ(tip(), QStringLiteral("请输入兑换码"));
    dismissTip();
    EXPECT_EQ(requests("30701"), 0);

    fill(screen->codeField(), QStringLiteral("MC2026"));
    driver.tapText(QStringLiteral("兑换"));
    ASSERT_TRUE(waitUntil([&] { return tip() == QStringLiteral("兑换成功"); }));
    dismissTip();
    // The code stays in the field after a success, so the second tap sends the same one and the
    // server refuses it as used.
    EXPECT_EQ(screen->codeField()->text(), QStringLiteral("MC2026"));
    driver.tapText(QStringLiteral("兑换"));
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("优惠码已兑换"); }));
    EXPECT_EQ(requests("30701"), 2);
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(waitUntil([&] { return driver.find<platform::ProgressHUD>() == nullptr; }));

    driver.tapText(QStringLiteral("兑换规则"));
    ASSERT_TRUE(waitUntil([&] { return top<MCWalletNoteViewController>() != nullptr; }));
    auto* notes = top<MCWalletNoteViewController>();
    EXPECT_TRUE(notes->textLabel()->text().contains(QStringLiteral("优惠码")));
    // The scrolled content is as high as the text plus 60 of margin, so the end of a long text can
    // be reached. A difference of 1 is allowed for rounding.
    EXPECT_NEAR(notes->scroll()->contentSize().height(), notes->textLabel()->height() + 60, 1);
}

// The code field has the ASCII keyboard: other letters stay out, typed or pasted, and the code
// sent is the one shown.
TEST_F(WalletScreensTest, ThePromoCodeTakesLatinTextOnly)
{
    auto* screen = open(new MCCashCouponCodeViewController);
    platform::TextField* code = screen->codeField();
    // A character that is not allowed is left out while the ones around it go in.
    driver.type(code, QStringLiteral("MC中2026"));
    EXPECT_EQ(code->text(), QStringLiteral("MC2026"));
    driver.paste(code, QStringLiteral("优惠"));
    // These full-width letters look Latin but lie outside ASCII, so they are refused like the
    // Chinese text before them.
    driver.paste(code, QStringLiteral("ＡＢ"));
    EXPECT_EQ(code->text(), QStringLiteral("MC2026"));
    // Punctuation, blanks and small letters are ASCII and pass unchanged; nothing is turned into
    // capitals.
    driver.paste(code, QStringLiteral("-x 1"));
    EXPECT_EQ(code->text(), QStringLiteral("MC2026-x 1"));

    driver.tapText(QStringLiteral("兑换"));
    ASSERT_TRUE(waitUntil([&] { return requests("30701") == 1; }));
    EXPECT_EQ(lastForm("30701").value("promoCode"), code->text());
}

// The page is filled by two requests, 30704 for the summary in the header and 30705 for the
// records. The first wait needs both: ten rows, and a score that is no longer the "0" it starts
// with.
TEST_F(WalletScreensTest, PointsPageAndRetryReloadsBoth)
{
    auto* points = open(new MCIntegralViewController);
    ASSERT_TRUE(waitUntil(
        [&] { return points->rowsHeld() == 10 && points->header()->scoreLabel()->text() != QStringLiteral("0"); }));
    EXPECT_TRUE(driver.findTextContaining(QStringLiteral("历史积分：")) != nullptr);
    driver.screenshot(QStringLiteral("wallet-points-375"));

    // Refreshing from the footer loads the next page, and the id sent is the number of rows
    // already held, here 10.
    points->refreshViewBeginRefreshing(points->table()->refreshView_footer());
    ASSERT_TRUE(waitUntil([&] { return points->rowsHeld() == 20; }));
    EXPECT_EQ(lastForm("30705").value("id"), QStringLiteral("10"));

    // A failed page hides the list; the retry asks for the summary and the first page again.
    server().setReply(Endpoint::Main, QStringLiteral("30705"), Reply::drop());
    points->refreshViewBeginRefreshing(points->table()->refreshView_footer());
    ASSERT_TRUE(waitUntil([&] { return points->retryButton()->isVisible(); }));
    EXPECT_EQ(points->retryButton()->title(platform::Button::State::Normal), QStringLiteral("联网失败，点击重试"));
    server().clearReplies();
    // Counted just before the retry, to show that it repeats the summary exactly once and does not
    // stop at the records.
    const int summaries = requests("30704");
    driver.tap(points->retryButton());
    // The 20 rows held before the failure give way to the 10 of the first page; the retry starts
    // over and does not continue the paging.
    ASSERT_TRUE(waitUntil([&] { return points->table()->isVisible() && points->rowsHeld() == 10; }));
    EXPECT_EQ(requests("30704"), summaries + 1);
    EXPECT_EQ(lastForm("30705").value("id"), QStringLiteral("0"));

    // No records: the empty text.
    server().setReply(Endpoint::Main, QStringLiteral("30705"), Reply::success({{"scoreRecord", QVariantList()}}));
    // Called directly, because the retry button belongs to a failed load and the list is showing
    // now.
    points->retry();
    ASSERT_TRUE(waitUntil([&] { return points->emptyButton()->isVisible(); }));
    EXPECT_EQ(points->emptyButton()->title(platform::Button::State::Normal), QStringLiteral("没有历史记录"));
}

// A failed further page leaves the coupons on show, whereas the points page hides its list. The
// expired coupons open in a second controller of the same class, told apart by its coupon type.
TEST_F(WalletScreensTest, CouponsPagingEmptyTextsAndAFailedFurtherPage)
{
    auto* coupons = open(new MCCouponViewController);
    ASSERT_TRUE(waitUntil([&] { return coupons->rowsHeld() == 3 && coupons->table()->isVisible(); }));
    EXPECT_TRUE(shows(QStringLiteral("优惠券使用说明")));
    EXPECT_TRUE(driver.findTextContaining(QStringLiteral("天过期")) != nullptr);
    driver.screenshot(QStringLiteral("wallet-coupons-375"));

    server().setReply(Endpoint::Main, QStringLiteral("30707"), Reply::result(QStringLiteral("100001")));
    coupons->refreshViewBeginRefreshing(coupons->table()->refreshView_footer());
    // Waits for the second request to be made and finished. The three rows alone would prove
    // nothing, as they were there before.
    ASSERT_TRUE(waitUntil([&] { return requests("30707") == 2 && !coupons->isNetting(); }));
    TestDriver::processEvents();
    EXPECT_TRUE(coupons->table()->isVisible());
    EXPECT_EQ(rows(coupons->table()), 3);
    server().clearReplies();

    coupons->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return top<MCCouponViewController>() != coupons && top<MCCouponViewController>()->rowsHeld() == 2; }));
    auto* expired = top<MCCouponViewController>();
    EXPECT_EQ(expired->couponType(), QStringLiteral("1"));
    EXPECT_TRUE(driver.findText(QStringLiteral("已过期")) != nullptr);
    EXPECT_FALSE(shows(QStringLiteral("优惠券使用说明")));

    server().setReply(Endpoint::Main, QStringLiteral("30707"), Reply::success({{"couponsList", QVariantList()}}));
    expired->retry();
    // This screen puts its empty text on the retry button, while the points page has a separate
    // button for it.
    ASSERT_TRUE(waitUntil([&] { return expired->retryButton()->isVisible(); }));
    EXPECT_EQ(expired->retryButton()->title(platform::Button::State::Normal), QStringLiteral("没有过期的优惠券"));
}

// The points and balance records scrolled down and up again and again keep a screenful of rows.
TEST_F(WalletScreensTest, RecordListsKeepAScreenfulOfRows)
{
    SCOPED_TRACE("points");
    auto* points = open(new MCIntegralViewController);
    ASSERT_TRUE(waitUntil([&] { return points->rowsHeld() == 10; }));
    // Loads a second page first, so that there are 20 rows, enough to scroll well past one screen.
    points->refreshViewBeginRefreshing(points->table()->refreshView_footer());
    ASSERT_TRUE(waitUntil([&] { return points->rowsHeld() == 20 && !points->isNetting(); }));
    listscrolling::expectAScreenfulOfRows(listscrolling::scrollDownAndUp(points->table(), 16));

    SCOPED_TRACE("balance");
    auto* money = open(new MCMyMoneryViewController);
    ASSERT_TRUE(waitUntil([&] { return money->rowsHeld() == 12 && !money->isNetting(); }));
    listscrolling::expectAScreenfulOfRows(listscrolling::scrollDownAndUp(money->table(), 16));
}

TEST_F(WalletScreensTest, BalanceAndItsRecords)
{
    auto* money = open(new MCMyMoneryViewController);
    // The twelve rows come from the records. A text with a decimal point is awaited as well, so
    // that an amount is on show before the checks begin.
    ASSERT_TRUE(waitUntil(
        [&] { return money->rowsHeld() == 12 && driver.findTextContaining(QStringLiteral(".")) != nullptr; }));
    // The records are in section 1, so the helper's default of section 0 would count something
    // else.
    EXPECT_EQ(rows(money->table(), 1), 12);
    EXPECT_EQ(lastForm("30710").value("cashType"), QStringLiteral("2"));
    EXPECT_TRUE(shows(QStringLiteral("余额明细")));

    server().setReply(Endpoint::Main, QStringLiteral("30710"), Reply::success({{"cashRecord", QVariantList()}}));
    money->refreshViewBeginRefreshing(money->table()->refreshView_header());
    ASSERT_TRUE(waitUntil([&] { return money->rowsHeld() == 0; }));
    // No rows are held, yet the table displays one: the row that carries the empty text.
    EXPECT_TRUE(waitUntil([&] { return rows(money->table(), 1) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("暂无记录")); }));
    driver.screenshot(QStringLiteral("wallet-balance-empty-375"));
}

// A summary or records that could not be loaded leave words that say so and a way to load them again,
// never a blank page or an empty history.
TEST_F(WalletScreensTest, AFailedLoadSaysSoAndTheRetryLoadsThePage)
{
    // The two screens word their retry differently. The balance page takes its text from the
    // controller's constant, so the test follows a change of wording there.
    const QString homeRetry = QStringLiteral("联网失败，点击重试");
    const QString recordsRetry = QString::fromUtf8(MCMyMoneryViewController::kRecordsFailed);
    const struct
    {
        const char* name;
        bool home;
        const char* service;
        Reply reply;
        QString retry;
    } cases[] = {
        {"wallet home, summary refused", true, "30715", Reply::result(QStringLiteral("100001")), homeRetry},
        {"wallet home, no connection", true, "30715", Reply::drop(), homeRetry},
        {"balance, records refused", false, "30710", Reply::result(QStringLiteral("100001")), recordsRetry},
        {"balance, no connection", false, "30710", Reply::drop(), recordsRetry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a fresh server and application state. The forced reply is then set
        // before the screen opens, since opening it starts the load.
        TearDown();
        SetUp();
        server().setReply(Endpoint::Main, QString::fromLatin1(c.service), c.reply);
        MCMyMoneryViewController* money = nullptr;
        if (c.home)
            open(new MCMyWalletViewController);
        else
            money = open(new MCMyMoneryViewController);
        // Waits for the overlay to go as well as for the retry text, because the overlay would
        // take the tap meant for the retry.
        ASSERT_TRUE(waitUntil([&] { return shows(c.retry) && overlayText().isNull(); }));
        // A failed load must not pass for a history without entries.
        EXPECT_FALSE(shows(QStringLiteral("暂无记录")));

        server().clearReplies();
        ASSERT_TRUE(driver.tapText(c.retry));
        if (c.home)
            EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("我的积分")) && shows(QStringLiteral("3张")); }));
        else
            EXPECT_TRUE(waitUntil([&] { return money->rowsHeld() == 12; }));
        // The retry text has to disappear once the data is there, and not stay beside it.
        EXPECT_TRUE(waitUntil([&] { return !shows(c.retry); }));
    }
}

// A points record row is 60 high: a long title ends in "…" before the points, and the time shows
// above the row's foot line, on the narrowest and the widest phone.
TEST_F(WalletScreensTest, PointsRowsKeepALongTitleAndTheTimeInsideTheRow)
{
    const QString title = QStringLiteral("参加鸣骋二手车年终大促活动并完成首次车辆评估与预约看车所得奖励积分");
    const QString time = QStringLiteral("2026-12-17 10:20:30");
    for (const char* screen : {"3.5", "5.5"}) {
        SCOPED_TRACE(screen);
        // Resets everything, so that neither the forced record nor the screen class of the
        // previous round remains.
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(screen));
        server().setReply(
            Endpoint::Main, QStringLiteral("30705"),
            Reply::success(
                {{"scoreRecord", QVariantList{QVariantMap{{"title", title}, {"time", time}, {"score", "+20000"}}}}}));
        auto* points = open(new MCIntegralViewController);
        ASSERT_TRUE(waitUntil([&] { return points->rowsHeld() == 1 && !points->isNetting(); }));
        TestDriver::processEvents();
        // The search uses the complete title although it is drawn shortened, since the label keeps
        // its full text and cuts it only when painting.
        auto* titleLabel = qobject_cast<platform::Label*>(driver.findText(title));
        auto* timeLabel = qobject_cast<platform::Label*>(driver.findText(time));
        auto* score = qobject_cast<platform::Label*>(driver.findText(QStringLiteral("+20000")));
        // The cast gives null for a missing text as well as for another kind of widget, and the
        // measurements below need all three labels.
        ASSERT_TRUE(titleLabel && timeLabel && score);
        // The labels are measured against the widget that holds the title, which stands for the
        // row.
        QWidget* row = titleLabel->parentWidget();
        EXPECT_TRUE(LayoutChecks::textFits(titleLabel, row));
        // Fitting is not enough by itself: the title must really have been too long for its place,
        // or the check would say nothing about shortening.
        EXPECT_TRUE(platform::LabelLayout::isTruncated(*titleLabel));
        EXPECT_TRUE(LayoutChecks::apart(titleLabel, score));
        EXPECT_TRUE(LayoutChecks::textFits(timeLabel, row));
        // The foot line is at 59 in the row.
        EXPECT_LE(LayoutChecks::inWindow(timeLabel).bottom(), LayoutChecks::inWindow(row).top() + 59);
        driver.screenshot(QStringLiteral("wallet-points-long-") + QString::fromLatin1(screen));
    }
}

// Every wallet screen loads and fills on the narrow and the wide phone (saved with SCREENSHOTS=1).
TEST_F(WalletScreensTest, ScreenshotsAtNarrowAndWideScreens)
{
    for (const char* screen : {"4", "5.5"}) {
        SCOPED_TRACE(screen);
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(screen));
        const QString width = QString::number(int(platform::Screen::main().width()));
        auto* home = open(new MCMyWalletViewController);
        // A finished request and processed events come before the picture, so that it shows the
        // filled list and not the loading state.
        ASSERT_TRUE(waitUntil([&] { return home->table() != nullptr && !home->isNetting(); }));
        TestDriver::processEvents();
        driver.screenshot(QStringLiteral("wallet-home-") + width);
        home->requestYesOrNoHavePwd(nullptr);
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
        // Three of the six digits, so the picture shows filled and empty places side by side.
        QTest::keyClicks(sheet()->passcodeField(), QStringLiteral("123"));
        driver.screenshot(QStringLiteral("wallet-pay-password-") + width);
        // The sheet is closed and its end awaited, or it could still cover the screens pictured
        // next.
        driver.tap(sheet()->closeButton());
        ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
        auto* points = open(new MCIntegralViewController);
        ASSERT_TRUE(waitUntil([&] { return points->rowsHeld() == 10 && !points->isNetting(); }));
        driver.screenshot(QStringLiteral("wallet-points-") + width);
        auto* coupons = open(new MCCouponViewController);
        ASSERT_TRUE(waitUntil([&] { return coupons->rowsHeld() == 3 && !coupons->isNetting(); }));
        driver.screenshot(QStringLiteral("wallet-coupons-") + width);
        auto* money = open(new MCMyMoneryViewController);
        ASSERT_TRUE(waitUntil([&] { return money->rowsHeld() == 12 && !money->isNetting(); }));
        driver.screenshot(QStringLiteral("wallet-balance-") + width);
        open(new MCCashCouponCodeViewController);
        driver.screenshot(QStringLiteral("wallet-promo-") + width);
    }
}

} // namespace
