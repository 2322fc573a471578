/*
 * Keeps a stack of screens with the last one on top, and slides their views as screens are pushed
 * and popped. The stack itself changes at once, while ending the appearance calls and releasing
 * popped screens are handed to the Transition as its completion; each change therefore calls
 * finishTransition first. Until the container's own view is loaded, pushes and pops touch only the
 * stack, and loadView places whichever screen is then on top. A table shared by all navigation
 * controllers can name a keeper for a screen, which takes it over after a pop instead of letting
 * it be deleted.
 */
#include "platform/NavigationController.h"

#include "platform/Animation.h"
#include "platform/Screen.h"
#include "platform/Transition.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

namespace platform {

NavigationController::NavigationController(ViewController* root, QObject* parent)
    : ViewController(parent)
{
    if (root) {
        m_stack.append(root);
        addChildViewController(root);
    }
}

void NavigationController::loadView()
{
    auto* view = new QWidget;
    view->resize(Screen::main().bounds().size().toSize());
    view->installEventFilter(this);
    // Has to precede placeView, which puts the screen's view inside m_view.
    setView(view);
    if (ViewController* top = topViewController()) {
        placeView(top);
        top->m_view->show();
    }
}

void NavigationController::placeView(ViewController* controller)
{
    QWidget* view = controller->view();
    // Skipped when the parent is already right, because QWidget::setParent hides the widget. For
    // the same reason callers show the view after placing it.
    if (view->parentWidget() != m_view)
        view->setParent(m_view);
    view->setGeometry(m_view->rect());
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        // Covers the whole stack, not just the top, so a covered screen has the right size when it
        // comes back. Only the size is set, which leaves a view that is sliding at its current
        // position.
        for (ViewController* controller : std::as_const(m_stack)) {
            if (controller->m_view && controller->m_view->parentWidget() == m_view)
                controller->m_view->resize(m_view->size());
        }
    }
    return ViewController::eventFilter(watched, event);
}

void NavigationController::finishTransition()
{
    if (m_transition)
        m_transition->finish();
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    // A screen can stand in the stack only once; a repeated push changes nothing.
    if (!controller || m_stack.contains(controller)) {
        qWarning("Cannot push %s", controller ? controller->metaObject()->className() : "nothing");
        return;
    }
    finishTransition();
    // Read before the append, after which the top would be the new screen itself. Null when the
    // stack was empty.
    ViewController* from = topViewController();
    m_stack.append(controller);
    addChildViewController(controller);
    if (!isViewLoaded())
        return;

    placeView(controller);
    QWidget* to = controller->m_view;
    to->show();
    to->raise();
    // Kept in a local and captured below, so the end calls match the begin calls even if the
    // controller is shown or hidden during the slide.
    const bool showing = isShowing();
    animated = animated && showing && Animation::enabled();
    if (showing) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    auto* transition = new Transition(this);
    m_transition = transition;
    const int width = m_view->width();
    // The new view crosses the full width while the old one moves a third: at 375 wide, one goes
    // from 375 to 0 and the other from 0 to -125.
    transition->addMove(to, QPoint(width, 0), QPoint(0, 0));
    if (from && from->m_view)
        transition->addMove(from->m_view, QPoint(0, 0), QPoint(-width / 3, 0));
    // Either screen may be destroyed before the completion runs, hence guarded pointers instead of
    // plain ones.
    QPointer<ViewController> leaving(from);
    QPointer<ViewController> coming(controller);
    transition->start(animated, [leaving, coming, showing] {
        if (leaving && leaving->m_view) {
            leaving->m_view->hide();
            // Undoes the sideways shift, which would otherwise stay on the hidden view.
            leaving->m_view->move(0, 0);
        }
        if (showing) {
            if (leaving)
                leaving->endAppearanceTransition();
            if (coming)
                coming->endAppearanceTransition();
        }
    });
}

ViewController* NavigationController::popViewControllerAnimated(bool animated)
{
    // With three screens the index is 1 and the third goes. With only the root it is -1, which
    // popToIndex refuses, so the root is never popped and the result is null.
    const QList<ViewController*> popped = popToIndex(int(m_stack.size()) - 2, animated);
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const int index = int(m_stack.indexOf(controller));
    return index < 0 ? QList<ViewController*>{} : popToIndex(index, animated);
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    return popToIndex(0, animated);
}

// Makes the screen at index the top and removes all above it, returned from lowest to highest.
// Every pop ends up here.
QList<ViewController*> NavigationController::popToIndex(int index, bool animated)
{
    // An index that is already the top leaves nothing to remove, so popping to the root from the
    // root returns an empty list.
    if (index < 0 || index >= m_stack.size() - 1)
        return {};
    finishTransition();
    const QList<ViewController*> removed = m_stack.mid(index + 1);
    m_stack.resize(index + 1);
    ViewController* from = removed.last();
    ViewController* to = m_stack.last();

    // Hides and detaches each popped screen, then settles who owns it. The keeper becomes its
    // parent if there is one; a keeper that has died reads as null, and the screen is then deleted
    // like the rest.
    auto release = [this](const QList<QPointer<ViewController>>& controllers) {
        for (const QPointer<ViewController>& controller : controllers) {
            if (!controller)
                continue;
            if (controller->m_view)
                controller->m_view->hide();
            removeChildViewController(controller);
            if (QObject* keeper = NavigationController::keeper(controller))
                controller->setParent(keeper);
            else
                controller->deleteLater();
        }
    };
    // The completion works on these guarded copies, as a popped screen may be gone by the time it
    // runs.
    const QList<QPointer<ViewController>> guarded(removed.begin(), removed.end());
    if (!isViewLoaded()) {
        release(guarded);
        return removed;
    }

    placeView(to);
    to->m_view->show();
    // The returning view lies beneath, so that the leaving one uncovers it as it slides off.
    if (from->m_view)
        to->m_view->stackUnder(from->m_view);
    // Screens between the two were covered, so they are hidden without a slide or appearance
    // calls.
    for (ViewController* between : removed) {
        if (between != from && between->m_view)
            between->m_view->hide();
    }
    const bool showing = isShowing();
    animated = animated && showing && Animation::enabled();
    if (showing) {
        from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    auto* transition = new Transition(this);
    m_transition = transition;
    const int width = m_view->width();
    // The push in reverse: at 375 wide the leaving view goes from 0 to 375 and the returning one
    // from -125 to 0.
    if (from->m_view)
        transition->addMove(from->m_view, QPoint(0, 0), QPoint(width, 0));
    transition->addMove(to->m_view, QPoint(-width / 3, 0), QPoint(0, 0));
    QPointer<ViewController> leaving(from);
    QPointer<ViewController> coming(to);
    transition->start(animated, [leaving, coming, showing, guarded, release] {
        if (leaving && leaving->m_view)
            leaving->m_view->hide();
        if (showing) {
            if (leaving)
                leaving->endAppearanceTransition();
            if (coming)
                coming->endAppearanceTransition();
        }
        // Last, so that the leaving screen gets its end call before it is detached and given away
        // or queued for deletion.
        release(guarded);
    });
    // Screens without a keeper are deleted through deleteLater, so a caller should not hold these
    // pointers past its return to the event loop.
    return removed;
}

namespace {

// The screen's address serves purely as a key and is never followed; the QPointer value turns null
// by itself when a keeper dies.
QHash<const ViewController*, QPointer<QObject>>& keepers()
{
    static QHash<const ViewController*, QPointer<QObject>> table;
    return table;
}

} // namespace

void NavigationController::setKeeper(ViewController* screen, QObject* keeper)
{
    if (!screen)
        return;
    // A null keeper withdraws the entry, and the screen is deleted again when popped.
    if (!keeper) {
        keepers().remove(screen);
        return;
    }
    // Connected only when the screen has no entry, so replacing a keeper adds no second
    // connection. The entry must go with the screen, or a later one created at the same address
    // would inherit its keeper.
    if (!keepers().contains(screen))
        QObject::connect(screen, &QObject::destroyed, [screen] { keepers().remove(screen); });
    keepers().insert(screen, keeper);
}

QObject* NavigationController::keeper(const ViewController* screen)
{
    return keepers().value(screen);
}

QList<ViewController*> NavigationController::viewControllers() const
{
    return m_stack;
}

ViewController* NavigationController::topViewController() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/)
{
    // Only the wish is recorded; no view is touched here.
    m_barHidden = hidden;
}

bool NavigationController::isNavigationBarHidden() const
{
    return m_barHidden;
}

QList<ViewController*> NavigationController::appearanceChildren() const
{
    // Only the top screen is named, since the ones beneath it are covered.
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

} // namespace platform
