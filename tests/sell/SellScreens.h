#pragma once

#include "SellFixture.h"
#include "app/AppDelegate.h"
#include "app/ZKTabBarController.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Camera.h"
#include "platform/ImageCropper.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "support/TestDriver.h"

#include <QTemporaryDir>

// The app on its main screen with a signed-in seller; selling screens are pushed on the home stack as
// the home tab's entry pushes them.
class SellScreens : public SellFixture
{
protected:
    void TearDown() override
    {
        platform::Camera::setPictureFile(QString());
        SellFixture::TearDown();
    }

    // Starts the app (on the screen class given) and pushes the screen on the home stack.
    template <class T>
    T* open(T* screen, const QString& screenClass = QStringLiteral("4.7"))
    {
        platform::Screen::setScreenClass(screenClass);
        start();
        homeNav()->pushViewController(screen, false);
        TestDriver::processEvents();
        return screen;
    }

    platform::NavigationController* homeNav() const
    {
        return qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(0));
    }

    platform::ViewController* homeTop() const { return homeNav()->topViewController(); }

    bool waitForText(const QString& text, int timeoutMs = 5000) const
    {
        return TestDriver::waitUntil([&] { return driver.findText(text) != nullptr; }, timeoutMs);
    }

    bool waitForTop(const std::function<bool(platform::ViewController*)>& is, int timeoutMs = 5000) const
    {
        return TestDriver::waitUntil([&] { return is(homeTop()); }, timeoutMs);
    }

    // The message of the alert showing now (tip or question), or empty.
    QString alertMessage() const
    {
        auto* alert = driver.find<platform::AlertView>();
        return alert ? alert->message() : QString();
    }

    // The camera takes a picture of this colour and size.
    void cameraShoots(const QColor& colour, QSize size = QSize(800, 600))
    {
        const QString path = m_pictures.filePath(QStringLiteral("%1.png").arg(colour.name().mid(1)));
        QImage shot(size, QImage::Format_RGB32);
        shot.fill(colour);
        ASSERT_TRUE(shot.save(path));
        platform::Camera::setPictureFile(path);
    }

    // Fills a slot of the photo screen the way a seller does: the slot, "拍照", then "选取" on the cropper.
    void takePhoto(QWidget* slot, const QColor& colour)
    {
        cameraShoots(colour);
        ASSERT_TRUE(driver.tap(slot));
        ASSERT_TRUE(waitForText(QStringLiteral("拍照")));
        ASSERT_TRUE(driver.tapText(QStringLiteral("拍照")));
        ASSERT_TRUE(waitForText(QStringLiteral("选取")));
        ASSERT_TRUE(driver.tapText(QStringLiteral("选取")));
        TestDriver::processEvents();
    }

    QTemporaryDir m_pictures;
};
