/*
 * Checks the toasts and busy overlays of ProgressToast in a shown window: that they appear on the
 * right parent, carry their text and icon, and go away either by themselves or when hidden. The
 * fixture has a window and a child view inside it, so a call with a view can be told from a call
 * without one. Overlays are held through QPointer, which turns null once the widget is deleted, so
 * the waits prove removal and not mere hiding.
 */
#include "common/ProgressToast.h"
#include "platform/Delay.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::ProgressHUD;

namespace {

class ProgressToastTest : public ::testing::Test
{
protected:
    // The window is made key and visible first because an overlay shown without a view is expected
    // on this window. The child view is shown by hand, since Qt keeps a child hidden when it is
    // added to a parent that is already visible.
    void SetUp() override
    {
        TestDriver::resetPlatform();
        window = std::make_unique<platform::Window>();
        window->makeKeyAndVisible();
        screenView = new QWidget(window.get());
        screenView->setGeometry(window->rect());
        screenView->show();
    }

    std::unique_ptr<platform::Window> window;
    QWidget* screenView = nullptr;
    TestDriver driver;
};

TEST_F(ProgressToastTest, IconToastsShowOnTheWindowAndGoAwayByThemselves)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> show;
        QString icon;
    } cases[] = {
        {"error", [](const QString& text) { ProgressToast::showError(text); }, QStringLiteral("error.png")},
        {"success", [](const QString& text) { ProgressToast::showSuccess(text); }, QStringLiteral("success.png")},
    };
    // Both cases use the same text, so the first toast must be gone before the second starts; the
    // search at the end of each pass makes sure of that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        c.show(QStringLiteral("报价已提交"));

        const QPointer<ProgressHUD> hud = ProgressHUD::HUDForView(window.get());
        ASSERT_TRUE(hud);
        ASSERT_NE(driver.findText(QStringLiteral("报价已提交")), nullptr);
        auto* icon = hud->findChild<platform::ImageView*>();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->image().toImage(), platform::Image::named(c.icon).toImage());
        driver.screenshot(QStringLiteral("toast_%1").arg(QLatin1String(c.name)));

        ASSERT_TRUE(TestDriver::waitUntil([&] { return hud.isNull(); }, 3000));
        // On the tests' time scale; a coarse timer may fire a little early.
        EXPECT_GE(clock.elapsed(), platform::Delay::milliseconds(ProgressToast::kToastSeconds) * 9 / 10);
        EXPECT_EQ(driver.findText(QStringLiteral("报价已提交")), nullptr);
    }
}

TEST_F(ProgressToastTest, BusyOverlayStaysUntilHiddenOnItsOwnView)
{
    const QPointer<ProgressHUD> hud = ProgressToast::showMessage(QStringLiteral("正在加载..."), screenView);
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->dimBackground());
    ASSERT_NE(driver.findText(QStringLiteral("正在加载...")), nullptr);
    driver.screenshot(QStringLiteral("toast_busy"));

    // Hiding on the window does not reach an overlay shown on a screen's view.
    ProgressToast::hideHUD();
    // Gives a removal started by hideHUD the chance to run, so the checks below would notice it.
    TestDriver::processEvents();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isVisible());

    ProgressToast::hideHUDForView(screenView);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return hud.isNull(); }, 1000));
    EXPECT_EQ(driver.findText(QStringLiteral("正在加载...")), nullptr);
}

TEST_F(ProgressToastTest, BusyOverlayWithoutViewIsHiddenByHideHUD)
{
    const QPointer<ProgressHUD> hud = ProgressToast::showMessage(QStringLiteral("正在加载..."));
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->parentWidget(), window.get());
    ProgressToast::hideHUD();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return hud.isNull(); }, 1000));
}

TEST_F(ProgressToastTest, HidingOnAViewWithoutOverlayDoesNothing)
{
    const QPointer<ProgressHUD> onWindow = ProgressToast::showMessage(QStringLiteral("正在加载..."));
    ProgressToast::hideHUDForView(screenView);
    TestDriver::processEvents();
    ASSERT_TRUE(onWindow);
    EXPECT_TRUE(onWindow->isVisible());
}

} // namespace
