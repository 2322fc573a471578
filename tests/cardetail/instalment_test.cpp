/*
 * Opens the two instalment screens for a car and checks what they ask the development server for
 * and what they show. A test sets the guid, pushes the screen, waits until the reply has filled it
 * and then reads its labels or table cells. Pushing a blank controller over the screen and popping
 * it makes the screen appear again, which must add one more request for service 30325. The split
 * of the down payment is tested alone first, so the page test can use it to build the expected
 * note.
 */
#include "cardetail/CarDetailFixture.h"
#include "cardetail/MCFeiQiCOnController.h"
#include "cardetail/MCQueryPayCon.h"
#include "common/MCPGCell.h"
#include "devserver/HomeServices.h"
#include "platform/Label.h"
#include "platform/TableView.h"

#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace {

using devserver::Endpoint;
using devserver::Reply;

class InstalmentTest : public CarDetailFixture
{
protected:
    // The texts the page shows, rich ones as a person reads them.
    static QStringList shownTexts(QWidget* content)
    {
        // Visibility is judged relative to content: a label is left out if it, or a widget between
        // it and content, is hidden, whatever the state of the window above.
        QStringList texts;
        for (QLabel* label : content->findChildren<QLabel*>()) {
            if (label->isVisibleTo(content))
                texts.append(label->textFormat() == Qt::RichText
                                 ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                 : label->text());
        }
        return texts;
    }

    // Serves both screens because each takes the guid through setPayGuid. The guid goes in before
    // the push, so it is there when the screen first appears. A window already open is used again.
    template <class Screen>
    Screen* open(const QString& car)
    {
        if (!window)
            openWindow();
        auto* screen = new Screen;
        screen->setPayGuid(car);
        nav->pushViewController(screen, false);
        return screen;
    }
};

// The down payment split into the car's price and interest, in 万元; a loan and interest both 0
// leave the share undefined and show "--".
TEST(InstalmentSplitTest, TheDownPaymentSplitsByThePrincipalsShare)
{
    // The interest is in 元 while the other amounts are in 万元. For 3, 7 and 5000 the interest is
    // 0.5 万元, the principal's share is 7 / 7.5, and 3 × 7 / 7.5 = 2.800 goes to the car and 0.200
    // to interest. Empty texts give the same dashes as zeros.
    const struct
    {
        const char* first;
        const char* loan;
        const char* interest;
        const char* carPrice;
        const char* interestPart;
    } cases[] = {
        {"3", "7", "5000", "2.800", "0.200"},
        {"2.5", "7.5", "3600", "2.385", "0.115"},
        {"2", "5", "0", "2.000", "0.000"},
        {"0", "0", "0", "--", "--"},
        {"3", "0", "0", "--", "--"},
        {"", "", "", "--", "--"},
        {"4.50", "10.50", "18522", "3.825", "0.675"},
    };
    for (const auto& c : cases) {
        const MCFeiQiCOnController::Split split = MCFeiQiCOnController::downPaymentSplit(
            QString::fromLatin1(c.first), QString::fromLatin1(c.loan), QString::fromLatin1(c.interest));
        EXPECT_EQ(split.carPrice, QString::fromLatin1(c.carPrice)) << c.first << " " << c.loan << " " << c.interest;
        EXPECT_EQ(split.interest, QString::fromLatin1(c.interestPart)) << c.first << " " << c.loan << " " << c.interest;
    }
}

// The page shows the car's figures from the server and its notes; every appearance asks again and
// shows one set of content.
TEST_F(InstalmentTest, ThePageShowsTheCarsFiguresAndNotesOnEveryAppearance)
{
    const QVariantMap car = xianCars().at(3);
    const QVariantMap figures = devserver::instalmentFigures(car.value("nowprice").toDouble());
    auto* page = open<MCFeiQiCOnController>(car.value("guid").toString());
    ASSERT_TRUE(waitUntil([&] { return page->content() != nullptr; }));
    EXPECT_NE(driver.findText(QStringLiteral("分期付款")), nullptr);
    const MCFeiQiCOnController::Split split = MCFeiQiCOnController::downPaymentSplit(
        figures.value("firstpayment").toString(), figures.value("loan").toString(),
        figures.value("interest").toString());
    // The list is searched for whole entries, so each expected string must be the full text of a
    // label, with its unit and punctuation.
    const QStringList texts = shownTexts(page->content());
    for (const QString& expected :
         {figures.value("firstpayment").toString(), figures.value("loan").toString(),
          QStringLiteral("%1期").arg(figures.value("times").toString()),
          QStringLiteral("%1元").arg(figures.value("monthpayment").toString()),
          QStringLiteral("%1元").arg(figures.value("interest").toString()),
          QStringLiteral("1.首付款已含车款%1万元,利息%2万元;").arg(split.carPrice, split.interest),
          QStringLiteral("2.超低费率年化仅%1%;").arg(figures.value("interestRate").toString()),
          QStringLiteral("3.申请流程及提供资料请到店内咨询;")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();

    nav->pushViewController(new MCNavBaseViewController, false);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30325").size() == 2; }));
    // A request is counted before its reply need have been shown, so the page gets time to
    // rebuild. A single 贷款方案 afterwards proves that the new content replaced the old and was not
    // stacked on it.
    settle();
    EXPECT_EQ(requestsFor("30325").last(), (QVariantMap{{"service", "30325"}, {"guid", car.value("guid")}}));
    EXPECT_EQ(driver.findAllText(QStringLiteral("贷款方案")).size(), 1);
}

// Zero loan and interest, a missing rate and a failed request each read sensibly.
TEST_F(InstalmentTest, ZeroFiguresAMissingRateAndAFailureReadSensibly)
{
    // This reply has no interestRate, and the second note then shows 4.7. Loan and interest are
    // both 0, so the first note takes its dashes from the split.
    server().setReply(
        Endpoint::Main, "30325",
        Reply::success(
            {{"firstpayment", "0"}, {"loan", "0"}, {"times", "0"}, {"monthpayment", "0"}, {"interest", "0"}}));
    auto* page = open<MCFeiQiCOnController>(xianCars().first().value("guid").toString());
    ASSERT_TRUE(waitUntil([&] { return page->content() != nullptr; }));
    const QStringList texts = shownTexts(page->content());
    EXPECT_TRUE(texts.contains(QStringLiteral("1.首付款已含车款--万元,利息--万元;")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2.超低费率年化仅4.7%;")));

    server().setReply(Endpoint::Main, "30325", Reply::result("100600"));
    nav->pushViewController(new MCNavBaseViewController, false);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("信息不存在")) != nullptr; }));
    QWidget* retry = driver.findText(QStringLiteral("联网失败，点击重试"));
    ASSERT_NE(retry, nullptr);
    EXPECT_NE(page->content(), nullptr) << "the figures of before stay";
    server().clearReplies();
    settle(1400);
    ASSERT_TRUE(driver.tap(retry));
    // Three requests: the opening, the reappearance that failed and the retry. The set replies
    // were cleared before the tap, so the retry can succeed and its prompt must go.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30325").size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("联网失败，点击重试")) == nullptr; }));
}

// The older page: five rows of the figures with their units, asked for on every appearance.
TEST_F(InstalmentTest, TheOlderPageListsTheFiguresWithTheirUnits)
{
    // There is no interest in this reply, so the last row must keep its caption and unit around an
    // empty value.
    server().setReply(
        Endpoint::Main, "30325",
        Reply::success({{"firstpayment", "3.60"}, {"loan", "8.40"}, {"times", "36"}, {"monthpayment", "2745"}}));
    auto* page = open<MCQueryPayCon>(xianCars().first().value("guid").toString());
    ASSERT_TRUE(waitUntil([&] { return !page->infoDict().isEmpty(); }));
    settle();
    QStringList rows;
    // Joining both labels of a row lets one comparison cover captions, values, units and row
    // order. A missing cell ends the test before it is dereferenced.
    for (int r = 0; r < 5; ++r) {
        auto* cell = qobject_cast<MCPGCell*>(page->tablePG()->cellForRowAtIndexPath({0, r}));
        ASSERT_NE(cell, nullptr);
        rows.append(cell->LeftLbl->text() + cell->RightLbl->text());
    }
    EXPECT_EQ(rows, QStringList({"首付:3.60 元", "贷款:8.40 元", "期数:36 期", "月供:2745 元", "利息: 元"}));
    nav->pushViewController(new MCNavBaseViewController, false);
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30325").size() == 2; }));
}

} // namespace
