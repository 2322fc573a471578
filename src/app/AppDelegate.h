#pragma once

#include "common/AppState.h"
#include "platform/ApplicationDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class TRQNewFeatureControlle;
class ZKTabBarController;

namespace platform {
class NavigationController;
class ViewController;
class Window;
} // namespace platform

// The application delegate: owns the window and its possible roots (feature pages, tab bar, login
// navigation) and the state that screens share, and is the only place that switches the window's
// root, on its own or when a feature asks through the shared state. Every start begins logged out.
class AppDelegate : public QObject, public platform::ApplicationDelegate
{
    Q_OBJECT

public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The delegate alive now (one at a time), or null.
    static AppDelegate* shared();

    // Start-up: the window, then the feature pages on the first start of a version, else the tab bar.
    bool didFinishLaunchingWithOptions(platform::Application* application, const QVariantMap& launchOptions) override;

    // The main screen with the home tab, logged out, with a fresh login navigation kept aside.
    void showMainScreen();
    // 0 a new tab bar, 1 the kept login navigation, 2 a new login navigation, 4 the kept tab bar;
    // any other code does nothing.
    void changeRootView(int code);
    // 0 to 3 select a tab, 4 opens the centre button's picture sheet; nothing without a tab bar.
    void changeTabbar(int index);
    // Hides or shows the custom bar and the centre button's backdrop; the animation flag is not used.
    void hideTabbar(bool hide, bool animation);
    // A new main tab bar with the four tab roots; also kept as fbTabbarController.
    ZKTabBarController* creatTabbar();
    // A new navigation (bar hidden) with a new login screen as root.
    platform::NavigationController* creatLoginNav();
    // A new screen of the class, as root of a new navigation whose bar is hidden; null for an
    // unknown class.
    static platform::NavigationController* setNavigationControllerFromString(const QString& className);
    // Selects again the tab that was selected before the latest change.
    void backVC();
    // Creates "nmap" and "cfg" in the documents folder and leaves them out of backups.
    void addSkipBackup();

    platform::Window* window() const;

    // The roots are owned here; a replaced one is deleted once the event loop runs again.
    platform::ViewController* tabbarVC() const;
    void setTabbarVC(platform::ViewController* tabbarVC);
    platform::NavigationController* loginNav() const;
    void setLoginNav(platform::NavigationController* loginNav);
    ZKTabBarController* fbTabbarController() const;
    // While the first-run pages are the window's root.
    TRQNewFeatureControlle* featurePages() const;

    // The shared state the screens read and write; lives as long as the delegate.
    AppState* state() const { return m_state; }

private:
    void setRoot(platform::ViewController* root);
    // Deletes a root once nothing runs inside it any more.
    void drop(platform::ViewController* root);

    std::unique_ptr<platform::Window> m_window;
    QPointer<platform::ViewController> m_tabbarVC;
    QPointer<platform::NavigationController> m_loginNav;
    QPointer<ZKTabBarController> m_fbTabbarController;
    QPointer<TRQNewFeatureControlle> m_featurePages;
    AppState* m_state = nullptr;
};
