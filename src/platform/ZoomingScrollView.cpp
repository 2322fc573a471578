/*
 * One event filter catches pinches and Ctrl with the wheel and turns them into a new scale for
 * setZoomScale. That method resizes the view, updates the content size, announces the scale and
 * then moves the content offset. Sizes are computed from the base size taken in setZoomingView,
 * not from the last zoomed size, so rounding does not add up over many steps.
 */
#include "platform/ZoomingScrollView.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

namespace platform {

ZoomingScrollView::ZoomingScrollView(QWidget* parent)
    : ScrollView(parent)
{
}

void ZoomingScrollView::setZoomingView(QWidget* view)
{
    m_zoomingView = view;
    m_zoomScale = 1;
    // The size at this moment counts as scale 1, so the view needs its unzoomed size before it is
    // set.
    m_zoomBaseSize = view ? QSizeF(view->size()) : QSizeF();
    if (!view)
        return;
    // The gestures land on the view (or its own viewport) or on the content around it.
    view->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
        area->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);
}

void ZoomingScrollView::setZoomScale(qreal scale, const QPointF& anchor)
{
    scale = qBound(m_minimumZoomScale, scale, m_maximumZoomScale);
    if (!m_zoomingView || qFuzzyCompare(scale, m_zoomScale))
        return;
    const QPointF origin = m_zoomingView->pos();
    // The point under the anchor, in the view's unzoomed units. With origin 0, offset 100, anchor
    // 50 and scale 1 it is 150; at scale 2 the target offset becomes 150 * 2 - 50 = 250, which
    // puts the same point under the anchor.
    const QPointF unzoomed = (contentOffset() + anchor - origin) / m_zoomScale;
    m_zoomScale = scale;
    const QSizeF size = m_zoomBaseSize * scale;
    m_zoomingView->resize(size.toSize());
    setContentSize(QSizeF(origin.x(), origin.y()) + size);
    emit zoomScaleChanged(scale);
    const QPointF target = unzoomed * scale + origin - anchor;
    // Read after setContentSize, so that the limits fit the new size. Near an edge the bound wins
    // and the anchored point may shift.
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    setContentOffset(QPointF(qBound(low.x(), target.x(), high.x()), qBound(low.y(), target.y(), high.y())));
}

bool ZoomingScrollView::eventFilter(QObject* watched, QEvent* event)
{
    // With equal limits, as by default, these events pass on to the base class.
    const bool zooms = m_zoomingView && m_maximumZoomScale > m_minimumZoomScale;
    if (zooms && event->type() == QEvent::NativeGesture) {
        auto* pinch = static_cast<QNativeGestureEvent*>(event);
        if (pinch->gestureType() == Qt::ZoomNativeGesture) {
            // Global: the window hands a pinch on without placing it in the widget's own coordinates.
            setZoomScale(m_zoomScale * (1 + pinch->value()), viewport()->mapFromGlobal(pinch->globalPosition()));
            return true;
        }
    }
    if (zooms && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Four notches of the wheel double the size.
            const qreal factor = std::pow(2.0, wheel->angleDelta().y() / 480.0);
            // 480 units up double the scale and 480 down halve it; one notch of 120 multiplies it
            // by about 1.19.
            setZoomScale(m_zoomScale * factor, viewport()->mapFromGlobal(wheel->globalPosition()));
            return true;
        }
    }
    return ScrollView::eventFilter(watched, event);
}

} // namespace platform
