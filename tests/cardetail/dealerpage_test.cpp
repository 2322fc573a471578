/*
 * The tests drive the whole app against the development server and follow a dealer page from its
 * opening to the effect of its on-sale link. The page asks service 30318 for the dealer, looks the
 * address up and builds its content with a map once a place is found; until then content() is
 * null, which the helpers wait on. The link stores the dealer's guid in the app's state and takes
 * its tab back to the first screen. The market turns that guid into a 30314 list request when it
 * is shown.
 */
#include "cardetail/MCBussiNessInfoCon.h"
#include "cardetail/MCCheYuanDetailView.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "devserver/SampleMarket.h"
#include "home/MarketFixture.h"
#include "platform/Gazetteer.h"
#include "platform/Geocoder.h"
#include "platform/MapView.h"
#include "support/ReadableLabels.h"

namespace {

// Four numbers in one text, long enough to reach the on-sale link on both screen classes that the
// link test tries it with.
const QString kSeveralNumbers = QStringLiteral("029-86520001，13991234567，18602912345，029-86520002");

using devserver::Endpoint;
using devserver::Reply;

// Opens dealer pages in two ways: through the detail page of a sample car, or directly with a
// canned dealer. Both can return null, so callers assert on the page before they use it.
class DealerPageTest : public MarketFixture
{
protected:
    // Settles twice, so that work started during the first round gets its time too, such as an
    // address lookup that follows a reply and the build that follows the lookup.
    void waitAWhile()
    {
        for (int i = 0; i < 2; ++i)
            settle();
    }

    // An index without a tab, or a controller of another type, gives null instead of a bad
    // pointer. Index 0 is the home tab.
    platform::NavigationController* tabNav(int tab) const
    {
        return qobject_cast<platform::NavigationController*>(app()->fbTabbarController()->viewControllers().value(tab));
    }

    void TearDown() override
    {
        // The answer function is set for the whole process and may hold references to a test's
        // local variables, which are gone by now, so it is cleared before the rest is taken down.
        platform::Geocoder::setForwardAnswerForTesting({});
        MarketFixture::TearDown();
    }

    // Opens the car's detail page on a tab's stack and its dealer page from the guarantee line.
    MCBussiNessInfoCon* openDealerOf(platform::NavigationController* stack, const QString& carGuid)
    {
        auto* detail = new MCCheliangGaikuangCon;
        detail->setCarGUID(carGuid);
        stack->pushViewController(detail, false);
        return openDealerFrom(stack, detail);
    }

    // A dealer page on the home tab for a dealer of these telephone numbers and address.
    MCBussiNessInfoCon* openDealer(const QString& telephone, const QString& address)
    {
        // Has to be in place before the push below, because the page asks for its dealer as soon
        // as it is shown. The guid is set before the push for the same reason.
        server().setReply(Endpoint::Main, "30318",
                          Reply::success({{"guid", "g"},
                                          {"businessname", "双城车行"},
                                          {"operationrange", "二手车销售"},
                                          {"businesstelphone", telephone},
                                          {"businessaddress", address},
                                          {"onsale", "7"}}));
        auto* page = new MCBussiNessInfoCon;
        page->setBusinessGuid(QStringLiteral("g"));
        tabNav(0)->pushViewController(page, false);
        // Content appears once the address is found. If it does not come, null goes back and the
        // caller's assertion reports it.
        if (!waitUntil([&] { return page->content() != nullptr; }))
            return nullptr;
        // The first build already sets content(). An address found at several places leads to
        // further builds, which get time to finish here.
        waitAWhile();
        return page;
    }

    // The dealer page of the detail page on top of the stack, from its guarantee line.
    MCBussiNessInfoCon* openDealerFrom(platform::NavigationController* stack, MCCheliangGaikuangCon* detail)
    {
        // The guarantee line is part of the overview, so its button is reached for after the
        // overview has arrived.
        EXPECT_TRUE(waitUntil([detail] { return detail->hasOverview(); }));
        settle();
        platform::Button* line = detail->cheyuanView()->guaranteeButton();
        const QPoint at = line->mapTo(detail->overviewScrollView()->contentView(), QPoint());
        // Scrolls the line to 150 below the top of the visible part, where a tap can hit it: a
        // line at y 900 gives an offset of 750.
        detail->overviewScrollView()->setContentOffset(QPointF(0, at.y() - 150));
        settle();
        EXPECT_TRUE(driver.tap(line));
        // Null if the tap opened anything else. The expectation below records that without leaving
        // the function, so the pointer is tested again before it is used.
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
    // Gives the market an earlier choice, seen below as service 30303. The 30314 request at the
    // end then shows that the dealer replaces it, not just that it fills an empty place.
    ASSERT_TRUE(driver.tapText(QStringLiteral("15-20万")));
    ASSERT_TRUE(waitUntil([&] { return !listRequests().isEmpty(); }));
    settle();
    ASSERT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30303"));
    // The car is taken from the rows that answer the market's last request, so it is one of those
    // in the price band.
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
    // The tolerance is as large as the value, so a span between 0 and 0.002 passes.
    EXPECT_NEAR(map->region().span.latitudeDelta, 0.001, 0.001);
    EXPECT_GT(map->geometry().height(), 100);

    // Shown again, the page asks again and keeps one set of content.
    marketNav()->pushViewController(new MCNavBaseViewController, false);
    // Coming back to the page counts as showing it, which sends the second 30318 request.
    marketNav()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30318") == 2; }));
    waitAWhile();
    // A build that did not clear the content before it would leave two labels and two maps.
    EXPECT_EQ(driver.findAllText(onSale).size(), 1);
    EXPECT_EQ(driver.findAll<platform::MapView>().size(), 1);

    // Noted before the tap, since earlier requests stay in the list. The wait is for one more, and
    // lastListRequest() is read after that.
    const qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tapText(onSale));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() > lists; }));
    EXPECT_EQ(marketNav()->topViewController(), market());
    EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314"));
    EXPECT_EQ(lastListRequest().value("businessId").toString(), dealerGuid);
    EXPECT_EQ(app()->state()->bussinessGuid(), dealerGuid) << "the market keeps the preset";
    settle();
    const QStringList titles = shownTitles();
    // Without titles the loop below would pass with nothing checked.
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
    // The market is opened on a price band first, so that the dealer has something to replace when
    // it is opened again.
    ASSERT_TRUE(driver.tapText(QStringLiteral("5万以下")));
    ASSERT_TRUE(waitUntil([&] { return !listRequests().isEmpty(); }));
    settle();
    ASSERT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30303"));
    ASSERT_TRUE(tapTab(QStringLiteral("首页")));

    // The sixth car of the city, so the sample must hold at least six there.
    const QVariantMap car = devserver::SampleMarket::carsOfCity(QStringLiteral("西安")).at(5);
    const QString dealerGuid = car.value("businessGuid").toString();
    platform::NavigationController* home = tabNav(0);
    ASSERT_NE(home, nullptr);
    MCBussiNessInfoCon* page = openDealerOf(home, car.value("guid").toString());
    ASSERT_NE(page, nullptr);
    // Noted after the market's own requests are in. An equal count after the tap then shows that
    // the link asked for no list by itself.
    const qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tap(page->onSaleLink()));
    settle();
    EXPECT_EQ(home->viewControllers().size(), 1) << "the home tab is back at its first screen";
    EXPECT_EQ(app()->fbTabbarController()->selectedIndex(), 0);
    EXPECT_EQ(listRequests().size(), lists) << "the market waits to be shown";

    // Here the stored guid takes effect: showing the market sends the dealer's request.
    openMarket();
    EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314"));
    EXPECT_EQ(lastListRequest().value("businessId").toString(), dealerGuid);
}

// Over one of the dealer's cars and back, and back from the home tab, the market still shows the
// dealer's cars with 商家 marked: nothing but a category or price band on the home tab puts the preset aside.
TEST_F(DealerPageTest, TheDealerPresetStaysOverACarPageAndAcrossTabs)
{
    start();
    openMarket();
    ASSERT_TRUE(waitUntil([&] { return !shownTitles().isEmpty(); }));
    const QVariantMap row = rowsAnswering(lastListRequest()).first().toMap();
    // The optional is read unchecked, because the guid comes from a row of the same sample.
    const QString dealerGuid = devserver::SampleMarket::car(row.value("guid").toString())->value("businessGuid").toString();
    // Opened by a tap on its row, so the detail page and then the dealer page lie on top of the
    // market in one stack.
    ASSERT_TRUE(driver.tapText(row.value("title").toString()));
    auto* detail = qobject_cast<MCCheliangGaikuangCon*>(marketNav()->topViewController());
    ASSERT_NE(detail, nullptr);
    MCBussiNessInfoCon* page = openDealerFrom(marketNav(), detail);
    ASSERT_NE(page, nullptr);

    // The same four checks run after three ways back to the market, so the reason is passed in to
    // tell which one failed.
    const auto expectDealersCars = [&](const char* why) {
        EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314")) << why;
        EXPECT_EQ(lastListRequest().value("businessId").toString(), dealerGuid) << why;
        expectMarked(MCMarketViewController::Dealer, why);
        EXPECT_FALSE(shownTitles().isEmpty()) << why;
    };
    qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tap(page->onSaleLink()));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() > lists; }));
    settle();
    expectDealersCars("the link");

    // Counted anew, because the return from the car's page asks for the list again. Without
    // waiting for that request, the checks would read the link's own request and pass on old data.
    lists = listRequests().size();
    ASSERT_TRUE(driver.tapText(shownTitles().first()));
    ASSERT_NE(qobject_cast<MCCheliangGaikuangCon*>(marketNav()->topViewController()), nullptr);
    settle();
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() > lists; }));
    settle();
    expectDealersCars("back from one of its cars");

    reopenMarket();
    expectDealersCars("back from the home tab");
}

// "查看全部车辆" means all cars: after a dealer's link it shows the whole market, and so does every
// later visit to the market, until another dealer's link.
TEST_F(DealerPageTest, AllCarsAfterADealersLinkShowsTheWholeMarketFromThenOn)
{
    start();
    // This dealer page stands on the home tab, so the preset waits until the market is opened
    // below.
    MCBussiNessInfoCon* page = openDealer(QStringLiteral("13991234567"), QStringLiteral("西安路18号"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver.tap(page->onSaleLink()));
    settle();
    openMarket();
    // Makes sure that the preset is in force first; otherwise the test could pass with nothing to
    // put aside.
    ASSERT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30314"));

    ASSERT_TRUE(tapTab(QStringLiteral("首页")));
    settle();
    const qsizetype lists = listRequests().size();
    ASSERT_TRUE(driver.tapText(QStringLiteral("查看全部车辆")));
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() > lists; }));
    settle();
    // Two signs are needed: the service is the one for all cars, and no "businessId" goes with it,
    // as a dealer left in the form would mean a preset cleared by half.
    const auto expectAllCars = [&](const char* why) {
        EXPECT_EQ(lastListRequest().value("service").toString(), QStringLiteral("30301")) << why;
        EXPECT_FALSE(lastListRequest().contains("businessId")) << why;
        EXPECT_FALSE(shownTitles().isEmpty()) << why;
    };
    expectAllCars("查看全部车辆");
    // A preset that was merely passed over once would come back on this second visit.
    reopenMarket();
    expectAllCars("the market opened again");
}

// An address found at two places builds the page twice, and the last place is the one shown, with its pin.
TEST_F(DealerPageTest, TheLastPlaceFoundShows)
{
    const platform::Gazetteer& places = platform::Gazetteer::shared();
    // Two places, 西安 first and 咸阳 last, so the pin tells which of them the page ended on. find()
    // must know both, as its results are read unchecked.
    const QList<platform::Placemark> found = {
        {QStringLiteral("西安市"), QStringLiteral("西安市"), QStringLiteral("陕西省"), QStringLiteral("中国"),
         places.find(QStringLiteral("陕西 西安"))->seat},
        {QStringLiteral("咸阳市"), QStringLiteral("咸阳市"), QStringLiteral("陕西省"), QStringLiteral("中国"),
         places.find(QStringLiteral("陕西 咸阳"))->seat},
    };
    // Keeps the addresses that are looked up, to show that both places come from one lookup of the
    // whole address.
    QStringList asked;
    // Set before the app starts, and holding references to local variables, so it must not be
    // called after the test; TearDown clears it.
    platform::Geocoder::setForwardAnswerForTesting([&](const QString& address) {
        asked.append(address);
        return found;
    });
    start();
    const QString address = QStringLiteral("西安路18号");
    MCBussiNessInfoCon* page = openDealer(kSeveralNumbers, address);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(asked, QStringList{address});

    // One label and one map after two builds show that the second build removed what the first one
    // left.
    EXPECT_EQ(driver.findAllText(QStringLiteral("在售车辆7辆")).size(), 1);
    ASSERT_EQ(driver.findAll<platform::MapView>().size(), 1);
    platform::MapView* map = page->map();
    ASSERT_EQ(map->annotations().size(), 1);
    const platform::LocationCoordinate2D last{found.last().location.latitude, found.last().location.longitude};
    EXPECT_EQ(page->coor(), last);
    EXPECT_EQ(map->annotations().first().coordinate, last);
    EXPECT_NEAR(map->centerCoordinate().latitude, last.latitude, 1e-6);
    EXPECT_NEAR(map->centerCoordinate().longitude, last.longitude, 1e-6);
    driver.screenshot(QStringLiteral("cardetail-dealer-two-places-375"));

    // Tapped after the rebuild, so the link that remains has to be a working one and still carry
    // the dealer's guid.
    ASSERT_TRUE(driver.tap(page->onSaleLink()));
    settle();
    EXPECT_EQ(app()->state()->bussinessGuid(), QStringLiteral("g"));
    EXPECT_EQ(tabNav(0)->viewControllers().size(), 1);
}

// The on-sale link keeps y 90 beside a telephone number that leaves it room; where the numbers' lines
// reach it, it sits below them, so both read whole, and the panel ends 10 under it.
TEST_F(DealerPageTest, TheLinkGoesBelowTelephoneLinesThatReachIt)
{
    // A single mobile number leaves room for the link on "4.7". On "3.5" even one number with an
    // area code reaches it, so the link moves down there in both cases.
    const struct
    {
        const char* screenClass;
        QString telephone;
        bool linkAtNinety;
    } cases[] = {
        {"4.7", QStringLiteral("13991234567"), true},
        {"4.7", kSeveralNumbers, false},
        {"3.5", QStringLiteral("029-86520001"), false},
        {"3.5", kSeveralNumbers, false},
    };
    // One fixed place means one build, so the layout is measured on a page that is not being
    // rebuilt.
    platform::Geocoder::setForwardAnswerForTesting([](const QString&) {
        return QList<platform::Placemark>{{QStringLiteral("西安市"), QStringLiteral("西安市"),
                                           QStringLiteral("陕西省"), QStringLiteral("中国"),
                                           platform::Gazetteer::shared().find(QStringLiteral("陕西 西安"))->seat}};
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.screenClass), c.telephone).toStdString());
        // The screen class is given at the start of the app, so the app is started for each case
        // and stopped at the end of the loop.
        start(QString::fromLatin1(c.screenClass));
        MCBussiNessInfoCon* page = openDealer(c.telephone, QStringLiteral("西安路18号"));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(ReadableLabels::check(page->view()));

        const QWidget* numbers = driver.findText(c.telephone);
        ASSERT_NE(numbers, nullptr);
        // The panel is reached as the parent of its caption.
        const QWidget* panel = driver.findText(QStringLiteral("联系电话:"))->parentWidget();
        // The link and the numbers lie over the panel, on the page's content.
        const QPoint origin = panel->mapTo(page->content(), QPoint());
        // Positions are taken on the page's content and the panel's origin is subtracted, which
        // gives the link's place as seen from the panel: a link at y 390 over a panel at y 300
        // sits at 90.
        const QRect link(page->onSaleLink()->mapTo(page->content(), QPoint()) - origin, page->onSaleLink()->size());
        // The link is 150 wide and ends at the right edge of the screen: on a width of 320 it
        // starts at 170.
        EXPECT_EQ(link.x(), int(platform::Screen::main().width()) - 150);
        EXPECT_EQ(link.size(), QSize(150, 20));
        if (c.linkAtNinety)
            EXPECT_EQ(link.y(), 90);
        else
            EXPECT_GE(link.y(), (numbers->mapTo(page->content(), QPoint()) - origin).y() + numbers->height());
        // bottom() is the last row inside the link, hence the 1. A link at y 90 that is 20 high
        // has its bottom at 109, so the panel is 109 + 1 + 10 = 120 high.
        EXPECT_EQ(panel->height(), link.bottom() + 1 + 10) << "the panel ends 10 under the link";
        driver.screenshot(QStringLiteral("cardetail-dealer-link-%1-%2")
                              .arg(int(platform::Screen::main().width()))
                              .arg(c.linkAtNinety ? QStringLiteral("ninety") : QStringLiteral("below")));

        ASSERT_TRUE(driver.tap(page->onSaleLink()));
        settle();
        EXPECT_EQ(app()->state()->bussinessGuid(), QStringLiteral("g"));
        stop();
    }
}

// A dealer the server does not know, or an address nobody finds, leaves the page empty under its bar.
TEST_F(DealerPageTest, AnUnknownDealerOrAnAddressNobodyFindsBuildsNothing)
{
    start();
    server().setReply(Endpoint::Main, "30318", Reply::result("100202"));
    auto* page = new MCBussiNessInfoCon;
    page->setBusinessGuid(QStringLiteral("nobody"));
    tabNav(0)->pushViewController(page, false);
    // The message appears once the refusal has been handled, so the check for missing content does
    // not come too early.
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("商家ID不存在")) != nullptr; }));
    settle();
    EXPECT_EQ(page->content(), nullptr);

    server().setReply(
        Endpoint::Main, "30318",
        Reply::success(
            {{"guid", "g"}, {"businessname", "无名车行"}, {"businessaddress", "火星基地一号"}, {"onsale", "0"}}));
    // Shown again, the page asks again and gets the second reply: a known dealer whose address
    // leads nowhere.
    tabNav(0)->pushViewController(new MCNavBaseViewController, false);
    tabNav(0)->popViewControllerAnimated(false);
    // The page keeps the fields of the reply even when it builds nothing from them, so they tell
    // when the reply is in.
    ASSERT_TRUE(waitUntil([&] { return page->InfoDict().value("businessname") == QStringLiteral("无名车行"); }));
    // The lookup comes after the reply, so missing content proves something only when the lookup
    // has had its time.
    waitAWhile();
    EXPECT_EQ(page->content(), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("无名车行")), nullptr);
}

// Takes two pictures per width, one of a sample dealer and one of a dealer with long texts. The
// layout itself is not measured here; the test fails if a page does not open or the second reply
// does not arrive.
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
        // Loads the long texts into the same page by showing it again.
        tabNav(0)->pushViewController(new MCNavBaseViewController, false);
        tabNav(0)->popViewControllerAnimated(false);
        // Content is already there from the first dealer, so the wait is on a field that only the
        // second reply has with this value.
        ASSERT_TRUE(waitUntil([&] { return page->InfoDict().value("onsale") == QStringLiteral("128"); }));
        waitAWhile();
        driver.screenshot(QStringLiteral("cardetail-dealer-long-%1")
                              .arg(QLatin1String(screenClass) == QLatin1String("4") ? 320 : 414));
        // Otherwise the page opened in the next round would get the canned dealer in place of the
        // sample car's own.
        server().clearReplies();
        stop();
    }
}

} // namespace
