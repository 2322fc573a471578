/*
 * Builds the window at launch and decides which root controller it shows. Start-up, AppState
 * signals and the login-required event all end in changeRootView() or showMainScreen(), and each
 * root switch goes through setRoot(). The setters for the tab bar and the login navigation take
 * ownership of a new root and hand the former one to drop(), which deletes it later. A new root is
 * therefore shown before the old one is released, otherwise drop() would leave the window empty in
 * between. The members are QPointers, so a controller deleted elsewhere reads as null.
 */
#include "app/AppDelegate.h"

#include "account/MCLoginViewController.h"
#include "app/TRQNewFeatureControlle.h"
#include "app/ZKTabBarController.h"
#include "common/AppState.h"
#include "common/ScreenRegistry.h"
#include "net/SessionEvents.h"
#include "platform/Application.h"
#include "platform/FileManager.h"
#include "platform/NaviCoreServices.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QDir>

namespace {

AppDelegate* g_shared = nullptr;

const QString kVersionKey = QStringLiteral("vession");

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_state(new AppState(this))
{
    // Features reach the window's roots and the tabs only through the shared state.
    connect(m_state, &AppState::rootViewChangeRequested, this, &AppDelegate::changeRootView);
    connect(m_state, &AppState::tabbarChangeRequested, this, &AppDelegate::changeTabbar);
    connect(m_state, &AppState::tabbarHideRequested, this, &AppDelegate::hideTabbar);
    connect(m_state, &AppState::backVCRequested, this, &AppDelegate::backVC);
    if (g_shared)
        qWarning("A second AppDelegate replaces the first");
    // The newest delegate wins, even when an older one is still alive.
    g_shared = this;
}

AppDelegate::~AppDelegate()
{
    // A later delegate may have taken the slot, and its pointer must then stay. Clearing it first
    // also means that screens torn down below get null from shared() instead of a half-destroyed
    // delegate.
    if (g_shared == this)
        g_shared = nullptr;
    // The window lets go of its root first, so it never holds a pointer to a controller deleted
    // below.
    if (m_window)
        m_window->setRootViewController(nullptr);
    // The screens go before the window that shows their views.
    delete m_featurePages;
    // A QPointer whose object has already gone is null, and deleting null does nothing. AppState
    // is a child of this object and goes only in the QObject destructor, so it outlives these
    // screens.
    delete m_tabbarVC;
    delete m_loginNav;
    m_window.reset();
}

AppDelegate* AppDelegate::shared()
{
    return g_shared;
}

bool AppDelegate::didFinishLaunchingWithOptions(platform::Application*, const QVariantMap&)
{
    m_window = std::make_unique<platform::Window>();
    m_window->setGeometry(platform::Screen::main().bounds().toRect());
    m_window->makeKeyAndVisible();

    m_state->setIsRegister(false);

    const QString bundleVersion = platform::Application::bundleShortVersion();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The main screen needs an exact match. With "1.2" stored and "1.3" in the bundle the feature
    // pages come up, as they do when nothing is stored yet.
    if (defaults.contains(kVersionKey) && defaults.stringForKey(kVersionKey) == bundleVersion) {
        showMainScreen();
    } else {
        m_featurePages = new TRQNewFeatureControlle(this);
        connect(m_featurePages, &TRQNewFeatureControlle::mainScreenRequested, this, &AppDelegate::showMainScreen);
        setRoot(m_featurePages);
        // The version is recorded as soon as the pages are up, not when the user has finished
        // them, so quitting halfway does not bring them back at the next start.
        defaults.setObject(bundleVersion, kVersionKey);
        defaults.synchronize();
    }

    m_window->setStatusBarStyle(platform::Window::StatusBarStyle::LightContent);
    addSkipBackup();
    // The navigation kit loads while the user looks around; its screen checks it again before use.
    platform::NaviCoreServices::GetInstance().startServices();

    // A reply that says the session is gone brings the login back, over whatever shows.
    connect(SessionEvents::instance(), &SessionEvents::loginRequired, this, [this] { changeRootView(2); });
    return true;
}

void AppDelegate::showMainScreen()
{
    m_state->setLoginState(false);
    setTabbarVC(creatTabbar());
    setLoginNav(creatLoginNav());
    // This has to come last: code 4 shows the kept tab bar, which exists only after setTabbarVC().
    // On a first run the switch also removes the feature pages.
    changeRootView(4);
}

void AppDelegate::changeRootView(int code)
{
    switch (code) {
    case 0: {
        // The new root shows before the old one goes, so the old one only disappears.
        ZKTabBarController* tabbar = creatTabbar();
        setRoot(tabbar);
        setTabbarVC(tabbar);
        break;
    }
    case 1:
        // Before any login navigation has been kept this is null, and setRoot() then leaves the
        // window as it is.
        setRoot(m_loginNav);
        break;
    case 2: {
        platform::NavigationController* nav = creatLoginNav();
        setRoot(nav);
        // The new navigation is already the root here, so dropping the former one only schedules
        // its deletion.
        setLoginNav(nav);
        break;
    }
    case 4:
        setRoot(m_tabbarVC);
        break;
    default:
        break;
    }
}

void AppDelegate::changeTabbar(int index)
{
    if (m_fbTabbarController)
        m_fbTabbarController->changeBarByIndex(index);
}

void AppDelegate::hideTabbar(bool hide, bool)
{
    if (!m_fbTabbarController)
        return;
    // The bar and the backdrop are tested separately, as either may be null without the other.
    if (QWidget* bar = m_fbTabbarController->tabView())
        bar->setHidden(hide);
    if (QWidget* backdrop = m_fbTabbarController->centreBackdrop())
        backdrop->setHidden(hide);
}

ZKTabBarController* AppDelegate::creatTabbar()
{
    QList<platform::ViewController*> controllers;
    // The order sets the tab numbers that changeTabbar() takes, 0 for the index screen up to 3 for
    // the last one. The three lists below must follow the same order.
    for (const QString& name : {QStringLiteral("MCIndexViewController"), QStringLiteral("MCMarketViewController"),
                                QStringLiteral("MCFriendViewController"), QStringLiteral("MCMyViewController")})
        controllers.append(setNavigationControllerFromString(name));

    auto* tabbar = new ZKTabBarController;
    tabbar->setControllers(controllers);
    tabbar->setBarArray(
        {QStringLiteral("主页亮"), QStringLiteral("车市亮"), QStringLiteral("圈子亮"), QStringLiteral("我的亮")});
    tabbar->setBarNotArray(
        {QStringLiteral("主页"), QStringLiteral("车市"), QStringLiteral("圈子"), QStringLiteral("我的")});
    tabbar->setTitlesArray(
        {QStringLiteral("首页"), QStringLiteral("车市"), QStringLiteral("圈子"), QStringLiteral("我的")});
    tabbar->creatTabbar();
    // A second, non-owning pointer to the bar, set before the bar becomes the root. From here on
    // tab changes and hiding act on the new bar, even if the old one still waits for deletion.
    m_fbTabbarController = tabbar;
    return tabbar;
}

platform::NavigationController* AppDelegate::creatLoginNav()
{
    auto* nav = new platform::NavigationController(new MCLoginViewController);
    nav->setNavigationBarHidden(true);
    return nav;
}

platform::NavigationController* AppDelegate::setNavigationControllerFromString(const QString& className)
{
    platform::ViewController* root = ScreenRegistry::create(className);
    // An unknown name yields null rather than an empty navigation, and creatTabbar() appends that
    // null, so the later tabs keep their positions.
    if (!root) {
        qWarning("No screen class named %s", qPrintable(className));
        return nullptr;
    }
    auto* nav = new platform::NavigationController(root);
    nav->setNavigationBarHidden(true);
    return nav;
}

void AppDelegate::backVC()
{
    if (m_fbTabbarController)
        m_fbTabbarController->changeBarByIndex(m_fbTabbarController->lastButton());
}

void AppDelegate::addSkipBackup()
{
    const QDir documents(platform::FileManager::documentsPath());
    const QStringList folders = {documents.filePath(QStringLiteral("nmap")), documents.filePath(QStringLiteral("cfg"))};
    for (const QString& folder : folders)
        platform::FileManager::createDirectoryAtPath(folder);
    // A folder that could not be made stays unmarked; start-up goes on.
    for (const QString& folder : folders)
        platform::FileManager::excludeFromBackup(folder);
}

platform::Window* AppDelegate::window() const
{
    return m_window.get();
}

platform::ViewController* AppDelegate::tabbarVC() const
{
    return m_tabbarVC;
}

void AppDelegate::setTabbarVC(platform::ViewController* tabbarVC)
{
    // Without this test, setting the same controller again would schedule the deletion of the one
    // being kept.
    if (tabbarVC == m_tabbarVC)
        return;
    drop(m_tabbarVC);
    m_tabbarVC = tabbarVC;
    // Parenting makes the delegate the owner; the bar was created without a parent.
    if (tabbarVC)
        tabbarVC->setParent(this);
}

platform::NavigationController* AppDelegate::loginNav() const
{
    return m_loginNav;
}

void AppDelegate::setLoginNav(platform::NavigationController* loginNav)
{
    if (loginNav == m_loginNav)
        return;
    // Works as in setTabbarVC(): the former navigation is released, then the new one is adopted.
    drop(m_loginNav);
    m_loginNav = loginNav;
    if (loginNav)
        loginNav->setParent(this);
}

ZKTabBarController* AppDelegate::fbTabbarController() const
{
    return m_fbTabbarController;
}

TRQNewFeatureControlle* AppDelegate::featurePages() const
{
    return m_featurePages;
}

void AppDelegate::setRoot(platform::ViewController* root)
{
    // A null root is ignored instead of blanking the window; only drop() and the destructor take
    // the root away.
    if (!m_window || !root)
        return;
    m_window->setRootViewController(root);
    // The first-run pages are shown once; whatever replaces them, they go.
    if (m_featurePages && root != m_featurePages.data()) {
        drop(m_featurePages);
        // The deletion is still pending, so the QPointer would stay set. Clearing it makes
        // featurePages() null at once and keeps a later switch from dropping the pages again.
        m_featurePages = nullptr;
    }
}

void AppDelegate::drop(platform::ViewController* root)
{
    if (!root)
        return;
    // A root can be replaced from inside one of its own screens (a tap, a reply).
    if (m_window && m_window->rootViewController() == root)
        m_window->setRootViewController(nullptr);
    // Deletion waits for the event loop, so a handler still running inside the old root can return
    // first.
    root->deleteLater();
}
