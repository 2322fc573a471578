#pragma once

#include "platform/ScrollView.h"

#include <QPointer>
#include <QSizeF>

namespace platform {

// A scroll view that zooms one view of its content (set with setZoomingView, placed in the content
// view) by a pinch, or by the wheel with Ctrl, over it. The view is resized to zoomScale times the
// size it had when it was set, the content size follows, and zoomScaleChanged tells a view that draws
// its own content the scale to draw at. The scale stays between the two limits, 1 and 1 by default
// (no zooming); what lies under the fingers stays under them.
class ZoomingScrollView : public ScrollView
{
    Q_OBJECT

public:
    explicit ZoomingScrollView(QWidget* parent = nullptr);

    void setZoomingView(QWidget* view);
    QWidget* zoomingView() const { return m_zoomingView; }

    qreal minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(qreal scale) { m_minimumZoomScale = scale; }
    qreal maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(qreal scale) { m_maximumZoomScale = scale; }

    qreal zoomScale() const { return m_zoomScale; }
    // Zooms about a point of the visible area.
    void setZoomScale(qreal scale, const QPointF& anchor);

signals:
    void zoomScaleChanged(qreal scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_zoomingView;
    QSizeF m_zoomBaseSize;
    qreal m_zoomScale = 1;
    qreal m_minimumZoomScale = 1;
    qreal m_maximumZoomScale = 1;
};

} // namespace platform
