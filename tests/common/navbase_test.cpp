/*
 * Runs a small form screen in a real navigation controller and window to check what
 * MCNavBaseViewController gives its screens: title bar, busy overlay, error overlay, retry button,
 * form layout and bottom bar. host() builds the stack for a screen class, the driver then taps and
 * looks up text as a user would, and the tests read the screen's counters and the base's members.
 * The netting flag ties the overlay tests together: showing the busy overlay raises it, and
 * hiding, an error, a timeout or leaving the screen has to clear it.
 */
#include "common/MCBottomButtonView.h"
#include "common/MCNavBaseViewController.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using platform::Button;
using platform::NavigationController;
using platform::ProgressHUD;
using platform::Window;

namespace {

const QString kBusyText = QStringLiteral("正在提交，请稍候...");

// A form screen as the features write them: a title, a submit button guarded by the busy flag,
// optionally the form layout with the bottom bar.
class FormScreen : public MCNavBaseViewController, public platform::TextFieldDelegate
{
public:
    // A content height of 0 leaves out the form layout, because viewDidLoad() calls creatUI() only
    // for a positive height.
    explicit FormScreen(QString title, double contentHeight = 0)
        : m_title(std::move(title))
        , m_contentHeight(contentHeight)
    {
    }

    using MCNavBaseViewController::failedButton;
    using MCNavBaseViewController::HUD;
    using MCNavBaseViewController::leftButton;
    using MCNavBaseViewController::mainScrollView;
    using MCNavBaseViewController::netting;
    using MCNavBaseViewController::selfViewHeight;
    using MCNavBaseViewController::viewNav;

    void setButtonString() override
    {
        // The base goes first so that the title assigned below is the one that remains.
        MCNavBaseViewController::setButtonString();
        titleString = m_title;
    }

    void viewDidLoad() override
    {
        MCNavBaseViewController::viewDidLoad();
        submit = new Button(Button::Type::Custom, view());
        submit->setGeometry(20, 100, 120, 40);
        submit->setTitle(QStringLiteral("提交"));
        // The tap goes through submitTapped(), so each accepted tap counts one request and each
        // refused one leaves no trace.
        submit->addTarget(this, [this](Button*) { submitTapped(); });
        submit->show();

        background = new platform::Label(QStringLiteral("说明"), view());
        background->setGeometry(20, 160, 200, 30);
        background->show();

        field = new platform::TextField(view());
        field->setGeometry(20, 200, 200, 30);
        // The screen is its own text field delegate, which lets editingsEnded count how often
        // editing stopped.
        field->setDelegate(this);
        field->show();

        // Built after the other widgets; the height is kept as selfViewHeight and the text becomes
        // the bottom button's title, by which the tests find it.
        if (m_contentHeight > 0)
            creatUI(new platform::View, m_contentHeight, QStringLiteral("立即卖车"));
    }

    void setScrollViewAndButton() override
    {
        // Both pointers are used unchecked, so the scroll view and the bar must exist before this
        // is called.
        mainScrollView->show();
        bottomButtonView()->show();
    }

    void retry() override { ++retries; }
    void textFieldDidEndEditing(platform::TextField*) override { ++editingsEnded; }

    void submitTapped()
    {
        // Nothing here raises netting: showHUDWithState() does so as part of showing the overlay.
        // A tap that comes while the flag is up returns before the counter moves, so requests
        // equals the number of taps let through.
        if (netting)
            return;
        ++requests;
        showHUDWithState(kBusyText);
    }

    Button* submit = nullptr;
    platform::Label* background = nullptr;
    platform::TextField* field = nullptr;
    int requests = 0;
    int retries = 0;
    int editingsEnded = 0;

private:
    QString m_title;
    double m_contentHeight;
};

class NavBaseTest : public ::testing::Test
{
protected:
    // The reset runs on both sides of a test because tests change process-wide settings, such as
    // the screen class and the delay scale, that would otherwise reach the next one.
    void SetUp() override { TestDriver::resetPlatform(); }
    void TearDown() override { TestDriver::resetPlatform(); }

    // Puts the screen at the root of a new stack and shows it. May be called repeatedly in one
    // test; each call replaces the window and the navigation controller, so pointers from the call
    // before must not be used again.
    FormScreen* host(FormScreen* screen, const QString& screenClass = QStringLiteral("4.7"))
    {
        // Comes before the window and the views are made, since they take their sizes from the
        // screen class.
        platform::Screen::setScreenClass(screenClass);
        // The old window still refers to the old navigation controller, which the next assignment
        // destroys, so the window has to go first.
        window.reset();
        nav = std::make_unique<NavigationController>(screen);
        window = std::make_unique<Window>();
        window->setRootViewController(nav.get());
        window->makeKeyAndVisible();
        TestDriver::processEvents();
        return screen;
    }

    bool busyTextShows() const { return driver.findText(kBusyText) != nullptr; }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window holds a plain pointer to this controller.
    std::unique_ptr<NavigationController> nav;
    std::unique_ptr<Window> window;
    TestDriver driver;
};

TEST_F(NavBaseTest, BarShowsTheTitleAndTheBackButtonPops)
{
    host(new FormScreen(QStringLiteral("首页")));
    auto* second = new FormScreen(QStringLiteral("卖车"));
    // Pushed without animation, so one round of events is enough for the bar to be in place.
    nav->pushViewController(second, false);
    TestDriver::processEvents();

    ASSERT_NE(driver.findText(QStringLiteral("卖车")), nullptr);
    EXPECT_EQ(second->viewNav->geometry(), QRect(0, 0, 375, 64));
    EXPECT_EQ(second->viewNav->backgroundColor(), QColor(3, 180, 242));
    ASSERT_TRUE(driver.tap(second->leftButton));

    // The pop may have taken the second screen with it, so from here on only the controller and
    // the driver are asked.
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_NE(driver.findText(QStringLiteral("首页")), nullptr);
}

TEST_F(NavBaseTest, TwoTapsWhileBusyStartOneRequestAndTheOverlayLetsTouchesThrough)
{
    FormScreen* screen = host(new FormScreen(QStringLiteral("表单")));

    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    ASSERT_TRUE(busyTextShows());
    driver.screenshot(QStringLiteral("navbase_busy"));
    // The overlay covers the whole navigation view, bar included.
    EXPECT_EQ(screen->HUD->parentWidget(), nav->view());
    EXPECT_EQ(screen->HUD->geometry(), nav->view()->rect());

    // The touch has to pass the overlay to reach the button. The count stays at 1 because
    // submitTapped() returns while netting is set.
    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    EXPECT_EQ(screen->requests, 1);
    EXPECT_TRUE(screen->netting);

    // Hiding without animation or delay must also lower netting; otherwise the next tap would be
    // refused and the count would stay at 1.
    screen->hideHUD(false, 0);
    EXPECT_FALSE(busyTextShows());
    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    EXPECT_EQ(screen->requests, 2);
}

TEST_F(NavBaseTest, BusyGuardClearsItselfAndHidesTheOverlayWhenNoReplyComes)
{
    FormScreen* screen = host(new FormScreen(QStringLiteral("表单")));
    // Shortens the wait so the test need not sit through the usual one. No hideHUD() call follows,
    // so only the guard's own timeout can lower the flag.
    screen->setBusyGuardSeconds(1);

    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    ASSERT_TRUE(screen->netting);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !screen->netting; }, 2000));
    EXPECT_FALSE(busyTextShows());

    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    EXPECT_EQ(screen->requests, 2);
}

TEST_F(NavBaseTest, AnEarlierOverlaysWaitDoesNotClearALaterRequestsGuard)
{
    // Two waits told apart by the clock: in real time.
    platform::Delay::setScale(1);
    FormScreen* screen = host(new FormScreen(QStringLiteral("表单")));
    // The first guard would run out at about 500 ms on the clock. The second tap comes at 300 ms
    // or later, so its own guard lasts until at least 800 ms. Checking at about 650 ms falls
    // between the two: a leftover first wait would have cleared the flag by then, the second
    // cannot have.
    screen->setBusyGuardSeconds(0.5);

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    screen->hideHUD(false, 0); // the first reply came
    QTest::qWait(300);
    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    ASSERT_EQ(screen->requests, 2);

    // Past the first overlay's wait, the second request still runs and keeps its guard.
    QTest::qWait(int(qMax<qint64>(0, 650 - clock.elapsed())));
    // 300 + 500 is the earliest end of the second guard. Beyond it a cleared flag would prove
    // nothing, so a slow run stops here with its own message.
    ASSERT_LT(clock.elapsed(), 300 + 500) << "the machine was too slow to tell the two waits apart";
    EXPECT_TRUE(screen->netting);
    EXPECT_TRUE(busyTextShows());
    ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
    EXPECT_EQ(screen->requests, 2);

    // Its own wait still clears it.
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !screen->netting; }, 2000));
    EXPECT_FALSE(busyTextShows());
}

TEST_F(NavBaseTest, LeavingTheScreenHidesTheOverlayAndClearsNetting)
{
    enum class Leave { PushAnother, Back };
    // Each round hosts a fresh root. Going back needs a screen underneath, so that case pushes the
    // form on top of the root; the push case uses the root itself as the form.
    for (const Leave leave : {Leave::PushAnother, Leave::Back}) {
        SCOPED_TRACE(leave == Leave::Back ? "back" : "push");
        FormScreen* root = host(new FormScreen(QStringLiteral("首页")));
        FormScreen* screen = root;
        if (leave == Leave::Back) {
            screen = new FormScreen(QStringLiteral("表单"));
            nav->pushViewController(screen, false);
            TestDriver::processEvents();
        }
        ASSERT_TRUE(driver.tapText(QStringLiteral("提交")));
        ASSERT_TRUE(busyTextShows());
        // A guarded pointer, because the overlay survives one way of leaving and is deleted in the
        // other. It turns null by itself on deletion.
        const QPointer<ProgressHUD> hud = screen->HUD.data();

        if (leave == Leave::PushAnother) {
            nav->pushViewController(new FormScreen(QStringLiteral("下一页")), false);
            TestDriver::processEvents();
            // The covered screen is still on the stack, so its flag can be read and its overlay
            // must exist but be hidden.
            EXPECT_FALSE(screen->netting);
            ASSERT_TRUE(hud);
            EXPECT_FALSE(hud->isVisible());
        } else {
            // Popping ends the screen's life, so this branch looks only at the guarded overlay
            // pointer and never at the screen.
            ASSERT_TRUE(driver.tap(screen->leftButton));
            // The overlay lived in the navigation view; it goes with its screen.
            EXPECT_TRUE(hud.isNull());
        }
        EXPECT_FALSE(busyTextShows());
    }
}

TEST_F(NavBaseTest, ErrorOverlayWithoutBusyOverlayShowsImageAndTextFor1_2Seconds)
{
    FormScreen* screen = host(new FormScreen(QStringLiteral("表单")));
    // Raised by hand with no busy overlay showing, so showErrorHUD() has to lower the flag even
    // when there is nothing to replace.
    screen->netting = true;

    QElapsedTimer clock;
    clock.start();
    screen->showErrorHUD(QStringLiteral("网络连接失败"));
    EXPECT_FALSE(screen->netting);
    QWidget* text = driver.findText(QStringLiteral("网络连接失败"));
    ASSERT_NE(text, nullptr);
    auto* image = screen->HUD->findChild<platform::ImageView*>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_FALSE(image->image().isNull());
    driver.screenshot(QStringLiteral("navbase_error"));

    // The 4000 ms are only an upper limit that keeps a stuck overlay from hanging the test; the
    // duration itself is checked below.
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !driver.findText(QStringLiteral("网络连接失败")); }, 4000));
    // Nine tenths of the nominal time leave room for a timer that fires slightly early: 1200 ms
    // would give a lower bound of 1080 ms.
    EXPECT_GE(clock.elapsed(), platform::Delay::milliseconds(MCNavBaseViewController::kErrorHUDSeconds) * 9 / 10);
}

TEST_F(NavBaseTest, RetryButtonIsMadeOnceCentredAndHiddenAndCallsRetry)
{
    // The expected centre is half the screen in whole pixels: 375 by 667 gives 187 and 333.
    struct Case
    {
        const char* screenClass;
        QPoint centre;
    } cases[] = {{"3.5", {160, 240}}, {"4.7", {187, 333}}, {"5.5", {207, 368}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenClass);
        FormScreen* screen = host(new FormScreen(QStringLiteral("列表")), QLatin1String(c.screenClass));
        screen->creatFaildUI();
        // The second call must find the first button and add none, which the count of tag 1000
        // shows. The search takes in nested children too, so a duplicate deeper in the view would
        // be counted.
        screen->creatFaildUI();

        int withTag = 0;
        for (QWidget* child : screen->view()->findChildren<QWidget*>()) {
            if (platform::tag(child) == 1000)
                ++withTag;
        }
        EXPECT_EQ(withTag, 1);
        EXPECT_FALSE(screen->failedButton->isVisible());
        EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
        // QRect::center() works in whole pixels and half of 375 is not whole, so two pixels of
        // total deviation are allowed.
        EXPECT_LE((screen->failedButton->geometry().center() - c.centre).manhattanLength(), 2);

        // The button is made hidden and the driver does not find hidden text, so it has to be
        // shown before it can be tapped.
        screen->failedButton->show();
        ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
        EXPECT_EQ(screen->retries, 1);
    }
}

TEST_F(NavBaseTest, FormLayoutScrollsTheBarOnShortScreensAndFixesItOnTallerOnes)
{
    // The strip turns from white 1.0 to 0.95 once the content reaches the screen height less 64.
    // On the 568-point screen that is 504, hence the rows 503 and 504; on the 736-point one it is
    // 672, so 671 stays white. On the shortest screen the bar scrolls with the content and stays
    // white at either height.
    struct Case
    {
        const char* screenClass;
        double contentHeight;
        bool barScrolls;
        double white;
    } cases[] = {
        {"3.5", 300, true, 1.0},  {"3.5", 700, true, 1.0},   {"4", 503, false, 1.0},   {"4", 504, false, 0.95},
        {"4.7", 400, false, 1.0}, {"4.7", 700, false, 0.95}, {"5.5", 671, false, 1.0}, {"5.5", 900, false, 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 pt screen class, content %2")
                         .arg(QLatin1String(c.screenClass))
                         .arg(c.contentHeight)
                         .toStdString());
        FormScreen* screen = host(new FormScreen(QStringLiteral("卖车"), c.contentHeight),
                                  QLatin1String(c.screenClass));
        const QSizeF size = platform::Screen::main().bounds().size();
        const int width = int(size.width());
        const int height = int(size.height());

        EXPECT_EQ(screen->selfViewHeight, c.contentHeight);
        EXPECT_EQ(screen->mainScrollView->geometry(), QRect(0, 64, width, height - 64));
        // The scrollable height is the content plus the 74 points of the bar, so the last rows can
        // be scrolled clear of it: 300 gives 374.
        EXPECT_EQ(screen->mainScrollView->contentSize(), QSizeF(width, c.contentHeight + 74));

        MCBottomButtonView* bar = screen->bottomButtonView();
        ASSERT_NE(bar, nullptr);
        // A scrolling bar sits directly below the content, at y 300 for a height of 300. A fixed
        // one belongs to the screen's view and keeps to the bottom edge, at 667 - 74 = 593 on the
        // 4.7 class.
        if (c.barScrolls) {
            EXPECT_EQ(bar->parentWidget(), screen->mainScrollView->contentView());
            EXPECT_EQ(bar->geometry(), QRect(0, int(c.contentHeight), width, 74));
        } else {
            EXPECT_EQ(bar->parentWidget(), screen->view());
            EXPECT_EQ(bar->geometry(), QRect(0, height - 74, width, 74));
        }
        auto* strip = qobject_cast<platform::View*>(platform::viewWithTag(bar, 2000));
        ASSERT_NE(strip, nullptr);
        // The tolerance takes up the rounding of colour channels and is still ten times smaller
        // than the step from 0.95 to 1.0.
        EXPECT_NEAR(strip->backgroundColor().redF(), c.white, 0.005);
        EXPECT_NEAR(strip->backgroundColor().alphaF(), 0.8, 0.005);

        QWidget* button = driver.findText(QStringLiteral("立即卖车"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(platform::tag(button), 1000);
        // 17 points are left free on either side: a width of 375 gives a button of 341.
        EXPECT_EQ(button->geometry(), QRect(17, 15, width - 34, 44));
        driver.screenshot(QStringLiteral("navbase_form_%1_%2").arg(QLatin1String(c.screenClass)).arg(c.contentHeight));
    }
}

TEST_F(NavBaseTest, BottomBarTapSetsTheObservedButtonStringOnEverySet)
{
    FormScreen* screen = host(new FormScreen(QStringLiteral("卖车"), 400));
    MCBottomButtonView* bar = screen->bottomButtonView();
    ASSERT_EQ(bar->buttonString(), QStringLiteral("Default"));
    QStringList seen;
    // The handler sets the string again while the first signal is still being delivered, so it is
    // entered a second time from within. Appending before the reset keeps the order "1000",
    // "Default", and the comparison ends the recursion because "Default" triggers no further set.
    QObject::connect(bar, &MCBottomButtonView::buttonStringChanged, bar, [&](const QString& value) {
        seen.append(value);
        if (value == QLatin1String("1000"))
            bar->setButtonString(QStringLiteral("Default"));
    });

    ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车")));
    EXPECT_EQ(seen, (QStringList{"1000", "Default", "1000", "Default"}));

    // With the button switched off the text is still found and tapped, but no signal may follow,
    // so the list keeps its four entries from the two earlier taps.
    bar->setConfirmButtonState(false);
    ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车")));
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(NavBaseTest, TouchOnTheBackgroundEndsEditing)
{
    FormScreen* screen = host(new FormScreen(QStringLiteral("表单")));
    // Typing gives the field the focus that the tap then has to take away.
    driver.type(screen->field, QStringLiteral("abc"));
    ASSERT_TRUE(screen->field->hasFocus());

    // The label takes no input itself, so the touch counts as one on the background. Exactly one
    // end of editing must reach the delegate.
    ASSERT_TRUE(driver.tap(screen->background));
    EXPECT_FALSE(screen->field->hasFocus());
    EXPECT_EQ(screen->editingsEnded, 1);
}

} // namespace
