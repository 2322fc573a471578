/*
 * Drives the promo code creation form and the pages of wallet rules against a development server,
 * checking what the user sees and what the server receives. The helpers bring a table row into
 * view, let events run, and then reach its field or cell. Entries pass through the form's checks,
 * which answer with a tip, and a form that passes them is sent as request 30702. Success leaves
 * the form and puts the code in the shared text of danli::shear(), while a refusal shows words in
 * an overlay and stays. Forced server replies must be cleared before a retry can succeed.
 */
#include "Wallet2Fixture.h"
#include "common/danli.h"
#include "platform/PickerSheet.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/WebView.h"
#include "support/FieldEdit.h"
#include "wallet/MCCreatYHMViewController.h"
#include "wallet/MCRulesOfCouponViewController.h"
#include "wallet/MCRulesOfExChangeViewController.h"
#include "wallet/MCRulesOfIntegralViewController.h"

#include <QLabel>

namespace {

using devserver::Endpoint;
using devserver::Reply;
using Row = MCCreatYHMViewController::Row;

// A Row value doubles as the row number in section 0 of the table, so the helpers build index
// paths straight from it. Reordering the form's rows and changing the enum have to go together.
class PromoCodeTest : public Wallet2Fixture
{
protected:
    MCCreatYHMViewController* openForm()
    {
        auto* form = open(new MCCreatYHMViewController);
        // A non-fatal check, because GoogleTest's ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_NE(form->field(Row::Dealer), nullptr);
        return form;
    }

    // Scrolls the row into view and types into its field.
    void enter(MCCreatYHMViewController* form, Row row, const QString& text)
    {
        // The scroll is not animated and events are processed at once, so the row is laid out
        // before its field is looked up.
        form->table()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        // This ends the helper only. The calling test carries on, so later checks may fail as well
        // once a field is missing.
        ASSERT_NE(form->field(row), nullptr);
        fill(form->field(row), text);
    }

    // Every row filled with a short text, the code given.
    void enterShortCode(MCCreatYHMViewController* form, const QString& code)
    {
        // Fills the seven text rows. The rows with a picker are left alone and go out with
        // whatever the form starts with.
        for (const auto& [row, text] : QList<std::pair<Row, QString>>{{Row::Dealer, "车商"},
                                                                      {Row::Title, "标题"},
                                                                      {Row::Code, code},
                                                                      {Row::Price, "5"},
                                                                      {Row::PromoDays, "1"},
                                                                      {Row::CodeDays, "1"},
                                                                      {Row::Limit, "1"}})
            enter(form, row, text);
    }

    // Gives an empty string when the table has no cell for the row, so a missing cell fails the
    // caller's comparison instead of crashing the test.
    QString detail(MCCreatYHMViewController* form, Row row)
    {
        form->table()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        platform::TableViewCell* cell = form->table()->cellForRowAtIndexPath({0, row});
        return cell ? cell->detailTextLabel()->text() : QString();
    }

    // Chooses entry `option`, counted from 0, and confirms it. A negative option opens the picker
    // and cancels it. The row's selection handler is called directly, so no tap is simulated.
    void pick(MCCreatYHMViewController* form, Row row, int option)
    {
        form->table()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        form->didSelectRowAtIndexPath(form->table(), {0, row});
        ASSERT_NE(form->picker(), nullptr);
        EXPECT_EQ(form->picker()->selectedRow(0), 0); // always opens at the first entry
        if (option < 0) {
            form->picker()->cancel();
        } else {
            form->picker()->selectRow(option, 0);
            form->picker()->confirm();
        }
        TestDriver::processEvents();
    }

    // The tip is read straight after the button's handler, without waiting, so this suits the
    // checks made before sending. Answers from the server need waitUntil instead.
    QString submit(MCCreatYHMViewController* form)
    {
        form->rightBarButton(nullptr);
        const QString shown = tip();
        dismissTip();
        return shown;
    }
};

// Each step mends the row named by the previous tip and expects the next complaint. Missing
// entries are reported before bad values: a price of "0" gets past the first round and is refused
// once the limit "10.5" is in. Mending it to "50.5" then brings up the "0" days entered earlier.
TEST_F(PromoCodeTest, ChecksInOrderThenTheRequestKeysAndTheHandOver)
{
    // Puts a known text in the shared holder, so that finding the code there later proves the form
    // wrote it.
    danli::shear()->setStr(QStringLiteral("earlier"));
    auto* form = openForm();
    struct Step
    {
        Row row;
        const char* typed; // what the row gets before the next "确定"
        const char* tip; // the tip of that "确定"
    } steps[] = {
        {Row::Dealer, "   ", "请输入商家名称"}, // blanks are no name
        {Row::Dealer, "  鸣骋二手车 ", "请输入优惠码标题"},
        {Row::Title, "春季购车节", "请输入优惠码"},
        {Row::Code, "HD2026", "请输入优惠金额"},
        {Row::Price, "0", "请输入活动时长"},
        {Row::PromoDays, "0", "请输入优惠卷有效时长"},
        {Row::CodeDays, "60", "请输入优惠卷使用金额限制"},
        {Row::Limit, "10.5", "优惠金额应为不超过两位小数的金额"},
        {Row::Price, "50.5", "活动时长应为正整数天数"},
        {Row::PromoDays, "30", ""},
    };
    EXPECT_EQ(submit(form), QStringLiteral("请输入商家名称"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tip);
        enter(form, s.row, QString::fromUtf8(s.typed));
        // The last step has no tip because the form is then valid, and submitting here would send
        // it before the picker rows are tried.
        if (*s.tip) {
            EXPECT_EQ(submit(form), QString::fromUtf8(s.tip));
        }
    }
    // None of the refused attempts may have reached the server.
    EXPECT_EQ(requests("30702"), 0);

    // Choices send their words; a picker left empty-handed keeps the choice.
    pick(form, Row::UserType, 2);
    EXPECT_EQ(detail(form, Row::UserType), QStringLiteral("卖车"));
    // The picker reopens at its first entry, not at the earlier choice, so cancelling must not
    // copy the entry it happens to show.
    pick(form, Row::UserType, -1);
    EXPECT_EQ(detail(form, Row::UserType), QStringLiteral("卖车"));
    driver.screenshot(QStringLiteral("wallet-promo-form-375"));

    // Fetched while the form is still on the stack. After a success the form pointer is only
    // compared, not used.
    auto* nav = form->navigationController();
    form->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != form; }));
    EXPECT_EQ(danli::shear()->str(), QStringLiteral("HD2026"));
    // The complete form is compared, so an extra key fails as much as a missing one. The name
    // typed as "  鸣骋二手车 " must arrive without its outer blanks. limPlatform and limPay were not
    // chosen in this test and show what goes out without a choice.
    const QVariantMap expected = {{"service", "30702"},
                                  {"userType", "1"},
                                  {"checkCode", Session::checkCode()},
                                  {"clientGUID", Session::userGUID()},
                                  {"whoAdded", "鸣骋二手车"},
                                  {"forWhom", "卖车"},
                                  {"promoValidity", "30"},
                                  {"couponValidity", "60"},
                                  {"promoCode", "HD2026"},
                                  {"couponTitle", "春季购车节"},
                                  {"price", "50.5"},
                                  {"limPrice", "10.5"},
                                  {"limPlatform", "当前商家"},
                                  {"limPay", "支付宝"}};
    EXPECT_EQ(lastForm("30702"), expected);

    // The code now exists, for others to redeem, not its creator; creating it twice is refused and hands
    // nothing over.
    EXPECT_EQ(post("30701", {{"promoCode", "HD2026"}}).value("result").toString(), QStringLiteral("100718"));
    // The holder still has HD2026 from the first creation. Without a different text here, a wrong
    // second hand-over of the same code would go unnoticed.
    danli::shear()->setStr(QStringLiteral("kept"));
    form = openForm();
    enterShortCode(form, QStringLiteral("HD2026"));
    form->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("优惠码已存在"); }));
    EXPECT_EQ(danli::shear()->str(), QStringLiteral("kept"));
    // The refused form stays on top, so the user can change the code and try again.
    EXPECT_EQ(nav->topViewController(), form);
}

// The dealer's name, the title and the code take what the server keeps, typed or pasted, with a tip
// naming the field, and the longest are created; a name copied with its line breaks comes in as one
// line. Should the server refuse them all the same, the words name them.
TEST_F(PromoCodeTest, TheTextsTakeWhatTheServerKeeps)
{
    auto* form = openForm();
    // The Chinese texts are 64 characters but 192 bytes in UTF-8, so a limit counted in bytes
    // would refuse them.
    const struct
    {
        Row row;
        QString longest;
        const char* tip;
    } rows[] = {{Row::Dealer, QString(64, QChar(0x660E)), "商家名称不能超过64个字"},
                {Row::Title, QString(64, QChar(0x8282)), "优惠码标题不能超过64个字"},
                {Row::Code, QString(64, QLatin1Char('M')), "优惠码不能超过64个字"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tip);
        form->table()->scrollToRowAtIndexPath({0, r.row}, platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        platform::TextField* field = form->field(r.row);
        // One character too many, 65 in all. The paste is refused as a whole and the field stays
        // empty; it is not cut to 64.
        driver.paste(field, r.longest + QStringLiteral("M"));
        EXPECT_EQ(tip(), QString::fromUtf8(r.tip));
        dismissTip();
        EXPECT_EQ(field->text(), QString());
        driver.paste(field, r.longest);
        EXPECT_EQ(field->text(), r.longest);
        EXPECT_EQ(tip(), QString());
    }
    // The inner line break becomes one space and the one at the end disappears.
    const FieldEdit copied{"", 0, FieldEdit::Pasted, "鸣骋\n二手车\r\n", "鸣骋 二手车"};
    SCOPED_TRACE(copied.describe());
    EXPECT_EQ(copied.applyTo(form->field(Row::Dealer), driver), QString::fromUtf8(copied.result));
    EXPECT_EQ(tip(), QString());
    // The edit above left the short name in the field, and the request checked below must carry
    // the 64 characters.
    fill(form->field(Row::Dealer), rows[0].longest);

    for (const auto& [row, text] : QList<std::pair<Row, QString>>{
             {Row::Price, "5"}, {Row::PromoDays, "1"}, {Row::CodeDays, "1"}, {Row::Limit, "1"}})
        enter(form, row, text);
    auto* nav = form->navigationController();
    form->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != form; }));
    EXPECT_EQ(lastForm("30702").value("whoAdded"), rows[0].longest);
    EXPECT_EQ(lastForm("30702").value("couponTitle"), rows[1].longest);

    // Forces a refusal for texts that pass the form's own checks, to reach the words for a general
    // failure of this request.
    server().setReply(Endpoint::Main, QStringLiteral("30702"), Reply::result(QStringLiteral("100001")));
    form = openForm();
    enterShortCode(form, QStringLiteral("HD2027"));
    form->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return overlayText() == QStringLiteral("商家名称、优惠码标题或优惠码未被接受，请改短后再试"); }));
}

TEST_F(PromoCodeTest, EntriesStayWhereverTheListScrolls)
{
    // A short screen, set before the form opens, so that the list has to scroll.
    platform::Screen::setScreenClass(QStringLiteral("3.5"));
    auto* form = openForm();
    enter(form, Row::Dealer, QStringLiteral("鸣骋二手车"));
    enter(form, Row::Price, QStringLiteral("88"));
    enter(form, Row::Limit, QStringLiteral("12"));
    pick(form, Row::Payment, 1);
    // Two trips between the ends. A field tied to a table cell and not to its row could come back
    // under another row with the wrong text.
    for (int pass = 0; pass < 2; ++pass) {
        form->table()->scrollToRowAtIndexPath({0, 0}, platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        form->table()->scrollToRowAtIndexPath({0, 11}, platform::TableView::ScrollPosition::Bottom, false);
        TestDriver::processEvents();
    }
    EXPECT_EQ(form->field(Row::Dealer)->text(), QStringLiteral("鸣骋二手车"));
    EXPECT_EQ(form->field(Row::Price)->text(), QStringLiteral("88"));
    EXPECT_EQ(form->field(Row::Limit)->text(), QStringLiteral("12"));
    EXPECT_EQ(detail(form, Row::Payment), QStringLiteral("现金"));
    // The cell's text and the form's own choice are checked separately, since one could be right
    // while the other is lost.
    EXPECT_EQ(form->choice(Row::Payment), QStringLiteral("现金"));
    // Each row shows its own entry, never another row's.
    for (Row row : {Row::Dealer, Row::Price, Row::Limit}) {
        form->table()->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Middle, false);
        TestDriver::processEvents();
        platform::TableViewCell* cell = form->table()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        const QList<platform::TextField*> fields = cell->findChildren<platform::TextField*>();
        // A second field would be one left in the cell by another row.
        ASSERT_EQ(fields.size(), 1);
        EXPECT_EQ(fields.first(), form->field(row));
    }
    // The amount rows take amounts only.
    fill(form->field(Row::Price), QStringLiteral("1.234"));
    // The third decimal is dropped as it is typed, and what was accepted before it stays.
    EXPECT_EQ(form->field(Row::Price)->text(), QStringLiteral("1.23"));
}

TEST_F(PromoCodeTest, RulesPagesShowTheServersPage)
{
    // The points page offers a retry after a failure.
    server().setReply(Endpoint::Main, QStringLiteral("30706"), Reply::result(QStringLiteral("100001")));
    auto* points = open(new MCRulesOfIntegralViewController);
    ASSERT_TRUE(waitUntil([&] { return points->retryButton()->isVisible(); }));
    // The web view does not exist until a page has loaded, which is why the waits below test the
    // pointer first.
    EXPECT_EQ(points->webView(), nullptr);
    // The forced refusal has to go before the tap, or the retry would meet it again.
    server().clearReplies();
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(waitUntil([&] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    driver.tap(points->retryButton());
    ASSERT_TRUE(waitUntil(
        [&] { return points->webView() && points->webView()->toPlainText().contains(QStringLiteral("积分规则")); }));
    EXPECT_TRUE(points->webView()->scalesPageToFit());
    EXPECT_FALSE(points->retryButton()->isVisible());
    // The rules are asked for without the session key; a key absent from the form reads as a null
    // value.
    EXPECT_TRUE(lastForm("30706").value("checkCode").isNull());

    server().setReply(Endpoint::Main, QStringLiteral("30703"), Reply::result(QStringLiteral("100001")));
    auto* exchange = open(new MCRulesOfExChangeViewController);
    ASSERT_TRUE(waitUntil([&] { return !overlayText().isEmpty(); }));
    // Unlike the points page, this one reports its failure in the overlay alone and offers no
    // retry.
    EXPECT_FALSE(exchange->retryButton()->isVisible());
    server().clearReplies();

    auto* coupon = open(new MCRulesOfCouponViewController);
    ASSERT_TRUE(waitUntil(
        [&] { return coupon->webView() && coupon->webView()->toPlainText().contains(QStringLiteral("不找零")); }));
    EXPECT_NE(driver.findText(QStringLiteral("优惠券使用说明")), nullptr);
}

TEST_F(PromoCodeTest, ScreenshotsAtNarrowAndWideScreens)
{
    for (const char* size : {"4", "5.5"}) {
        SCOPED_TRACE(size);
        // GoogleTest has already run SetUp once, so each round first undoes the previous one. The
        // last round's SetUp is matched by the framework's own TearDown. The screen class is set
        // before the form opens, so that the form is laid out for it.
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(size));
        const QString width = QString::number(int(platform::Screen::main().width()));
        auto* form = openForm();
        enter(form, Row::Dealer, QStringLiteral("鸣骋二手车"));
        enter(form, Row::Title, QStringLiteral("春季购车节"));
        enter(form, Row::Price, QStringLiteral("50"));
        form->table()->scrollToRowAtIndexPath({0, 0}, platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        driver.screenshot(QStringLiteral("wallet-promo-form-") + width);
        auto* points = open(new MCRulesOfCouponViewController);
        ASSERT_TRUE(waitUntil([&] { return points->webView() && !points->webView()->toPlainText().isEmpty(); }));
        driver.screenshot(QStringLiteral("wallet-rules-") + width);
    }
}

} // namespace
