/*
 * Drives the buy request form from its entry page to the server's record of the request. The
 * helpers fill one row at a time through the chooser it opens, and submitTip presses the submit
 * button and returns the tip that follows, so a test can walk the checks by filling one more row
 * between two submits. They reach the form through m_form, so openForm has to come first. The last
 * test runs the form inside the whole app instead, to see that leaving it switches tabs.
 */
#include "BuyFixture.h"
#include "buy/MCBuyCarIndexViewController.h"
#include "buy/MCBuyCarInfoView.h"
#include "buy/MCBuyCarInfoViewController.h"
#include "buy/MCBuyCarListViewController.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "pickers/MCSelectSaleItemViewController.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "sell/SellScreens.h"
#include "support/FieldEdit.h"
#include "support/LayoutChecks.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;
using Row = MCBuyCarInfoView::Row;

namespace {

class BuyFormTest : public BuyFixture
{
protected:
    MCBuyCarInfoViewController* openForm()
    {
        m_form = push(new MCBuyCarInfoViewController);
        return m_form;
    }

    MCBuyCarInfoView* body() const { return m_form->buyCarInfoView(); }
    platform::TextField* budget() const { return body()->budgetField(); }

    // Events still pending from the step before, such as a screen change, are handled first, so
    // that the tap finds the row in its final place.
    bool tapRow(int row)
    {
        TestDriver::processEvents();
        return driver.tap(body()->rowView(row));
    }

    // "确认提交", then the tip that comes after the check delay; the tip is closed again.
    QString submitTip()
    {
        if (!driver.tapText(QStringLiteral("确认提交")))
            return QStringLiteral("<no button>");
        // If no tip comes before the wait gives up, the returned text is empty and the caller's
        // comparison reports it. Closing the tip before returning gives the next step the form
        // again, except after a successful submit, where it closes the form too.
        waitUntil([this] { return !tip().isEmpty(); });
        const QString shown = tip();
        dismissTip();
        return shown;
    }

    // What the car-type chain leaves when a model was chosen, and the way back to the form.
    void chooseCarType()
    {
        ASSERT_TRUE(tapRow(Row::CarType));
        auto* picker = qobject_cast<MCSelectCarViewController*>(top());
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->buyCarFlag());
        // Opening the chooser must leave no earlier choice in the defaults; otherwise coming back
        // without choosing would look like a new choice.
        EXPECT_FALSE(WNTips::loadUserDefaults(QStringLiteral("CARTYPE")).isValid());
        // The form joins brand, series and model with spaces for its title and sends MODELID as
        // carID. PRICE does not fill the budget: the price check still refuses after this step.
        WNTips::saveUserDefaults(QVariantMap{{"BRAND", "大众"},
                                             {"SERIES", "朗逸"},
                                             {"MODEL", "2015款 1.6L"},
                                             {"MODELID", "M-15"},
                                             {"PRICE", "12.50"}},
                                 QStringLiteral("CARTYPE"));
        nav->popToViewController(m_form, false);
        TestDriver::processEvents();
    }

    void chooseCity()
    {
        ASSERT_TRUE(tapRow(Row::City));
        auto* picker = qobject_cast<MCSelectProvinceViewController*>(top());
        ASSERT_NE(picker, nullptr);
        // The result is written into the picker instead of being tapped, and it has to be there
        // before the pop. The form then shows and sends the longer text with province and city,
        // not the city alone.
        picker->setResultString(QStringLiteral("陕西 西安"));
        picker->setCityStr(QStringLiteral("西安"));
        picker->setSelectProvinceState(QStringLiteral("YES"));
        nav->popToViewController(m_form, false);
        TestDriver::processEvents();
    }

    void chooseBuyTime(const QString& choice)
    {
        ASSERT_TRUE(tapRow(Row::BuyTime));
        // This chooser is used for real. Tapping a choice brings the form back without a pop from
        // here, so both screen changes are waited for.
        ASSERT_TRUE(waitUntil([this] { return qobject_cast<MCSelectSaleItemViewController*>(top()) != nullptr; }));
        EXPECT_EQ(top()->title(), QStringLiteral("购车时间"));
        ASSERT_TRUE(driver.tapText(choice));
        ASSERT_TRUE(waitUntil([this] { return top() == m_form; }));
    }

    // Set by openForm. It must not be read through after a successful submit's tip is closed,
    // since that closes the form; comparing the pointer with the top screen is all the tests do
    // then.
    MCBuyCarInfoViewController* m_form = nullptr;
};

// A submit stops at the first row still empty, in the order car type, city, buy time, price, so
// the tip moves on by one with each row filled.
TEST_F(BuyFormTest, ChecksRunInRowOrderAndTheRequestGoesOut)
{
    openForm();
    EXPECT_EQ(submitTip(), QStringLiteral("请选择车型"));
    chooseCarType();
    EXPECT_EQ(body()->titleLabel(Row::CarType)->text(), QStringLiteral("大众 朗逸 2015款 1.6L"));
    EXPECT_EQ(submitTip(), QStringLiteral("请选择城市"));
    chooseCity();
    EXPECT_EQ(body()->valueLabel(Row::City)->text(), QStringLiteral("陕西 西安"));
    EXPECT_EQ(submitTip(), QStringLiteral("请选择购车时间"));
    chooseBuyTime(QStringLiteral("1月之内"));
    EXPECT_EQ(body()->valueLabel(Row::BuyTime)->text(), QStringLiteral("1月之内"));
    EXPECT_EQ(submitTip(), QStringLiteral("请输入价格"));
    // Four submits have been refused by now, and none of them may have reached the server.
    EXPECT_TRUE(requestsFor("30203").isEmpty());

    // Typed and still being edited when the button is tapped.
    driver.tap(budget());
    driver.type(budget(), QStringLiteral("12.5"));
    EXPECT_EQ(submitTip(), QStringLiteral("信息提交成功"));
    // The rows' texts go out as they are shown; the car is sent both as its id and as the joined
    // name.
    const QVariantMap sent = lastSent("30203");
    EXPECT_EQ(sent.value("carID"), "M-15");
    EXPECT_EQ(sent.value("carName"), "大众 朗逸 2015款 1.6L");
    EXPECT_EQ(sent.value("buyCity"), "陕西 西安");
    EXPECT_EQ(sent.value("buyTime"), "1月之内");
    EXPECT_EQ(sent.value("price"), "12.5");
    EXPECT_EQ(buy->requests(buyer()).size(), 1);
    // The tip's button closed the form.
    EXPECT_TRUE(waitUntil([this] { return top() != m_form; }));
}

TEST_F(BuyFormTest, AClickOnTheBudgetKeepsItsEditingAndAChooserRowEndsIt)
{
    openForm();
    driver.type(budget(), QStringLiteral("8"));
    EXPECT_TRUE(budget()->isEditing());
    // Beside the field, on the budget row's title: editing ends, as a tap anywhere else does.
    ASSERT_TRUE(driver.tap(body()->rowView(Row::Budget), QPoint(20, 10)));
    EXPECT_FALSE(budget()->isEditing());
    // Typing goes on behind the text already there, so "8" becomes "89": ending the editing
    // neither cleared nor selected the old digit.
    driver.type(budget(), QStringLiteral("9"));
    EXPECT_EQ(budget()->text(), QStringLiteral("89"));
    ASSERT_TRUE(tapRow(Row::BuyTime));
    EXPECT_FALSE(budget()->isEditing());
}

TEST_F(BuyFormTest, LeavingTheChoosersWithoutAChoiceKeepsWhatWasChosen)
{
    openForm();
    chooseCarType();
    ASSERT_TRUE(tapRow(Row::CarType));
    // This visit ends in a bare pop with nothing saved under CARTYPE, so title and id must still
    // be those of the first visit.
    nav->popToViewController(m_form, false);
    TestDriver::processEvents();
    EXPECT_EQ(body()->titleLabel(Row::CarType)->text(), QStringLiteral("大众 朗逸 2015款 1.6L"));
    EXPECT_EQ(body()->buyCarInfoModel().carID(), QStringLiteral("M-15"));

    ASSERT_TRUE(tapRow(Row::BuyTime));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<MCSelectSaleItemViewController*>(top()) != nullptr; }));
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitUntil([this] { return top() == m_form; }));
    // For a row with no choice yet, going back leaves the placeholder. The model stays empty, so
    // the placeholder is never taken for a buy time.
    EXPECT_EQ(body()->valueLabel(Row::BuyTime)->text(), QStringLiteral("请选择时间"));
    EXPECT_TRUE(body()->buyCarInfoModel().buyTime().isEmpty());
}

// Neither a zero nor a point comes first, at most four whole digits and two decimals, typed or
// pasted; a deletion always goes through.
TEST_F(BuyFormTest, TheBudgetHoldsItsRuleWhileItIsTyped)
{
    openForm();
    using enum FieldEdit::How;
    // A case gives the text before, the cursor, the way of editing, the input and the text after.
    // Typed input is judged character by character: "0.5" loses its zero and its point and leaves
    // "5". Pasted input is taken or refused as a whole: "0.5" leaves nothing, and "345" behind
    // "12" would make five whole digits, so "12" stays. A deletion removes the character before
    // the cursor, which is how ".5" or "0" can come about.
    const FieldEdit cases[] = {
        {"", 0, Typed, "0", ""},
        {"", 0, Typed, ".", ""},
        {"", 0, Typed, "0.5", "5"},
        {"", 0, Typed, "7", "7"},
        {"5", 0, Typed, "0", "5"},
        {"1234", 4, Typed, "5", "1234"},
        {"1234", 4, Typed, ".5", "1234.5"},
        {"12.34", 5, Typed, "5", "12.34"},
        {"12.3", 4, Typed, ".", "12.3"},
        {"", 0, Pasted, "0.5", ""},
        {"", 0, Pasted, "99999", ""},
        {"", 0, Pasted, "12.345", ""},
        {"", 0, Pasted, "12.34", "12.34"},
        {"1", 1, Pasted, "234.5", "1234.5"},
        {"12", 2, Pasted, "345", "12"},
        {"8", 1, Pasted, "元", "8"},
        {"1.5", 1, Deleted, "", ".5"},
        {"10", 1, Deleted, "", "0"},
    };
    for (const FieldEdit& c : cases) {
        SCOPED_TRACE(c.describe());
        EXPECT_EQ(c.applyTo(budget(), driver), QString::fromUtf8(c.result));
    }
}

// A budget of nothing, as a deletion can leave it, is no budget: refused with the tip an empty one
// gets, and nothing is sent.
TEST_F(BuyFormTest, AZeroBudgetIsRefusedLikeAnEmptyOne)
{
    openForm();
    chooseCarType();
    chooseCity();
    chooseBuyTime(QStringLiteral("1月之内"));
    using enum FieldEdit::How;
    // Typing cannot put a zero first, so the cases reach one by deleting the leading 1. The amount
    // counts, not the text: "0.00" is refused although the field is not empty, while "0.01"
    // passes.
    const struct
    {
        FieldEdit edit;
        const char* tip;
    } cases[] = {
        {{"1", 1, Deleted, "", ""}, "请输入价格"},           {{"10", 1, Deleted, "", "0"}, "请输入价格"},
        {{"10.", 1, Deleted, "", "0."}, "请输入价格"},       {{"10.00", 1, Deleted, "", "0.00"}, "请输入价格"},
        {{"10.01", 1, Deleted, "", "0.01"}, "信息提交成功"},
    };
    // The case that succeeds has to stay last, because closing its tip also closes the form that
    // the other cases edit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit.describe());
        ASSERT_EQ(c.edit.applyTo(budget(), driver), QString::fromUtf8(c.edit.result));
        EXPECT_EQ(submitTip(), QString::fromUtf8(c.tip));
    }
    // One request for five submits shows that the four zero or empty budgets stopped in the form.
    ASSERT_EQ(requestsFor("30203").size(), 1);
    EXPECT_EQ(lastSent("30203").value("price"), "0.01");
}

TEST_F(BuyFormTest, AFailedSubmitKeepsTheValuesForAnotherTry)
{
    openForm();
    chooseCarType();
    chooseCity();
    chooseBuyTime(QStringLiteral("7天之内"));
    driver.tap(budget());
    driver.type(budget(), QStringLiteral("9"));
    server().setReply(Endpoint::Main, QStringLiteral("30203"), Reply::drop());
    ASSERT_TRUE(driver.tapText(QStringLiteral("确认提交")));
    // The request goes out only after the check delay, so the form is not yet busy right after the
    // tap. Waiting for the request first keeps that early moment from passing for the end of the
    // call.
    ASSERT_TRUE(waitUntil([this] { return !requestsFor("30203").isEmpty() && !m_form->isNetting(); }));
    EXPECT_EQ(top(), m_form);
    EXPECT_TRUE(tip().isEmpty());
    EXPECT_EQ(budget()->text(), QStringLiteral("9"));
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));

    // The dropped reply stays in force until it is cleared. The second submit then succeeds with
    // nothing filled in again, which shows that the rows kept their values.
    server().clearReplies();
    EXPECT_EQ(submitTip(), QStringLiteral("信息提交成功"));
    EXPECT_EQ(lastSent("30203").value("buyTime"), "7天之内");
}

TEST_F(BuyFormTest, TheEntryExplainsBuyingAndOpensTheFormAndTheRecords)
{
    auto* entry = push(new MCBuyCarIndexViewController);
    EXPECT_NE(driver.findText(QStringLiteral("买车流程")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("6.车辆认证完成点击交易完成，获取鸣骋更多保证计划")), nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即买车")));
    EXPECT_TRUE(waitUntil([this] { return qobject_cast<MCBuyCarInfoViewController*>(top()) != nullptr; }));
    nav->popToViewController(entry, false);
    // The entry must open the form again after a return, not just the first time.
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即买车")));
    auto* second = qobject_cast<MCBuyCarInfoViewController*>(top());
    EXPECT_NE(second, nullptr);
    nav->popToViewController(entry, false);
    TestDriver::processEvents();

    // The bar's right button, with no requests yet.
    platform::Button* records = nullptr;
    // The button is found by its place, 20 down from the window's top and not at the left edge; if
    // several match, the last one found is used.
    for (platform::Button* button : driver.findAll<platform::Button>())
        if (button->mapTo(window.get(), QPoint(0, 0)).y() == 20 && button->mapTo(window.get(), QPoint(0, 0)).x() > 0)
            records = button;
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(driver.tap(records));
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<MCBuyCarListViewController*>(top()) != nullptr; }));
    EXPECT_TRUE(waitUntil([this] { return driver.findText(QStringLiteral("无购车记录")) != nullptr; }));
}

// However tall the screen, the entry's last note can be brought into view above the "立即买车" bar.
TEST_F(BuyFormTest, TheEntrysLastNoteScrollsAboveTheBar)
{
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        push(new MCBuyCarIndexViewController, QString::fromLatin1(screenClass));
        auto* scroll = driver.find<platform::ScrollView>();
        ASSERT_NE(scroll, nullptr);
        // A drag of 700 is meant to reach the end of the page on each of the three screens, the
        // shortest included.
        ASSERT_TRUE(driver.drag(scroll, QPoint(0, -700)));
        TestDriver::processEvents();
        QWidget* note = driver.findText(QStringLiteral("*推荐车型未售出前推荐有效。"));
        QWidget* bar = driver.findText(QStringLiteral("立即买车"));
        ASSERT_NE(note, nullptr);
        ASSERT_NE(bar, nullptr);
        // Lying inside the viewport is not enough, since the bar could still cover the note; the
        // second check keeps the note clear of the whole bar, whose button text is just a child of
        // it.
        EXPECT_TRUE(LayoutChecks::inWindow(scroll->viewport()).contains(LayoutChecks::inWindow(note)));
        EXPECT_TRUE(LayoutChecks::apart(note, bar->parentWidget()));
    }
}

} // namespace

namespace {

// The form inside the running app, pushed on the home tab as the buy entry pushes it.
class BuyFormInAppTest : public SellScreens
{};

// Both the entry and the form are on the home stack when 逛车市 is tapped. The stack must be back to
// its root as the market tab comes up, or the home tab would still show the form later.
TEST_F(BuyFormInAppTest, BrowsingTheMarketLeavesTheFormForTheMarketTab)
{
    open(new MCBuyCarIndexViewController);
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即买车")));
    ASSERT_TRUE(waitForTop(
        [](platform::ViewController* top) { return qobject_cast<MCBuyCarInfoViewController*>(top) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("逛车市")));
    TestDriver::processEvents();
    EXPECT_EQ(homeNav()->viewControllers().size(), 1);
    EXPECT_EQ(m_delegate->fbTabbarController()->selectedIndex(), 1);
}

} // namespace
