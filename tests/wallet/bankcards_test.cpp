/*
 * Drives the card list and the add-card form against the local server, comparing what the screen
 * shows with the request the server received (lastForm()) and the cards it kept (cards()). The
 * helpers push a screen and hand back the part a test works on; edits then go in through fill() or
 * the driver. Tips are dismissed between steps, so that each check of tip() reads its own message.
 * Requests are answered through the event loop, so their results are awaited with waitUntil().
 */
#include "../platform/ScrollGestures.h"
#include "Wallet2Fixture.h"
#include "platform/Screen.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/FieldEdit.h"
#include "wallet/MCAddCardViewController.h"
#include "wallet/MCBandView.h"
#include "wallet/MCCardManagementViewController.h"

namespace {

using devserver::Endpoint;
using devserver::Reply;

class BankCardsTest : public Wallet2Fixture
{
protected:
    // Opens the list and waits until it shows the expected number of cards and has no request
    // under way. A time-out is only recorded (EXPECT), and the list is returned all the same.
    MCCardManagementViewController* openList(int cards)
    {
        auto* list = open(new MCCardManagementViewController);
        EXPECT_TRUE(waitUntil([&] { return list->cardCount() == cards && !list->isNetting(); }));
        TestDriver::processEvents();
        return list;
    }

    // Drags the row to the left until its buttons show, then taps "删除". It returns without waiting
    // for the server, so callers wait for the outcome they expect.
    void swipeDelete(platform::TableView* table, int row)
    {
        const auto at = [&](int x) {
            // Row rectangles are in content coordinates and the drag is in the viewport's, so the
            // scroll offset comes off: a row centred at 300 in a table scrolled by 120 is touched
            // at 180.
            return QPoint(x, int(table->rectForRowAtIndexPath({0, row}).center().y() - table->contentOffset().y()));
        };
        // On a screen 375 wide the finger goes from x = 335 to x = 185.
        const int right = int(platform::Screen::main().width()) - 40;
        gestures::drag(table->viewport(), at(right), at(right - 150));
        // Stops here if the drag opened no row or another one, before a button of the wrong row is
        // tapped.
        ASSERT_EQ(table->indexPathForSwipedRow(), (platform::IndexPath{0, row}));
        platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
        // The search covers the cell's whole subtree, so both visibility and text are checked to
        // pick the button the swipe uncovered.
        for (auto* button : cell->findChildren<platform::Button*>()) {
            if (button->isVisible() && button->text() == QStringLiteral("删除")) {
                gestures::tap(button);
                return;
            }
        }
        FAIL() << "no delete button";
    }

    // Returns the form view, not its screen; tests that need the controller fetch it with
    // top<MCAddCardViewController>().
    MCBandView* openForm()
    {
        auto* form = open(new MCAddCardViewController);
        return form->form();
    }

    // Leaves the field being edited, which makes the form look up the bank of the card number
    // without "保存" being tapped.
    static void endEditing() { platform::Window::key()->endEditing(); }
};

TEST_F(BankCardsTest, ListShowsTheCardsAndASwipeDeletesOne)
{
    const QString first = addCard(kCard1);
    addCard(kCard2, QStringLiteral("信用卡"));
    auto* list = openList(2);
    // Two cards and the add row.
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 3);
    EXPECT_NE(driver.findText(QStringLiteral("**** **** **** 1234")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("信用卡")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("添加新卡")), nullptr);
    driver.screenshot(QStringLiteral("wallet-cards-375"));

    // The add row does not swipe.
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(list->table(), {0, 2}), platform::TableViewCell::EditingStyle::None);

    swipeDelete(list->table(), 0);
    // Both are needed: the request count says the server was asked, the card count that the list
    // acted on its answer.
    ASSERT_TRUE(waitUntil([&] { return requests("30726") == 1 && list->cardCount() == 1; }));
    EXPECT_EQ(lastForm("30726").value("cardGUIDArray"), first);
    EXPECT_EQ(lastForm("30726").value("type"), QStringLiteral("1"));
    // cards() asks the server afresh, so this checks what was kept there, not what the list shows.
    EXPECT_EQ(cards().size(), 1);

    // A refused deletion shows the words and keeps the card.
    server().setReply(Endpoint::Main, QStringLiteral("30726"), Reply::result(QStringLiteral("100708")));
    // The remaining card has moved up to row 0.
    swipeDelete(list->table(), 0);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("银行卡信息错误"); }));
    EXPECT_EQ(list->cardCount(), 1);
    // One card and the add row: the refused deletion took nothing out.
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 2);
    // Drops the prepared refusal so that it answers no later request.
    server().clearReplies();

    // With one card left, the add row is at index 1.
    list->didSelectRowAtIndexPath(list->table(), {0, 1});
    EXPECT_TRUE(waitUntil([&] { return top<MCAddCardViewController>() != nullptr; }));
}

TEST_F(BankCardsTest, FormChecksInOrder)
{
    MCBandView* form = openForm();
    auto* screen = top<MCAddCardViewController>();
    // Each case passes the checks that come before its own. "张" gets past the empty-name check and
    // fails on its single character; the last case has a good name, so only the bank lookup can
    // refuse it.
    struct Case
    {
        const char* number;
        const char* holder;
        const char* tip;
    } cases[] = {
        {"", "张三", "请输入卡号"},
        {kCard1, "", "请输入持卡人姓名"},
        {kCard1, "张", "请输入正确的持卡人姓名"},
        {"1234567890123456", "张三", "没有找到此卡号对应的银行，请更换银行卡号再试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // The holder is filled first, so that the number is the field left in editing.
        fill(form->field(MCBandView::Holder), QString::fromUtf8(c.holder));
        fill(form->field(MCBandView::CardNumber), QString::fromLatin1(c.number));
        // Still editing the number when "保存" is tapped.
        screen->rightBarButton(nullptr);
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        dismissTip();
        EXPECT_EQ(tip(), QString()); // one tip, not one per lookup
    }
    // Every case was stopped in the form, so no card went to the server.
    EXPECT_EQ(requests("30711"), 0);

    // 23 digits at most.
    fill(form->field(MCBandView::CardNumber), QStringLiteral("12345678901234567890123"));
    // This keystroke would make 24 digits.
    driver.type(form->field(MCBandView::CardNumber), QStringLiteral("4"));
    EXPECT_EQ(tip(), QStringLiteral("卡号位数错误"));
    dismissTip();
    // The refused digit is not kept, and the 23 before it stay.
    EXPECT_EQ(form->field(MCBandView::CardNumber)->text().size(), 23);
}

// Each limit is judged on the text an edit would leave: a paste that would run over is refused whole
// like a keystroke, and what the form sends is what it shows.
TEST_F(BankCardsTest, LimitsHoldForTypedAndPastedTextAndTheSaveSendsWhatShows)
{
    MCBandView* form = openForm();
    struct Case
    {
        MCBandView::Field field;
        QString full; // just at the limit
        QString more;
        const char* tip;
    };
    // The names stop at 20 characters and the number at 23 digits: kCard1 has 19, and "0000" fills
    // it up. The number comes last because the steps after the loop go on editing that field.
    const Case cases[] = {
        {MCBandView::Holder, QString(20, QChar(0x5F20)), QStringLiteral("三"), "姓名过长"},
        {MCBandView::Branch, QString(20, QLatin1Char('b')), QStringLiteral("c"), "开户行名称过长"},
        {MCBandView::CardNumber, QStringLiteral("%1%2").arg(kCard1, "0000"), QStringLiteral("5"), "卡号位数错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        platform::TextField* field = form->field(c.field);
        // Three times the limit, 60 characters or 69 digits. The field must stay empty afterwards,
        // since cutting the text to fit would leave part of the paste.
        driver.paste(field, c.full + c.full + c.full);
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        dismissTip();
        EXPECT_EQ(field->text(), QString());
        driver.paste(field, c.full);
        EXPECT_EQ(field->text(), c.full);
        EXPECT_EQ(tip(), QString());
        // One character past a full field, this time typed.
        driver.type(field, c.more);
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        dismissTip();
        EXPECT_EQ(field->text(), c.full);
    }

    // After the tip the number is still being edited: keys go on into it, and a tap takes them on.
    for (int i = 0; i < 4; ++i)
        driver.key(Qt::Key_Backspace);
    // Four backspaces removed the "0000": 23 - 4 leaves the 19 digits of kCard1.
    EXPECT_EQ(form->field(MCBandView::CardNumber)->text(), QString::fromLatin1(kCard1));
    // Typing an empty text only clicks the field and moves to its end, so the next backspace lands
    // in the branch name.
    driver.type(form->field(MCBandView::Branch), QString());
    driver.key(Qt::Key_Backspace);
    EXPECT_EQ(form->field(MCBandView::Branch)->text(), QString(19, QLatin1Char('b')));
    // Leaving the number field raised no tip, as kCard1 has a known bank.
    EXPECT_EQ(tip(), QString());

    // A tap near the form's lower left corner, away from the field in editing, comes before "保存".
    ASSERT_TRUE(driver.tap(form, QPoint(20, form->height() - 20)));
    ASSERT_TRUE(driver.tapText(QStringLiteral("保存")));
    ASSERT_TRUE(waitUntil([&] { return requests("30711") == 1; }));
    const QVariantMap sent = lastForm("30711");
    // The number is compared with the constant, the two names with the fields, so any difference
    // between display and request shows up.
    EXPECT_EQ(sent.value("cardNum"), QString::fromLatin1(kCard1));
    EXPECT_EQ(sent.value("cardHolder"), form->field(MCBandView::Holder)->text());
    EXPECT_EQ(sent.value("cardIssuingBank"), form->field(MCBandView::Branch)->text());
}

// A name copied with its line breaks comes into the one-line fields as one line, held to their limits.
TEST_F(BankCardsTest, APastedNameOfSeveralLinesComesInAsOneLine)
{
    MCBandView* form = openForm();
    // A break at either end disappears and one between words becomes a space, as in "西安 高新支行". A
    // number with a break inside is not joined up: the paste is refused and the field stays empty.
    const struct
    {
        MCBandView::Field field;
        FieldEdit edit;
    } cases[] = {
        {MCBandView::Holder, {"", 0, FieldEdit::Pasted, "张三\n", "张三"}},
        {MCBandView::Holder, {"张", 1, FieldEdit::Pasted, "\r\n三", "张三"}},
        {MCBandView::Branch, {"", 0, FieldEdit::Pasted, "西安\n高新支行", "西安 高新支行"}},
        {MCBandView::CardNumber, {"", 0, FieldEdit::Pasted, "6222\n0212", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit.describe());
        EXPECT_EQ(c.edit.applyTo(form->field(c.field), driver), QString::fromUtf8(c.edit.result));
        dismissTip();
    }
    // Two lines of 10 characters and the space that joins them make 21, one over the holder's
    // limit of 20.
    const FieldEdit tooLong{"", 0, FieldEdit::Pasted, "张三张三张三张三张三\n张三张三张三张三张三", ""};
    EXPECT_EQ(tooLong.applyTo(form->field(MCBandView::Holder), driver), QString());
    EXPECT_EQ(tip(), QStringLiteral("姓名过长"));
}

TEST_F(BankCardsTest, LookupFollowsTheNumberAndSaveSendsWhatItFound)
{
    MCBandView* form = openForm();
    auto* screen = top<MCAddCardViewController>();
    // Only the number is entered; the bank name checked below has to come from the lookup.
    fill(form->field(MCBandView::CardNumber), QString::fromLatin1(kCard2));
    endEditing();
    EXPECT_EQ(form->field(MCBandView::Bank)->text(), QStringLiteral("中国邮政储蓄银行"));

    // A number no rule knows clears the bank found for the one before.
    fill(form->field(MCBandView::CardNumber), QStringLiteral("1234567890123456"));
    endEditing();
    EXPECT_EQ(tip(), QStringLiteral("没有找到此卡号对应的银行，请更换银行卡号再试"));
    dismissTip();
    EXPECT_EQ(form->field(MCBandView::Bank)->text(), QString());

    // The number typed last and still in editing is looked up by "保存" itself.
    fill(form->field(MCBandView::Holder), QStringLiteral("张三"));
    fill(form->field(MCBandView::Branch), QStringLiteral("西安高新支行"));
    fill(form->field(MCBandView::CardNumber), QString::fromLatin1(kCard1));
    // Nothing ended the editing of kCard1 before this call, and the bank field was still empty
    // from the failed lookup.
    screen->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("添加成功"); }));
    const QVariantMap sent = lastForm("30711");
    EXPECT_EQ(sent.value("cardNum"), QString::fromLatin1(kCard1));
    // The test never entered the card type or the bank name: both were found from the number.
    EXPECT_EQ(sent.value("cardType"), QStringLiteral("储蓄卡"));
    EXPECT_EQ(sent.value("cardHolder"), QStringLiteral("张三"));
    EXPECT_EQ(sent.value("bankName"), QStringLiteral("中国邮政储蓄银行"));
    EXPECT_EQ(sent.value("cardIssuingBank"), QStringLiteral("西安高新支行"));
    // Success closes the form, though not at once, so the old form and screen pointers are not
    // used after this.
    ASSERT_TRUE(waitUntil([&] { return top<MCAddCardViewController>() == nullptr; }));

    // The same card again is refused and the form stays.
    form = openForm();
    screen = top<MCAddCardViewController>();
    // The server still has kCard1 from the first save. The branch stays empty here, which does not
    // keep the form from sending.
    fill(form->field(MCBandView::CardNumber), QString::fromLatin1(kCard1));
    fill(form->field(MCBandView::Holder), QStringLiteral("张三"));
    screen->rightBarButton(nullptr);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("银行卡已添加过"); }));
    // It must be the very same screen, with its entries intact, so the user can correct the
    // number.
    EXPECT_EQ(top<MCAddCardViewController>(), screen);
    EXPECT_EQ(form->field(MCBandView::Holder)->text(), QStringLiteral("张三"));
}

TEST_F(BankCardsTest, ScreenshotsAtNarrowAndWideScreens)
{
    for (const char* size : {"4", "5.5"}) {
        SCOPED_TRACE(size);
        // Ends the set-up made for the test or the previous size and makes a new one, giving each
        // size a wallet without cards; adding the same cards to the old wallet would be refused.
        // The last SetUp() is matched by the framework's own TearDown().
        TearDown();
        SetUp();
        // Set after SetUp() and before the first open(), so the screens are built at this size.
        platform::Screen::setScreenClass(QString::fromLatin1(size));
        addCard(kCard1);
        addCard(kCard2, QStringLiteral("信用卡"));
        // The width goes into the file names, so the two sizes do not overwrite each other's
        // pictures.
        const QString width = QString::number(int(platform::Screen::main().width()));
        openList(2);
        driver.screenshot(QStringLiteral("wallet-cards-") + width);
        MCBandView* form = openForm();
        fill(form->field(MCBandView::CardNumber), QString::fromLatin1(kCard1));
        fill(form->field(MCBandView::Holder), QStringLiteral("张三"));
        driver.screenshot(QStringLiteral("wallet-add-card-") + width);
    }
}

} // namespace
