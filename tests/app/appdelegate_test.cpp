/*
 * Starts the app through AppFixture and checks which controller becomes the window's root: the
 * feature pages, the tab bar or the login. Root changes are asked for by code, by an expired
 * session or through the shared AppState, and events are run before the result is read. Table
 * tests call TearDown() and SetUp() between rows so that one row's settings and controllers do not
 * reach the next. QPointers tell a kept controller from a destroyed one. The registry test at the
 * end needs no running app.
 */
#include "AppFixture.h"
#include "app/TRQNewFeatureControlle.h"
#include "common/AppState.h"
#include "common/ScreenRegistry.h"
#include "net/SessionEvents.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QDir>
#include <QFile>
#include <QPointer>

namespace {

using AppDelegateTest = AppFixture;

TEST_F(AppDelegateTest, StartShowsFeaturePagesOncePerVersion)
{
    struct Row
    {
        const char* name;
        QString stored; // null: nothing stored
        bool featurePages;
    };
    const QString bundle = platform::Application::bundleShortVersion();
    // The pages are due when the stored version differs from the bundle's, whatever was stored
    // before; the second row alone goes straight to the main screen.
    const Row rows[] = {
        {"first start", QString(), true},
        {"same version again", bundle, false},
        {"after an update", QStringLiteral("0.9"), true},
        {"stored but empty", QStringLiteral(""), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // GoogleTest has already run SetUp once, so the first row just drops that folder. The
        // order matters: TearDown releases the delegate and the app before SetUp replaces the
        // folder that holds their settings.
        TearDown();
        SetUp();
        AppDelegate* app = start(row.stored);
        platform::Window* window = app->window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(375, 667));
        EXPECT_EQ(window->statusBarStyle(), platform::Window::StatusBarStyle::LightContent);
        EXPECT_FALSE(app->state()->loginState());
        EXPECT_FALSE(app->state()->isRegister());
        // The start itself stores the bundle version, before a feature page has been left, so the
        // next start counts as the same version again.
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey(QStringLiteral("vession")), bundle);

        if (row.featurePages) {
            ASSERT_NE(app->featurePages(), nullptr);
            EXPECT_EQ(window->rootViewController(), app->featurePages());
            EXPECT_EQ(app->fbTabbarController(), nullptr);
            EXPECT_EQ(app->tabbarVC(), nullptr);
            EXPECT_EQ(app->loginNav(), nullptr);
            EXPECT_EQ(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);
            // Before the tab bar exists these do nothing.
            app->changeTabbar(1);
            app->hideTabbar(true, false);
            app->changeRootView(4);
            EXPECT_EQ(window->rootViewController(), app->featurePages());
        } else {
            EXPECT_EQ(app->featurePages(), nullptr);
            ASSERT_NE(app->fbTabbarController(), nullptr);
            EXPECT_EQ(window->rootViewController(), app->tabbarVC());
            EXPECT_EQ(app->tabbarVC(), app->fbTabbarController());
            EXPECT_EQ(app->fbTabbarController()->selectedIndex(), 0);
            // The login stack is built together with the tab bar although it is not the root. Code
            // 1 of changeRootView depends on this, since it shows the existing stack.
            EXPECT_NE(app->loginNav(), nullptr);
            EXPECT_NE(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);
            EXPECT_EQ(driver.findAllText(QStringLiteral("首页")).size(), 2); // bar title and tab title
        }
    }
}

TEST_F(AppDelegateTest, StartMakesTheDataFoldersAndLeavesThemOutOfBackups)
{
    start(QString());
    for (const char* name : {"nmap", "cfg"}) {
        const QString folder = QDir(documentsPath()).filePath(QString::fromLatin1(name));
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        QFile tag(QDir(folder).filePath(QStringLiteral("CACHEDIR.TAG")));
        ASSERT_TRUE(tag.open(QIODevice::ReadOnly));
        // Backup programs that follow the cache directory tagging convention skip a folder whose
        // CACHEDIR.TAG begins with this fixed signature. readLine() keeps the line end, hence the
        // trim.
        EXPECT_EQ(tag.readLine().trimmed(), QByteArray("Signature: 8a477f597d28d172789f06886806bc55"));
    }
}

TEST_F(AppDelegateTest, AFolderThatCannotBeMadeIsSkippedAndStartGoesOn)
{
    // A plain file where "nmap" should be.
    QDir().mkpath(documentsPath());
    QFile blocker(QDir(documentsPath()).filePath(QStringLiteral("nmap")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    startOnMainScreen();
    AppDelegate* app = m_delegate.get();
    EXPECT_EQ(app->window()->rootViewController(), app->tabbarVC());
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    // The plain file must not get the backup mark, while "cfg" must still get its own: one failed
    // folder does not stop the other.
    EXPECT_FALSE(platform::FileManager::isExcludedFromBackup(blocker.fileName()));
    EXPECT_TRUE(platform::FileManager::isExcludedFromBackup(QDir(documentsPath()).filePath(QStringLiteral("cfg"))));
}

TEST_F(AppDelegateTest, ChangeRootViewCodes)
{
    // New means that the earlier controller is destroyed and another takes its place; Kept means
    // that the same object is shown again. Unchanged also covers the controllers that are not the
    // root.
    enum class Root { NewTabbar, KeptTabbar, NewLoginNav, KeptLoginNav, Unchanged };
    struct Row
    {
        int code;
        Root root;
    };
    const Row rows[] = {
        {0, Root::NewTabbar}, {1, Root::KeptLoginNav}, {2, Root::NewLoginNav},
        {3, Root::Unchanged}, {4, Root::KeptTabbar},   {5, Root::Unchanged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        TearDown();
        SetUp();
        ZKTabBarController* tabbar = startOnMainScreen();
        AppDelegate* app = m_delegate.get();
        // The user is somewhere in the market tab, on a pushed screen.
        tabbar->changeBarByIndex(1);
        auto* marketNav = qobject_cast<platform::NavigationController*>(tabbar->selectedViewController());
        ASSERT_NE(marketNav, nullptr);
        // This screen also serves as a marker: if it is still on top after a switch, the tab bar
        // was kept with its state and not rebuilt.
        auto* pushed = new platform::ViewController;
        marketNav->pushViewController(pushed, false);
        // A QPointer turns null once its object is deleted, so it can be checked after the switch
        // where a plain pointer would dangle.
        QPointer<platform::ViewController> oldTabbar = app->tabbarVC();
        QPointer<platform::NavigationController> oldLogin = app->loginNav();
        // Code 4 comes back to the tab bar from the login.
        if (row.code == 4)
            app->changeRootView(2);
        // Read after the extra switch for code 4, right before the call under test. In that row
        // the root is the login by now, and the login stack is no longer the one in oldLogin.
        QPointer<platform::ViewController> rootBefore = app->window()->rootViewController();
        QPointer<platform::NavigationController> loginBefore = app->loginNav();

        app->changeRootView(row.code);
        // Whatever the switch has put off to the event loop, deletions included, must be done
        // before the QPointers are checked.
        TestDriver::processEvents();
        platform::ViewController* root = app->window()->rootViewController();

        switch (row.root) {
        case Root::NewTabbar:
            EXPECT_EQ(oldTabbar, nullptr); // the old one is gone
            ASSERT_NE(app->fbTabbarController(), nullptr);
            EXPECT_EQ(root, app->fbTabbarController());
            EXPECT_EQ(root, app->tabbarVC());
            EXPECT_EQ(app->fbTabbarController()->selectedIndex(), 0);
            break;
        case Root::KeptTabbar:
            ASSERT_NE(oldTabbar, nullptr);
            EXPECT_EQ(root, oldTabbar.data());
            // Back as it was left: market tab, pushed screen on top.
            EXPECT_EQ(tabbar->selectedIndex(), 1);
            EXPECT_EQ(marketNav->topViewController(), pushed);
            break;
        case Root::NewLoginNav:
            EXPECT_EQ(oldLogin, nullptr);
            EXPECT_EQ(root, app->loginNav());
            EXPECT_NE(driver.findText(QStringLiteral("登录")), nullptr);
            // The tab bar is kept alive with its state.
            EXPECT_EQ(app->tabbarVC(), oldTabbar.data());
            ASSERT_NE(oldTabbar, nullptr);
            EXPECT_EQ(marketNav->topViewController(), pushed);
            break;
        case Root::KeptLoginNav:
            ASSERT_NE(loginBefore, nullptr);
            EXPECT_EQ(root, loginBefore.data());
            break;
        case Root::Unchanged:
            EXPECT_EQ(root, rootBefore.data());
            EXPECT_EQ(app->tabbarVC(), oldTabbar.data());
            EXPECT_EQ(app->loginNav(), oldLogin.data());
            break;
        }
    }
}

TEST_F(AppDelegateTest, AnExpiredSessionBringsTheLoginBack)
{
    startOnMainScreen();
    AppDelegate* app = m_delegate.get();
    QPointer<platform::ViewController> tabbar = app->tabbarVC();
    // Emitting the signal by hand stands for a refused request, so the test needs no server.
    emit SessionEvents::instance()->loginRequired();
    TestDriver::processEvents();
    EXPECT_EQ(app->window()->rootViewController(), app->loginNav());
    EXPECT_NE(driver.findText(QStringLiteral("登录")), nullptr);
    // The tab bar is out of the window but alive: its tab view is no longer found, yet tabbarVC()
    // still gives the same controller.
    EXPECT_EQ(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);
    EXPECT_EQ(app->tabbarVC(), tabbar.data());
}

TEST_F(AppDelegateTest, SharedStateNotifiesOnEverySet)
{
    AppDelegate* app = start(QString());
    EXPECT_EQ(AppDelegate::shared(), app);
    AppState* state = AppState::shared();
    ASSERT_EQ(state, app->state());
    int changes = 0;
    QObject::connect(state, &AppState::carTypeChanged, state, [&changes] { ++changes; });
    state->setCarType(QStringLiteral("3"));
    state->setCarType(QStringLiteral("3"));
    // The second call sets the value already held and must still notify, so a listener hears of a
    // repeated choice too.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(state->property("carType").toString(), QStringLiteral("3"));
}

TEST_F(AppDelegateTest, FeaturesSwitchRootsAndTabsThroughTheSharedState)
{
    AppDelegate* app = start(platform::Application::bundleShortVersion());
    app->state()->changeRootView(2);
    TestDriver::processEvents();
    EXPECT_EQ(app->window()->rootViewController(), app->loginNav());
    app->state()->changeRootView(4);
    TestDriver::processEvents();
    EXPECT_EQ(app->window()->rootViewController(), app->tabbarVC());
    app->state()->changeTabbar(1);
    EXPECT_EQ(app->fbTabbarController()->selectedIndex(), 1);
}

TEST(ScreenRegistryTest, EveryNameMakesAScreenOfThatClass)
{
    // A plain TEST has no fixture to reset the platform for it.
    TestDriver::resetPlatform();
    const QStringList names = ScreenRegistry::classNames();
    for (const char* tabRoot : {"MCIndexViewController", "MCMarketViewController", "MCFriendViewController",
                                "MCMyViewController", "MCLoginViewController"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(tabRoot))) << tabRoot;
    for (const QString& name : names) {
        std::unique_ptr<platform::ViewController> screen(ScreenRegistry::create(name));
        ASSERT_NE(screen, nullptr) << name.toStdString();
        // className() comes from Qt's meta-object, so a screen class without Q_OBJECT would report
        // its base class here and fail.
        EXPECT_EQ(QString::fromLatin1(screen->metaObject()->className()), name);
    }
    EXPECT_EQ(ScreenRegistry::create(QStringLiteral("NoSuchScreen")), nullptr);
    // The null for an unknown name is passed on; no navigation controller is built around a
    // missing screen.
    EXPECT_EQ(AppDelegate::setNavigationControllerFromString(QStringLiteral("NoSuchScreen")), nullptr);
}

} // namespace
