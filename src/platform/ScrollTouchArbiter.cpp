#include "platform/ScrollTouchArbiter.h"

#include "platform/ScrollView.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

namespace {

// Where a cancelled control's touch ends: far outside any widget, so that nothing takes it for a tap.
constexpr qreal farAway = -100000;

} // namespace

ScrollTouchArbiter::ScrollTouchArbiter(QObject* parent)
    : QObject(parent)
{
}

void ScrollTouchArbiter::install()
{
    static QPointer<ScrollTouchArbiter> instance;
    if (instance || !qApp)
        return;
    instance = new ScrollTouchArbiter(qApp);
    qApp->installEventFilter(instance);
}

bool ScrollTouchArbiter::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own copy of an event comes first; only the widgets' count.
    if (m_cancelling || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        return moved(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

// A press that nobody takes passes from widget to parent and comes by once for each; the last one
// seen is the one that took it. A press that reaches a scroll view's viewport is the view's own.
void ScrollTouchArbiter::pressed(QWidget* receiver, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return;
    reset();
    for (QWidget* widget = receiver; widget; widget = widget->parentWidget()) {
        if (ScrollView::keepsOwnDrags(widget))
            return;
        auto* view = qobject_cast<ScrollView*>(widget->parentWidget());
        if (view && widget == view->viewport()) {
            if (widget != receiver) {
                m_control = receiver;
                m_view = view;
                m_pressGlobal = event->globalPosition();
                m_pressTime = event->timestamp();
            }
            return;
        }
    }
}

bool ScrollTouchArbiter::moved(QMouseEvent* event)
{
    if (!m_view)
        return false;
    if (m_takenOver) {
        m_view->followTouch(event);
        return true;
    }
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    if (!(event->buttons() & Qt::LeftButton)
        || !(m_view->dragTarget(moved) || m_view->claimsTouch(m_view->viewport()->mapFromGlobal(m_pressGlobal), moved)))
        return false;
    takeOver(event);
    return true;
}

bool ScrollTouchArbiter::released(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_view)
        return false;
    const QPointer<ScrollView> view = m_view;
    const bool takenOver = m_takenOver;
    reset();
    if (!takenOver || !view)
        return false;
    view->followTouch(event);
    return true;
}

void ScrollTouchArbiter::takeOver(QMouseEvent* event)
{
    m_takenOver = true;
    cancelControl(event);
    if (!m_view)
        return;
    // The view takes the gesture as if the finger had come down on it where it came down on the control.
    QMouseEvent press(QEvent::MouseButtonPress, m_view->viewport()->mapFromGlobal(m_pressGlobal), m_pressGlobal,
                      Qt::LeftButton, Qt::LeftButton, event->modifiers(), event->pointingDevice());
    press.setTimestamp(m_pressTime);
    m_view->mousePressEvent(&press);
    if (m_view)
        m_view->followTouch(event);
}

// The control's touch ends away from it, so that it lets go without a tap; its parents never saw
// the press, so the release is not passed on to them.
void ScrollTouchArbiter::cancelControl(const QMouseEvent* event)
{
    QWidget* control = m_control;
    if (!control)
        return;
    const QPointF away = control->mapToGlobal(QPointF(farAway, farAway));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(farAway, farAway), away, Qt::LeftButton, Qt::NoButton,
                        event->modifiers(), event->pointingDevice());
    release.setTimestamp(event->timestamp());
    const bool stopped = control->testAttribute(Qt::WA_NoMousePropagation);
    control->setAttribute(Qt::WA_NoMousePropagation);
    m_cancelling = true;
    QPointer<QWidget> guard(control);
    QCoreApplication::sendEvent(control, &release);
    m_cancelling = false;
    if (guard)
        guard->setAttribute(Qt::WA_NoMousePropagation, stopped);
}

void ScrollTouchArbiter::reset()
{
    m_control = nullptr;
    m_view = nullptr;
    m_takenOver = false;
}

} // namespace platform
