/*
 * Calls the ZKNavComponentFactory functions for different screen sizes and superviews and compares
 * the frames, colours, tags and stacking of the views they return. windowFor() sets the screen
 * class and opens a window of that size, which then serves as the superview. Views made with a
 * parent go with it; those made without one belong to the test.
 */
#include "common/ZKNavComponentFactory.h"
#include "platform/Screen.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using platform::Window;

namespace {

class NavComponentFactoryTest : public ::testing::Test
{
protected:
    void TearDown() override { TestDriver::resetPlatform(); }

    // Sets the class before making the window, whose size depends on it. The former window is
    // destroyed here together with its views, so pointers from an earlier call end with this one.
    Window* windowFor(const char* screenClass)
    {
        platform::Screen::setScreenClass(QLatin1String(screenClass));
        window = std::make_unique<Window>();
        window->makeKeyAndVisible();
        return window.get();
    }

    std::unique_ptr<Window> window;
};

TEST_F(NavComponentFactoryTest, FramesFollowTheScreenClass)
{
    // On the 375 by 667 screen the content is 667 - 64 - 49 = 554 high and the tab bar starts at
    // 667 - 50 = 617, so the two overlap by one row. The 56-point circle starts 13 above the bar,
    // at 604, and is centred: (375 - 56) / 2 = 159.5, on whole pixels 160.
    struct Case
    {
        const char* screenClass;
        QRect bar;
        QRect rightButton;
        QRect content;
        QRect tabBar;
        QRect backdrop;
    } cases[] = {
        {"3.5", {0, 0, 320, 64}, {276, 20, 44, 44}, {0, 64, 320, 367}, {0, 430, 320, 50}, {132, 417, 56, 56}},
        {"4", {0, 0, 320, 64}, {276, 20, 44, 44}, {0, 64, 320, 455}, {0, 518, 320, 50}, {132, 505, 56, 56}},
        {"4.7", {0, 0, 375, 64}, {331, 20, 44, 44}, {0, 64, 375, 554}, {0, 617, 375, 50}, {160, 604, 56, 56}},
        {"5.5", {0, 0, 414, 64}, {370, 20, 44, 44}, {0, 64, 414, 623}, {0, 686, 414, 50}, {179, 673, 56, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenClass);
        Window* host = windowFor(c.screenClass);
        const int screenWidth = host->width();

        platform::View* bar = ZKNavComponentFactory::initNavViewSuperView(host);
        EXPECT_EQ(bar->geometry(), c.bar);
        EXPECT_EQ(bar->backgroundColor(), QColor(3, 180, 242));

        platform::Label* title = ZKNavComponentFactory::createNavLabelTitle(QStringLiteral("卖车"), bar);
        EXPECT_EQ(title->size(), QSize(260, 30));
        EXPECT_EQ(title->geometry().center().y(), 41); // centre 42: rows 27 … 56
        // Half a pixel is allowed because 187.5 cannot be met: x 58 plus 130 gives 188.
        EXPECT_NEAR(title->geometry().x() + 130, screenWidth / 2.0, 0.5);

        EXPECT_EQ(ZKNavComponentFactory::createButtonReturnImage(QStringLiteral("返回"), QStringLiteral("返回"), {},
                                                                 nullptr, bar)
                      ->geometry(),
                  QRect(0, 20, 44, 44));
        EXPECT_EQ(ZKNavComponentFactory::createButtonRightImage(QString(), QString(), QStringLiteral("编辑"), {},
                                                                nullptr, bar)
                      ->geometry(),
                  c.rightButton);
        EXPECT_EQ(ZKNavComponentFactory::initShowViewOriginY(64, 49, host)->geometry(), c.content);

        platform::View* tabBar = ZKNavComponentFactory::initTabbarViewSuperView(host);
        EXPECT_EQ(tabBar->geometry(), c.tabBar);
        EXPECT_EQ(platform::tag(tabBar), 2000);
        auto* backdrop = qobject_cast<platform::View*>(platform::viewWithTag(host, 2001));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->geometry(), c.backdrop);
        // Half of 56, which makes the square a full circle.
        EXPECT_EQ(backdrop->cornerRadius(), 28);
        // The bar lies over the circle's lower part: the circle comes first among the children.
        const QObjectList kids = host->children();
        // Qt paints siblings in child order, so the later one covers the earlier.
        EXPECT_LT(kids.indexOf(backdrop), kids.indexOf(tabBar));

        TestDriver(host).screenshot(QStringLiteral("navfactory_%1").arg(QLatin1String(c.screenClass)));
    }
}

TEST_F(NavComponentFactoryTest, TitleStaysCentredOnTheScreenWhateverTheSuperviewWidth)
{
    windowFor("4.7");
    // The widths run from nothing to wider than the screen; a title centred in its superview would
    // move with them.
    for (const int superWidth : {0, 200, 375, 600}) {
        SCOPED_TRACE(superWidth);
        QWidget superView;
        superView.resize(superWidth, 64);
        platform::Label* title = ZKNavComponentFactory::createNavLabelTitle(QStringLiteral("车市"), &superView);
        // 187.5 − 130 = 57.5 points, on whole pixels 58.
        EXPECT_EQ(title->geometry(), QRect(58, 27, 260, 30));
    }
}

TEST_F(NavComponentFactoryTest, WithoutASuperviewViewsAreOnlyReturned)
{
    Window* host = windowFor("4.7");
    // Without a parent nothing else deletes the view, so the test has to own it.
    std::unique_ptr<QWidget> tabBar(ZKNavComponentFactory::initTabbarViewSuperView(nullptr));
    EXPECT_EQ(tabBar->parentWidget(), nullptr);
    // The open window must not receive the circle either: no superview means no backdrop anywhere
    // in it.
    EXPECT_EQ(platform::viewWithTag(host, 2001), nullptr);
    std::unique_ptr<QWidget> bar(ZKNavComponentFactory::initNavViewSuperView(nullptr));
    EXPECT_EQ(bar->parentWidget(), nullptr);
}

TEST_F(NavComponentFactoryTest, OnSystemNineReferenceFramesAreUnchanged)
{
    // Starts at y 64, so a shift for the bars would show in the comparison.
    const QRectF frame(0, 64, 320, 400);
    EXPECT_EQ(ZKNavComponentFactory::iOS7ReferenceFrame(frame), frame);
    EXPECT_EQ(ZKNavComponentFactory::iOS7NavReferenceFrame(frame), frame);
}

} // namespace
