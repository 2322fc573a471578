/*
 * Drives the app's fourth tab and the settings screen behind it by taps, then checks which screen
 * came up, what stayed stored and what reached the local server. A test launches the app signed in
 * or out, opens the tab with meTab(), taps, lets the event loop run and then looks at the top
 * screen. The logout tests go on to a second start or a second login. Loops that need a fresh app
 * for each case call TearDown() and SetUp() themselves, so screen pointers must be fetched again
 * after every launch.
 */
#include "ProfileFixture.h"
#include "account/MCEditPasswordView.h"
#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginView.h"
#include "account/MCLoginViewController.h"
#include "common/WNTips.h"
#include "common/danli.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "profile/MCMyViewController.h"
#include "profile/MCSystemSettingViewController.h"
#include "wallet/MCMyWalletViewController.h"

namespace {

class MeTabTest : public ProfileFixture
{
protected:
    MCMyViewController* meTab()
    {
        // Bars count from 0, so 3 is the fourth. The events have to run before the top screen is
        // read, and a null result means that some other screen is on top; tests that use the
        // pointer check it first.
        m_delegate->fbTabbarController()->changeBarByIndex(3);
        TestDriver::processEvents();
        return top<MCMyViewController>();
    }

    // Reaches rows that have no title to tap, by index in section 0. By the height lists in
    // RowsFollowTheScreenHeight, row 1 of the tab is the 13.00 strip and row 3 of the settings is
    // a 17.0 one.
    bool tapRow(platform::TableView* table, int row) { return driver.tap(table->cellForRowAtIndexPath({0, row})); }

    // The screen a login asked for on demand, or empty.
    QString presentedLoginFor() const
    {
        // A login pushed on a navigation stack has no presenting controller, so it gives the same
        // empty string as no login at all. A non-empty result therefore proves both that the login
        // is modal and that it knows where to go next.
        auto* login = top<MCLoginViewController>();
        return login && login->presentingViewController() ? login->popViewContorller() : QString();
    }
};

TEST_F(MeTabTest, RowsAndHeadImageSignedInAndOut)
{
    struct Case
    {
        const char* name;
        bool loggedIn;
        const char* tap; // a row's title, "band" or "head"
        const char* opens; // the class on top afterwards
        bool presented; // the login came up modally
    };
    // Signed out, the two titled rows bring the login up modally, while the head pushes it on the
    // tab's own stack. The band leads nowhere in either state, so its cases expect the tab itself
    // to stay on top.
    const QList<Case> cases = {
        {"wallet", true, "我的钱包", "MCMyWalletViewController", false},
        {"settings", true, "系统设置", "MCSystemSettingViewController", false},
        {"band", true, "band", "MCMyViewController", false},
        {"head", true, "head", "MCMyViewController", false},
        {"wallet logged out", false, "我的钱包", "MCLoginViewController", true},
        {"settings logged out", false, "系统设置", "MCLoginViewController", true},
        {"band logged out", false, "band", "MCMyViewController", false},
        {"head logged out", false, "head", "MCLoginViewController", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp() once, so the loop tears down first. The SetUp() of
        // the last case is then paired with the framework's own TearDown().
        TearDown();
        SetUp();
        launch("4.7", c.loggedIn);
        MCMyViewController* me = meTab();
        ASSERT_NE(me, nullptr);
        EXPECT_NE(driver.findText(c.loggedIn ? phone() : QStringLiteral("点击头像登录")), nullptr);
        const QString tap = QString::fromUtf8(c.tap);
        bool tapped = false;
        if (tap == QLatin1String("band"))
            tapped = tapRow(me->table(), 1);
        else if (tap == QLatin1String("head"))
            tapped = driver.tapTag(MCMyViewController::kHeaderTag);
        else
            tapped = driver.tapText(tap);
        ASSERT_TRUE(tapped);
        TestDriver::processEvents();
        ASSERT_NE(topScreen(), nullptr);
        // The meta object names the class the screen was created as, which lets the table hold the
        // expected class as plain text.
        EXPECT_EQ(QString::fromLatin1(topScreen()->metaObject()->className()), QString::fromLatin1(c.opens));
        if (c.presented) {
            EXPECT_FALSE(presentedLoginFor().isEmpty());
        }
        // Being on the same stack as the tab is what tells the pushed login from a modal one,
        // which the empty presented flag alone does not show.
        if (tap == QLatin1String("head") && !c.loggedIn) {
            EXPECT_EQ(top<MCLoginViewController>()->navigationController(), me->navigationController());
        }
    }
}

TEST_F(MeTabTest, RowsFollowTheScreenHeight)
{
    for (const char* screen : {"4", "4.7", "5.5"}) {
        SCOPED_TRACE(screen);
        // The class is set before the two models are built, because the expected lists depend on
        // the screen's height. No app is launched here; the models are enough.
        platform::Screen::setScreenClass(QString::fromLatin1(screen));
        // A height of 568 gives 45 and any other gives 55, so the first entry reads "45.00" or
        // "55.00".
        const qreal h = platform::Screen::main().height() == 568 ? 45 : 55;
        const MMMyIndexViewModel me;
        EXPECT_EQ(me.cellHeight,
                  (QStringList{QString::asprintf("%.2f", h), "13.00", "0.00", "0.00", "0.00", "0.00",
                               QString::asprintf("%.2f", h)}));
        const MMSettingString settings;
        // The heights are compared as text, so the number of decimals counts: "1.0" here would not
        // match "1.00".
        EXPECT_EQ(settings.settingHeightArray,
                  (QStringList{QString::asprintf("%.2f", h), "1.0", QString::asprintf("%.2f", h), "17.0",
                               QString::asprintf("%.2f", h), "1.0", QString::asprintf("%.2f", h), "17.0",
                               QString::asprintf("%.2f", h)}));
    }
}

TEST_F(MeTabTest, SettingsRows)
{
    launch();
    auto* settings = openScreen(new MCSystemSettingViewController);
    // Kept so that later checks can tell whether a tap pushed anything: the top controller must
    // still be the settings screen.
    auto* nav = settings->navigationController();

    // The row answers with a tip only. The count of 30724 staying at 0 shows that the push state
    // is not even asked for.
    ASSERT_TRUE(driver.tapText(QStringLiteral("推送设置")));
    EXPECT_EQ(tip(), QStringLiteral("该功能正在建设中..."));
    dismissTip();
    EXPECT_EQ(nav->topViewController(), settings);
    EXPECT_EQ(requests("30724"), 0);

    // One of the strips between the groups: it takes the tap but must open nothing.
    ASSERT_TRUE(tapRow(settings->table(), 3));
    TestDriver::processEvents();
    EXPECT_EQ(nav->topViewController(), settings);

    ASSERT_TRUE(driver.tapText(QStringLiteral("修改密码")));
    TestDriver::processEvents();
    auto* reset = top<MCEditPasswordViewController>();
    ASSERT_NE(reset, nullptr);
    // The password screen starts with the signed-in user's number, so the user need not type it.
    EXPECT_EQ(reset->editPasswordView()->telNumber(), phone());
}

TEST_F(MeTabTest, LogoutForgetsTheWholeSessionAndTheNextStartSendsNoOldKeys)
{
    launch();
    // Both keys are copied now, since after the logout the session no longer has them to compare
    // with.
    const QString checkCode = Session::checkCode();
    const QString guid = Session::userGUID();
    // An empty code would spoil the checks below: every byte array contains the empty string, and
    // a request without a code would compare equal to it.
    ASSERT_FALSE(checkCode.isEmpty());
    // What the community tab and the wallet keep while the user is signed in.
    WNTips::saveUserDefaults(phone(), QStringLiteral("ciecleName"));
    WNTips::saveUserDefaults(password(), QStringLiteral("circlePwd"));
    m_delegate->state()->setIsRegister(true);
    // This value sits in a shared object that outlives the screens, so closing them would not
    // clear it; the logout has to.
    danli::shear()->setStr(QStringLiteral("50"));

    MCMyViewController* me = meTab();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(driver.tapText(QStringLiteral("系统设置")));
    TestDriver::processEvents();
    ASSERT_NE(top<MCSystemSettingViewController>(), nullptr);
    driver.screenshot(QStringLiteral("profile-settings-375"));
    // Counted before the logout and compared afterwards, so logins made earlier do not matter.
    const int logins = requests("90001");
    ASSERT_TRUE(driver.tapText(QStringLiteral("退出登录")));
    TestDriver::processEvents();

    // At once a login screen without a back button, which does not sign in by itself.
    ASSERT_NE(rootLogin(), nullptr);
    // The login may be the root before its view is loaded and visible, so both are waited for
    // before the view is looked at.
    ASSERT_TRUE(waitUntil([&] { return rootLogin()->isViewLoaded() && rootLogin()->view()->isVisible(); }));
    // The bar's corner holds no back picture.
    EXPECT_TRUE(!backButton() || backButton()->backgroundImage(platform::Button::State::Normal).isNull());
    // One more turn of the event loop gives an automatic login the chance to show up in the count.
    TestDriver::processEvents();
    EXPECT_EQ(requests("90001"), logins);

    EXPECT_FALSE(m_delegate->state()->loginState());
    EXPECT_EQ(m_delegate->state()->loginModel(), nullptr);
    EXPECT_FALSE(m_delegate->state()->isRegister());
    EXPECT_EQ(danli::shear()->str(), QString());
    // The entry must be gone altogether; an empty string left in the store would not equal
    // nullopt.
    for (const char* secret : {"passwd", "circlePwd"})
        EXPECT_EQ(platform::SecureStore::shared().secret(QString::fromLatin1(secret)), std::nullopt) << secret;
    // The raw file is searched, so a value is found under whatever key it was kept. "ciecleName"
    // is looked for by its key, because its value is the phone, which is meant to stay.
    const QByteArray settings = settingsFile();
    for (const QString& gone : {checkCode, guid, QStringLiteral("ciecleName"), password()})
        EXPECT_FALSE(settings.contains(gone.toUtf8())) << gone.toStdString();
    // The phone stays, to fill in the next login.
    EXPECT_EQ(Session::phone(), phone());

    // A new start: whatever it asks the servers, it asks without the old keys.
    m_delegate.reset();
    m_app.reset();
    // Events left from the first run are worked off before the record is cleared, so a late
    // request with the old keys is not taken for one of the new start.
    TestDriver::processEvents();
    server().clearReceived();
    start();
    meTab();
    // Without at least one request the loop below would pass with nothing to check.
    ASSERT_TRUE(waitUntil([&] { return !server().receivedRequests(devserver::Endpoint::Main).isEmpty(); }));
    TestDriver::processEvents();
    for (const devserver::ReceivedRequest& request : server().receivedRequests()) {
        // A request that has no such field reads as an empty string and passes, since the old code
        // is known not to be empty.
        EXPECT_NE(request.fields.value("checkCode").toString(), checkCode) << request.key.toStdString();
        EXPECT_NE(request.fields.value("clientGUID").toString(), guid) << request.key.toStdString();
    }
    EXPECT_NE(driver.findText(QStringLiteral("点击头像登录")), nullptr);
}

// After a logout and a new login the tab shows the head image the user saved, which the login reply
// carries; a user who never saved one has the profile's own.
TEST_F(MeTabTest, AfterLogoutAndLoginTheHeadImageIsTheOneSaved)
{
    const struct
    {
        const char* name;
        QString saved;
        QString shown;
    } cases[] = {
        {"a head image saved", QStringLiteral("sample/car-3.png"), QStringLiteral("sample/car-3.png")},
        {"none saved", QString(), QStringLiteral("sample/car-2.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        launch();
        // A null string marks the case in which nothing is saved, so the account keeps the picture
        // it began with.
        if (!c.saved.isNull()) {
            ASSERT_EQ(call(QStringLiteral("30721"), {{QStringLiteral("iconUrl"), c.saved}}).value("result").toString(),
                      QStringLiteral("100000"));
        }
        ASSERT_NE(meTab(), nullptr);
        ASSERT_TRUE(driver.tapText(QStringLiteral("系统设置")));
        TestDriver::processEvents();
        ASSERT_TRUE(driver.tapText(QStringLiteral("退出登录")));
        ASSERT_TRUE(waitUntil([&] { return rootLogin() && rootLogin()->isViewLoaded(); }));

        MCLoginView* form = rootLogin()->loginView();
        // Only the password is typed; the phone was kept through the logout and is already in the
        // form.
        fill(form->passWordTextField(), password());
        ASSERT_TRUE(driver.tap(form->loginButton()));
        // The tab can be opened again only once the login screen has given way to the tab bar as
        // the root.
        ASSERT_TRUE(waitUntil([&] { return tabBarIsRoot(); }));
        MCMyViewController* me = meTab();
        ASSERT_NE(me, nullptr);
        ASSERT_NE(m_delegate->state()->loginModel(), nullptr);
        EXPECT_EQ(m_delegate->state()->loginModel()->imagePath, c.shown);
        auto* head = qobject_cast<platform::ImageView*>(driver.findTag(MCMyViewController::kHeaderTag));
        ASSERT_NE(head, nullptr);
        const qint64 placeholder = platform::Image::named(QStringLiteral("头像")).cacheKey();
        // A different cache key shows only that some picture has replaced the placeholder. Which
        // one it is follows from the imagePath check above.
        EXPECT_TRUE(waitUntil([&] { return !head->image().isNull() && head->image().cacheKey() != placeholder; }));
    }
}

TEST_F(MeTabTest, Screenshots)
{
    for (const char* screen : {"4", "5.5"}) {
        for (const bool loggedIn : {true, false}) {
            TearDown();
            SetUp();
            launch(screen, loggedIn);
            meTab();
            if (loggedIn) {
                // The session's head image, once the loader has brought it.
                auto* head = qobject_cast<platform::ImageView*>(driver.findTag(MCMyViewController::kHeaderTag));
                ASSERT_NE(head, nullptr);
                const qint64 placeholder = head->image().cacheKey();
                // The result is not checked: a picture that was there from the start, or does not
                // come, only uses up the wait, and the screenshot is taken all the same.
                waitUntil([&] { return head->image().cacheKey() != placeholder; });
            }
            const QString width = QString::number(int(platform::Screen::main().width()));
            driver.screenshot(QStringLiteral("profile-me-%1-%2").arg(loggedIn ? "in" : "out", width));
        }
        // Taken once for each screen size, with the signed-out app that the inner loop ends on.
        openScreen(new MCSystemSettingViewController);
        driver.screenshot(QStringLiteral("profile-settings-%1").arg(int(platform::Screen::main().width())));
    }
}

} // namespace
