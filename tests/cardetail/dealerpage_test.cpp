#include "cardetail/MCBussiNessInfoCon.h"
#include "cardetail/MCCheYuanDetailView.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "devserver/SampleMarket.h"
#include "home/MarketFixture.h"
#include "platform/Geocoder.h"
#include "platform/MapView.h"

namespace {

using devserver::Endpoint;
using devserver::Reply;

class DealerPageTest : public MarketFixture
{
protected:
    void waitAWhile()
    {
        for (int i = 0; i < 2; ++i)
            settle();
    }

    platform::NavigationController* tabNav(int tab) const
    {
        return qobject_cast<platform::NavigationController*>(app()->fbTabbarController()->viewControllers().value(tab));
    }

    // Opens the car's detail page on a tab's stack and its dealer page from the guarantee line.
    MCBussiNessInfoCon* openDealerOf(platform::NavigationController* stack, const QString& carGuid)
    {
        auto* detail = new MCCheliangGaikuangCon;
        detail->setCarGUID(carGuid);
        stack->pushViewController(detail, false);
        EXPECT_TRUE(waitUntil([detail] { return detail->hasOverview(); }));
        settle();
        platform::Button* line = detail->cheyuanView()->guaranteeButton();
        const QPoint at = line->mapTo(detail->overviewScrollView()->contentView(), QPoint());
        detail->overviewScrollView()->setContentOffset(QPointF(0, at.y() - 150));
        settle();
        EXPECT_TRUE(driver.tap(line));
        auto* dealer = qobject_cast<MCBussiNessInfoCon*>(stack->topViewController());
        EXPECT_NE(dealer, nullptr);
        if (dealer) {
            EXPECT_TRUE(waitUntil([dealer] { return dealer->content() != nullptr; }));
        }
        settle();
        return dealer;
    }
};

// The dealer of the car, its cars on sale and its address with a pin; the on-sale link goes back to
// the market, which then lists this dealer's cars, not the price band it showed before.
TEST_F(DealerPageTest, TheDealerPageShowsTheCarsDealerAndItsLinkPresetsTheMarket)
{
    start();
    ASSERT_TRUE(tapTab(QStringLiteral("首页")));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("15-20万")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("15-20万")));
    ASSERT_TRUE(waitUntil([&] { return !listRequests().isEmpty(); }));
    settle();
    ASSERT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30303"));
    const QVariantMap row = rowsAnswering(lastListRequest()).first().toMap();
    const QString carGuid = row.value("guid").toString();
    const auto car = devserver::SampleMarket::car(carGuid);
    ASSERT_TRUE(car.has_value());
    const QString dealerGuid = car->value("businessGuid").toString();
    const auto dealer = devserver::SampleMarket::dealer(dealerGuid);
    ASSERT_TRUE(dealer.has_value());

    MCBussiNessInfoCon* page = openDealerOf(marketNav(), carGuid);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->businessGuid(), dealerGuid);
    EXPECT_EQ(requestsFor("30318"), 1);
    EXPECT_NE(driver.findText(QStringLiteral("商家信息")), nullptr);
    EXPECT_NE(driver.findText(dealer->name), nullptr);
    EXPECT_NE(driver.findText(dealer->detail), nullptr);
    const QString onSale = QStringLiteral("在售车辆%1辆").arg(dealer->businessNum);
    EXPECT_NE(driver.findText(onSale), nullptr);

    platform::MapView* map = page->map();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->annotations().size(), 1);
    EXPECT_EQ(map->annotations().first().title, dealer->detail);
    EXPECT_FALSE(map->annotations().first().image.isNull());
    const platform::LocationCoordinate2D pin = map->annotations().first().coordinate;
    EXPECT_EQ(pin, page->coor());
    EXPECT_NEAR(map->centerCoordinate().latitude, pin.latitude, 1e-6);
    EXPECT_NEAR(map->region().span.latitudeDelta, 0.001, 0.001);
    EXPECT_GT(map->geometry().height(), 100);

    // Shown again, the page asks again and keeps one set of content.
    marketNav()->pushViewController(new MCNavBaseViewController, false);
    marketNav()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30318") == 2; }));
    waitAWhile();
    EXPECT_EQ(driver.findAllText(onSale).size(), 1);
    EXPECT_EQ(driver.findAll<platform::MapView>().size(), 1);

    const qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tapText(onSale));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() > lists; }));
    EXPECT_EQ(marketNav()->topViewController(), market());
    EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314"));
    EXPECT_EQ(lastListRequest().value("businessId").toString(), dealerGuid);
    EXPECT_TRUE(app()->state()->bussinessGuid().isNull()) << "the market used the preset up";
    settle();
    const QStringList titles = shownTitles();
    ASSERT_FALSE(titles.isEmpty());
    QStringList dealersCars;
    for (const QVariantMap& c : devserver::SampleMarket::carsOf(*dealer))
        dealersCars.append(c.value("title").toString());
    for (const QString& title : titles)
        EXPECT_TRUE(dealersCars.contains(title)) << title.toStdString();
}

// From another tab (a recommended car's page on the home tab), the link leaves that tab at its first
// screen and switches no tab; the market shows the dealer's cars when the user opens it next, over the
// price band it showed before.
TEST_F(DealerPageTest, FromTheHomeTabTheMarketShowsTheDealersCarsWhenNextOpened)
{
    start();
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("5万以下")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("5万以下")));
    ASSERT_TRUE(waitUntil([&] { return !listRequests().isEmpty(); }));
    settle();
    ASSERT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30303"));
    ASSERT_TRUE(tapTab(QStringLiteral("首页")));

    const QVariantMap car = devserver::SampleMarket::carsOfCity(QStringLiteral("西安")).at(5);
    const QString dealerGuid = car.value("businessGuid").toString();
    platform::NavigationController* home = tabNav(0);
    ASSERT_NE(home, nullptr);
    MCBussiNessInfoCon* page = openDealerOf(home, car.value("guid").toString());
    ASSERT_NE(page, nullptr);
    const qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tap(page->onSaleLink()));
    settle();
    EXPECT_EQ(home->viewControllers().size(), 1) << "the home tab is back at its first screen";
    EXPECT_EQ(app()->fbTabbarController()->selectedIndex(), 0);
    EXPECT_EQ(listRequests().size(), lists) << "the market waits to be shown";

    openMarket();
    EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314"));
    EXPECT_EQ(lastListRequest().value("businessId").toString(), dealerGuid);
}

// A dealer the server does not know, or an address nobody finds, leaves the page empty under its bar.
TEST_F(DealerPageTest, AnUnknownDealerOrAnAddressNobodyFindsBuildsNothing)
{
    start();
    server().setReply(Endpoint::Main, "30318", Reply::result("100202"));
    auto* page = new MCBussiNessInfoCon;
    page->setBusinessGuid(QStringLiteral("nobody"));
    tabNav(0)->pushViewController(page, false);
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("商家ID不存在")) != nullptr; }));
    settle();
    EXPECT_EQ(page->content(), nullptr);

    server().setReply(
        Endpoint::Main, "30318",
        Reply::success(
            {{"guid", "g"}, {"businessname", "无名车行"}, {"businessaddress", "火星基地一号"}, {"onsale", "0"}}));
    tabNav(0)->pushViewController(new MCNavBaseViewController, false);
    tabNav(0)->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return page->InfoDict().value("businessname") == QStringLiteral("无名车行"); }));
    waitAWhile();
    EXPECT_EQ(page->content(), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("无名车行")), nullptr);
}

TEST_F(DealerPageTest, ScreenshotsOfTheDealerPageOnNarrowAndWideScreens)
{
    const QVariantMap car = devserver::SampleMarket::carsOfCity(QStringLiteral("西安")).first();
    for (const char* screenClass : {"4", "5.5"}) {
        start(QString::fromLatin1(screenClass));
        MCBussiNessInfoCon* page = openDealerOf(tabNav(0), car.value("guid").toString());
        ASSERT_NE(page, nullptr);
        driver.screenshot(
            QStringLiteral("cardetail-dealer-%1").arg(QLatin1String(screenClass) == QLatin1String("4") ? 320 : 414));
        // A long address and several telephone numbers.
        server().setReply(
            Endpoint::Main, "30318",
            Reply::success({{"guid", "g"},
                            {"businessname", "西安新世纪汽车交易市场精品二手车展厅"},
                            {"operationrange", "二手车销售、收购、寄售、评估、按揭贷款、保险代理"},
                            {"businesstelphone", "029-86520001，13991234567，18602912345"},
                            {"businessaddress",
                             "西安市雁塔区科技路与丈八北路十字东南角鸣骋汽车文化产业园二手车交易中心二层18号展厅"},
                            {"onsale", "128"}}));
        tabNav(0)->pushViewController(new MCNavBaseViewController, false);
        tabNav(0)->popViewControllerAnimated(false);
        ASSERT_TRUE(waitUntil([&] { return page->InfoDict().value("onsale") == QStringLiteral("128"); }));
        waitAWhile();
        const QRect link = page->onSaleLink()->geometry();
        EXPECT_GE(link.top(), 90);
        for (QLabel* label : page->content()->findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("029-"))) {
                EXPECT_LE(label->geometry().bottom(), link.top()) << "the link stays clear of the telephone";
            }
        }
        driver.screenshot(QStringLiteral("cardetail-dealer-long-%1")
                              .arg(QLatin1String(screenClass) == QLatin1String("4") ? 320 : 414));
        server().clearReplies();
        stop();
    }
}

} // namespace
