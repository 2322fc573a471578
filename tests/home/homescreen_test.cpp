/*
 * Runs the app against the local servers and checks its home tab: loading and retry, the banner,
 * the shortcuts into the market, the spacer rows, the pictures, the login-guarded tiles and the
 * layout. A test prepares server replies or an account first, then starts the app, taps or drags,
 * and judges the result by the navigation stack, the delegate's state and the requests the server
 * recorded. The helpers scroll a row into view before handing out its cell, so tests ask for a
 * cell again after each change of screen instead of keeping it. Replies arrive asynchronously, so
 * what depends on one is awaited with waitUntil, while state set directly by a tap is checked at
 * once.
 */
#include "HomeFixture.h"
#include "account/MCLoginView.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "buy/MCBuyCarIndexViewController.h"
#include "common/MCStringDefine.h"
#include "home/MCFunctionTableViewCell.h"
#include "home/MCMarketViewController.h"
#include "home/MMIndexMessage.h"
#include "net/ServerConfig.h"
#include "platform/FocusImageFrame.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/ScrollView.h"
#include "sell/MCSaleCarIndexViewController.h"
#include "support/SamplePhoto.h"

#include <QScopeGuard>
#include <QTcpServer>

namespace {

using devserver::Endpoint;
using devserver::Reply;

const QString kRetryTitle = QStringLiteral("联网失败，点击重试");

// Climbs from the widget itself through its parents and returns the nearest scroll view. A null
// widget, or one outside any scroll view, gives null.
platform::ScrollView* enclosingScrollView(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<platform::ScrollView*>(w))
            return scroll;
    return nullptr;
}

class HomeScreenTest : public HomeFixture
{
protected:
    // Equals home() as long as nothing is pushed on the home tab's stack.
    platform::ViewController* homeTop() const { return homeNav()->topViewController(); }

    // Logs in on the presented login screen with the test account.
    void logInOnPresentedScreen()
    {
        // The account must already be registered with m_accounts. A failed ASSERT leaves only this
        // helper, not the calling test, and the helper returns right after the tap, so callers
        // wait for the screen that follows the login.
        auto* login = top<MCLoginViewController>();
        ASSERT_NE(login, nullptr);
        driver.type(login->loginView()->userNameTextField(), phone());
        driver.type(login->loginView()->passWordTextField(), password());
        ASSERT_TRUE(driver.tap(login->loginView()->loginButton()));
    }

    // Scrolls to the tile row on each call, so the cell is current even after a screen was pushed
    // and popped. Null if that row's cell is of another class.
    MCFunctionTableViewCell* tiles()
    {
        return qobject_cast<MCFunctionTableViewCell*>(showRow(MCIndexViewController::kFunctionRow));
    }

    platform::ImageView* categoryPicture(int row)
    {
        // Looks only at direct children of the content view, so an image view nested deeper is not
        // mistaken for the category's picture.
        platform::TableViewCell* cell = showRow(row);
        return cell ? cell->contentView()->findChild<platform::ImageView*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }
};

TEST_F(HomeScreenTest, TheListWaitsForTheContentAndAFailureOffersARetry)
{
    // The delay keeps the reply out long enough for the waiting state to be examined before the
    // failure arrives.
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::result(QStringLiteral("100002")).withDelay(150));
    start();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(overlayText(), QStringLiteral(""));
    EXPECT_EQ(driver.findText(kRetryTitle), nullptr);

    ASSERT_TRUE(waitUntil([this] { return overlayText() == QStringLiteral("服务器异常"); }));
    EXPECT_EQ(home()->tableView(), nullptr);
    ASSERT_NE(driver.findText(kRetryTitle), nullptr);
    EXPECT_EQ(driver.find<platform::FocusImageFrame>(), nullptr);
    driver.screenshot(QStringLiteral("home-failed"));

    // Must come before the retry tap, or the second request would get the prepared failure again.
    server().clearReplies();
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    ASSERT_TRUE(driver.tapText(kRetryTitle));
    ASSERT_TRUE(waitUntil([this] { return home()->tableView() != nullptr; }));
    TestDriver::processEvents();
    EXPECT_EQ(driver.findText(kRetryTitle), nullptr);
    EXPECT_NE(driver.find<platform::FocusImageFrame>(), nullptr);
    // One request from the start and one from the tap: the app must not have retried by itself in
    // between.
    EXPECT_EQ(requestsFor(QStringLiteral("30106")).size(), 2);
}

TEST_F(HomeScreenTest, WithTheMainServerUnreachableTheOverlaySaysSoInWords)
{
    // Listening briefly makes the system hand out a free port; once closed, nothing answers there
    // and connecting fails. The port has to be set before start(), which sends the first request.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closed = probe.serverPort();
    probe.close();
    ServerConfig::setMainPort(closed);
    start();
    ASSERT_TRUE(waitUntil([this] { return !overlayText().isEmpty(); }));
    EXPECT_EQ(overlayText(), QStringLiteral("联网失败，请检查网络后再试"));
    EXPECT_NE(driver.findText(kRetryTitle), nullptr);
    // No bare number may stand on the screen in place of the message.
    EXPECT_EQ(driver.findText(QStringLiteral("0")), nullptr);
}

TEST_F(HomeScreenTest, TheBannerShowsFourPagesAndATapDoesNothing)
{
    startHome();
    auto* banner = driver.find<platform::FocusImageFrame>();
    ASSERT_NE(banner, nullptr);
    // The loop expects each drag to move exactly one page, so timed paging must not add turns of
    // its own.
    banner->setAutoScrollInterval(0);
    QStringList seen{banner->titleLabel()->text()};
    QWidget* viewport = banner->scrollView()->viewport();
    const QPoint centre = viewport->rect().center();
    for (int page = 1; page < 4; ++page) {
        gestures::drag(viewport, centre + QPoint(120, 0), centre - QPoint(120, 0));
        // Waits for the page and for the end of the movement, so that the next drag starts from a
        // resting banner.
        ASSERT_TRUE(
            waitUntil([&] { return banner->currentIndex() == page && !banner->scrollView()->isDecelerating(); }));
        seen << banner->titleLabel()->text();
    }
    EXPECT_EQ(seen, (QStringList{"1/4", "2/4", "3/4", "4/4"}));

    // A category tap would change carType, so an unchanged value shows that the banner tap chose
    // nothing.
    const QString carType = m_delegate->state()->carType();
    gestures::tap(viewport, centre);
    TestDriver::processEvents();
    EXPECT_EQ(homeTop(), home());
    EXPECT_EQ(selectedTab(), 0);
    EXPECT_EQ(m_delegate->state()->carType(), carType);
}

TEST_F(HomeScreenTest, BandsAndCategoriesPresetTheMarketAndSwitchToIt)
{
    // A band sets priceType to its place in the strip and leaves carType at 0; a category sets
    // carType and leaves priceType at 9, the value for no band. Categories sit on every second
    // row, so carType is (row - 5) / 2: row 7 gives 1, row 13 gives 4 and row 29 gives 12. The
    // choice also decides the service: 30303 for a price range, 30313 for a type, 30301 for the
    // whole list.
    const struct
    {
        const char* name;
        std::function<bool()> tap;
        const char* carType;
        const char* priceType;
        const char* service;
        QVariantMap filter;
    } cases[] = {
        {"band 5万以下",
         [this] { return driver.tapText(QStringLiteral("5万以下")); },
         "0",
         "0",
         "30303",
         {{"minPrice", "0"}, {"maxPrice", "5"}}},
        {"band 15-20万",
         [this] { return driver.tapText(QStringLiteral("15-20万")); },
         "0",
         "3",
         "30303",
         {{"minPrice", "15"}, {"maxPrice", "20"}}},
        {"band 不限, at the strip's far end",
         [this] {
             // The strip is reached through a band label already in view. Two drags of 300 pixels
             // bring its far end in, and the tap waits until the strip rests, since a moving label
             // could slip from under it.
             platform::ScrollView* strip = enclosingScrollView(driver.findText(QStringLiteral("5万以下")));
             const QPoint centre = strip->viewport()->rect().center();
             gestures::drag(strip->viewport(), centre + QPoint(150, 0), centre - QPoint(150, 0));
             gestures::drag(strip->viewport(), centre + QPoint(150, 0), centre - QPoint(150, 0));
             TestDriver::waitUntil([strip] { return !strip->isDecelerating(); });
             return driver.tapText(QStringLiteral("不限"));
         },
         "0",
         "7",
         "30303",
         {{"minPrice", "0"}, {"maxPrice", "5000"}}},
        {"查看全部车辆",
         [this] { return driver.tapText(QStringLiteral("查看全部车辆")); },
         "0",
         "9",
         "30301",
         {{"sortType", "0"}}},
        {"category 准新车", [this] { return tapRow(7); }, "1", "9", "30313", {{"type", "准新车"}}},
        {"category 女性专享", [this] { return tapRow(13); }, "4", "9", "30313", {{"type", "女性专享"}}},
        {"category 高性价比", [this] { return tapRow(27); }, "11", "9", "30313", {{"type", "高性价比"}}},
        {"category 改装车", [this] { return tapRow(29); }, "12", "9", "30313", {{"type", "改装车"}}},
    };
    startHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Returning home must reset both values, which also keeps one case's choice from leaking
        // into the next.
        ASSERT_TRUE(tapTab(0));
        EXPECT_EQ(m_delegate->state()->carType(), QStringLiteral("0"));
        EXPECT_EQ(m_delegate->state()->priceType(), QStringLiteral("9"));
        // The previous case may have left the list scrolled down, with the bands out of reach.
        showRow(0);
        // Drops earlier requests, so the first one found below belongs to this tap.
        server().clearReceived();

        ASSERT_TRUE(c.tap());
        EXPECT_EQ(selectedTab(), 1);
        EXPECT_EQ(m_delegate->state()->carType(), QString::fromUtf8(c.carType));
        EXPECT_EQ(m_delegate->state()->priceType(), QString::fromUtf8(c.priceType));
        ASSERT_TRUE(waitUntil([&] { return !requestsFor(QString::fromUtf8(c.service)).isEmpty(); }));
        const QVariantMap sent = requestsFor(QString::fromUtf8(c.service)).first().fields;
        // Compares only the fields listed for the case; the request may carry others.
        for (auto it = c.filter.begin(); it != c.filter.end(); ++it)
            EXPECT_EQ(sent.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    ASSERT_TRUE(tapTab(0));
    EXPECT_EQ(m_delegate->state()->carType(), QStringLiteral("0"));
    EXPECT_EQ(m_delegate->state()->priceType(), QStringLiteral("9"));
}

TEST_F(HomeScreenTest, SpacersAndTheFooterDoNothing)
{
    startHome();
    // Row 28, for example, lies between the category rows 27 and 29. The tap itself must succeed,
    // so the row is really hit and simply has no effect.
    for (int row : {2, 4, 6, 28, 30}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(tapRow(row));
        EXPECT_EQ(selectedTab(), 0);
        EXPECT_EQ(homeTop(), home());
        EXPECT_EQ(driver.find<platform::AlertView>(), nullptr);
    }
}

TEST_F(HomeScreenTest, OnlyTheFirstTwoCategoriesLoadTheContentsPictures)
{
    startHome();
    // Steps by two to skip the spacer between categories.
    for (int row = MCIndexViewController::kFirstCategoryRow; row <= MCIndexViewController::kLastCategoryRow; row += 2) {
        SCOPED_TRACE(row);
        platform::ImageView* picture = categoryPicture(row);
        ASSERT_NE(picture, nullptr);
        // Rows up to 9 show the server's sample photo, which arrives later and is awaited. The
        // rows after them must have some other picture, never an empty one.
        const bool remote = row <= 9;
        if (remote)
            EXPECT_TRUE(waitUntil([&] { return isSamplePhoto(picture->image()); }));
        else
            EXPECT_FALSE(isSamplePhoto(picture->image()));
        EXPECT_FALSE(picture->image().isNull());
    }
    // The remote pictures follow the upload server's root directly.
    QStringList paths;
    for (const auto& request : server().receivedRequests(Endpoint::Upload))
        paths << request.path;
    EXPECT_TRUE(paths.contains(QStringLiteral("/carupload/client/sample/newcar.png"))) << paths.join(' ').toStdString();
    EXPECT_TRUE(paths.contains(QStringLiteral("/carupload/client/sample/traincar.png")));
}

TEST_F(HomeScreenTest, ALoggedOutTileAsksForALoginAndGoesOnOnlyAfterIt)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    startHome();
    // A QPointer turns null when its object is destroyed, so the comparison at the end also fails
    // if the tab bar was rebuilt during the login.
    QPointer<platform::ViewController> tabbar = m_delegate->tabbarVC();

    // Backing out opens nothing.
    ASSERT_TRUE(driver.tap(tiles()->saleCarView()));
    ASSERT_NE(top<MCLoginViewController>(), nullptr);
    EXPECT_EQ(m_delegate->state()->Back(), QStringLiteral("1"));
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();
    EXPECT_EQ(top<MCLoginViewController>(), nullptr);
    // Only the home screen itself is on the stack.
    EXPECT_EQ(homeNav()->viewControllers().size(), 1);

    // Logging in opens the tile's screen on the home tab, over the same tab bar.
    ASSERT_TRUE(driver.tap(tiles()->saleCarView()));
    logInOnPresentedScreen();
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<MCSaleCarIndexViewController*>(homeTop()) != nullptr; }));
    TestDriver::processEvents();
    // The login screen must be gone, with nothing left lying over the pushed screen.
    EXPECT_EQ(topScreen(), homeTop());
    EXPECT_NE(driver.findText(QStringLiteral("我要卖车")), nullptr);
    EXPECT_EQ(m_delegate->tabbarVC(), tabbar.data());
    EXPECT_EQ(homeNav()->viewControllers().size(), 2);
}

TEST_F(HomeScreenTest, ALoggedInTilePushesItsScreenOnEveryTap)
{
    ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
    startHome();
    // The first tile tap serves to log in; its screen is popped again so that each case below
    // starts from a stack of one.
    ASSERT_TRUE(driver.tap(tiles()->buyCarView()));
    logInOnPresentedScreen();
    ASSERT_TRUE(waitUntil([this] { return homeNav()->viewControllers().size() == 2; }));
    ASSERT_TRUE(driver.tap(backButton()));
    TestDriver::processEvents();

    // The view entries are member functions called on a freshly fetched tile cell. The appraisal
    // tile comes twice to show that a tile still works after its screen was opened and closed.
    const struct
    {
        const char* tile;
        std::function<QWidget*(MCFunctionTableViewCell*)> view;
        std::function<bool(platform::ViewController*)> opened;
        const char* title;
    } cases[] = {
        {"buy", &MCFunctionTableViewCell::buyCarView,
         [](platform::ViewController* s) { return qobject_cast<MCBuyCarIndexViewController*>(s) != nullptr; },
         "我要买车"},
        {"appraise", &MCFunctionTableViewCell::EstimateView,
         [](platform::ViewController* s) { return qobject_cast<MCEstimateIndexViewController*>(s) != nullptr; },
         "车辆评估"},
        {"sell", &MCFunctionTableViewCell::saleCarView,
         [](platform::ViewController* s) { return qobject_cast<MCSaleCarIndexViewController*>(s) != nullptr; },
         "我要卖车"},
        {"appraise again", &MCFunctionTableViewCell::EstimateView,
         [](platform::ViewController* s) { return qobject_cast<MCEstimateIndexViewController*>(s) != nullptr; },
         "车辆评估"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        ASSERT_TRUE(driver.tap(c.view(tiles())));
        EXPECT_EQ(top<MCLoginViewController>(), nullptr);
        // Checked without waiting: with a login present, the push happens within the tap.
        ASSERT_EQ(homeNav()->viewControllers().size(), 2);
        EXPECT_TRUE(c.opened(homeTop()));
        EXPECT_NE(driver.findText(QString::fromUtf8(c.title)), nullptr);
        // The bar itself: a pushed screen may hold views of the same tag.
        platform::View* bar = m_delegate->fbTabbarController()->tabView();
        // Asks about visibility relative to the window, so a hidden parent of the bar counts as
        // well as the bar itself.
        EXPECT_FALSE(bar->isVisibleTo(driver.window()));
        ASSERT_TRUE(driver.tap(backButton()));
        TestDriver::processEvents();
        EXPECT_TRUE(bar->isVisibleTo(driver.window()));
    }
}

TEST_F(HomeScreenTest, TheLayoutFollowsTheScreenClass)
{
    for (const char* screenClass : {"3.5", "4", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        // The framework has already run SetUp once and will run TearDown after the body, so
        // tearing down first keeps the calls paired while giving each screen class a fresh app.
        TearDown();
        SetUp();
        // Has to precede startHome(), because the views are laid out for the class in force when
        // the app starts.
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        const QSizeF screen = platform::Screen::main().bounds().size();
        const qreal w = screen.width();
        MCIndexViewController* screenRoot = startHome();
        ASSERT_NE(screenRoot, nullptr);
        driver.screenshot(QStringLiteral("home-%1-top").arg(QString::fromLatin1(screenClass)));

        // The list begins 64 below the top and leaves 50 at the bottom for the tab bar, hence 114
        // less than the screen's height: 667 would give 553.
        EXPECT_EQ(screenRoot->tableView()->geometry(), QRectF(0, 64, w, screen.height() - 114).toRect());
        EXPECT_EQ(screenRoot->tableView()->tableHeaderView()->height(), int(w / 2.53));
        QWidget* band = driver.findText(QStringLiteral("5-10万"));
        ASSERT_NE(band, nullptr);
        // Three bands share the width less 80, and this is the second, so its left edge equals one
        // band's width: on a width of 375, both are about 98.3.
        EXPECT_EQ(band->geometry(), QRectF((w - 80) / 3, 0, (w - 80) / 3, 50).toRect());
        const QRect saleTile = tiles()->saleCarView()->geometry();
        // The right half of the tile row, in its lower line.
        EXPECT_EQ(saleTile, QRectF(w / 2, 61, w / 2, 60).toRect());

        platform::TableViewCell* category = showRow(13);
        ASSERT_NE(category, nullptr);
        // A width of 375 gives 355 / 3, cut to 118.
        EXPECT_EQ(category->height(), int((w - 20) / 3));
        driver.screenshot(QStringLiteral("home-%1-categories").arg(QString::fromLatin1(screenClass)));
        // Scrolls as far down as the list allows, for the picture of its end.
        showRow(29);
        driver.screenshot(QStringLiteral("home-%1-bottom").arg(QString::fromLatin1(screenClass)));
    }
}

} // namespace
