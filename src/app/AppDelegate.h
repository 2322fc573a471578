#pragma once

#include "platform/ApplicationDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class MCLoginModel;
class TRQNewFeatureControlle;
class ZKTabBarController;

namespace platform {
class NavigationController;
class ViewController;
class Window;
}

// The application delegate: owns the window and its possible roots (feature pages, tab bar, login
// navigation), is the only place that switches the window's root, and holds the state that screens
// share. Every start begins logged out.
class AppDelegate : public QObject, public platform::ApplicationDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool loginState READ loginState WRITE setLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(QString cityStr READ cityStr WRITE setCityStr NOTIFY cityStrChanged)
    Q_PROPERTY(float longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(float latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString carType READ carType WRITE setCarType NOTIFY carTypeChanged)
    Q_PROPERTY(QString priceType READ priceType WRITE setPriceType NOTIFY priceTypeChanged)
    Q_PROPERTY(QString bussinessGuid READ bussinessGuid WRITE setBussinessGuid NOTIFY bussinessGuidChanged)
    Q_PROPERTY(QString Back READ Back WRITE setBack NOTIFY BackChanged)
    Q_PROPERTY(QString BackState READ BackState WRITE setBackState NOTIFY BackStateChanged)
    Q_PROPERTY(bool isRegister READ isRegister WRITE setIsRegister NOTIFY isRegisterChanged)

public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The delegate alive now (one at a time), or null.
    static AppDelegate* shared();

    // Start-up: the window, then the feature pages on the first start of a version, else the tab bar.
    bool didFinishLaunchingWithOptions(platform::Application* application, const QVariantMap& launchOptions) override;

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

    // The logged-in user; set by the login, null before it.
    std::shared_ptr<MCLoginModel> loginModel() const;
    void setLoginModel(std::shared_ptr<MCLoginModel> loginModel);

    // Setters notify on every set, also when the value does not change.
    bool loginState() const { return m_loginState; }
    void setLoginState(bool loginState);
    QString cityStr() const { return m_cityStr; }
    void setCityStr(const QString& cityStr);
    float longitude() const { return m_longitude; }
    void setLongitude(float longitude);
    float latitude() const { return m_latitude; }
    void setLatitude(float latitude);
    // Market presets: carType "0" none or "1" to "12"; priceType "9" none or "0" to "7".
    QString carType() const { return m_carType; }
    void setCarType(const QString& carType);
    QString priceType() const { return m_priceType; }
    void setPriceType(const QString& priceType);
    QString bussinessGuid() const { return m_bussinessGuid; }
    void setBussinessGuid(const QString& bussinessGuid);
    // "1" keeps the window's root after a login.
    QString Back() const { return m_back; }
    void setBack(const QString& back);
    // "1" once a logout has put a login screen in the window.
    QString BackState() const { return m_backState; }
    void setBackState(const QString& backState);
    bool isRegister() const { return m_isRegister; }
    void setIsRegister(bool isRegister);

signals:
    void loginStateChanged(bool loginState);
    void cityStrChanged(const QString& cityStr);
    void longitudeChanged(float longitude);
    void latitudeChanged(float latitude);
    void carTypeChanged(const QString& carType);
    void priceTypeChanged(const QString& priceType);
    void bussinessGuidChanged(const QString& bussinessGuid);
    void BackChanged(const QString& back);
    void BackStateChanged(const QString& backState);
    void isRegisterChanged(bool isRegister);

private:
    void setRoot(platform::ViewController* root);
    // Deletes a root once nothing runs inside it any more.
    void drop(platform::ViewController* root);

    std::unique_ptr<platform::Window> m_window;
    QPointer<platform::ViewController> m_tabbarVC;
    QPointer<platform::NavigationController> m_loginNav;
    QPointer<ZKTabBarController> m_fbTabbarController;
    QPointer<TRQNewFeatureControlle> m_featurePages;
    std::shared_ptr<MCLoginModel> m_loginModel;

    bool m_loginState = false;
    QString m_cityStr;
    float m_longitude = 0;
    float m_latitude = 0;
    QString m_carType;
    QString m_priceType;
    QString m_bussinessGuid;
    QString m_back;
    QString m_backState;
    bool m_isRegister = false;
};
