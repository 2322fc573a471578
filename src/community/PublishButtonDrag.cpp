/*
 * Turns a long press on a button into a drag by filtering the button's mouse events. A press
 * starts a timer; if it runs out before the release, pickUp enlarges the button and sets
 * m_dragging, moves go to follow, and the release goes to putDown. Until then the events pass
 * through, so a short press remains an ordinary tap.
 */
#include "community/PublishButtonDrag.h"

#include "platform/Button.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QTimer>

// The button is the parent, so the filter and its timer are destroyed along with it.
PublishButtonDrag::PublishButtonDrag(platform::Button* button)
    : QObject(button)
    , m_button(button)
    , m_longPress(new QTimer(this))
{
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(300);
    connect(m_longPress, &QTimer::timeout, this, &PublishButtonDrag::pickUp);
    button->installEventFilter(this);
}

bool PublishButtonDrag::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse events matter; a button in its destructor still sends others.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    if (!mouse || watched != m_button)
        return false;
    // Global coordinates are used because the button moves under the pointer, which would shift
    // local ones along with it.
    const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_startPoint = globalPos;
        m_longPress->start();
        break;
    case QEvent::MouseMove:
        if (m_dragging) {
            follow(globalPos);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release within 300 ms stops the timer, so the button is not picked up after the finger
        // has left.
        m_longPress->stop();
        if (m_dragging) {
            putDown();
            // The button never sees this release and so emits no click; putDown has to clear its
            // pressed look for the same reason.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void PublishButtonDrag::pickUp()
{
    // Picked up: a little larger and lighter.
    m_dragging = true;
    m_originPoint = m_button->geometry().center();
    QRect rect(QPoint(), m_button->size() * 1.1);
    rect.moveCenter(m_originPoint);
    m_button->setGeometry(rect);
    auto* light = new QGraphicsOpacityEffect(m_button);
    light->setOpacity(0.7);
    m_button->setGraphicsEffect(light);
}

void PublishButtonDrag::follow(const QPoint& globalPos)
{
    QRect rect = m_button->geometry();
    // Measured from the press and not from the last move, so rounding cannot add up: a press at
    // (100, 200) and a pointer now at (130, 190) put the centre 30 right of and 10 above its
    // origin.
    rect.moveCenter(m_originPoint + (globalPos - m_startPoint));
    m_button->setGeometry(rect);
}

void PublishButtonDrag::putDown()
{
    m_dragging = false;
    const QPoint centre = m_button->geometry().center();
    // A fixed size rather than the one before the pick-up; toSize rounds it to 62 x 70.
    QRect rect(QPoint(), QSizeF(62, 69.5).toSize());
    rect.moveCenter(centre);
    m_button->setGeometry(rect);
    // QWidget deletes the effect it held when another, or null, is set.
    m_button->setGraphicsEffect(nullptr);
    // Put down, not tapped.
    m_button->setDown(false);
}
