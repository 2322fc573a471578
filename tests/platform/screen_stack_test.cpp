/*
 * Moves screens through navigation stacks, tabs, presentation and window root changes, and checks
 * the order of lifecycle callbacks, who owns a screen and which view shows. Probe screens write
 * their callbacks into a log that outlives them. One table of cases runs through a single
 * parameterized test: set up, empty the log, act, compare. The remaining tests look at stack
 * contents, ownership, animation timing and stacking order. Screens that a container lets go are
 * deleted by the event loop, so tests process events before they expect a screen to be gone.
 */
#include "platform/Animation.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using platform::NavigationController;
using platform::TabBarController;
using platform::ViewController;
using platform::Window;

namespace {

// A screen that writes its lifecycle into a shared log as "<name>.<event>".
class Probe : public ViewController
{
public:
    Probe(QString name, QStringList* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    // Logged from the destructor, so the log has to outlive the probe. Tests therefore declare it
    // before the window and the controllers.
    ~Probe() override { m_log->append(m_name + QStringLiteral(".destroyed")); }

    void viewDidLoad() override { note("didLoad"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }

private:
    void note(const char* event) { m_log->append(m_name + QLatin1Char('.') + QLatin1String(event)); }

    QString m_name;
    QStringList* m_log;
};

// What one lifecycle case works on. Members are destroyed in reverse order: first the roots with
// the screens they own, then the window, and last the log that dying probes still write to.
struct Scene
{
    QStringList log;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    // Roots the window does not own; the scene keeps them like an app delegate would.
    std::vector<std::unique_ptr<ViewController>> roots;
    // An assignment to one of these can stand as a constructor argument, as in new
    // NavigationController(s.a = s.probe("A")): it stores the probe and passes it on. They turn
    // null when the screen dies.
    QPointer<Probe> a, b, c;

    // The new probe has no owner yet; the caller hands it to a container, to a presenting screen
    // or to keep().
    Probe* probe(const char* name) { return new Probe(QString::fromLatin1(name), &log); }
    // Takes ownership and returns the pointer with its own type, so the call can be nested in an
    // expression that needs a Probe or a NavigationController.
    template <class T>
    T* keep(T* root)
    {
        roots.emplace_back(root);
        return root;
    }
    // Null when the root is not a navigation controller, so only cases that show one directly may
    // use it; the tab cases cast for themselves.
    NavigationController* nav() { return qobject_cast<NavigationController*>(window->rootViewController()); }
    void show(ViewController* root)
    {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
};

struct LifecycleCase
{
    const char* name;
    // Brings the scene to its starting point. What it logs is thrown away before act runs.
    std::function<void(Scene&)> setup;
    std::function<void(Scene&)> act;
    // The complete log after act, compared in order, so an additional callback fails the case as
    // much as a missing one.
    QStringList expected;
};

QStringList split(const char* events)
{
    // Empty parts are skipped, so doubled spaces add no entry and an empty text gives an empty
    // list.
    return QString::fromLatin1(events).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const std::vector<LifecycleCase>& lifecycleCases()
{
    // Built on first use and kept for the whole run, so references to its rows stay valid. The
    // first case expects no A.didLoad because the view is already loaded when its setup ends.
    static const std::vector<LifecycleCase> cases{
        {"first show of the window",
         [](Scene& s) { s.window->setRootViewController(s.keep(new NavigationController(s.a = s.probe("A")))); },
         [](Scene& s) { s.window->makeKeyAndVisible(); }, split("A.willAppear A.didAppear")},
        {"push", [](Scene& s) { s.show(s.keep(new NavigationController(s.a = s.probe("A")))); },
         [](Scene& s) { s.nav()->pushViewController(s.b = s.probe("B"), true); },
         split("B.didLoad A.willDisappear B.willAppear A.didDisappear B.didAppear")},
        {"pop",
         [](Scene& s) {
             s.show(s.keep(new NavigationController(s.a = s.probe("A"))));
             // Pushed without animation, so B is on screen before the pop. Its destruction is
             // expected last, after A has fully appeared.
             s.nav()->pushViewController(s.b = s.probe("B"), false);
         },
         [](Scene& s) { s.nav()->popViewControllerAnimated(true); },
         split("B.willDisappear A.willAppear B.didDisappear A.didAppear B.destroyed")},
        {"pop to root passes over the middle screen",
         [](Scene& s) {
             s.show(s.keep(new NavigationController(s.a = s.probe("A"))));
             // B is covered by C when the pop happens, so it gets no appearance callbacks at all
             // and shows up only as destroyed. The dropped screens go in stack order, B before C.
             s.nav()->pushViewController(s.b = s.probe("B"), false);
             s.nav()->pushViewController(s.c = s.probe("C"), false);
         },
         [](Scene& s) { s.nav()->popToRootViewControllerAnimated(true); },
         split("C.willDisappear A.willAppear C.didDisappear A.didAppear B.destroyed C.destroyed")},
        {"push onto a stack that is not on screen",
         [](Scene& s) {
             auto* tabs = s.keep(new TabBarController);
             // Only the first tab is on screen. Pushing C onto the second tab's stack is expected
             // to log nothing, not even didLoad, since its view is not needed until that tab
             // shows.
             tabs->setViewControllers(
                 {new NavigationController(s.a = s.probe("A")), new NavigationController(s.b = s.probe("B"))});
             s.show(tabs);
         },
         [](Scene& s) {
             auto* tabs = qobject_cast<TabBarController*>(s.window->rootViewController());
             qobject_cast<NavigationController*>(tabs->viewControllers().at(1))
                 ->pushViewController(s.c = s.probe("C"), true);
         },
         {}},
        {"tab switch",
         [](Scene& s) {
             auto* tabs = s.keep(new TabBarController);
             // B is loaded only when its tab is first selected, which is why B.didLoad opens the
             // expected log. A stays owned by its tab, so no destruction follows.
             tabs->setViewControllers(
                 {new NavigationController(s.a = s.probe("A")), new NavigationController(s.b = s.probe("B"))});
             s.show(tabs);
         },
         [](Scene& s) { qobject_cast<TabBarController*>(s.window->rootViewController())->setSelectedIndex(1); },
         split("B.didLoad A.willDisappear B.willAppear A.didDisappear B.didAppear")},
        {"present from a screen inside tabs, then the completion",
         [](Scene& s) {
             auto* tabs = s.keep(new TabBarController);
             // A is two containers deep, yet it is the screen that receives the disappear
             // callbacks, and the completion runs only after B.didAppear.
             tabs->setViewControllers({new NavigationController(s.a = s.probe("A"))});
             s.show(tabs);
         },
         [](Scene& s) { s.a->presentViewController(s.b = s.probe("B"), true, [&s] { s.log.append("completion"); }); },
         split("B.didLoad A.willDisappear B.willAppear A.didDisappear B.didAppear completion")},
        {"dismiss, then the completion, then the dismissed screen goes",
         [](Scene& s) {
             s.show(s.keep(new NavigationController(s.a = s.probe("A"))));
             // B then dismisses itself. The completion comes before B.destroyed, so code in it can
             // still use the dismissed screen.
             s.a->presentViewController(s.b = s.probe("B"), false);
         },
         [](Scene& s) { s.b->dismissViewControllerAnimated(true, [&s] { s.log.append("completion"); }); },
         split("B.willDisappear A.willAppear B.didDisappear A.didAppear completion B.destroyed")},
        {"window root switch", [](Scene& s) { s.show(s.keep(new NavigationController(s.a = s.probe("A")))); },
         [](Scene& s) { s.window->setRootViewController(s.b = s.keep(s.probe("B"))); },
         split("B.didLoad A.willDisappear B.willAppear A.didDisappear B.didAppear")},
        {"window root switch away from a root that presents",
         [](Scene& s) {
             s.show(s.a = s.keep(s.probe("A")));
             // B covers A, so the switch to C sends the disappear callbacks to B and none to A.
             // Neither is destroyed: the scene keeps A, and A keeps B.
             s.a->presentViewController(s.b = s.probe("B"), false);
         },
         [](Scene& s) { s.window->setRootViewController(s.c = s.keep(s.probe("C"))); },
         split("C.didLoad B.willDisappear C.willAppear B.didDisappear C.didAppear")},
    };
    return cases;
}

class Lifecycle : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override { TestDriver::resetPlatform(); }
};

TEST_P(Lifecycle, CallbacksComeInThePlatformsOrder)
{
    const LifecycleCase& row = lifecycleCases().at(GetParam());
    Scene scene;
    row.setup(scene);
    // Work that the setup left for the event loop must finish first, or its callbacks would land
    // in the log being compared.
    TestDriver::processEvents();
    scene.log.clear();
    row.act(scene);
    // Runs the deferred deletions that some rows expect. Rows also pass true for animated and
    // still expect everything after this one call, so they depend on animations being off.
    TestDriver::processEvents();
    EXPECT_EQ(scene.log, row.expected) << row.name;
    scene.log.clear();
}

// The range follows the table's size, so a new row becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(Transitions, Lifecycle, ::testing::Range<size_t>(0, lifecycleCases().size()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(lifecycleCases().at(info.param).name);
                             // GoogleTest allows only letters, digits and underscores here, so
                             // each run of other characters becomes one underscore: "pop to root
                             // passes over the middle screen" ends up as
                             // pop_to_root_passes_over_the_middle_screen. Row names must still
                             // differ after that.
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return name.toStdString();
                         });

class ScreenStack : public ::testing::Test
{
protected:
    void SetUp() override { TestDriver::resetPlatform(); }
    // Also runs when a failed ASSERT leaves a test early, so animations switched on by one test do
    // not reach the next.
    void TearDown() override { platform::Animation::setEnabled(false); }

    // Titles in list order. Each entry is dereferenced, so the list must not contain null.
    static QStringList names(const QList<ViewController*>& controllers)
    {
        QStringList out;
        for (ViewController* c : controllers)
            out.append(c->title());
        return out;
    }
    static ViewController* titled(const char* title)
    {
        auto* c = new ViewController;
        c->setTitle(QString::fromLatin1(title));
        return c;
    }
};

TEST_F(ScreenStack, ViewLoadsOnceAndOnlyWhenAsked)
{
    QStringList log;
    Probe probe("A", &log);
    // Creating a screen builds no view. The first call to view() makes it and runs viewDidLoad,
    // and later calls return the same widget.
    EXPECT_FALSE(probe.isViewLoaded());
    QWidget* first = probe.view();
    EXPECT_TRUE(probe.isViewLoaded());
    EXPECT_EQ(probe.view(), first);
    EXPECT_EQ(log, split("A.didLoad"));
    EXPECT_EQ(first->size(), platform::Screen::main().bounds().size().toSize());
}

TEST_F(ScreenStack, StackContentsFollowEachOperation)
{
    Window window;
    auto* root = titled("A");
    NavigationController nav(root);
    window.setRootViewController(&nav);
    window.makeKeyAndVisible();
    // Plain pointers that are good only while the steps keep them on the stack: C leaves in "pop
    // to B" and B in the "pop" after it, and no later step touches them.
    ViewController* b = titled("B");
    ViewController* c = titled("C");
    ViewController stranger;

    struct Step
    {
        const char* name;
        std::function<QList<ViewController*>()> op;
        // Titles of the popped screens from the bottom up: popping A B C D back to B returns C D.
        QStringList returned;
        QStringList stack;
    };
    // The steps share one stack and each starts from what the previous one left, so adding or
    // moving a step changes what the later ones must expect.
    const std::vector<Step> steps{
        {"push B",
         [&] {
             nav.pushViewController(b, false);
             return QList<ViewController*>{};
         },
         {},
         split("A B")},
        {"push B again is refused",
         [&] {
             nav.pushViewController(b, false);
             return QList<ViewController*>{};
         },
         {},
         split("A B")},
        {"push C",
         [&] {
             nav.pushViewController(c, false);
             return QList<ViewController*>{};
         },
         {},
         split("A B C")},
        {"push D",
         [&] {
             nav.pushViewController(titled("D"), false);
             return QList<ViewController*>{};
         },
         {},
         split("A B C D")},
        {"pop to B", [&] { return nav.popToViewController(b, false); }, split("C D"), split("A B")},
        {"pop to a screen not in the stack",
         [&] { return nav.popToViewController(&stranger, false); },
         {},
         split("A B")},
        {"pop", [&] { return QList<ViewController*>{nav.popViewControllerAnimated(false)}; }, split("B"), split("A")},
        {"pop the root is refused",
         [&] {
             // A refused pop returns null, which must not go into the list because names() would
             // dereference it.
             ViewController* popped = nav.popViewControllerAnimated(false);
             return popped ? QList<ViewController*>{popped} : QList<ViewController*>{};
         },
         {},
         split("A")},
        {"push E, F",
         [&] {
             nav.pushViewController(titled("E"), false);
             nav.pushViewController(titled("F"), false);
             return QList<ViewController*>{};
         },
         {},
         split("A E F")},
        {"pop to root", [&] { return nav.popToRootViewControllerAnimated(false); }, split("E F"), split("A")},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(names(step.op()), step.returned) << step.name;
        EXPECT_EQ(names(nav.viewControllers()), step.stack) << step.name;
        EXPECT_EQ(nav.topViewController()->title(), step.stack.last()) << step.name;
        // Only the top screen's view shows.
        EXPECT_TRUE(nav.topViewController()->view()->isVisible()) << step.name;
        // Comes after the checks on purpose: popped screens are deleted here, and their titles
        // have to be read before that.
        TestDriver::processEvents();
    }
    EXPECT_EQ(root->navigationController(), &nav);
}

TEST_F(ScreenStack, PoppedAndDismissedScreensAreDestroyedAfterTheirCallbacks)
{
    QStringList log;
    Window window;
    NavigationController nav(new Probe("A", &log));
    window.setRootViewController(&nav);
    window.makeKeyAndVisible();
    QPointer<ViewController> b = new Probe("B", &log);
    QPointer<ViewController> c = new Probe("C", &log);
    nav.pushViewController(b, false);
    nav.pushViewController(c, false);

    ViewController* popped = nav.popViewControllerAnimated(false);
    EXPECT_EQ(popped, c.data());
    EXPECT_FALSE(c.isNull()) << "a popped screen lives until the event loop runs";
    // The link to the stack is cut at once, although the object itself stays until events are
    // processed.
    EXPECT_EQ(popped->navigationController(), nullptr);
    TestDriver::processEvents();
    EXPECT_TRUE(c.isNull());

    QPointer<ViewController> modal = new Probe("M", &log);
    // B asks, but it sits inside the navigation controller, so that one does the presenting and
    // becomes the parent. B still reports the screen as presented, and that link too is gone right
    // after the dismissal, before the object is.
    b->presentViewController(modal, false);
    EXPECT_EQ(modal->parent(), &nav) << "the outermost screen presents and owns";
    EXPECT_EQ(b->presentedViewController(), modal.data());
    EXPECT_EQ(modal->presentingViewController(), &nav);
    log.clear();
    modal->dismissViewControllerAnimated(false);
    EXPECT_EQ(b->presentedViewController(), nullptr);
    TestDriver::processEvents();
    EXPECT_TRUE(modal.isNull());
    EXPECT_EQ(log.last(), "M.destroyed");
    EXPECT_TRUE(b->view()->isVisible());
}

TEST_F(ScreenStack, WindowRootSwitchKeepsTheOldRootAndItsView)
{
    QStringList log;
    Window window;
    // Both roots live on the stack. The window must not delete a root it stops showing, or these
    // would be destroyed twice.
    Probe a("A", &log);
    Probe b("B", &log);
    window.setRootViewController(&a);
    window.makeKeyAndVisible();
    QWidget* aView = a.view();

    window.setRootViewController(&b);
    TestDriver::processEvents();
    EXPECT_EQ(window.rootViewController(), &b);
    EXPECT_FALSE(aView->isVisible());
    // The old view is taken out of the window, not merely hidden, and the controller keeps it.
    // That is why A loads once below but appears twice.
    EXPECT_FALSE(window.isAncestorOf(aView));

    window.setRootViewController(&a);
    EXPECT_EQ(a.view(), aView);
    EXPECT_TRUE(aView->isVisible());
    EXPECT_EQ(log.count("A.didLoad"), 1);
    EXPECT_EQ(log.count("A.didAppear"), 2);
}

TEST_F(ScreenStack, RootComesBackWithWhatItPresented)
{
    QStringList log;
    Window window;
    Probe a("A", &log);
    Probe c("C", &log);
    window.setRootViewController(&a);
    window.makeKeyAndVisible();
    // On the heap because A takes ownership when it presents it, unlike the two roots, which
    // belong to the test.
    auto* b = new Probe("B", &log);
    a.presentViewController(b, false);
    window.setRootViewController(&c);
    log.clear();

    window.setRootViewController(&a);
    // B lies on top of A, so B alone gets the appear callbacks when A becomes the root again, and
    // A's own view stays hidden. No didLoad comes, as both views already exist.
    EXPECT_EQ(log, split("C.willDisappear B.willAppear C.didDisappear B.didAppear"));
    EXPECT_TRUE(b->view()->isVisible());
    EXPECT_FALSE(a.view()->isVisible());
}

TEST_F(ScreenStack, AnimatedTransitionsFinishLaterAndCompletionsWaitForThem)
{
    platform::Animation::setEnabled(true);
    QStringList log;
    Window window;
    NavigationController nav(new Probe("A", &log));
    window.setRootViewController(&nav);
    window.makeKeyAndVisible();
    log.clear();

    nav.pushViewController(new Probe("B", &log), true);
    // The "will" callbacks arrive inside the call itself, while the "did" ones wait until the
    // animation ends.
    EXPECT_EQ(log, split("B.didLoad A.willDisappear B.willAppear"));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return log.contains("B.didAppear"); }, 2000));
    EXPECT_EQ(nav.topViewController()->view()->pos(), QPoint(0, 0));

    log.clear();
    bool done = false;
    auto* top = nav.topViewController();
    top->presentViewController(new Probe("M", &log), true, [&] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return done; }, 2000));
    // The wait ends once the completion has run, so M.didAppear must already have been logged by
    // then.
    EXPECT_EQ(log.last(), "M.didAppear");

    nav.topViewController()->presentedViewController()->dismissViewControllerAnimated(true);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return log.contains("M.destroyed"); }, 2000));

    // A second operation during an animation finishes the first one at once.
    log.clear();
    nav.pushViewController(new Probe("C", &log), true);
    nav.popViewControllerAnimated(true);
    // The pop first finishes the running push, so B.didDisappear and C.didAppear come before the
    // pop's own "will" callbacks. That makes seven entries, which mid(7) below skips to look at
    // the end of the pop.
    EXPECT_EQ(log,
              split("C.didLoad B.willDisappear C.willAppear B.didDisappear C.didAppear "
                    "C.willDisappear B.willAppear"));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return log.contains("C.destroyed"); }, 2000));
    EXPECT_EQ(log.mid(7), split("C.didDisappear B.didAppear C.destroyed"));
    EXPECT_EQ(nav.viewControllers().size(), 2);
    EXPECT_EQ(nav.topViewController()->view()->pos(), QPoint(0, 0));
}

TEST_F(ScreenStack, TabsKeepTheAppsBarAboveTheContentAndIgnoreUnknownIndexes)
{
    Window window;
    TabBarController tabs;
    tabs.setViewControllers({titled("home"), new NavigationController(titled("market"))});
    // An ordinary child of the tab controller's view, added by the application. It covers y from
    // 617 to 666, so the point (100, 640) falls on it, and childAt returns it only if no tab
    // content lies above.
    auto* bar = new QLabel(QStringLiteral("bar"), tabs.view());
    bar->setGeometry(0, 617, 375, 50);
    window.setRootViewController(&tabs);
    window.makeKeyAndVisible();
    int changes = 0;
    QObject::connect(&tabs, &TabBarController::selectedIndexChanged, [&] { ++changes; });

    tabs.setSelectedIndex(1);
    // With two tabs the valid indexes are 0 and 1. Both calls here are ignored and emit nothing,
    // so the counter stays at one.
    tabs.setSelectedIndex(4);
    tabs.setSelectedIndex(-1);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    // The selected tab is the navigation controller, which has no title of its own; "market"
    // belongs to the screen inside it.
    EXPECT_EQ(tabs.selectedViewController()->title(), QString());
    EXPECT_EQ(window.childAt(100, 640), bar);
    auto* market = qobject_cast<NavigationController*>(tabs.selectedViewController())->topViewController();
    EXPECT_EQ(market->tabBarController(), &tabs);
    EXPECT_TRUE(market->view()->isVisible());
    EXPECT_FALSE(tabs.viewControllers().at(0)->view()->isVisible());

    // A new list drops the old tabs it does not keep, and the selection falls back to the first.
    QPointer<ViewController> dropped = tabs.viewControllers().at(1);
    // The selected tab is the one being dropped, so the selection has to fall back to 0. The
    // removed controller was owned by the tabs and is deleted once events run.
    tabs.setViewControllers({tabs.viewControllers().at(0)});
    TestDriver::processEvents();
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_EQ(window.childAt(100, 640), bar);
}

TEST_F(ScreenStack, OverlaysStayAbovePresentedScreens)
{
    Window window;
    ViewController root;
    window.setRootViewController(&root);
    window.makeKeyAndVisible();
    auto* toast = new QLabel(QStringLiteral("toast"), window.overlayHost());
    toast->setGeometry(100, 300, 175, 40);
    toast->show();

    root.presentViewController(new ViewController, false);
    EXPECT_EQ(window.childAt(150, 320), toast);
    // This point is outside the toast and must find the presented view, so the overlay host does
    // not cover the screen where it shows nothing.
    EXPECT_EQ(window.childAt(10, 10), root.presentedViewController()->view());
}

TEST_F(ScreenStack, PresentingTwiceIsRefusedAndDismissWithNothingPresentedDoesNothing)
{
    Window window;
    ViewController root;
    window.setRootViewController(&root);
    window.makeKeyAndVisible();
    bool ran = false;
    root.dismissViewControllerAnimated(false, [&] { ran = true; });
    // With nothing to dismiss, the completion is not called either.
    EXPECT_FALSE(ran);

    auto* first = new ViewController;
    root.presentViewController(first, false);
    QPointer<ViewController> second = new ViewController;
    root.presentViewController(second, false, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(root.presentedViewController(), first);
    // The refused screen was never taken over, so the test still owns it and has to delete it.
    delete second.data();

    // From the presented screen, the next one goes on top of it.
    first->presentViewController(new ViewController, false);
    EXPECT_NE(first->presentedViewController(), nullptr);
    // The root dismisses while the first screen is itself presenting another one. The flag was
    // still false up to here, so it can only have been set by this call.
    root.dismissViewControllerAnimated(false, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(root.presentedViewController(), nullptr);
    EXPECT_TRUE(root.view()->isVisible());
}

TEST_F(ScreenStack, EndEditingDropsKeyboardFocus)
{
    Window window;
    ViewController root;
    auto* field = new QLineEdit(root.view());
    window.setRootViewController(&root);
    window.makeKeyAndVisible();
    TestDriver driver(&window);
    driver.type(field, QStringLiteral("abc"));
    // Without focus to begin with, the check after endEditing would pass even if that call did
    // nothing.
    ASSERT_TRUE(field->hasFocus());
    window.endEditing();
    EXPECT_FALSE(field->hasFocus());
}

} // namespace
