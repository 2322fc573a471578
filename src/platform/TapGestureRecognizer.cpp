/*
 * Recognizes taps by filtering the mouse events of a view and its whole subtree. A left press arms
 * it, a move too far disarms it, and a release while still armed runs the action. Positions are
 * mapped from global into the view's coordinates, so they compare whichever widget received the
 * event.
 */
#include "platform/TapGestureRecognizer.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

TapGestureRecognizer::TapGestureRecognizer(QWidget* view, Action action)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
{
    watch(view);
}

void TapGestureRecognizer::watch(QWidget* widget)
{
    // Installing a filter again on the same object does not make it run twice, so a child that is
    // re-added does no harm.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        watch(child);
}

bool TapGestureRecognizer::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Subviews added later take part too.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watch(child);
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press passed on from a subview to the view is the same press, at the same place.
        if (mouse->button() == Qt::LeftButton && m_view) {
            m_pressed = true;
            m_pressPos = m_view->mapFromGlobal(mouse->globalPosition().toPoint());
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_pressed && m_view) {
            const QPoint now = m_view->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // The distance is the sum of both axes: with a limit of 10, a move of (6, 5) counts 11
            // and ends the tap, even if the finger returns.
            if ((now - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
                m_pressed = false;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed || !m_view)
            break;
        // Disarmed before the action runs, so the same release passed on to a parent widget cannot
        // fire a second tap.
        m_pressed = false;
        const QPoint at = m_view->mapFromGlobal(mouse->globalPosition().toPoint());
        if ((at - m_pressPos).manhattanLength() < QApplication::startDragDistance() && m_view->rect().contains(at)
            && m_action) {
            // Stored first, so the action can read location().
            m_location = at;
            m_action(this);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform
