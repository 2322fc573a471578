/*
 * Runs the market screen inside the app against the dev server and checks it from two sides: the
 * list requests it sends and the titles, buttons and panels it shows. Most tests start the app,
 * open the market, tap or drag, wait for the request count to grow and compare the last request
 * with page(). The rows expected on screen come from asking the server the same question through
 * rowsAnswering(), so they follow the sample data. The list has one filter at a time and asks
 * again whenever the screen appears, which is why many tests count requests from a saved starting
 * number.
 */
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/WNTips.h"
#include "devserver/SampleMarket.h"
#include "home/MarketFixture.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/RefreshBaseView.h"
#include "platform/ScrollGestures.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/TextField.h"
#include "support/ListScrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <optional>

using devserver::Endpoint;
using devserver::Reply;
using platform::RefreshBaseView;

namespace {

const QString kCity = QStringLiteral("陕西 西安");
const QString kCarType = QStringLiteral("CARTYPE");

// Builds the full form of a list request from its filter keys. The id is the number of cars
// already held: "0" asks for the first page and "10" for the one after ten cars. Because whole
// maps are compared, a key left over from an earlier filter makes a test fail.
QVariantMap page(QVariantMap keys, const QString& id = QStringLiteral("0"), const QString& city = kCity)
{
    keys.insert({{"id", id}, {"count", "10"}, {"city", city}});
    return keys;
}

// One line of JSON for failure messages, easier to read than gtest's own print of a map.
std::string describe(const QVariantMap& map)
{
    return QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact).toStdString();
}

std::string describe(const QList<QVariantMap>& maps)
{
    std::string text;
    for (const QVariantMap& map : maps)
        text += describe(map) + "\n";
    return text;
}

class MarketTest : public MarketFixture
{
protected:
    // Drags the list again and again as a user would, until the control at that end says letting go
    // would refresh; then lets go.
    bool pullUntilReleaseRefreshes(RefreshBaseView* control, int dy)
    {
        // The sign of dy picks the end: negative drags up from near the bottom for the footer,
        // positive drags down from near the top for the header.
        QWidget* viewport = market()->listView()->viewport();
        // Clear of the tab bar's raised centre button, which covers the list's bottom edge.
        const QPoint from(180, dy < 0 ? viewport->height() - 120 : 40);
        return gestures::pullUntilReleaseRefreshes(viewport, control, from, dy, 8, [this] { settle(); });
    }

    // Both halves matter: the text has to be on screen and the list hidden, so a message merely
    // laid over the list does not count.
    bool showsRetry(const QString& title) const
    {
        return driver.findText(title) != nullptr && !market()->listView()->isVisible();
    }
};

TEST_F(MarketTest, TheFirstAppearanceAsksForTheNewestCarsOfXianAndShowsThem)
{
    start();
    openMarket();
    const QVariantMap expected = page({{"service", "30301"}, {"sortType", "0"}});
    // Comparing the list of requests also proves that opening the screen asks once and not twice.
    EXPECT_EQ(listRequests(), QList<QVariantMap>{expected}) << describe(lastListRequest());

    const QVariantList rows = rowsAnswering(expected);
    ASSERT_EQ(rows.size(), 10);
    ASSERT_TRUE(waitUntil([&] { return shownTitles().size() >= 3; }));
    // Only the titles on screen can be read, so they are compared with as many rows from the start
    // of the answer.
    EXPECT_EQ(shownTitles(), titlesOf(rows, int(shownTitles().size())));
    // Each car is a section of its own, so ten cars make ten sections.
    EXPECT_EQ(market()->listView()->numberOfSections(), 10);

    const QVariantMap first = rows.first().toMap();
    EXPECT_NE(driver.findText(first.value("businessname").toString()), nullptr) << "the dealer heads its car";
    EXPECT_NE(driver.findText(first.value("date").toString().left(10)), nullptr) << "with the day it was listed";

    EXPECT_NE(driver.findText(QStringLiteral("翔驰名车")), nullptr);
    EXPECT_NE(visibleButton(QStringLiteral("西安")), nullptr) << "the city button";
    EXPECT_EQ(market()->buttonWidth(), 67);
    expectMarked(0, "排序 is current");
    for (int i = 1; i < 9; ++i) {
        EXPECT_FALSE(barButton(i)->isSelected()) << i;
        EXPECT_EQ(arrowOf(i), kArrowIdle) << i;
    }
    EXPECT_EQ(openPanels(), 0);
}

// The cases share one app run and depend on their order, because a dealer set in one case is still
// held in the next. They show the precedence: category first, then price band, dealer, and last
// the plain list.
TEST_F(MarketTest, EachPresetOfTheHomeTabOrADealerPageBecomesTheFirstRequest)
{
    const QString dealer = devserver::SampleMarket::dealers().last().guid;
    struct Case
    {
        const char* name;
        QString carType;
        QString priceType;
        // Three states are told apart: nullopt leaves the held dealer alone, a null QString
        // removes it, and an empty but non-null text counts as a dealer.
        std::optional<QString> dealer; // nullopt: left as the app holds it
        QVariantMap keys;
        int marked;
        bool dealerHeld;
    };
    // Car type "0" and price types "8" and "9" select nothing here. In "category over dealer" the
    // category wins and the dealer stays held, so the next case, which sets none, asks for that
    // dealer.
    const QList<Case> cases = {
        {"category 12", "12", "9", QString(), {{"service", "30313"}, {"type", "改装车"}}, 4, false},
        {"category over price", "3", "7", std::nullopt, {{"service", "30313"}, {"type", "全新车"}}, 4, false},
        {"price band 7",
         "0",
         "7",
         std::nullopt,
         {{"service", "30303"}, {"minPrice", "0"}, {"maxPrice", "5000"}},
         6,
         false},
        {"price band 0",
         "0",
         "0",
         std::nullopt,
         {{"service", "30303"}, {"minPrice", "0"}, {"maxPrice", "5"}},
         6,
         false},
        {"category over dealer", "1", "9", dealer, {{"service", "30313"}, {"type", "准新车"}}, 4, true},
        {"the dealer that waited", "0", "9", std::nullopt, {{"service", "30314"}, {"businessId", dealer}}, 5, true},
        {"the dealer stays", "0", "9", std::nullopt, {{"service", "30314"}, {"businessId", dealer}}, 5, true},
        {"an empty dealer GUID counts",
         "0",
         "9",
         QStringLiteral(""),
         {{"service", "30314"}, {"businessId", ""}},
         5,
         true},
        {"out of range", "13", "8", QString(), {{"service", "30301"}, {"sortType", "0"}}, 0, false},
    };
    start();
    for (const Case& c : cases) {
        // The presets are read when the market appears, so each case leaves for the home tab first
        // and comes back after setting them.
        ASSERT_TRUE(tapTab(QStringLiteral("首页")));
        TestDriver::processEvents();
        app()->state()->setCarType(c.carType);
        app()->state()->setPriceType(c.priceType);
        if (c.dealer)
            app()->state()->setBussinessGuid(*c.dealer);
        openMarket();
        EXPECT_EQ(lastListRequest(), page(c.keys)) << c.name << ": " << describe(lastListRequest());
        expectMarked(c.marked, c.name);
        // Tests for null and not for empty, since the case with the empty GUID must still count as
        // held.
        EXPECT_EQ(!app()->state()->bussinessGuid().isNull(), c.dealerHeld) << c.name;
        // Button 6, the price, is reached by scrolling the bar, so a price preset has to move the
        // bar to its end.
        if (c.marked == 6) {
            platform::ScrollView* bar = market()->filterBar();
            EXPECT_EQ(bar->contentOffset().x(), bar->maximumContentOffset().x()) << "the bar shows its right end";
        }
    }
}

TEST_F(MarketTest, TheBrandPickersChoiceFiltersOnceAndNoOtherCarTypeDoes)
{
    start();
    openMarket();
    const QStringList before = shownTitles();
    // Requests sent so far; later checks count from here and do not depend on how many the opening
    // needed.
    const qsizetype sent = listRequests().size();

    // Backing out without a choice: the record was cleared on the way in, and nothing is asked.
    WNTips::saveUserDefaults(QVariantMap{{"BRAND", "奥迪"}}, kCarType);
    ASSERT_TRUE(tapBar(MCMarketViewController::Brand));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("宝马")) != nullptr; }));
    EXPECT_TRUE(qobject_cast<MCSelectCarViewController*>(marketNav()->topViewController()));
    // The record saved above must be gone once the picker is open. If it stayed, backing out would
    // look like a choice of 奥迪.
    EXPECT_FALSE(WNTips::loadUserDefaults(kCarType).isValid());
    ASSERT_TRUE(tapBack());
    settle();
    EXPECT_EQ(marketNav()->topViewController(), market());
    EXPECT_EQ(listRequests().size(), sent);
    EXPECT_EQ(shownTitles(), before);

    ASSERT_TRUE(tapBar(MCMarketViewController::Brand));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("宝马")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("宝马")));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == sent + 1; }));
    const QVariantMap brand = page({{"service", "30302"}, {"brand", "宝马"}});
    EXPECT_EQ(lastListRequest(), brand) << describe(lastListRequest());
    settle();
    const QVariantList rows = rowsAnswering(brand);
    // The sample may hold no car of this brand in the city, so the empty message is accepted as
    // well, but only when the server's answer is empty too.
    if (rows.isEmpty()) {
        EXPECT_TRUE(showsRetry(QStringLiteral("没有出售记录")));
    } else {
        EXPECT_EQ(shownTitles(), titlesOf(rows, int(shownTitles().size())));
    }

    // Shown again later, the market is whole again, also with a car type chosen on another screen.
    reopenMarket();
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}));
    WNTips::saveUserDefaults(QVariantMap{{"BRAND", "奥迪"}, {"SERIES", "A4L"}}, kCarType);
    reopenMarket();
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}));
}

TEST_F(MarketTest, PullingUpAppendsTheNextPageAndPullingDownStartsOver)
{
    start();
    openMarket();
    PQTableView* list = market()->listView();
    // Fetched beforehand to compare with what the pull appends; the id "10" skips the ten cars of
    // the first page.
    const QVariantList second = rowsAnswering(page({{"service", "30301"}, {"sortType", "0"}}, "10"));
    ASSERT_EQ(second.size(), 10);

    RefreshBaseView* footer = list->refreshView_footer();
    ASSERT_TRUE(pullUntilReleaseRefreshes(footer, -500));
    EXPECT_FALSE(footer->isRefreshing()) << "the control ends as soon as the request is out";
    ASSERT_TRUE(waitUntil([&] { return list->numberOfSections() == 20; }));
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}, "10"));
    list->scrollToRowAtIndexPath({15, 0}, platform::TableView::ScrollPosition::Top, false);
    // Section 15 is the sixth car of the second page, 15 - 10 = 5, which shows that the new cars
    // were added behind the old ones.
    EXPECT_EQ(shownTitles().value(0), second.at(5).toMap().value("title").toString());

    // Back to the top first, since the header sits above the first row.
    list->setContentOffset(QPointF(0, 0));
    RefreshBaseView* header = list->refreshView_header();
    ASSERT_TRUE(pullUntilReleaseRefreshes(header, 500));
    EXPECT_FALSE(header->isRefreshing());
    // Ten again and not thirty: the restart replaces the rows instead of adding to them.
    ASSERT_TRUE(waitUntil([&] { return list->numberOfSections() == 10; }));
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}));
    // The opening, the next page and the restart make three, so neither pull sent its request
    // twice.
    EXPECT_EQ(listRequests().size(), 3) << describe(listRequests());
}

TEST_F(MarketTest, AFailureOffersARetryAndAnEmptyListSaysSoWithoutOne)
{
    // An empty text in place of a list is how this reply says that there are no cars; it must be
    // shown as an empty list and not as a failure.
    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::success({{"datas", ""}}));
    start();
    openMarket();
    ASSERT_TRUE(waitUntil([&] { return showsRetry(QStringLiteral("没有出售记录")); }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("没有出售记录")));
    // Gives a request wrongly sent by the tap time to be counted before the check.
    settle();
    EXPECT_EQ(listRequests().size(), 1) << "nothing to retry yet";

    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::status(500));
    reopenMarket();
    ASSERT_TRUE(waitUntil([&] { return showsRetry(QStringLiteral("联网失败，点击重试")); }));
    driver.screenshot(QStringLiteral("market-failed"));

    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    // The message has to go at the tap itself, before the reply arrives, so this is checked
    // without waiting.
    EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
    EXPECT_TRUE(shownTitles().isEmpty()) << "nothing of the empty list before";
    ASSERT_TRUE(waitUntil([&] { return shownTitles().size() >= 3; }));
    // The empty answer, the failed one and the retry.
    EXPECT_EQ(listRequests().size(), 3);

    // From now on the empty list's button reloads too.
    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::success({{"datas", ""}}));
    reopenMarket();
    ASSERT_TRUE(waitUntil([&] { return showsRetry(QStringLiteral("没有出售记录")); }));
    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("没有出售记录")));
    // Reopening made the fourth request and the button the fifth. The same button sent nothing at
    // the start of this test, so the order of the steps matters.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return shownTitles().size() >= 3; }));
}

TEST_F(MarketTest, FilterBarTapsFollowTheArrowAndPanelRules)
{
    using M = MCMarketViewController;
    // A distinctive entry of each button's panel.
    const QMap<int, QString> entries{{M::Order, "上架时间"}, {M::Mileage, "1万公里以内"}, {M::Colour, "香槟色"},
                                     {M::Emission, "京5"},   {M::Price, "5万以下"},       {M::Age, "一年以内"}};
    struct Case
    {
        const char* name;
        QList<int> taps;
        std::optional<int> panel; // the button whose panel is open, if any
        QMap<int, QString> arrows; // the rest show "下拉非当前"
    };
    // Tapping the same button toggles its panel, and tapping another one moves the panel there.
    // Two taps on Mileage leave no panel and the arrow of a current, closed button; a third opens
    // it again. Order is already current at the start, yet its first tap opens and does not close.
    const QList<Case> cases = {
        {"open", {M::Mileage}, M::Mileage, {{M::Mileage, kArrowOpen}}},
        {"close again", {M::Mileage, M::Mileage}, std::nullopt, {{M::Mileage, kArrowCurrent}}},
        {"and open", {M::Mileage, M::Mileage, M::Mileage}, M::Mileage, {{M::Mileage, kArrowOpen}}},
        {"another button", {M::Mileage, M::Colour}, M::Colour, {{M::Colour, kArrowOpen}}},
        {"the current one first", {M::Order}, M::Order, {{M::Order, kArrowOpen}}},
        {"back and forth", {M::Price, M::Age, M::Price}, M::Price, {{M::Price, kArrowOpen}}},
    };
    for (const Case& c : cases) {
        // A fresh app for each case, because the effect of a tap depends on which button was
        // current and whether its panel was open.
        start();
        openMarket();
        const qsizetype sent = listRequests().size();
        for (int tap : c.taps)
            ASSERT_TRUE(tapBar(tap)) << c.name;
        settle();
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(arrowOf(i), c.arrows.value(i, kArrowIdle)) << c.name << ", button " << i;
            // Closing a panel does not unmark its button: the one tapped last stays selected.
            EXPECT_EQ(barButton(i)->isSelected(), i == c.taps.last()) << c.name << ", button " << i;
        }
        EXPECT_EQ(openPanels(), c.panel ? 1 : 0) << c.name;
        if (c.panel) {
            EXPECT_NE(visibleButton(entries.value(*c.panel), openPanel()), nullptr) << c.name;
        }
        EXPECT_EQ(listRequests().size(), sent) << c.name << ": opening panels asks nothing";
        stop();
    }
}

TEST_F(MarketTest, APanelsChoiceBecomesTheListsOneFilter)
{
    using M = MCMarketViewController;
    struct Case
    {
        int button;
        const char* entry;
        QVariantMap keys;
    };
    // All cases run in one session, so each also proves that the filter before it was dropped: 白色
    // sends a colour and no price limits. The entry 不限 differs by panel: for the price it becomes
    // the range 0 to 5000, for the colour the word itself is sent.
    const QList<Case> cases = {
        {M::Price, "5万以下", {{"service", "30303"}, {"minPrice", "0"}, {"maxPrice", "5"}}},
        {M::Price, "不限", {{"service", "30303"}, {"minPrice", "0"}, {"maxPrice", "5000"}}},
        {M::Colour, "不限", {{"service", "30310"}, {"color", "不限"}}},
        {M::Colour, "白色", {{"service", "30310"}, {"color", "白色"}}},
        {M::Category, "准新车", {{"service", "30313"}, {"type", "准新车"}}},
        {M::Category, "默认", {{"service", "30313"}, {"type", "默认"}}},
        {M::Emission, "国4", {{"service", "30309"}, {"type", "国4"}}},
        {M::Order, "价格", {{"service", "30301"}, {"sortType", "1"}}},
        {M::Age, "1-3年", {{"service", "30304"}, {"minYear", "1"}, {"maxYear", "3"}}},
        {M::Mileage, "3-5万公里", {{"service", "30307"}, {"min", "3"}, {"max", "5"}}},
    };
    start();
    openMarket();
    for (const Case& c : cases) {
        const qsizetype sent = listRequests().size();
        ASSERT_TRUE(tapBar(c.button)) << c.entry;
        ASSERT_TRUE(tapEntry(QString::fromUtf8(c.entry))) << c.entry;
        ASSERT_TRUE(waitUntil([&] { return listRequests().size() == sent + 1; })) << c.entry;
        EXPECT_EQ(lastListRequest(), page(c.keys)) << c.entry << ": " << describe(lastListRequest());
        EXPECT_EQ(openPanels(), 0) << c.entry;
        expectMarked(c.button, c.entry);
        settle();
        const QVariantList rows = rowsAnswering(page(c.keys));
        // An empty answer would make the comparison of titles below pass without showing anything.
        ASSERT_FALSE(rows.isEmpty()) << c.entry;
        EXPECT_EQ(shownTitles(), titlesOf(rows, int(shownTitles().size()))) << c.entry;
    }

    // Closing asks nothing and leaves the button current; so does the dimmed area.
    const qsizetype sent = listRequests().size();
    ASSERT_TRUE(tapBar(M::Colour));
    ASSERT_TRUE(tapEntry(QStringLiteral("收起")));
    ASSERT_TRUE(tapBar(M::Age));
    ASSERT_TRUE(driver.tap(platform::viewWithTag(openPanel(), 1100)));
    settle();
    EXPECT_EQ(openPanels(), 0);
    EXPECT_EQ(listRequests().size(), sent);
    expectMarked(M::Age, "closed");

    // A typed range: refused with a tip, then accepted.
    ASSERT_TRUE(tapBar(M::Price));
    // The cast gives null when another kind of panel is open, so the price panel has to be the one
    // with the input fields.
    auto* range = qobject_cast<MCSearchInputView*>(openPanel());
    ASSERT_NE(range, nullptr);
    driver.type(range->miniTextField(), QStringLiteral("15"));
    driver.type(range->maxTextField(), QStringLiteral("10"));
    ASSERT_TRUE(tapEntry(QStringLiteral("确定")));
    ASSERT_TRUE(waitUntil([&] { return tip() == QStringLiteral("最大值不能小于最小值"); }));
    // The tip has to be dismissed before the panel's fields can be used again.
    ASSERT_TRUE(driver.tapText(QStringLiteral("知道了")));
    EXPECT_EQ(listRequests().size(), sent);
    // Only the minimum is replaced. The 10 typed earlier must survive the refusal, which is why
    // the accepted range is 8 to 10.
    range->miniTextField()->clear();
    driver.type(range->miniTextField(), QStringLiteral("8"));
    ASSERT_TRUE(tapEntry(QStringLiteral("确定")));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == sent + 1; }));
    EXPECT_EQ(lastListRequest(), page({{"service", "30303"}, {"minPrice", "8"}, {"maxPrice", "10"}}));
}

// A new filter's first page shows from its top, wherever the list stood before.
TEST_F(MarketTest, ANewFiltersFirstPageShowsFromTheTop)
{
    start();
    openMarket();
    PQTableView* list = market()->listView();
    list->scrollToRowAtIndexPath({9, 0}, platform::TableView::ScrollPosition::Bottom, false);
    // Makes sure the list really left its top; otherwise the check after the filter would pass
    // without any scrolling back.
    ASSERT_GT(list->contentOffset().y(), list->minimumContentOffset().y() + 100);

    const qsizetype sent = listRequests().size();
    ASSERT_TRUE(tapBar(MCMarketViewController::Category));
    ASSERT_TRUE(tapEntry(QStringLiteral("准新车")));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == sent + 1; }));
    settle();
    // Compared with the list's own minimum offset, as the top of its content need not be at zero.
    EXPECT_EQ(list->contentOffset(), list->minimumContentOffset());
    const QVariantList rows = rowsAnswering(page({{"service", "30313"}, {"type", "准新车"}}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(shownTitles(), titlesOf(rows, int(shownTitles().size())));
    EXPECT_FALSE(shownTitles().isEmpty());
}

TEST_F(MarketTest, TheRangePanelRefusesLettersTypedOrPastedAndSendsNothing)
{
    start();
    openMarket();
    const qsizetype sent = listRequests().size();
    ASSERT_TRUE(tapBar(MCMarketViewController::Mileage));
    auto* range = qobject_cast<MCSearchInputView*>(openPanel());
    ASSERT_NE(range, nullptr);
    driver.type(range->miniTextField(), QStringLiteral("ab"));
    // Pasting reaches the field by another way than typing, so it is tried separately, with the
    // shortcut and a prepared clipboard.
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    QTest::keyClick(range->miniTextField(), Qt::Key_V, Qt::ControlModifier);
    driver.type(range->maxTextField(), QStringLiteral("5x"));
    EXPECT_EQ(range->miniTextField()->text(), QString());
    // Letters are refused one by one: the 5 typed before the x stays.
    EXPECT_EQ(range->maxTextField()->text(), QStringLiteral("5"));

    ASSERT_TRUE(tapEntry(QStringLiteral("确定")));
    // The refused letters left the minimum empty, so confirming asks for it and sends no request.
    ASSERT_TRUE(waitUntil([&] { return tip() == QStringLiteral("请输入您要查找的最小里程"); }));
    EXPECT_EQ(listRequests().size(), sent);
}

TEST_F(MarketTest, TheDealerPanelListsTheCitysDealersFromOneRequestPerOpening)
{
    using M = MCMarketViewController;
    start();
    openMarket();
    ASSERT_TRUE(tapBar(M::Dealer));
    ASSERT_TRUE(waitUntil([&] { return openPanel() != nullptr; }));
    EXPECT_EQ(requestsFor(QStringLiteral("30315")), 1);
    const QVariantList dealers = answerTo({{"service", "30315"}, {"city", kCity}}).value("datas").toList();
    // Two are needed because the second dealer is chosen further down.
    ASSERT_GE(dealers.size(), 2);
    for (const QVariant& d : dealers)
        EXPECT_NE(visibleButton(d.toMap().value("businessName").toString(), openPanel()), nullptr);
    driver.screenshot(QStringLiteral("market-dealers"));

    ASSERT_TRUE(tapBar(M::Dealer));
    settle();
    // The request count stays at 1 while the same button closes and reopens its panel. Opening the
    // Order panel in between ends that, and the next tap on the dealer button raises the count to
    // 2.
    EXPECT_EQ(openPanels(), 0) << "a second tap only closes";
    EXPECT_EQ(requestsFor(QStringLiteral("30315")), 1);
    ASSERT_TRUE(tapBar(M::Dealer));
    EXPECT_EQ(openPanels(), 1) << "and a third opens the list held";
    settle();
    EXPECT_EQ(requestsFor(QStringLiteral("30315")), 1);

    ASSERT_TRUE(tapBar(M::Order));
    ASSERT_TRUE(tapBar(M::Dealer));
    ASSERT_TRUE(waitUntil([&] { return requestsFor(QStringLiteral("30315")) == 2; })) << "asked again after another";
    settle();

    const QVariantMap chosen = dealers.at(1).toMap();
    const qsizetype sent = listRequests().size();
    ASSERT_TRUE(tapEntry(chosen.value("businessName").toString()));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == sent + 1; }));
    // The panel shows names, but the request carries the dealer's guid.
    EXPECT_EQ(lastListRequest(), page({{"service", "30314"}, {"businessId", chosen.value("guid")}}));
    expectMarked(M::Dealer, "dealer chosen");
    settle();
    EXPECT_FALSE(shownTitles().isEmpty());

    // A failed dealer request says why and keeps the list it had.
    server().setReply(Endpoint::Main, QStringLiteral("30315"), Reply::result(QStringLiteral("100001")));
    ASSERT_TRUE(tapBar(M::Order));
    ASSERT_TRUE(tapBar(M::Dealer));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("参数名称错误")) != nullptr; }));
    EXPECT_NE(visibleButton(chosen.value("businessName").toString(), openPanel()), nullptr);
}

TEST_F(MarketTest, AChosenCityNamesTheNextListAndTheButton)
{
    start();
    openMarket();
    ASSERT_TRUE(driver.tap(visibleButton(QStringLiteral("西安"))));
    auto* picker = qobject_cast<MCSelectProvinceViewController*>(marketNav()->topViewController());
    ASSERT_NE(picker, nullptr);
    // The index strip is tapped by position, so the number of the group that holds 陕西 is looked up
    // first; -1 means that no group has it.
    int section = -1;
    for (int i = 0; i < picker->groups().size(); ++i)
        if (picker->groups()[i].contents().contains(QStringLiteral("陕西")))
            section = i;
    ASSERT_GE(section, 0);
    // The strip is a single text with the group letters set apart by blank lines, so it is found
    // by the first letter and the break after it.
    QWidget* index = driver.findTextContaining(picker->groups().first().flag() + QStringLiteral("\n\n"));
    ASSERT_NE(index, nullptr);
    // Every group gets an equal band of the strip, and the tap goes to the middle of one. With 664
    // points of height and 20 groups a band is 30, and section 3 is tapped at 3.5 * 30 = 105.
    const qreal band = (platform::Screen::main().bounds().height() - 64) / picker->groups().size();
    gestures::tap(index, QPoint(index->width() / 2, int((section + 0.5) * band)));
    TestDriver::processEvents();
    ASSERT_TRUE(driver.tapText(QStringLiteral("陕西")));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("宝鸡")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("宝鸡")));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    EXPECT_EQ(marketNav()->topViewController(), market());
    // The chosen city is sent without its province, unlike the "陕西 西安" used at the start.
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}, "0", "宝鸡"));
    EXPECT_NE(visibleButton(QStringLiteral("宝鸡")), nullptr);
    EXPECT_EQ(visibleButton(QStringLiteral("宝鸡"))->geometry().top(), 37);

    // A city with fewer cars than a page: pulling up asks for more and keeps what it has.
    const int held = int(rowsAnswering(lastListRequest()).size());
    // The rest of the test needs a page that is partly filled: at least one car to keep and fewer
    // than the ten asked for.
    ASSERT_GT(held, 0);
    ASSERT_LT(held, 10);
    // The pull has to wait for these rows, because the next request's id is the number of cars
    // held.
    ASSERT_TRUE(waitUntil([&] { return market()->listView()->numberOfSections() == held; }));
    ASSERT_TRUE(pullUntilReleaseRefreshes(market()->listView()->refreshView_footer(), -500));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 3; }));
    // The id is the real number of cars and not a multiple of ten: with 4 cars held it is "4".
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}, QString::number(held), "宝鸡"))
        << describe(listRequests());
    settle();
    // The empty next page must neither clear the rows nor replace the list with the empty message.
    EXPECT_EQ(market()->listView()->numberOfSections(), held);
    EXPECT_TRUE(market()->listView()->isVisible());
}

TEST_F(MarketTest, ARowOpensItsCarsDetailPage)
{
    start();
    openMarket();
    const QVariantMap first = rowsAnswering(lastListRequest()).first().toMap();
    ASSERT_TRUE(waitUntil([&] { return !shownTitles().isEmpty(); }));
    ASSERT_TRUE(driver.tapText(first.value("title").toString()));
    auto* detail = qobject_cast<MCCheliangGaikuangCon*>(marketNav()->topViewController());
    ASSERT_NE(detail, nullptr);
    // The guid ties the page to the tapped row, even if two cars share a title.
    EXPECT_EQ(detail->carGUID(), first.value("guid").toString());
    EXPECT_NE(driver.findText(QStringLiteral("车源详情")), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("车市")), nullptr) << "the tab bar steps aside";

    ASSERT_TRUE(tapBack());
    // Coming back counts as an appearance of the market, so it asks for the first page again.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    EXPECT_EQ(lastListRequest(), page({{"service", "30301"}, {"sortType", "0"}}));
    EXPECT_NE(driver.findText(QStringLiteral("车市")), nullptr);
}

TEST_F(MarketTest, ScreenshotsOfTheListAndItsPanelsOnSmallAndLargeScreens)
{
    using M = MCMarketViewController;
    struct Case
    {
        const char* screenClass;
        const char* name;
        qreal buttonWidth;
    };
    // The expected widths are 72.5 on the small screen and 374 / 6, about 62.3, on the large one,
    // so the buttons do not simply grow with the screen.
    for (const Case& c : {Case{"4", "320", 72.5}, Case{"5.5", "414", (414.0 - 40) / 6}}) {
        start(QString::fromLatin1(c.screenClass));
        openMarket();
        ASSERT_TRUE(waitUntil([&] { return shownTitles().size() >= 3; }));
        EXPECT_DOUBLE_EQ(market()->buttonWidth(), c.buttonWidth);
        const QString prefix = QStringLiteral("market-") + QString::fromLatin1(c.name);
        driver.screenshot(prefix + QStringLiteral("-list"));
        ASSERT_TRUE(tapBar(M::Category));
        driver.screenshot(prefix + QStringLiteral("-category"));
        ASSERT_TRUE(tapBar(M::Price));
        driver.screenshot(prefix + QStringLiteral("-price"));
        // Price was tapped while the category panel was open, so one panel means that the second
        // replaced the first.
        EXPECT_EQ(openPanels(), 1);
        stop();
    }
}

} // namespace

// A long market list scrolled down and up again and again keeps a screenful of rows, section headers
// and footers: those that leave are taken again for those that come.
TEST_F(MarketTest, ALongListKeepsAScreenfulOfRowsHeadersAndFootersHoweverFarItIsScrolled)
{
    constexpr int kRows = 60;
    // Registered before the app starts, so that the first request already gets the long list. The
    // handler ignores the form and sends all 60 rows at once, which avoids paging while scrolling.
    server().registerMainService(QStringLiteral("30301"), [](const QVariantMap&) {
        const QList<QVariantMap> cars = devserver::SampleMarket::carsOfCity(QStringLiteral("西安"));
        QVariantList rows;
        for (int i = 0; i < kRows; ++i) {
            // The sample's cars are repeated in turn to fill the list, and each copy gets its own
            // guid so that no two rows stand for the same car.
            QVariantMap row = devserver::SampleMarket::row(cars.at(i % cars.size()));
            row.insert(QStringLiteral("guid"), QStringLiteral("long-list-%1").arg(i));
            rows.append(row);
        }
        return Reply::success({{QStringLiteral("datas"), rows}});
    });
    start();
    openMarket();
    PQTableView* list = market()->listView();
    ASSERT_TRUE(waitUntil([&] { return list->numberOfSections() == kRows; }));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(list, 3);
    listscrolling::expectAScreenfulOfRows(scrolled);
    // The first round may create what it needs; later rounds have to manage with those widgets.
    EXPECT_LE(scrolled.mostWidgetsLater, scrolled.mostWidgetsFirstRound) << "a later round needed more widgets";
    const qsizetype headersAndFooters = list->findChildren<platform::TableViewHeaderFooterView*>().size();
    // findChildren also counts hidden views, so those waiting for reuse are included. With 5
    // visible cells the limit is 24, far below the 120 that a header and a footer for each of the
    // 60 sections would need.
    EXPECT_LE(headersAndFooters, 4 * scrolled.mostVisibleCells + 4);
}
