#pragma once

#include "account/MCLoginView.h"
#include "account/MCLoginViewController.h"
#include "account/Session.h"
#include "app/AppDelegate.h"
#include "app/ZKTabBarController.h"
#include "devserver/AccountServices.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/SecureStore.h"
#include "platform/TabBarController.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

// The app started on its main screen against the local servers, with a settings file and a
// credential store of its own for each test. Also the base of other features' screen tests.
class AccountFixture : public DevServerFixture
{
public:
    static constexpr const char* kPhone = "13800138000";
    static constexpr const char* kPassword = "secret123";

protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        ASSERT_TRUE(m_dir.isValid());
        platform::UserDefaults::setStoragePathForTesting(m_dir.filePath(QStringLiteral("defaults.ini")));
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            platform::SecureStore::forceMemoryFallbackForTesting();
        platform::SecureStore::setServiceNameForTesting(QStringLiteral("mingcheng-test-")
                                                        + QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_accounts = devserver::AccountServices::of(server());
        ASSERT_NE(m_accounts, nullptr);
    }

    void TearDown() override
    {
        platform::SecureStore::shared().removeSecret(QStringLiteral("passwd"));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
        TestDriver::resetPlatform();
        DevServerFixture::TearDown();
    }

public:
    // Straight to the main screen, as every start after the first.
    AppDelegate* start()
    {
        platform::UserDefaults::standard().setObject(platform::Application::bundleShortVersion(),
                                                     QStringLiteral("vession"));
        m_app = std::make_unique<platform::Application>();
        m_delegate = std::make_unique<AppDelegate>();
        m_app->setDelegate(m_delegate.get());
        EXPECT_TRUE(m_delegate->didFinishLaunchingWithOptions(m_app.get(), {}));
        TestDriver::processEvents();
        return m_delegate.get();
    }

    static QString phone() { return QString::fromLatin1(kPhone); }
    static QString password() { return QString::fromLatin1(kPassword); }

    // The screen on top of the window: what presents last, else the root's top screen.
    platform::ViewController* topScreen() const
    {
        platform::ViewController* screen = m_delegate->window()->rootViewController();
        while (screen && screen->presentedViewController())
            screen = screen->presentedViewController();
        for (;;) {
            if (auto* nav = qobject_cast<platform::NavigationController*>(screen))
                screen = nav->topViewController();
            else if (auto* tabs = qobject_cast<platform::TabBarController*>(screen))
                screen = tabs->selectedViewController();
            else
                return screen;
        }
    }

    template <class T>
    T* top() const
    {
        return qobject_cast<T*>(topScreen());
    }

    // The login navigation's screen while it is the window's root.
    MCLoginViewController* rootLogin() const
    {
        auto* nav = qobject_cast<platform::NavigationController*>(m_delegate->window()->rootViewController());
        return nav && nav == m_delegate->loginNav()
            ? qobject_cast<MCLoginViewController*>(nav->viewControllers().value(0))
            : nullptr;
    }

    bool tabBarIsRoot() const { return m_delegate->window()->rootViewController() == m_delegate->tabbarVC(); }

    // The back button of the topmost screen's bar.
    platform::Button* backButton() const
    {
        for (platform::Button* button : driver.findAll<platform::Button>()) {
            if (button->geometry() == QRect(0, 20, 44, 44)
                && button->mapTo(button->window(), QPoint()) == QPoint(0, 20))
                return button;
        }
        return nullptr;
    }

    // The text of the tip alert showing now, or empty.
    QString tip() const
    {
        for (QWidget* w : driver.visibleWidgets()) {
            if (auto* alert = qobject_cast<platform::AlertView*>(w))
                return alert->message();
        }
        return {};
    }

    void dismissTip() const
    {
        if (!tip().isEmpty())
            driver.tapText(QStringLiteral("知道了"));
        TestDriver::processEvents();
    }

    // The busy or error overlay's text while one shows; null when none does.
    QString overlayText() const
    {
        for (platform::ProgressHUD* hud : driver.findAll<platform::ProgressHUD>()) {
            if (hud->isShowing())
                return hud->labelText().isNull() ? QStringLiteral("") : hud->labelText();
        }
        return {};
    }

    // Replaces what a field holds by typing, as a user would.
    void fill(platform::TextField* field, const QString& text)
    {
        driver.tap(field);
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.key(Qt::Key_Backspace);
        driver.type(field, text);
    }

    // How many requests of one service the servers have received.
    int requests(const char* service)
    {
        int count = 0;
        for (const devserver::ReceivedRequest& request : server().receivedRequests())
            count += request.key == QLatin1String(service);
        return count;
    }

    // The settings file as it lies on disk.
    QByteArray settingsFile() const
    {
        platform::UserDefaults::standard().synchronize();
        QFile file(platform::UserDefaults::standard().storagePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<platform::Application> m_app;
    std::unique_ptr<AppDelegate> m_delegate;
    devserver::AccountServices* m_accounts = nullptr;
    TestDriver driver;
};
