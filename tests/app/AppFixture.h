#pragma once

#include "app/AppDelegate.h"
#include "app/ZKTabBarController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/FileManager.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "support/TestDriver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A fresh app per test: its own settings file and documents folder, the screen class chosen first.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        // A fresh folder also when a table test starts the app again.
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        platform::UserDefaults::setStoragePathForTesting(m_folder->filePath(QStringLiteral("defaults.ini")));
        platform::FileManager::setDocumentsPathForTesting(documentsPath());
    }

    void TearDown() override
    {
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
        platform::FileManager::setDocumentsPathForTesting(QString());
        TestDriver::resetPlatform();
    }

    QString folder() const { return m_folder->path(); }
    QString documentsPath() const { return m_folder->filePath(QStringLiteral("Documents")); }

    // Starts the app as the platform would; storedVersion is what the settings hold under "vession"
    // (null for nothing stored).
    AppDelegate* start(const QString& storedVersion)
    {
        if (!storedVersion.isNull())
            platform::UserDefaults::standard().setObject(storedVersion, QStringLiteral("vession"));
        m_app = std::make_unique<platform::Application>();
        m_delegate = std::make_unique<AppDelegate>();
        m_app->setDelegate(m_delegate.get());
        EXPECT_TRUE(m_delegate->didFinishLaunchingWithOptions(m_app.get(), {}));
        TestDriver::processEvents();
        return m_delegate.get();
    }

    // A start of the version that already showed the first-run pages: straight to the main screen.
    ZKTabBarController* startOnMainScreen()
    {
        start(platform::Application::bundleShortVersion());
        return m_delegate->fbTabbarController();
    }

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

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<platform::Application> m_app;
    std::unique_ptr<AppDelegate> m_delegate;
    TestDriver driver;
};
