/*
 * Keeps a tree of containers and children beside a chain of presentations, and drives the
 * lifecycle callbacks over both. Presenting and dismissing work from the outermost container: they
 * begin the appearance change on both screens, run a Transition, and end the change in its
 * completion. The links m_parent/m_children and m_presented/m_presenting are kept by hand in
 * pairs, so code that changes one side must change the other.
 */
#include "platform/ViewController.h"

#include "platform/Animation.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TabBarController.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QPalette>
#include <QWidget>

namespace platform {

namespace {

// Null for a view that has no parent widget yet, or whose top-level widget is not a Window.
Window* windowOf(QWidget* view)
{
    if (view && view->parentWidget())
        return qobject_cast<Window*>(view->window());
    return nullptr;
}

} // namespace

ViewController::ViewController(QObject* parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // QObject's own destructor deletes the children later; by then they have no m_parent to reach
    // back into.
    for (ViewController* child : std::as_const(m_children))
        child->m_parent = nullptr;
    if (m_presenting && m_presenting->m_presented == this) {
        // Deleted while presented: what it covered shows again.
        m_presenting->m_presented = nullptr;
        if (windowOf(m_presenting->m_view))
            m_presenting->m_view->show();
    }
    // The QPointer is null when a parent widget has already deleted the view, and deleting null
    // does nothing.
    delete m_view.data();
}

QWidget* ViewController::view()
{
    // m_loading stops a view() call made inside loadView from starting a second load. It is reset
    // before viewDidLoad, where view() returns the finished view.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // An override that set no view gets the plain default one, so viewDidLoad has a view to
        // work with.
        if (!m_view)
            ViewController::loadView();
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

bool ViewController::isViewLoaded() const
{
    return m_view != nullptr;
}

void ViewController::loadView()
{
    auto* view = new QWidget;
    view->resize(Screen::main().bounds().size().toSize());
    View::fillBackground(view, Qt::white);
    setView(view);
}

void ViewController::setView(QWidget* view)
{
    m_view = view;
    if (view && view->objectName().isEmpty())
        view->setObjectName(QString::fromLatin1(metaObject()->className()));
}

QString ViewController::title() const
{
    return m_title;
}

void ViewController::setTitle(const QString& title)
{
    m_title = title;
}

NavigationController* ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller never finds itself, only one
    // that encloses it.
    for (ViewController* p = m_parent; p; p = p->m_parent) {
        if (auto* nav = qobject_cast<NavigationController*>(p))
            return nav;
    }
    return nullptr;
}

bool ViewController::pushOnNavigationController(ViewController* screen, bool animated)
{
    if (NavigationController* nav = navigationController()) {
        nav->pushViewController(screen, animated);
        return true;
    }
    delete screen;
    return false;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* p = m_parent; p; p = p->m_parent) {
        if (auto* tabs = qobject_cast<TabBarController*>(p))
            return tabs;
    }
    return nullptr;
}

ViewController* ViewController::parentViewController() const
{
    return m_parent;
}

QList<ViewController*> ViewController::childViewControllers() const
{
    return m_children;
}

void ViewController::addChildViewController(ViewController* child)
{
    if (!child || child->m_parent == this)
        return;
    // Leaving the old container first keeps a child out of two lists at once.
    if (child->m_parent)
        child->m_parent->removeChildViewController(child);
    child->m_parent = this;
    child->setParent(this);
    m_children.append(child);
}

void ViewController::removeChildViewController(ViewController* child)
{
    if (!child || child->m_parent != this)
        return;
    m_children.removeAll(child);
    // The QObject parent stays as it was: unless the child is deleted or given a new parent, it
    // still dies with this controller.
    child->m_parent = nullptr;
}

QList<ViewController*> ViewController::appearanceChildren() const
{
    return {};
}

ViewController* ViewController::outermost()
{
    ViewController* p = this;
    while (p->m_parent)
        p = p->m_parent;
    return p;
}

ViewController* ViewController::topOfPresentationChain()
{
    ViewController* p = this;
    while (p->m_presented)
        p = p->m_presented;
    return p;
}

bool ViewController::isShowing() const
{
    return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Asking for the state already held does nothing, which keeps each callback to once per
    // change. A screen told to disappear while still Appearing goes straight to Disappearing, and
    // that viewDidAppear is skipped.
    if (appearing == isShowing())
        return;
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    m_appearanceAnimated = animated;
    if (appearing) {
        // Loading here puts viewDidLoad ahead of the first viewWillAppear.
        view();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // The children told of the start are remembered, so the end reaches the same ones even if
    // appearanceChildren() answers differently by then.
    m_forwardedTo.clear();
    for (ViewController* child : appearanceChildren()) {
        m_forwardedTo.append(child);
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition()
{
    // The callbacks below may delete this controller, so the guard is tested before a member is
    // touched again.
    QPointer<ViewController> self(this);
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    if (!self)
        return;
    // The loop uses a local copy, so a child's callback that starts a new change can refill
    // m_forwardedTo without disturbing it.
    const QList<QPointer<ViewController>> forwarded = std::exchange(m_forwardedTo, {});
    for (const QPointer<ViewController>& child : forwarded) {
        if (child)
            child->endAppearanceTransition();
    }
}

ViewController* ViewController::presentedViewController() const
{
    // Presentations hang on the outermost container, so a nested screen gets that container's
    // answer.
    return const_cast<ViewController*>(this)->outermost()->m_presented;
}

ViewController* ViewController::presentingViewController() const
{
    return const_cast<ViewController*>(this)->outermost()->m_presenting;
}

void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    ViewController* host = outermost();
    if (!controller || controller == host)
        return;
    // Finishing a running transition first settles m_presented: a dismissal in mid-slide clears
    // it, and the new screen is then accepted below.
    if (host->m_presentation)
        host->m_presentation->finish();
    if (host->m_presented) {
        qWarning("%s already presents %s; %s is not presented", host->metaObject()->className(),
                 host->m_presented->metaObject()->className(), controller->metaObject()->className());
        // On this return and the next one the controller is not adopted, so it stays the caller's,
        // and the completion does not run.
        return;
    }
    Window* window = windowOf(host->m_view);
    if (!window)
        window = Window::key();
    if (!window) {
        qWarning("No window to present %s in", controller->metaObject()->className());
        return;
    }

    controller->setParent(host);
    host->m_presented = controller;
    controller->m_presenting = host;
    QWidget* view = controller->view();
    window->addPresentedView(view);

    // Kept for the completion, which must end only what was begun here. A host that is not showing
    // passes on no callbacks, and the view takes its place without a slide.
    const bool showing = host->isShowing();
    animated = animated && showing && Animation::enabled();
    if (showing) {
        host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    auto* transition = new Transition(host);
    host->m_presentation = transition;
    transition->addMove(view, QPoint(0, window->height()), QPoint(0, 0));
    // Callbacks run from the completion may delete either controller, so both are checked again
    // before each use.
    QPointer<ViewController> presenter(host);
    QPointer<ViewController> presented(controller);
    transition->start(animated, [presenter, presented, showing, completion = std::move(completion)] {
        if (presenter && presenter->m_view && presented && presenter->m_presented == presented)
            presenter->m_view->hide();
        if (showing) {
            if (presenter)
                presenter->endAppearanceTransition();
            if (presented)
                presented->endAppearanceTransition();
        }
        if (completion)
            completion();
    });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    ViewController* self = outermost();
    // With A presenting B and B presenting C, a call on A takes down both B and C, while a call on
    // B or on C takes down only C.
    ViewController* host = self->m_presented ? self : self->m_presenting.data();
    if (!host)
        return;
    if (host->m_presentation)
        host->m_presentation->finish();
    // If finish() has just completed an earlier dismissal, nothing is left to take down.
    if (!host->m_presented)
        return;

    QList<QPointer<ViewController>> chain;
    for (ViewController* p = host->m_presented; p; p = p->m_presented)
        chain.append(p);
    ViewController* top = chain.last();
    Window* window = windowOf(top->m_view);

    const bool showing = top->isShowing();
    animated = animated && showing && Animation::enabled();
    // Presenting hid this view once it was covered; it must show again beneath the one that slides
    // away.
    if (host->m_view && windowOf(host->m_view))
        host->m_view->show();
    // Screens between the host and the top are hidden before the slide, so that the host is what
    // gets uncovered.
    for (const QPointer<ViewController>& p : std::as_const(chain)) {
        if (p != top && p->m_view)
            p->m_view->hide();
    }
    if (showing) {
        top->beginAppearanceTransition(false, animated);
        host->beginAppearanceTransition(true, animated);
    }
    auto* transition = new Transition(host);
    host->m_presentation = transition;
    if (top->m_view)
        transition->addMove(top->m_view, QPoint(0, 0), QPoint(0, top->m_view->height()));
    QPointer<ViewController> presenter(host);
    QPointer<ViewController> leaving(top);
    QPointer<Window> windowGuard(window);
    transition->start(animated, [presenter, leaving, chain, windowGuard, showing, completion = std::move(completion)] {
        // The callbacks come first, while the leaving screens still have their links and their
        // place in the window.
        if (showing) {
            if (leaving)
                leaving->endAppearanceTransition();
            if (presenter)
                presenter->endAppearanceTransition();
        }
        for (const QPointer<ViewController>& p : chain) {
            if (!p)
                continue;
            if (p->m_view && windowGuard)
                windowGuard->removePresentedView(p->m_view);
            // Without this link the destructor skips its branch for a screen deleted while
            // presented. Deletion is deferred because the dismissal may have been called from a
            // method of one of these screens.
            p->m_presenting = nullptr;
            p->deleteLater();
        }
        // Cleared before the completion runs, so that one which presents again does not find the
        // host still presenting.
        if (presenter)
            presenter->m_presented = nullptr;
        if (completion)
            completion();
    });
}

} // namespace platform
