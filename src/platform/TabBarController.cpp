/*
 * Holds a list of child controllers and shows the view of the selected one inside its own view.
 * The selection is an index, and the selected controller is derived from it. When a change of tab
 * happens on screen, both controllers begin their appearance transition, the views are swapped,
 * both end it, and the index signal comes last. Tab views are loaded when first selected, not when
 * the list is set.
 */
#include "platform/TabBarController.h"

#include "platform/Screen.h"

#include <QEvent>
#include <QWidget>

namespace platform {

TabBarController::TabBarController(QObject* parent)
    : ViewController(parent)
{
}

void TabBarController::loadView()
{
    auto* view = new QWidget;
    view->resize(Screen::main().bounds().size().toSize());
    view->installEventFilter(this);
    setView(view);
    // Comes after setView, because showSelected does nothing while there is no view; a selection
    // made earlier becomes visible here.
    showSelected();
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        for (ViewController* tab : std::as_const(m_tabs)) {
            // Reads m_view rather than view(), so a resize does not load tabs that were never
            // opened. Hidden tabs are resized too and have the right size when they return.
            if (tab->m_view && tab->m_view->parentWidget() == m_view)
                tab->m_view->resize(m_view->size());
        }
    }
    return ViewController::eventFilter(watched, event);
}

void TabBarController::showSelected()
{
    if (!m_view)
        return;
    ViewController* selected = selectedViewController();
    for (ViewController* tab : std::as_const(m_tabs)) {
        if (tab != selected && tab->m_view && tab->m_view->parentWidget() == m_view)
            tab->m_view->hide();
    }
    if (!selected)
        return;
    QWidget* view = selected->view();
    if (view->parentWidget() != m_view)
        view->setParent(m_view);
    view->setGeometry(m_view->rect());
    // Under whatever the app drew on the controller's view (its own tab bar).
    view->lower();
    // Needed even for a new tab, since setParent leaves a widget hidden.
    view->show();
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers)
{
    ViewController* before = selectedViewController();
    const int indexBefore = m_selected;
    // Guarded pointers, because the appearance calls below run before the dropped tabs are handled
    // and one may be gone by then.
    QList<QPointer<ViewController>> dropped;
    for (ViewController* tab : std::as_const(m_tabs)) {
        if (!controllers.contains(tab))
            dropped.append(tab);
    }
    m_tabs = controllers;
    for (ViewController* tab : controllers)
        addChildViewController(tab);
    // The index is kept, not the controller: index 2 stays 2 in a new list of three, even if
    // another controller sits there, but falls to 0 in a list of two.
    if (m_selected < 0 || m_selected >= m_tabs.size())
        m_selected = m_tabs.isEmpty() ? -1 : 0;
    ViewController* after = selectedViewController();

    const bool showing = isShowing() && before != after;
    if (showing && after)
        after->view();
    if (showing) {
        if (before)
            before->beginAppearanceTransition(false, false);
        if (after)
            after->beginAppearanceTransition(true, false);
    }
    showSelected();
    if (showing) {
        if (before)
            before->endAppearanceTransition();
        if (after)
            after->endAppearanceTransition();
    }
    for (const QPointer<ViewController>& tab : std::as_const(dropped)) {
        if (!tab)
            continue;
        // showSelected walks just the new list, so the view of a dropped tab has to be hidden
        // here. Deletion waits for the event loop, which keeps the old controller valid through
        // its transition.
        if (tab->m_view)
            tab->m_view->hide();
        removeChildViewController(tab);
        tab->deleteLater();
    }
    // Compares the numbers, so a different controller at the same index emits nothing.
    if (m_selected != indexBefore)
        emit selectedIndexChanged(m_selected);
}

QList<ViewController*> TabBarController::viewControllers() const
{
    return m_tabs;
}

int TabBarController::selectedIndex() const
{
    return m_selected;
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selected)
        return;
    ViewController* before = selectedViewController();
    m_selected = index;
    ViewController* after = selectedViewController();
    const bool showing = isShowing();
    // Loads the view before the transition begins, so the controller has one when told it will
    // appear.
    after->view();
    if (showing) {
        if (before)
            before->beginAppearanceTransition(false, false);
        after->beginAppearanceTransition(true, false);
    }
    showSelected();
    if (showing) {
        if (before)
            before->endAppearanceTransition();
        after->endAppearanceTransition();
    }
    emit selectedIndexChanged(index);
}

ViewController* TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs.at(m_selected) : nullptr;
}

void TabBarController::setSelectedViewController(ViewController* controller)
{
    // A controller that is not a tab gives -1, which setSelectedIndex ignores.
    setSelectedIndex(int(m_tabs.indexOf(controller)));
}

void TabBarController::setTabBarHidden(bool hidden)
{
    m_tabBarHidden = hidden;
}

bool TabBarController::isTabBarHidden() const
{
    return m_tabBarHidden;
}

QList<ViewController*> TabBarController::appearanceChildren() const
{
    // Names just the selected tab, leaving the hidden ones out.
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

} // namespace platform
