#include "platform/TouchFilter.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace platform {

TouchFilter::TouchFilter(QObject* parent)
    : QObject(parent)
{
}

void TouchFilter::install()
{
    static QPointer<TouchFilter> instance;
    if (instance || !qApp)
        return;
    instance = new TouchFilter(qApp);
    qApp->installEventFilter(instance);
}

bool TouchFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched->isWidgetType())
        return atView(static_cast<QWidget*>(watched), mouse);
    if (watched->isWindowType())
        return atWindow(mouse);
    return false;
}

// The window's copy of an input comes before any view's, once per input. Qt passes a double click's
// second press to the window as a press flagged as such and then as a double click, which alone goes
// on to the views.
bool TouchFilter::atWindow(QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_refusing = false;
        if (!(event->flags() & Qt::MouseEventCreatedDoubleClick)) {
            m_firstPress = nullptr;
            m_pressToCome = true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        m_doubleClickToCome = true;
    } else {
        return false;
    }
    if (!Application::isIgnoringInteractionEvents())
        return false;
    // Nothing had this press, so no view takes a double click that follows it. The window never saw
    // the press, so it sends the press's moves and release nowhere by itself.
    m_pressToCome = false;
    m_doubleClickToCome = false;
    event->accept();
    return true;
}

// A view's copy: the first one is the view under the pointer (or the one holding the pointer); a copy
// nobody took passes on to the parents.
bool TouchFilter::atView(QWidget* view, QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (std::exchange(m_pressToCome, false))
            m_firstPress = view;
        return false;
    case QEvent::MouseButtonDblClick:
        if (!std::exchange(m_doubleClickToCome, false) || (m_firstPress && m_firstPress == view))
            return false;
        m_refusing = true;
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (!m_refusing)
            return false;
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            m_refusing = false;
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

} // namespace platform
