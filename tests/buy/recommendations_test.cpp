/*
 * Runs the recommendations screen of one buying request against the local server, where
 * recommendations fall due as the test clock moves. openRecommendations() comes first in each
 * test: it seeds the request, hands its listed row to the screen and sets m_screen, which the
 * other helpers use. The tests then call the screen's one-second timer method themselves instead
 * of waiting for it, and check the counts line, the cards and the requests that went out.
 */
#include "BuyFixture.h"
#include "buy/MCBuyCarDetailsViewController.h"
#include "buy/MMBuyCarListModel.h"
#include "devserver/SampleMarket.h"
#include "platform/Label.h"
#include "platform/RefreshFooterView.h"
#include "platform/TableViewCell.h"
#include "support/ListScrolling.h"

#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <algorithm>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class RecommendationsTest : public BuyFixture
{
protected:
    void SetUp() override
    {
        BuyFixture::SetUp();
        // Recommendations fall due 3 seconds after the request and then every 5 seconds. A request
        // made 60 seconds ago can therefore have twelve of them, the last at 3 + 11 × 5 = 58.
        buy->setRecommendSchedule(3, 5);
    }

    MCBuyCarDetailsViewController* openRecommendations(int perRequest, qint64 madeSecondsAgo = 0)
    {
        buy->setRecommendationsPerRequest(perRequest);
        const QString guid = addRequest(madeSecondsAgo);
        auto* screen = new MCBuyCarDetailsViewController;
        // The screen takes its request as a list row, so the row is looked up by GUID in what the
        // server holds for this buyer.
        for (const QVariant& row : buy->requests(buyer()))
            if (row.toMap().value("buyGUID") == guid)
                screen->setBuyCarModel(MMBuyCarListModel::initModelWithDic(row.toMap()));
        m_screen = push(screen);
        return m_screen;
    }

    bool loaded(int rows)
    {
        // Both conditions matter: the row count can already be right while a load is still under
        // way.
        return waitUntil([this, rows] { return m_screen->dataArray().size() == rows && !m_screen->isNetting(); });
    }

    // The counts line as it reads, and whether its numbers are red.
    QString countsLine(bool* redNumbers = nullptr) const
    {
        // The label holds rich text, so it is turned into plain text before its start is compared.
        // The colour can only be seen in the markup, hence the search for the red code in the raw
        // text. If no label starts with either wording, the result is an empty string.
        for (auto* label : driver.findAll<platform::Label>()) {
            const QString plain = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
            if (plain.startsWith(QStringLiteral("已推荐")) || plain.startsWith(QStringLiteral("暂无商家推荐"))) {
                if (redNumbers)
                    *redNumbers = label->text().contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive);
                return plain;
            }
        }
        return {};
    }

    qsizetype wholeReloads()
    {
        // The periodic reload is recognised by its count of "1000"; loads by page ask for ten.
        const QList<QVariantMap> sent = requestsFor("30207");
        return std::count_if(sent.begin(), sent.end(), [](const QVariantMap& f) { return f.value("count") == "1000"; });
    }

    // Ticks the screen's second until its periodic reload goes out; false when ten ticks sent none.
    bool tickUntilReload()
    {
        const qsizetype before = wholeReloads();
        for (int tick = 0; tick < MCBuyCarDetailsViewController::kReloadTicks; ++tick) {
            m_screen->timeFireMethod();
            // Checked after each tick, so the loop stops at the first reload and the caller sees
            // the effect of one only.
            if (wholeReloads() > before || waitUntil([&] { return wholeReloads() > before; }, 0))
                return true;
        }
        // The last tick may have sent a reload that has not reached the server yet, so it gets
        // another 200 ms.
        return waitUntil([&] { return wholeReloads() > before; }, 200);
    }

    MCBuyCarDetailsViewController* m_screen = nullptr;
};

TEST_F(RecommendationsTest, WaitsForDealersThenCountsTheCarsAsTheyCome)
{
    openRecommendations(3);
    ASSERT_TRUE(waitUntil([this] { return driver.findText("买车信息已发出") != nullptr; }));
    EXPECT_EQ(countsLine(), "暂无商家推荐，请耐心等待");
    // Asks the server directly for the number of dealers, since the screen must print that same
    // number.
    const QVariantMap counters = answerTo({{"service", "30207"},
                                           {"checkCode", checkCode},
                                           {"clientGUID", userGUID},
                                           {"buyGUID", m_screen->buyCarModelValue().buyGUID()},
                                           {"id", "0"},
                                           {"count", "10"}});
    const int dealers = counters.value("businessConut").toInt();
    EXPECT_GT(dealers, 0);
    EXPECT_NE(driver.findText(QStringLiteral("%1个商家将为您推荐").arg(dealers)), nullptr);
    EXPECT_TRUE(m_screen->isTicking());

    // At 8 seconds the recommendations due at 3 and 8 are in, so two cars are expected.
    moveClock(8);
    ASSERT_TRUE(tickUntilReload());
    ASSERT_TRUE(loaded(2));
    bool red = false;
    EXPECT_EQ(countsLine(&red), "已推荐2辆车，其中2辆待查看");
    EXPECT_TRUE(red);
    EXPECT_EQ(driver.findText("买车信息已发出"), nullptr);
    EXPECT_EQ(lastSent("30207").value("id"), "0");

    // At 68 seconds more would be due, but the request is limited to three.
    moveClock(60);
    ASSERT_TRUE(tickUntilReload());
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(countsLine(), "已推荐3辆车，其中3辆待查看");
}

TEST_F(RecommendationsTest, ACardOpensItsCarAndComesBackRead)
{
    // At 60 seconds old, the request has both its recommendations from the start.
    openRecommendations(2, 60);
    ASSERT_TRUE(loaded(2));
    const QVariantMap first = m_screen->dataArray().first().toMap();
    platform::TableView* table = m_screen->tableView();
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0))));
    auto* page = qobject_cast<MCCheliangGaikuangCon*>(top());
    ASSERT_NE(page, nullptr);
    // The page is told the car, the recommendation it came from and a "1" in readStr; it then
    // reports that recommendation through 30208.
    EXPECT_EQ(page->carGUID(), first.value("guid").toString());
    EXPECT_EQ(page->sugees(), first.value("suggestId").toString());
    EXPECT_EQ(page->readStr(), "1");
    // The screen stops ticking while another one covers it, and must start again on return.
    EXPECT_FALSE(m_screen->isTicking());
    ASSERT_TRUE(waitUntil([this] { return !requestsFor("30208").isEmpty(); }));
    EXPECT_EQ(lastSent("30208").value("suggestGUID"), first.value("suggestId"));

    // A toast still on screen would keep the tap from reaching the back button.
    waitForToasts();
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitUntil([this] { return top() == m_screen; }));
    EXPECT_TRUE(waitUntil([this] { return countsLine() == "已推荐2辆车，其中1辆待查看"; }));
    EXPECT_TRUE(m_screen->isTicking());
}

// A card prints its car's price in 元, as its unit says: the market's 5.3 (万元) reads 53000元.
TEST_F(RecommendationsTest, ACardsPriceIsInTheYuanItsUnitNames)
{
    openRecommendations(2, 60);
    ASSERT_TRUE(loaded(2));
    for (const QVariant& row : m_screen->dataArray()) {
        const auto car = devserver::SampleMarket::car(row.toMap().value("guid").toString());
        ASSERT_TRUE(car.has_value());
        // The product is rounded because 5.3 has no exact binary form; cutting off the decimals
        // could end one yuan short.
        const QString yuan = QString::number(qRound64(car->value("nowprice").toDouble() * 10000));
        SCOPED_TRACE(yuan.toStdString());
        QWidget* price = driver.findText(yuan);
        ASSERT_NE(price, nullptr) << "the card does not print the price in 元";
        QWidget* unit = nullptr;
        // The search stays under the price label's own parent, since every card has a unit label
        // with the same text.
        for (auto* label : price->parentWidget()->findChildren<platform::Label*>())
            if (label->text() == QStringLiteral("元"))
                unit = label;
        ASSERT_NE(unit, nullptr);
        EXPECT_GE(unit->x(), price->geometry().right()) << "the unit follows the price";
    }
}

TEST_F(RecommendationsTest, PagesByTenAndTheReloadTakesThemAll)
{
    openRecommendations(12, 600);
    ASSERT_TRUE(loaded(10));
    // Calls the refresh handler with the footer, which loads the next page: offset 10, count 10,
    // bringing the last two of twelve.
    m_screen->refreshViewBeginRefreshing(m_screen->tableView()->refreshView_footer());
    ASSERT_TRUE(loaded(12));
    EXPECT_EQ(lastSent("30207").value("id"), "10");
    EXPECT_EQ(lastSent("30207").value("count"), "10");
    ASSERT_TRUE(tickUntilReload());
    // The reload starts at 0 again but asks for up to 1000, so the list stays at twelve rows and
    // does not shrink to the first page.
    EXPECT_EQ(lastSent("30207").value("id"), "0");
    ASSERT_TRUE(loaded(12));
}

// Scrolled down and up again and again, the recommendations keep a screenful of cards.
TEST_F(RecommendationsTest, ScrollingKeepsAScreenfulOfCards)
{
    openRecommendations(10, 600);
    ASSERT_TRUE(loaded(10));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(m_screen->tableView(), 8);
    listscrolling::expectAScreenfulOfRows(scrolled);
}

TEST_F(RecommendationsTest, NoReloadWhileTheFirstLoadRuns)
{
    // Set before the screen opens, so that its first load is still running while all the ticks
    // below are fired.
    server().setReply(Endpoint::Main, QStringLiteral("30207"), Reply::delay(1500));
    openRecommendations(3, 600);
    ASSERT_TRUE(m_screen->isNetting());
    for (int tick = 0; tick < MCBuyCarDetailsViewController::kReloadTicks; ++tick)
        m_screen->timeFireMethod();
    ASSERT_TRUE(loaded(3));
    // Enough ticks for a reload have passed, yet none went out: ticks send nothing while a load is
    // running.
    EXPECT_EQ(wholeReloads(), 0);

    // A reload that fails hides the list behind the retry button.
    server().setReply(Endpoint::Main, QStringLiteral("30207"), Reply::drop());
    ASSERT_TRUE(tickUntilReload());
    ASSERT_TRUE(waitUntil([this] { return driver.findText("联网失败，点击重试") != nullptr; }));
    EXPECT_FALSE(m_screen->tableView()->isVisible());
    // The dropped reply must be lifted before the retry is tapped, or the retry would fail as
    // well.
    server().clearReplies();
    ASSERT_TRUE(driver.tapText("联网失败，点击重试"));
    ASSERT_TRUE(waitUntil([this] { return m_screen->tableView()->isVisible(); }));
}

} // namespace
