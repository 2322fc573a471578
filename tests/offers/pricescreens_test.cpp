#include "OfferFixture.h"
#include "offers/MCAcceptPriceViewController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCInputPriceTableViewCell.h"
#include "offers/MCOnePriceViewController.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "sell/MMBusinessPriceModel.h"
#include "support/FieldEdit.h"
#include "support/LayoutChecks.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class PriceScreensTest : public OfferFixture
{
protected:
    template <class Screen>
    Screen* openForm(Screen* screen, const QString& order, const QString& screenClass = QStringLiteral("4.7"))
    {
        screen->setCellCarModel(orderModel(order));
        const QVariantMap first = offer(order, 0);
        screen->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(first));
        screen->setPriceGUID(first.value("priceGUID").toString());
        open(screen, screenClass);
        EXPECT_TRUE(TestDriver::waitUntil([screen] { return screen->InfoDict().has_value(); }));
        TestDriver::processEvents();
        return screen;
    }

    MCInputPriceTableViewCell* entryRow(MCPriceFormViewController* screen) const
    {
        screen->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 1),
                                                    platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return screen->inputCell();
    }

    void submit() { ASSERT_TRUE(driver.tap(driver.find<MCBottomButtonView>()->confirmButton())); }
};

TEST_F(PriceScreensTest, TheAmountRuleHoldsForWhatIsTypedAndWhatIsPasted)
{
    using enum FieldEdit::How;
    const FieldEdit cases[] = {
        {"", 0, Typed, "0", ""},
        {"", 0, Typed, ".", ""},
        {"", 0, Typed, "7", "7"},
        {"1234", 4, Typed, "5", "1234"},
        {"1234", 4, Typed, ".56", "1234.56"},
        {"1234.56", 7, Typed, "7", "1234.56"},
        {"12.3", 4, Typed, ".", "12.3"},
        {"1234", 0, Typed, "9", "1234"},
        {"12.5", 0, Typed, "9", "912.5"},
        {"12.5", 0, Typed, "0", "12.5"},
        {"", 0, Pasted, "1.5", "1.5"},
        {"", 0, Pasted, "1.555", ""},
        {"", 0, Pasted, "12345", ""},
        {"", 0, Pasted, "0.5", ""},
        {"", 0, Pasted, "3a", ""},
        {"12", 2, Pasted, ".25", "12.25"},
        {"12", 2, Pasted, "34.5.6", "12"},
    };
    const QString order = addOrder("0");
    auto* cut = openForm(new MCCutPriceViewController, order);
    platform::TextField* field = entryRow(cut)->textFiled();
    for (const FieldEdit& c : cases) {
        SCOPED_TRACE(c.describe());
        EXPECT_EQ(c.applyTo(field, driver), QString::fromUtf8(c.result));
    }
    // The point can come back after it went.
    field->setText(QStringLiteral("12.5"));
    field->setCursorPosition(4);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral(".7"));
    EXPECT_EQ(field->text(), QStringLiteral("12.7"));
}

// A deletion is held to the rule too, and what the field then holds is what is sent.
TEST_F(PriceScreensTest, TheAmountRuleHoldsAfterADeletion)
{
    const struct
    {
        const char* text;
        int cursor; // where the backspace is pressed
        const char* result;
    } cases[] = {
        {"1.5", 1, "1.5"},  {"1234.5", 5, "1234.5"}, {"10.5", 1, "10.5"},
        {"12.5", 4, "12."}, {"12.5", 3, "125"},      {"7", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("\"%1\" at %2").arg(QString::fromLatin1(c.text)).arg(c.cursor).toStdString());
        const QString order = addOrder("0");
        auto* cut = openForm(new MCCutPriceViewController, order);
        platform::TextField* field = entryRow(cut)->textFiled();
        const QString text = QString::fromLatin1(c.text);
        driver.type(field, text);
        ASSERT_EQ(field->text(), text);
        for (qsizetype left = text.size() - c.cursor; left > 0; --left)
            QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.result));

        submit();
        if (!*c.result) {
            EXPECT_EQ(alertMessage(), QStringLiteral("请输入价格"));
            dismissTip();
            EXPECT_TRUE(sent("30118").isEmpty());
        } else {
            ASSERT_TRUE(TestDriver::waitUntil([this] { return !sent("30118").isEmpty(); }));
            EXPECT_EQ(sent("30118").last().fields.value("price").toString(), QString::fromLatin1(c.result));
        }
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
        server().clearReceived();
    }
}

// One submit, one request: "提交" is off from the tap until the screen leaves, the moment between the
// server's yes and the leaving included; a failure gives it back.
TEST_F(PriceScreensTest, ASecondSubmitSendsNothingMoreUntilAFailure)
{
    // The wait before leaving in real time, so a tap fits into it.
    platform::Delay::setScale(1);
    const struct
    {
        const char* name;
        std::function<MCPriceFormViewController*(const QString& order)> open;
        const char* service;
        bool fails;
    } cases[] = {
        {"bargain", [this](const QString& order) { return openForm(new MCCutPriceViewController, order); }, "30118",
         false},
        {"one price", [this](const QString& order) { return openForm(new MCOnePriceViewController, order); }, "30111",
         false},
        {"accept price",
         [this](const QString& order) {
             auto* accept = new MCAcceptPriceViewController;
             accept->setPriceDetailedModel(MMPriceDetialedModel::initModelWithDic(offer(order, 0)));
             return openForm(accept, order);
         },
         "30111", false},
        {"bargain refused", [this](const QString& order) { return openForm(new MCCutPriceViewController, order); },
         "30118", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString service = QString::fromLatin1(c.service);
        const QString order = addOrder("0");
        MCPriceFormViewController* screen = c.open(order);
        platform::Button* button = driver.find<MCBottomButtonView>()->confirmButton();
        driver.type(entryRow(screen)->textFiled(), QStringLiteral("12.5"));
        server().setReply(Endpoint::Main, service, c.fails ? Reply::result("100002") : Reply::delay(300));

        submit();
        EXPECT_FALSE(button->isEnabled());
        submit();
        ASSERT_TRUE(TestDriver::waitUntil([&] { return !sent(service).isEmpty() && !screen->isNetting(); }));
        if (c.fails) {
            EXPECT_TRUE(button->isEnabled());
            server().clearReplies();
            // The failure overlay takes the taps under it while it shows.
            ASSERT_TRUE(TestDriver::waitUntil([&] { return driver.find<platform::ProgressHUD>() == nullptr; }));
            submit();
            ASSERT_TRUE(TestDriver::waitUntil([&] { return sent(service).size() == 2; }));
        } else {
            ASSERT_EQ(homeTop(), screen) << "the screen waits before it leaves";
            EXPECT_FALSE(button->isEnabled());
            submit();
            EXPECT_EQ(sent(service).size(), 1);
        }
        ASSERT_TRUE(waitForTop(
            [this](platform::ViewController* top) { return top == homeNav()->viewControllers().first(); }, 8000));
        EXPECT_EQ(sent(service).size(), c.fails ? 2 : 1);
        server().clearReplies();
        server().clearReceived();
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(PriceScreensTest, ABargainSendsTheAmountTheFieldShowsAndTheOrderIsInTalks)
{
    const QString order = addOrder("0");
    auto* cut = openForm(new MCCutPriceViewController, order);
    EXPECT_EQ(sent("30117").last().fields.value("type").toString(), "0");
    EXPECT_EQ(sent("30117").last().fields.value("priceGUID").toString(), cut->priceGUID());
    EXPECT_NE(labelReading(QStringLiteral("已有1268人使用议价功能")), nullptr);
    const QString highest = cut->InfoDict()->value("highestPrice").toString();
    EXPECT_NE(labelReading(QStringLiteral("鸣骋平台最高收购价：%1万元").arg(highest)), nullptr);

    submit();
    EXPECT_EQ(alertMessage(), QStringLiteral("请输入价格"));
    dismissTip();

    // Typed, and still being edited.
    MCInputPriceTableViewCell* entry = entryRow(cut);
    driver.type(entry->textFiled(), QStringLiteral("12.5"));
    ASSERT_TRUE(entry->textFiled()->hasFocus());
    driver.screenshot(QStringLiteral("offers-bargain"));
    submit();
    ASSERT_TRUE(TestDriver::waitUntil([this] { return !sent("30118").isEmpty(); }));
    EXPECT_EQ(sent("30118").last().fields.value("price").toString(), "12.5");
    ASSERT_TRUE(waitForTop(
        [this](platform::ViewController* top) { return top == homeNav()->viewControllers().first(); }, 4000));
    EXPECT_EQ(serverState(order), "3");
}

TEST_F(PriceScreensTest, AnAmountTypedBeforeTheFiguresArriveStaysInTheRebuiltRow)
{
    const QString order = addOrder("0");
    server().setReply(Endpoint::Main, "30117", Reply::delay(400));
    auto* cut = new MCCutPriceViewController;
    cut->setCellCarModel(orderModel(order));
    cut->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(offer(order, 0)));
    open(cut);
    ASSERT_FALSE(cut->InfoDict().has_value());
    EXPECT_NE(labelReading(QStringLiteral("鸣骋平台最高收购价：0万元")), nullptr);
    EXPECT_NE(labelReading(QStringLiteral("暂无人使用议价功能")), nullptr);
    driver.type(entryRow(cut)->textFiled(), QStringLiteral("8.8"));

    ASSERT_TRUE(TestDriver::waitUntil([cut] { return cut->InfoDict().has_value(); }));
    TestDriver::processEvents();
    EXPECT_EQ(entryRow(cut)->textFiled()->text(), QStringLiteral("8.8"));
    EXPECT_NE(labelReading(QStringLiteral("已有1268人使用议价功能")), nullptr);
}

TEST_F(PriceScreensTest, AOnePriceTurnsAnOpenOrderIntoAOnePriceOrder)
{
    const QString order = addOrder("0");
    auto* onePrice = openForm(new MCOnePriceViewController, order);
    EXPECT_EQ(sent("30117").last().fields.value("type").toString(), "1");
    EXPECT_EQ(sent("30117").last().fields.value("priceGUID").toString(), "");
    EXPECT_NE(labelReading(QStringLiteral("已有436人使用一口价功能")), nullptr);
    EXPECT_TRUE(onePrice->isTicking());
    EXPECT_TRUE(onePrice->listCell()->stateL()->text().startsWith(QStringLiteral("剩余时间：")));
    driver.screenshot(QStringLiteral("offers-oneprice"));

    driver.type(entryRow(onePrice)->textFiled(), QStringLiteral("15"));
    ASSERT_TRUE(entryRow(onePrice)->textFiled()->isEditing());
    onePrice->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                                  platform::TableView::ScrollPosition::Top, false);
    ASSERT_TRUE(driver.tap(onePrice->listCell()));
    EXPECT_FALSE(entryRow(onePrice)->textFiled()->isEditing());
    submit();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return serverState(order) == "10"; }));
    const QVariantMap sentOnePrice = sent("30111").last().fields;
    EXPECT_EQ(sentOnePrice.value("type").toString(), "1");
    EXPECT_EQ(sentOnePrice.value("price").toString(), "15");
    EXPECT_EQ(sentOnePrice.value("saleGUID").toString(), order);
}

TEST_F(PriceScreensTest, AnOrderNoLongerOpenCannotBecomeAOnePriceOrder)
{
    const QString order = addOrder("0");
    sell->offers(order);
    sell->updateOrder(order, {{"state", "2"}});
    auto* onePrice = openForm(new MCOnePriceViewController, order);
    EXPECT_FALSE(onePrice->isTicking());
    EXPECT_FALSE(driver.find<MCBottomButtonView>()->confirmButton()->isEnabled());
}

TEST_F(PriceScreensTest, TheAcceptPriceFormAcceptsTheOfferAtTheSellersPrice)
{
    const QString order = addOrder("0");
    auto* accept = new MCAcceptPriceViewController;
    accept->setPriceDetailedModel(MMPriceDetialedModel::initModelWithDic(offer(order, 0)));
    openForm(accept, order);
    EXPECT_NE(driver.findText(QStringLiteral("接受")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("验车完成退还保证金")), nullptr);
    driver.type(entryRow(accept)->textFiled(), QStringLiteral("9.5"));
    submit();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return serverState(order) == "5"; }));
    EXPECT_EQ(sent("30111").last().fields.value("type").toString(), "0");
    EXPECT_EQ(sent("30111").last().fields.value("priceGUID").toString(), offer(order, 0).value("priceGUID").toString());
}

// On the shortest phone the fee note wraps to more lines than the row's written height: the row
// grows to hold it, and the list scrolls far enough that its last line comes out from under the bar.
TEST_F(PriceScreensTest, TheFeeNoteScrollsWholeAboveTheSubmitBar)
{
    const QString order = addOrder("0");
    auto* cut = openForm(new MCCutPriceViewController, order, QStringLiteral("3.5"));
    // Scrolled to its end, as far as a finger takes it.
    cut->tableView()->setContentOffset(cut->tableView()->maximumContentOffset());
    const auto note = [&] {
        return qobject_cast<platform::Label*>(driver.findTextContaining(QStringLiteral("发起议价需要支付9元")));
    };
    const auto barTop = [&] { return LayoutChecks::inWindow(driver.find<MCBottomButtonView>()).top(); };
    ASSERT_TRUE(TestDriver::waitUntil([&] { return note() && LayoutChecks::inWindow(note()).bottom() <= barTop(); }))
        << "note " << (note() ? LayoutChecks::inWindow(note()).bottom() : -1) << ", bar " << barTop() << ", offset "
        << cut->tableView()->contentOffset().y() << " of " << cut->tableView()->contentSize().height();
    EXPECT_FALSE(platform::LabelLayout::isTruncated(*note()));
    EXPECT_LE(LayoutChecks::inWindow(note()).bottom(), LayoutChecks::inWindow(note()->parentWidget()).bottom());
    driver.screenshot(QStringLiteral("offers-bargain-fee-note-3.5"));
}

TEST_F(PriceScreensTest, TheBargainShowsTheOffersTimeWholeOnEveryPhone)
{
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        const QString order = addOrder("0");
        auto* cut = openForm(new MCCutPriceViewController, order, QString::fromLatin1(screenClass));
        cut->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                                 platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        EXPECT_TRUE(offerTimeReadable(offer(order, 0).value("priceTime").toString()));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(PriceScreensTest, Screenshots)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        const QString order = addOrder("0");
        auto* cut = openForm(new MCCutPriceViewController, order, QString::fromLatin1(screenClass));
        driver.type(entryRow(cut)->textFiled(), QStringLiteral("12.5"));
        cut->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                                 platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        driver.screenshot(QStringLiteral("offers-bargain-%1").arg(QString::fromLatin1(screenClass)));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

} // namespace
