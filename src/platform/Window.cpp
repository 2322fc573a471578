/*
 * Keeps the root controller, and the controllers presented on it, in step with the window's child
 * widgets. Switching the root attaches the new chain's views, detaches the old chain's and
 * brackets the swap with appearance callbacks to the top controller of each chain; showing the
 * window sends such callbacks to the current top. m_screenViews lists the presented views but not
 * the root's, and isScreenView checks both to tell screens from overlays. Adding a presented view
 * raises the overlays above it again.
 */
#include "platform/Window.h"

#include "platform/Screen.h"
#include "platform/TouchFilter.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {
// A QPointer, so key() gives null once that window is destroyed.
QPointer<Window> g_key;
} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Screen::main().bounds().size().toSize());
    setWindowTitle(QStringLiteral("鸣骋"));
    View::fillBackground(this, Qt::white);
    TouchFilter::install();
}

// Qt deletes child widgets with their parent, so views left in place would go with the window
// while their controllers live on.
Window::~Window()
{
    // The roots outlive the window: give their views back to them.
    if (m_root)
        detachChain(m_root);
}

void Window::setRootViewController(ViewController* controller)
{
    if (controller == m_root)
        return;
    // The callbacks go to the screen in front of each chain, not to its root: if root A presents
    // B, it is B that is told it leaves.
    ViewController* old = m_root;
    const bool visible = isVisible();
    ViewController* leaving = old ? old->topOfPresentationChain() : nullptr;
    ViewController* coming = controller ? controller->topOfPresentationChain() : nullptr;

    m_root = controller;
    if (controller)
        attachChain(controller);
    // At this point the new views are already in the window and the old ones still are, so both
    // controllers begin with their views in place. A hidden window sends nothing here; showEvent
    // does it later.
    if (visible) {
        if (leaving)
            leaving->beginAppearanceTransition(false, false);
        if (coming)
            coming->beginAppearanceTransition(true, false);
    }
    if (old)
        detachChain(old);
    if (visible) {
        if (leaving)
            leaving->endAppearanceTransition();
        if (coming)
            coming->endAppearanceTransition();
    }
}

ViewController* Window::rootViewController() const
{
    return m_root;
}

void Window::makeKeyAndVisible()
{
    g_key = this;
    show();
    activateWindow();
}

Window* Window::key()
{
    return g_key;
}

QWidget* Window::overlayHost()
{
    return this;
}

void Window::setStatusBarStyle(StatusBarStyle style)
{
    m_statusBarStyle = style;
}

Window::StatusBarStyle Window::statusBarStyle() const
{
    return m_statusBarStyle;
}

void Window::endEditing()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
    // The window remembers its focus widget even while another window is active; without this,
    // focus would return to it on activation.
    if (QWidget* remembered = focusWidget())
        remembered->clearFocus();
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_root && m_root->m_view)
        m_root->m_view->resize(size());
    for (const QPointer<QWidget>& view : std::as_const(m_screenViews)) {
        if (view)
            view->resize(size());
    }
}

void Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_root)
        return;
    ViewController* top = m_root->topOfPresentationChain();
    top->beginAppearanceTransition(true, false);
    top->endAppearanceTransition();
}

void Window::addPresentedView(QWidget* view)
{
    view->setParent(this);
    view->setGeometry(rect());
    // Removing first keeps a view that is added again from being listed twice.
    m_screenViews.removeAll(view);
    m_screenViews.append(view);
    view->show();
    view->raise();
    raiseOverlays();
}

void Window::removePresentedView(QWidget* view)
{
    m_screenViews.removeAll(view);
    view->hide();
}

bool Window::isScreenView(const QWidget* widget) const
{
    if (m_root && m_root->m_view == widget)
        return true;
    for (const QPointer<QWidget>& view : m_screenViews) {
        if (view == widget)
            return true;
    }
    return false;
}

void Window::raiseOverlays()
{
    // A copy, because raise() reorders the live child list. Raising in list order keeps the
    // overlays' order among themselves: overlay A, screen S, overlay B end as S, A, B.
    const QObjectList kids = children();
    for (QObject* kid : kids) {
        auto* widget = qobject_cast<QWidget*>(kid);
        if (widget && !widget->isWindow() && !isScreenView(widget))
            widget->raise();
    }
}

void Window::attachChain(ViewController* root)
{
    ViewController* top = root->topOfPresentationChain();
    QWidget* rootView = root->view();
    rootView->setParent(this);
    rootView->setGeometry(rect());
    rootView->lower();
    rootView->setVisible(top == root);
    // addPresentedView shows what it adds, so covered views are hidden again here: with root A
    // presenting B and B presenting C, only C stays visible.
    for (ViewController* p = root->m_presented; p; p = p->m_presented) {
        addPresentedView(p->view());
        p->m_view->setVisible(p == top);
    }
}

void Window::detachChain(ViewController* root)
{
    for (ViewController* p = root; p; p = p->m_presented) {
        // Reads m_view and not view(), as a controller without a view has nothing to take out.
        QWidget* view = p->m_view;
        if (!view)
            continue;
        m_screenViews.removeAll(view);
        view->hide();
        view->setParent(nullptr);
    }
}

} // namespace platform
