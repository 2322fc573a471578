/*
 * Drives the about page, its web, hotline, share, rating and terms rows, and the pages around it
 * through the real app against a development server whose replies each test can replace. A test
 * launches the app, sets the replies it needs, opens a screen, taps by the visible text, then
 * looks at the screen on top, the alerts and tips, and the requests the server counted. Addresses
 * never reach the system: a handler set before each test collects them in a list that the tests
 * compare and clear. A reply has to be set before the screen that asks for it is opened.
 */
#include "ProfileFixture.h"
#include "common/FailureText.h"
#include "common/ScreenRegistry.h"
#include "devserver/ProfileServices.h"
#include "platform/AlertView.h"
#include "platform/ShareSheet.h"
#include "platform/Switch.h"
#include "platform/URLOpener.h"
#include "profile/MCAAbountController.h"
#include "profile/MCAboutViewController.h"
#include "profile/MCAnyQuestionViewController.h"
#include "profile/MCGNIntrController.h"
#include "profile/MCTuiSongViewController.h"
#include "support/LayoutChecks.h"

#include <QFile>

namespace {

using devserver::Endpoint;
using devserver::Reply;

class AboutTest : public ProfileFixture
{
protected:
    // The handler answers true, which the app takes as the address having been opened. Tests about
    // a missing browser or dialler put their own handler, answering false, in its place.
    void SetUp() override
    {
        ProfileFixture::SetUp();
        platform::URLOpener::setHandlerForTesting([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    void TearDown() override
    {
        // The handler holds a pointer to this fixture and is set through a static function, so it
        // is taken out before the fixture goes.
        platform::URLOpener::setHandlerForTesting({});
        ProfileFixture::TearDown();
    }

    // Waits for the rows to be built as well as for the request to arrive, since the request is
    // counted before its reply has been shown. The outcome of the wait isn't checked here, so a
    // page that never fills shows up in the caller's own expectations.
    MCAAbountController* openAbout()
    {
        auto* about = openScreen(new MCAAbountController);
        TestDriver::waitUntil([&] { return requests("30719") > 0 && !about->groupArr().isEmpty(); });
        TestDriver::processEvents();
        return about;
    }

    QList<QUrl> m_opened;
};

TEST_F(AboutTest, RowsAfterTheAddressesCame)
{
    launch();
    const QString website = QString::fromLatin1(devserver::kAboutWebsite);
    // The server's number is dialled; the row and the call alert show the app's own hotline.
    server().setReply(
        Endpoint::Main, QStringLiteral("30719"),
        Reply::success({{QStringLiteral("website"), website},
                        {QStringLiteral("telephone"), QStringLiteral("029-8765-4321")},
                        {QStringLiteral("termsOfServiceUrl"), QString::fromLatin1(devserver::kAboutTermsUrl)}}));
    auto* about = openAbout();
    ASSERT_EQ(about->aboutTableview()->numberOfSections(), 3);
    const QString hotline = QStringLiteral("400-650-5666");
    // The server's 029-8765-4321 without its hyphens. Neither form may appear on the page; this
    // one is seen only in the tel: address.
    const QString number = QStringLiteral("02987654321");
    EXPECT_NE(driver.findText(QUrl(website).host()), nullptr);
    EXPECT_NE(driver.findText(hotline), nullptr);
    EXPECT_EQ(driver.findText(number), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("029-8765-4321")), nullptr);
    EXPECT_NE(driver.findText(MCAAbountController::kVersionText), nullptr);
    driver.screenshot(QStringLiteral("profile-about-375"));

    // The website row opens the site itself.
    ASSERT_TRUE(driver.tapText(QStringLiteral("官网地址")));
    EXPECT_EQ(m_opened, QList<QUrl>{QUrl(website)});
    EXPECT_EQ(top<MCAAbountController>(), about);

    // The hotline: the alert shows the app's hotline; "呼叫" dials the server's number, "取消" nothing.
    for (const char* answer : {"取消", "呼叫"}) {
        // Emptied for each answer, so the comparison below covers this round alone: an empty list
        // after "取消", then just tel:02987654321 after "呼叫".
        m_opened.clear();
        ASSERT_TRUE(driver.tapText(QStringLiteral("服务热线")));
        TestDriver::processEvents();
        auto* alert = driver.find<platform::AlertView>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), hotline);
        ASSERT_TRUE(driver.tapText(QString::fromUtf8(answer)));
        EXPECT_EQ(m_opened,
                  QString::fromUtf8(answer) == QStringLiteral("呼叫")
                      ? QList<QUrl>{QUrl(QStringLiteral("tel:") + number)}
                      : QList<QUrl>{});
    }

    // Sharing is not there yet, and says so.
    ASSERT_TRUE(driver.tapText(QStringLiteral("分享给好友")));
    auto* tip = driver.find<platform::AlertView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->message(), QStringLiteral("该功能正在建设中..."));
    EXPECT_EQ(driver.find<platform::ShareSheet>(), nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("知道了")));
    TestDriver::processEvents();

    // The round with "呼叫" left its tel: address in the list.
    m_opened.clear();
    ASSERT_TRUE(driver.tapText(QStringLiteral("给我们好评")));
    EXPECT_EQ(m_opened, QList<QUrl>{MCAAbountController::storeUrl()});

    // The terms: the text shipped with the app, the same each time.
    QFile terms(QStringLiteral(":/text/tiankuan.txt"));
    ASSERT_TRUE(terms.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(terms.readAll());
    ASSERT_FALSE(text.isEmpty());
    // The second round shows that the page can be opened again after Back and still has its text.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver.tapText(QStringLiteral("服务条款")));
        TestDriver::processEvents();
        ASSERT_NE(top<MCGNIntrController>(), nullptr);
        EXPECT_NE(driver.findText(text), nullptr);
        if (i == 0)
            driver.screenshot(QStringLiteral("profile-terms-375"));
        tapBack();
        TestDriver::processEvents();
    }
}

// Without a browser the web rows say so and give the address, in a tip that stays until it is read.
TEST_F(AboutTest, WebRowsWithoutABrowserSaySoInWords)
{
    // Set after SetUp() has installed the recording handler, which it replaces. Answering false
    // stands for a system where nothing takes the address.
    platform::URLOpener::setHandlerForTesting([](const QUrl&) { return false; });
    launch();
    openAbout();
    const struct
    {
        const char* row;
        QUrl address;
    } rows[] = {{"官网地址", QUrl(QString::fromLatin1(devserver::kAboutWebsite))},
                {"给我们好评", MCAAbountController::storeUrl()}};
    for (const auto& row : rows) {
        ASSERT_TRUE(driver.tapText(QString::fromUtf8(row.row)));
        TestDriver::processEvents();
        // The address is compared fully encoded, the form in which it can be copied into a
        // browser. The row's name is added to the message because both rows share this check.
        EXPECT_EQ(tip(),
                  QStringLiteral("没有可以打开网页的浏览器，请在浏览器中访问：")
                      + row.address.toString(QUrl::FullyEncoded))
            << row.row;
        // The tip has to go before the next row is tapped, or the next round could read this one.
        dismissTip();
    }
}

// Without a dialler "呼叫" says so and gives the number to dial, as the web rows give their address.
TEST_F(AboutTest, CallingWithoutADiallerSaysSoInWords)
{
    platform::URLOpener::setHandlerForTesting([](const QUrl&) { return false; });
    launch();
    server().setReply(Endpoint::Main, QStringLiteral("30719"),
                      Reply::success({{QStringLiteral("website"), QString::fromLatin1(devserver::kAboutWebsite)},
                                      {QStringLiteral("telephone"), QStringLiteral("029-8765-4321")}}));
    openAbout();
    ASSERT_TRUE(driver.tapText(QStringLiteral("服务热线")));
    TestDriver::processEvents();
    ASSERT_TRUE(driver.tapText(QStringLiteral("呼叫")));
    TestDriver::processEvents();
    EXPECT_EQ(tip(), QStringLiteral("没有可以拨打电话的应用，请拨打：02987654321"));
    dismissTip();
}

// On the shortest screen the last row lies below the edge: the page scrolls so that it can be reached.
// Where everything fits, the rows stay still.
TEST_F(AboutTest, TheLastRowCanBeScrolledIntoViewWhereItLiesBelowTheEdge)
{
    for (const char* screenClass : {"3.5", "4.7"}) {
        SCOPED_TRACE(screenClass);
        launch(screenClass);
        auto* about = openAbout();
        platform::TableView* list = about->aboutTableview();
        // The visible part of the list in window coordinates. It is taken before the drag, and
        // stays valid because a drag moves the rows and not the viewport.
        const QRectF shown = LayoutChecks::inWindow(list->viewport());
        ASSERT_TRUE(driver.drag(list, QPoint(0, -300)));
        TestDriver::processEvents();
        QWidget* terms = driver.findText(QStringLiteral("服务条款"));
        ASSERT_NE(terms, nullptr);
        // The whole row must lie inside the visible part, not just its label, hence the parent
        // widget.
        EXPECT_TRUE(shown.contains(LayoutChecks::inWindow(terms->parentWidget())));
        EXPECT_EQ(list->isScrollEnabled(), QString::fromLatin1(screenClass) == QStringLiteral("3.5"));
        // The next round launches on another screen class, so the delegate goes first, then the
        // app, and the events still pending are run before anything new starts.
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

// Covers both ways to fail: a connection that is dropped and a reply that carries an error result.
// In either case the page has no sections where a loaded one has three, and neither an overlay nor
// a retry text appears.
TEST_F(AboutTest, AFailedLoadIsOnlyLoggedAndLeavesTheListEmpty)
{
    launch();
    for (const Reply& reply : {Reply::drop(), Reply::result(QStringLiteral("100002"))}) {
        server().setReply(Endpoint::Main, QStringLiteral("30719"), reply);
        // Requests add up over the rounds, so each round waits for one more than it found.
        const int before = requests("30719");
        auto* about = openScreen(new MCAAbountController);
        ASSERT_TRUE(waitUntil([&] { return requests("30719") > before; }));
        // Without waiting for the reply to be handled, the checks for absent things would pass
        // simply because nothing had happened yet.
        ASSERT_TRUE(waitUntilSettled());
        TestDriver::processEvents();
        EXPECT_EQ(about->aboutTableview()->numberOfSections(), 0);
        EXPECT_EQ(driver.findText(QStringLiteral("官网地址")), nullptr);
        EXPECT_TRUE(overlayText().isNull());
        EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
        tapBack();
        TestDriver::processEvents();
    }

    // A number with other marks than digits is cleaned the same way for showing and dialling.
    EXPECT_EQ(MCAAbountController::sanitisedNumber(QStringLiteral("+86 (400) 650-5666;ext=9")),
              QStringLiteral("+864006505666") + QStringLiteral("9"));
}

// The pages nothing opens yet: the questions page shows the page the server names; the others
// their bars.
TEST_F(AboutTest, TheUnlinkedPagesLoad)
{
    launch();
    // This page stays at the bottom for the rest of the test: the later screens are pushed over
    // it, and each Back has to uncover it again.
    auto* questions = openScreen(new MCAnyQuestionViewController);
    ASSERT_TRUE(waitUntil([&] {
        return questions->webView() && questions->webView()->toPlainText().contains(QStringLiteral("不找零"));
    }));
    EXPECT_NE(driver.findText(QStringLiteral("常见问题")), nullptr);
    EXPECT_TRUE(questions->webView()->scalesPageToFit());

    openScreen(new MCAboutViewController);
    EXPECT_NE(driver.findText(QStringLiteral("关于鸣骋")), nullptr);
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return top<MCAnyQuestionViewController>() == questions; }));

    for (const char* name : {"MCPublicListViewController", "MCTradeListViewController"}) {
        SCOPED_TRACE(name);
        // These two are created by class name through the registry, so the test also shows that
        // their names are registered there.
        platform::ViewController* screen = ScreenRegistry::create(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr);
        openScreen(screen);
        EXPECT_NE(backButton(), nullptr);
        tapBack();
        ASSERT_TRUE(waitUntil([&] { return top<MCAnyQuestionViewController>() == questions; }));
    }
}

TEST_F(AboutTest, PushSwitchFollowsTheServerAndSendsEachChange)
{
    launch();
    struct Read
    {
        Reply reply;
        bool on;
    };
    // An empty state counts as off, while a successful reply without the field counts as on.
    const QList<Read> reads = {
        {Reply::success({{QStringLiteral("state"), QStringLiteral("0")}}), false},
        {Reply::success({{QStringLiteral("state"), QStringLiteral("1")}}), true},
        {Reply::success({{QStringLiteral("state"), QString()}}), false},
        {Reply::success(), true},
    };
    for (const Read& read : reads) {
        server().setReply(Endpoint::Main, QStringLiteral("30724"), read.reply);
        const int before = requests("30724");
        auto* push = openScreen(new MCTuiSongViewController);
        // Waiting for a non-empty state makes sure the reply has been taken in before the switch
        // is read, also for the reply that carries no state field.
        ASSERT_TRUE(waitUntil([&] { return requests("30724") > before && push->state() != QVariantMap(); }));
        EXPECT_EQ(push->switchT()->isOn(), read.on);
        push->navigationController()->popViewControllerAnimated(false);
        TestDriver::processEvents();
    }
    // From here the server gives its own answers again, under which the switch starts on.
    server().clearReplies();

    auto* push = openScreen(new MCTuiSongViewController);
    ASSERT_TRUE(waitUntil([&] { return push->state() != QVariantMap(); }));
    ASSERT_TRUE(push->switchT()->isOn());
    // The switch starts on, so the first tap sends "0" and the second "1", which leaves it on for
    // the failing change below.
    for (const char* sent : {"0", "1"}) {
        // The message of the previous change must be gone, so that the text found below belongs to
        // this tap.
        ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
        const int before = requests("30723");
        ASSERT_TRUE(driver.tap(push->switchT()));
        ASSERT_TRUE(waitUntil([&] { return requests("30723") > before; }));
        EXPECT_EQ(lastForm("30723").value("newState"), QString::fromLatin1(sent));
        ASSERT_TRUE(waitUntil([&] {
            return driver.findText(QString::fromLatin1(sent) == QLatin1String("0") ? QStringLiteral("关闭成功")
                                                                                   : QStringLiteral("开启成功"))
                != nullptr;
        }));
    }

    // A failed change stays as the user put it and says why.
    server().setReply(Endpoint::Main, QStringLiteral("30723"), Reply::drop());
    ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
    ASSERT_TRUE(driver.tap(push->switchT()));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(FailureText::kNoConnection) != nullptr; }));
    EXPECT_FALSE(push->switchT()->isOn());
}

TEST_F(AboutTest, Screenshots)
{
    for (const char* screen : {"4", "5.5"}) {
        // The framework has already called SetUp() and will call TearDown() at the end, so each
        // round closes the current fixture and opens a fresh one; the calls stay in pairs.
        TearDown();
        SetUp();
        launch(screen);
        openAbout();
        // The width goes into the file name, 320 for "4" and 414 for "5.5", so the pictures don't
        // overwrite each other.
        driver.screenshot(QStringLiteral("profile-about-%1").arg(int(platform::Screen::main().width())));
    }
}

} // namespace
