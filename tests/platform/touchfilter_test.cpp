// Which view a press reaches: none while a screen moves in or out, and for the second press of a
// double click only the view that had the first.

#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using platform::Application;
using platform::Button;
using platform::NavigationController;
using platform::ViewController;
using platform::Window;

namespace {

// A plain view that notes what reaches it.
class Pad : public QWidget
{
public:
    using QWidget::QWidget;
    QStringList log;

protected:
    void mousePressEvent(QMouseEvent*) override { log.append(QStringLiteral("press")); }
    void mouseDoubleClickEvent(QMouseEvent*) override { log.append(QStringLiteral("double")); }
    void mouseReleaseEvent(QMouseEvent*) override { log.append(QStringLiteral("release")); }
};

class TouchFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        window.makeKeyAndVisible();
    }
    void TearDown() override { platform::Animation::setEnabled(false); }

    // A screen with a button at the same place as every other screen's; its taps are counted under its name.
    ViewController* screen(const QString& name)
    {
        auto* controller = new ViewController;
        auto* button = new Button(Button::Type::Custom, controller->view());
        button->setGeometry(kButton);
        QObject::connect(button, &Button::clicked, [this, name] { ++taps[name]; });
        return controller;
    }

    bool tapTheButtons() { return TestDriver(&window).tap(&window, kButton.center()); }

    static constexpr QRect kButton{10, 100, 120, 44};
    Window window;
    std::map<QString, int> taps;
};

TEST_F(TouchFilterTest, NoTapReachesAScreenWhileItMovesInOrOut)
{
    struct Case
    {
        const char* name;
        // Sets the stack up without animation, then starts the move; the screen shown after it.
        std::function<void(NavigationController&)> move;
        QString shownAfter;
    } cases[] = {
        {"push", [this](NavigationController& nav) { nav.pushViewController(screen("B"), true); }, "B"},
        {"pop",
         [this](NavigationController& nav) {
             nav.pushViewController(screen("B"), false);
             nav.popViewControllerAnimated(true);
         },
         "A"},
        {"present", [this](NavigationController& nav) { nav.presentViewController(screen("M"), true); }, "M"},
        {"dismiss",
         [this](NavigationController& nav) {
             nav.presentViewController(screen("M"), false);
             nav.presentedViewController()->dismissViewControllerAnimated(true);
         },
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        NavigationController nav(screen("A"));
        window.setRootViewController(&nav);
        platform::Animation::setEnabled(true);
        c.move(nav);
        ASSERT_TRUE(tapTheButtons());
        EXPECT_TRUE(taps.empty()) << taps.begin()->first.toStdString();

        ASSERT_TRUE(TestDriver::waitUntil([] { return !Application::isIgnoringInteractionEvents(); }, 2000));
        ASSERT_TRUE(tapTheButtons());
        EXPECT_EQ(taps, (std::map<QString, int>{{c.shownAfter, 1}}));
        platform::Animation::setEnabled(false);
        nav.dismissViewControllerAnimated(false);
        window.setRootViewController(nullptr);
        TestDriver::processEvents();
    }
}

TEST_F(TouchFilterTest, AStackGoneWhileItsScreenMovedGivesTheTapsBack)
{
    auto nav = std::make_unique<NavigationController>(screen("A"));
    window.setRootViewController(nav.get());
    platform::Animation::setEnabled(true);
    nav->pushViewController(screen("B"), true);
    window.setRootViewController(nullptr);
    nav.reset();
    TestDriver::processEvents();

    NavigationController next(screen("C"));
    window.setRootViewController(&next);
    ASSERT_TRUE(tapTheButtons());
    EXPECT_EQ(taps, (std::map<QString, int>{{"C", 1}}));
    window.setRootViewController(nullptr);
}

TEST_F(TouchFilterTest, ADoubleClicksSecondPressReachesOnlyTheViewThatHadItsFirst)
{
    auto* pad = new Pad(&window);
    pad->setGeometry(kButton);
    pad->show();
    const TestDriver driver(&window);

    // Both presses on one view: it sees a double click (a map zooms on it).
    ASSERT_TRUE(driver.doubleTap(pad));
    EXPECT_EQ(pad->log, QStringList({"press", "release", "double", "release"}));

    // The first tap closes a popup over the view: the second press, moves and release reach nothing.
    pad->log.clear();
    auto* popupButton = new Button(Button::Type::Custom, &window);
    popupButton->setGeometry(kButton);
    popupButton->show();
    int popupTaps = 0;
    QObject::connect(popupButton, &Button::clicked, [&] {
        ++popupTaps;
        popupButton->hide();
    });
    ASSERT_TRUE(driver.doubleTap(popupButton));
    EXPECT_EQ(popupTaps, 1);
    EXPECT_TRUE(pad->log.isEmpty()) << pad->log.join(' ').toStdString();
    ASSERT_TRUE(driver.tap(pad));
    EXPECT_EQ(pad->log, QStringList({"press", "release"}));

    // A first press that reached nothing (a screen was moving): the view's own older press does not
    // make the second one a double click for it.
    pad->log.clear();
    Application::beginIgnoringInteractionEvents();
    ASSERT_TRUE(driver.doubleTap(pad, [] { Application::endIgnoringInteractionEvents(); }));
    EXPECT_TRUE(pad->log.isEmpty()) << pad->log.join(' ').toStdString();
}

} // namespace
