#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QTimer;
class QVariantAnimation;

namespace platform {

class RefreshBaseView;
class ScrollViewDelegate;

// A touch-style scrolling area: the content is moved by dragging with the mouse (press, move, release)
// or by the wheel, over-scrolls past its edges with rubber-band resistance while dragged and springs
// back on release, and can snap to pages. Points are pixels.
//
// Put child widgets into contentView() at content coordinates and set contentSize(); the content view
// moves with contentOffset(). A tap (press and release without dragging) goes to whatever widget is
// under it. A press on a control (a button, a field) goes to the control, which highlights; once the
// finger drags the way a scroll view can scroll, the control loses the touch without a tap and the
// view scrolls (ScrollTouchArbiter), unless the control follows drags itself (setKeepsOwnDrags). A
// drag mostly along a direction this view cannot scroll goes to the nearest enclosing ScrollView that
// can.
//
// The three properties notify on every set, also when the value is unchanged.
class ScrollView : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged)
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY contentSizeChanged)
    Q_PROPERTY(QMarginsF contentInset READ contentInset WRITE setContentInset NOTIFY contentInsetChanged)

public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    void setDelegate(ScrollViewDelegate* delegate);
    ScrollViewDelegate* delegate() const { return m_delegate; }

    // Holds the content; moves with the offset. At least as large as the visible area.
    QWidget* contentView() const { return m_contentView; }

    QPointF contentOffset() const { return m_offset; }
    void setContentOffset(const QPointF& offset);
    void setContentOffset(const QPointF& offset, bool animated);

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);

    // Extra scrollable room around the content (a refreshing header keeps itself visible with it).
    QMarginsF contentInset() const { return m_inset; }
    void setContentInset(const QMarginsF& inset);

    // The visible size (the viewport's).
    QSizeF boundsSize() const;

    // The range the offset rests in: from (-left inset, -top inset) to the content's far edge.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }

    // Releases snap to multiples of the visible size.
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // True between the start of a drag and the release.
    bool isDragging() const { return m_dragging; }
    // True while the content glides after a flick.
    bool isDecelerating() const { return m_decelerating; }

    // Scrolls the least distance that brings the rectangle (content coordinates) into view.
    void scrollRectToVisible(const QRectF& rect, bool animated);

    // Brings an offset that lies outside its resting range back into it (animated while animations
    // are on). Refresh controls call it after they give back the room they held.
    void springBack();

    // Stops a running scroll animation where it is.
    void stopScrolling();

    // Refresh controls register here so that they are detached before the scroll view goes away.
    void attachRefreshView(RefreshBaseView* view);
    void detachRefreshView(RefreshBaseView* view);

    // A widget that follows a finger's drags itself (a map) keeps a drag that starts on it, inside a
    // scroll view too; so do sliders and scrolling areas of other kinds (text views).
    static void setKeepsOwnDrags(QWidget* widget);
    static bool keepsOwnDrags(const QWidget* widget);

signals:
    void contentOffsetChanged(QPointF offset);
    void contentSizeChanged(QSizeF size);
    void contentInsetChanged(QMarginsF inset);
    void boundsSizeChanged(QSizeF size);
    void draggingStarted();
    // After the delegate's scrollViewDidEndDragging, before the content springs back or snaps.
    void draggingEnded(bool willDecelerate);
    // A tap that did not land on a widget that takes presses, in viewport coordinates.
    void tapped(QPoint position);

protected:
    // Called after every change of offset, size or visible area; lists lay their rows out here.
    virtual void layoutContent() {}
    // A press started (tracking) or was given up because it turned into a drag or was released.
    virtual void touchBegan(QPoint /*viewportPos*/) {}
    virtual void touchEnded() {}
    virtual void tapAt(QPoint /*viewportPos*/) {}

    // Gives up the touch being tracked without a tap or a drag, for a subclass that takes the rest of
    // the gesture for itself (a list row swiped sideways).
    void cancelTouch();

    // Hides a widget that left the view and deletes it once no finger is down, so that a gesture
    // that started on it still gets its moves and its release.
    void discardView(QWidget* view);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Whether a touch that came down on a control at `pressed` (in the viewport) and moved this far
    // is a gesture of this view's own other than scrolling (a table's row swipe); it then takes the
    // touch from the control as it does for a drag.
    virtual bool claimsTouch(QPointF pressed, QPointF moved) const;

private:
    friend class ScrollTouchArbiter;

    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    QPointF clampedOffset(const QPointF& offset) const;
    QPointF rubberBanded(const QPointF& unconstrained) const;
    QPointF releaseTarget() const;
    void applyOffset(const QPointF& offset);
    void moveTo(const QPointF& target, int durationMs, bool decelerating);
    void animationFinished();
    void updateContentGeometry();
    void updateIndicators();
    void endTracking();
    ScrollView* enclosingScrollView(bool vertical) const;
    // The view that follows a finger moved this far from where it came down: this one, an enclosing
    // one, or none (not yet past the drag distance, or not the way any of them scrolls).
    ScrollView* dragTarget(QPointF moved);
    // The directions this view follows a finger moved this far in.
    Qt::Orientations dragAxes(QPointF moved) const;
    void handOverDrag(ScrollView* outer, QMouseEvent* event);
    void forwardToOuter(QMouseEvent* event);
    // Takes a move or release that was delivered to another widget, placed by its global position.
    void followTouch(QMouseEvent* event);

    ScrollViewDelegate* m_delegate = nullptr;
    QWidget* m_contentView = nullptr;
    QWidget* m_verticalIndicator = nullptr;
    QWidget* m_horizontalIndicator = nullptr;
    QTimer* m_indicatorTimer = nullptr;
    QVariantAnimation* m_animation = nullptr;
    QList<QPointer<RefreshBaseView>> m_refreshViews;
    QList<QPointer<QWidget>> m_discarded;

    QPointF m_offset;
    QSizeF m_contentSize;
    QMarginsF m_inset;
    QColor m_backgroundColor;

    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_pagingEnabled = false;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;

    // Touch tracking.
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_wheeling = false;
    bool m_pressStoppedScrolling = false;
    bool m_animationDecelerates = false;
    // A drag this view cannot follow went to an enclosing scroll view; its moves and release follow it.
    bool m_handedOver = false;
    QPointer<ScrollView> m_dragReceiver;
    QPoint m_pressPos;
    QPointF m_dragStartOffset;
    QPointF m_lastMovePos;
    quint64 m_lastMoveTime = 0;
    QPointF m_velocity; // of the offset, points per second
};

} // namespace platform
