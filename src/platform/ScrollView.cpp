/*
 * Scrolls a content widget inside a viewport by moving it to the negated offset. Drags, wheel
 * turns, animations and direct sets all go through applyOffset(), which places the content and
 * then tells the delegate and the observers. A drag runs from press over a distance threshold to
 * release, where releaseTarget() picks the resting place and moveTo() animates there. A drag along
 * an axis this view cannot scroll is handed to an enclosing view that can. Content size, insets
 * and viewport size together fix the allowed offsets.
 */
#include "platform/ScrollView.h"

#include "platform/Animation.h"
#include "platform/RefreshBaseView.h"
#include "platform/ScrollTouchArbiter.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr int springBackMs = 300;
constexpr int pageSnapMs = 300;
constexpr int glideMs = 600;
constexpr qreal flickSpeed = 300; // points per second that count as a flick
constexpr qint64 restBeforeRelease = 100; // ms without moving that kill the flick
constexpr int indicatorThickness = 3;
constexpr int indicatorMargin = 2;
constexpr int indicatorMinLength = 36;
constexpr const char* keepsOwnDragsProperty = "keepsOwnDrags";

// How far content follows a finger that pulls it `excess` points beyond its edge, in a view
// `dimension` long: less and less the further it goes, never more than the dimension.
qreal rubberBand(qreal excess, qreal dimension)
{
    if (dimension <= 0)
        return 0;
    // In a view 667 long, an excess of 100 moves the content about 51 and an excess of 667 about
    // 237.
    return (1.0 - 1.0 / (excess * 0.55 / dimension + 1.0)) * dimension;
}

// Limits one axis: beyond the range the excess is damped when bouncing and cut off otherwise.
// Minimum must not exceed maximum, which maximumContentOffset() ensures.
qreal bandAxis(qreal value, qreal minimum, qreal maximum, qreal dimension, bool bounces)
{
    if (value < minimum)
        return bounces ? minimum - rubberBand(minimum - value, dimension) : minimum;
    if (value > maximum)
        return bounces ? maximum + rubberBand(value - maximum, dimension) : maximum;
    return value;
}

// Widgets sit on whole coordinates, so the offset is rounded for placing only; m_offset keeps its
// fraction.
QPoint rounded(const QPointF& p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    m_contentView = new QWidget(viewport());
    m_contentView->setObjectName(QStringLiteral("contentView"));

    for (QWidget** indicator : {&m_verticalIndicator, &m_horizontalIndicator}) {
        auto* bar = new QWidget(viewport());
        // The bars lie above the content, so without this they would catch presses meant for it.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        View::fillBackground(bar, QColor(0, 0, 0, 90));
        bar->hide();
        *indicator = bar;
    }
    // Each indicator update while moving restarts this timer, so the bars vanish half a second
    // after the last movement.
    m_indicatorTimer = new QTimer(this);
    m_indicatorTimer->setSingleShot(true);
    m_indicatorTimer->setInterval(500);
    connect(m_indicatorTimer, &QTimer::timeout, this, [this] {
        m_verticalIndicator->hide();
        m_horizontalIndicator->hide();
    });

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Animation steps take the same route as a drag, so the delegate and observers hear each new
    // offset on the way.
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyOffset(value.toPointF()); });
    connect(m_animation, &QVariantAnimation::finished, this, &ScrollView::animationFinished);

    updateContentGeometry();
    ScrollTouchArbiter::install();
}

ScrollView::~ScrollView()
{
    // Nothing may reach the delegate or observers from a view that is going away.
    m_delegate = nullptr;
    blockSignals(true);
    m_animation->disconnect(this);
    m_animation->stop();
    // detachRefreshView() edits m_refreshViews, so the loop runs over a copy in case free() leads
    // back there.
    const QList<QPointer<RefreshBaseView>> views = m_refreshViews;
    for (const QPointer<RefreshBaseView>& view : views) {
        if (view)
            view->free();
    }
}

void ScrollView::setDelegate(ScrollViewDelegate* delegate)
{
    m_delegate = delegate;
}

void ScrollView::setContentOffset(const QPointF& offset)
{
    setContentOffset(offset, false);
}

// The offset is taken as given, without clamping, so a caller can place the content beyond its
// edges. An animated set to the current offset only stops a running movement and emits nothing.
void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (animated && Animation::enabled()) {
        moveTo(offset, springBackMs, false);
        return;
    }
    // A running animation would overwrite the new offset at its next step.
    stopScrolling();
    if (offset == m_offset)
        emit contentOffsetChanged(offset); // observers hear every set
    else
        applyOffset(offset);
}

// Leaves the offset alone even when the content shrinks below it; a later clamp, such as
// springBack(), brings it back into range.
void ScrollView::setContentSize(const QSizeF& size)
{
    if (size == m_contentSize) {
        emit contentSizeChanged(size);
        return;
    }
    m_contentSize = size;
    updateContentGeometry();
    layoutContent();
    updateIndicators();
    emit contentSizeChanged(size);
}

// Changes the allowed range, not the offset: 65 more at the top lowers the minimum by 65 while the
// content stays where it is.
void ScrollView::setContentInset(const QMarginsF& inset)
{
    m_inset = inset;
    emit contentInsetChanged(inset);
}

QSizeF ScrollView::boundsSize() const
{
    return viewport()->size();
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-m_inset.left(), -m_inset.top());
}

// Content 1000 with a bottom inset of 65 in a 667 high view gives 398. Shorter content gives the
// minimum itself, so the range is never inverted and qBound() can rely on it.
QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    const QSizeF bounds = boundsSize();
    return QPointF(qMax(minimum.x(), m_contentSize.width() + m_inset.right() - bounds.width()),
                   qMax(minimum.y(), m_contentSize.height() + m_inset.bottom() - bounds.height()));
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // Ends a drag in progress but keeps m_tracking, so the release of this touch is still accepted
    // here. While scrolling is off, further moves cannot start dragging this view again.
    if (!enabled && m_tracking && m_dragging) {
        m_dragging = false;
        springBack();
    }
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVertical = shows;
    updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontal = shows;
    updateIndicators();
}

void ScrollView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, color);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    // With an invalid or fully transparent colour the viewport is not filled and shows what lies
    // behind it.
    viewport()->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    viewport()->update();
}

// Moves each axis by the least that shows the rectangle. One longer than the view is aligned by
// its start: with a height of 667 and offset 0, a rectangle from 100 to 900 gives min(100, 233) =
// 100.
void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QSizeF bounds = boundsSize();
    QPointF target = m_offset;
    if (rect.top() < m_offset.y())
        target.setY(rect.top());
    else if (rect.bottom() > m_offset.y() + bounds.height())
        target.setY(qMin(rect.top(), rect.bottom() - bounds.height()));
    if (rect.left() < m_offset.x())
        target.setX(rect.left());
    else if (rect.right() > m_offset.x() + bounds.width())
        target.setX(qMin(rect.left(), rect.right() - bounds.width()));
    setContentOffset(clampedOffset(target), animated);
}

// Does nothing while the offset is in range, and then leaves a running animation alone. The end of
// this movement is reported as a scrolling animation, not as a deceleration.
void ScrollView::springBack()
{
    const QPointF target = clampedOffset(m_offset);
    if (target == m_offset)
        return;
    moveTo(target, springBackMs, false);
}

void ScrollView::stopScrolling()
{
    // Stopping early does not emit finished(), so no end-of-scroll call goes out.
    m_animation->stop();
    m_decelerating = false;
    m_animationDecelerates = false;
}

// During a touch the view is only hidden, as it may be the widget through which the rest of the
// touch arrives. endTracking() deletes it later.
void ScrollView::discardView(QWidget* view)
{
    view->hide();
    if (m_tracking)
        m_discarded.append(view);
    else
        view->deleteLater();
}

void ScrollView::endTracking()
{
    m_tracking = false;
    // The list is emptied before the loop; entries already destroyed elsewhere have become null
    // and are skipped.
    const QList<QPointer<QWidget>> discarded = std::exchange(m_discarded, {});
    for (const QPointer<QWidget>& view : discarded) {
        if (view)
            view->deleteLater();
    }
}

// Drops the touch without a tap, a delegate call or a spring back. With m_tracking off, the moves
// and the release that still arrive are ignored.
void ScrollView::cancelTouch()
{
    if (!m_tracking)
        return;
    endTracking();
    m_dragging = false;
    m_handedOver = false;
    m_dragReceiver = nullptr;
    touchEnded();
}

void ScrollView::attachRefreshView(RefreshBaseView* view)
{
    if (view && !m_refreshViews.contains(view))
        m_refreshViews.append(view);
}

// Also clears out entries whose control has been destroyed.
void ScrollView::detachRefreshView(RefreshBaseView* view)
{
    m_refreshViews.removeAll(view);
    m_refreshViews.removeAll(nullptr);
}

void ScrollView::setKeepsOwnDrags(QWidget* widget)
{
    widget->setProperty(keepsOwnDragsProperty, true);
}

// Sliders, marked widgets and scroll areas of other kinds keep a touch. A nested ScrollView does
// not count, because it passes drags outwards itself through handOverDrag().
bool ScrollView::keepsOwnDrags(const QWidget* widget)
{
    if (widget->property(keepsOwnDragsProperty).toBool() || qobject_cast<const QAbstractSlider*>(widget))
        return true;
    // A text view selects and scrolls its own text.
    return qobject_cast<const QAbstractScrollArea*>(widget) && !qobject_cast<const ScrollView*>(widget);
}

// Finds the nearest ancestor able to scroll along the axis, skipping scroll views that cannot.
ScrollView* ScrollView::enclosingScrollView(bool vertical) const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        auto* outer = qobject_cast<ScrollView*>(widget);
        if (outer && (vertical ? outer->canScrollVertically() : outer->canScrollHorizontally()))
            return outer;
    }
    return nullptr;
}

// The outer view takes the gesture as if the finger had come down on it at the same spot. Positions
// go through global coordinates: this view moves with the outer content while it scrolls.
void ScrollView::handOverDrag(ScrollView* outer, QMouseEvent* event)
{
    // Set before touchEnded() and the forwarding, so that later moves and the release go straight
    // to the outer view.
    m_handedOver = true;
    m_dragReceiver = outer;
    touchEnded();
    // The bracket is the distance moved since the press: a finger now at global y 300 that has
    // moved 20 was pressed at 280.
    const QPointF pressGlobal = event->globalPosition() - (event->position() - QPointF(m_pressPos));
    // From here the outer view gets the state its own mousePressEvent() would set up, but without
    // touchBegan(), since the touch is already a drag. Its offset is read after the stop, when no
    // animation can change it.
    outer->stopScrolling();
    outer->m_pressStoppedScrolling = false;
    outer->m_tracking = true;
    outer->m_dragging = false;
    outer->m_pressPos = outer->viewport()->mapFromGlobal(pressGlobal).toPoint();
    outer->m_dragStartOffset = outer->m_offset;
    outer->m_lastMovePos = QPointF(outer->m_pressPos);
    // This view has not dragged yet, so the time is still that of the press, which matches the
    // press position set as the last one.
    outer->m_lastMoveTime = m_lastMoveTime;
    outer->m_velocity = QPointF();
    // The same event goes on at once, so the outer view can begin its drag without waiting for
    // another move.
    forwardToOuter(event);
}

void ScrollView::forwardToOuter(QMouseEvent* event)
{
    // Accepted even without a receiver, so the event does not travel on to parent widgets.
    event->accept();
    if (ScrollView* outer = m_dragReceiver)
        outer->followTouch(event);
}

// Rebuilds the event in this viewport's coordinates from its global position, because the sender's
// local position belongs to another widget.
void ScrollView::followTouch(QMouseEvent* event)
{
    const QPointF global = event->globalPosition();
    QMouseEvent forwarded(event->type(), viewport()->mapFromGlobal(global), global, event->button(), event->buttons(),
                          event->modifiers(), event->pointingDevice());
    // The speed and the rest before release are computed from timestamps, and a newly built event
    // does not carry the original one.
    forwarded.setTimestamp(event->timestamp());
    if (event->type() == QEvent::MouseButtonRelease)
        mouseReleaseEvent(&forwarded);
    else
        mouseMoveEvent(&forwarded);
}

// The answer here is no, which leaves ScrollTouchArbiter to decide by dragTarget() alone.
bool ScrollView::claimsTouch(QPointF, QPointF) const
{
    return false;
}

// The longer axis decides, and a tie counts as horizontal. With a threshold of 10, a move of (3,
// 14) on a list that only scrolls sideways goes to an enclosing vertical view, or to nobody if
// there is none; (12, 14) without such a view still drags the list.
ScrollView* ScrollView::dragTarget(QPointF moved)
{
    if (qMax(std::abs(moved.x()), std::abs(moved.y())) < QApplication::startDragDistance())
        return nullptr;
    const bool mainlyVertical = std::abs(moved.y()) > std::abs(moved.x());
    if (!(mainlyVertical ? canScrollVertically() : canScrollHorizontally())) {
        if (ScrollView* outer = enclosingScrollView(mainlyVertical))
            return outer;
    }
    return dragAxes(moved) ? this : nullptr;
}

// Tests each axis by itself, so a diagonal move can drag along both.
Qt::Orientations ScrollView::dragAxes(QPointF moved) const
{
    const int threshold = QApplication::startDragDistance();
    Qt::Orientations axes;
    if (canScrollHorizontally() && std::abs(moved.x()) >= threshold)
        axes |= Qt::Horizontal;
    if (canScrollVertically() && std::abs(moved.y()) >= threshold)
        axes |= Qt::Vertical;
    return axes;
}

// Content that fits can still be dragged when it always bounces, but that setting counts only
// while bouncing is on.
bool ScrollView::canScrollHorizontally() const
{
    if (!m_scrollEnabled)
        return false;
    return maximumContentOffset().x() > minimumContentOffset().x() || (m_bounces && m_alwaysBounceHorizontal);
}

bool ScrollView::canScrollVertically() const
{
    if (!m_scrollEnabled)
        return false;
    return maximumContentOffset().y() > minimumContentOffset().y() || (m_bounces && m_alwaysBounceVertical);
}

QPointF ScrollView::clampedOffset(const QPointF& offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return QPointF(qBound(minimum.x(), offset.x(), maximum.x()), qBound(minimum.y(), offset.y(), maximum.y()));
}

// An axis that cannot scroll keeps its current offset, so a slanted drag does not shift it.
QPointF ScrollView::rubberBanded(const QPointF& unconstrained) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    const QSizeF bounds = boundsSize();
    QPointF result = m_offset;
    if (canScrollHorizontally())
        result.setX(bandAxis(unconstrained.x(), minimum.x(), maximum.x(), bounds.width(), m_bounces));
    if (canScrollVertically())
        result.setY(bandAxis(unconstrained.y(), minimum.y(), maximum.y(), bounds.height(), m_bounces));
    return result;
}

// Where the content goes after the finger lifts: back inside its edges, onto a page, or gliding on
// in the direction of a flick.
QPointF ScrollView::releaseTarget() const
{
    if (m_pagingEnabled) {
        const QSizeF bounds = boundsSize();
        // Goes at most one page from where the drag began. With pages of 375 and a start at 375, a
        // slow release at 450 rounds back to page 1, while a flick faster than 300 forward goes to
        // page 2, offset 750.
        auto snap = [](qreal offset, qreal startOffset, qreal velocity, qreal page) {
            if (page <= 0)
                return offset;
            const qreal startPage = std::round(startOffset / page);
            qreal target = std::round(offset / page);
            if (std::abs(velocity) > flickSpeed)
                target = startPage + (velocity > 0 ? 1 : -1);
            target = qBound(startPage - 1, target, startPage + 1);
            return target * page;
        };
        QPointF target(snap(m_offset.x(), m_dragStartOffset.x(), m_velocity.x(), bounds.width()),
                       snap(m_offset.y(), m_dragStartOffset.y(), m_velocity.y(), bounds.height()));
        return clampedOffset(target);
    }
    const QPointF clamped = clampedOffset(m_offset);
    // Content outside its edges returns to them without gliding, whatever its speed.
    if (clamped != m_offset || !Animation::enabled())
        return clamped;
    // A speed of 1000 points per second glides 350 points further, and the final clamp stops the
    // glide at the edge.
    QPointF target = m_offset;
    if (std::abs(m_velocity.x()) > flickSpeed && canScrollHorizontally())
        target.rx() += m_velocity.x() * 0.35;
    if (std::abs(m_velocity.y()) > flickSpeed && canScrollVertically())
        target.ry() += m_velocity.y() * 0.35;
    return clampedOffset(target);
}

// The content is placed and laid out before anyone is told, so the delegate and observers find the
// view already at the new offset. An unchanged offset is not reported.
void ScrollView::applyOffset(const QPointF& offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_contentView->move(-rounded(offset));
    layoutContent();
    updateIndicators();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
    emit contentOffsetChanged(offset);
}

void ScrollView::moveTo(const QPointF& target, int durationMs, bool decelerating)
{
    stopScrolling();
    if (target == m_offset)
        return;
    if (!Animation::enabled()) {
        // No animation means no finished() signal, so the end of a deceleration is reported
        // directly here.
        applyOffset(target);
        if (decelerating && m_delegate)
            m_delegate->scrollViewDidEndDecelerating(this);
        return;
    }
    // Must follow stopScrolling(), which clears both flags.
    m_decelerating = decelerating;
    m_animationDecelerates = decelerating;
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(target);
    m_animation->setDuration(durationMs);
    m_animation->start();
}

void ScrollView::animationFinished()
{
    // Copied and cleared before the delegate is called, because the delegate may start a new
    // movement that sets the flags again.
    const bool decelerated = m_animationDecelerates;
    m_decelerating = false;
    m_animationDecelerates = false;
    if (!m_delegate)
        return;
    if (decelerated)
        m_delegate->scrollViewDidEndDecelerating(this);
    else
        m_delegate->scrollViewDidEndScrollingAnimation(this);
}

// The content view is never smaller than the viewport, so it also covers the empty area beside
// short content. Fractional sizes are rounded up so that nothing is cut off.
void ScrollView::updateContentGeometry()
{
    const QSizeF bounds = boundsSize();
    const QSize size(qCeil(qMax(m_contentSize.width(), bounds.width())),
                     qCeil(qMax(m_contentSize.height(), bounds.height())));
    m_contentView->setGeometry(QRect(-rounded(m_offset), size));
}

void ScrollView::updateIndicators()
{
    const QSizeF bounds = boundsSize();
    // Only movement brings the bars up. Other updates can hide a bar that is no longer needed but
    // never show one.
    const bool moving = m_dragging || m_wheeling || m_animation->state() == QAbstractAnimation::Running;

    auto place = [&](QWidget* bar, bool shows, qreal visible, qreal content, qreal offset, qreal low, qreal high,
                     bool vertical) {
        if (!shows || content <= visible || visible <= 0) {
            bar->hide();
            return;
        }
        if (!moving)
            return; // the timer hides it
        // A view of 667 over 1334 of content has a track of 663 and a bar of about 332.
        const qreal track = visible - 2 * indicatorMargin;
        qreal length = qMax<qreal>(indicatorMinLength, track * visible / content);
        // An empty range would divide by zero, so the bar then stays at the start.
        qreal fraction = high > low ? (offset - low) / (high - low) : 0;
        // Shrinks while the content is pulled past an edge.
        if (fraction < 0)
            length = qMax<qreal>(indicatorThickness * 2, length + (offset - low));
        else if (fraction > 1)
            length = qMax<qreal>(indicatorThickness * 2, length - (offset - high));
        fraction = qBound<qreal>(0, fraction, 1);
        const qreal start = indicatorMargin + fraction * (track - length);
        const QSize size = bounds.toSize();
        if (vertical)
            bar->setGeometry(size.width() - indicatorThickness - indicatorMargin, qRound(start), indicatorThickness,
                             qRound(length));
        else
            bar->setGeometry(qRound(start), size.height() - indicatorThickness - indicatorMargin, qRound(length),
                             indicatorThickness);
        bar->show();
        bar->raise();
        m_indicatorTimer->start();
    };
    place(m_verticalIndicator, m_showsVertical, bounds.height(),
          m_contentSize.height() + m_inset.top() + m_inset.bottom(), m_offset.y(), minimumContentOffset().y(),
          maximumContentOffset().y(), true);
    place(m_horizontalIndicator, m_showsHorizontal, bounds.width(),
          m_contentSize.width() + m_inset.left() + m_inset.right(), m_offset.x(), minimumContentOffset().x(),
          maximumContentOffset().x(), false);
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Read before stopScrolling() clears m_decelerating. A press that catches moving content only
    // stops it: touchBegan() is skipped, and the release makes no tap.
    m_pressStoppedScrolling = m_animation->state() == QAbstractAnimation::Running && m_decelerating;
    stopScrolling();
    m_tracking = true;
    m_dragging = false;
    m_handedOver = false;
    m_dragReceiver = nullptr;
    m_pressPos = event->position().toPoint();
    m_dragStartOffset = m_offset;
    m_lastMovePos = event->position();
    m_lastMoveTime = event->timestamp();
    m_velocity = QPointF();
    if (!m_pressStoppedScrolling)
        touchBegan(m_pressPos);
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        event->ignore();
        return;
    }
    if (m_handedOver) {
        forwardToOuter(event);
        return;
    }
    event->accept();
    const QPointF position = event->position();
    if (!m_dragging) {
        const QPointF moved = position - QPointF(m_pressPos);
        ScrollView* target = dragTarget(moved);
        if (!target)
            return;
        if (target != this) {
            handOverDrag(target, event);
            return;
        }
        // With a threshold of 10, a first drag event at 14 shifts the press point by 10 and the
        // content by 4; otherwise it would jump the whole 14.
        const int threshold = QApplication::startDragDistance();
        const Qt::Orientations axes = dragAxes(moved);
        m_dragging = true;
        touchEnded();
        // The content follows from the point where the finger crossed the threshold.
        if (axes & Qt::Horizontal)
            m_pressPos.rx() += moved.x() > 0 ? threshold : -threshold;
        if (axes & Qt::Vertical)
            m_pressPos.ry() += moved.y() > 0 ? threshold : -threshold;
        // Read again, as the offset may have been set by code since the press.
        m_dragStartOffset = m_offset;
        // The delegate and the observers may delete this view, so it is checked after each call.
        // They may also cancel the touch or turn scrolling off, which clears m_dragging.
        QPointer<ScrollView> self(this);
        if (m_delegate)
            m_delegate->scrollViewWillBeginDragging(this);
        if (!self)
            return;
        emit draggingStarted();
        if (!self || !m_dragging)
            return;
    }

    // Events with the same timestamp keep the earlier speed, which avoids dividing by zero. The
    // sign is turned because the offset grows as the finger moves up: 8 points up in 16 ms is 500,
    // and weighted with an earlier speed of 0 it gives 400.
    const qint64 elapsed = qint64(event->timestamp()) - qint64(m_lastMoveTime);
    if (elapsed > 0) {
        const QPointF instant = -(position - m_lastMovePos) * 1000.0 / qreal(elapsed);
        m_velocity = instant * 0.8 + m_velocity * 0.2;
    }
    m_lastMovePos = position;
    m_lastMoveTime = event->timestamp();
    // Measured from the start of the drag, not from the last event, so the damping is applied once
    // to the whole distance and does not add up.
    applyOffset(rubberBanded(m_dragStartOffset - (position - QPointF(m_pressPos))));
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Comes first, so that m_tracking further down can only mean a new touch begun during the
    // calls.
    endTracking();
    if (std::exchange(m_handedOver, false)) {
        forwardToOuter(event);
        m_dragReceiver = nullptr;
        return;
    }

    if (!m_dragging) {
        touchEnded();
        const QPoint position = event->position().toPoint();
        // A tap needs a release inside the viewport and a press that did not stop moving content.
        // Such a press may have held the content beyond an edge, hence the spring back in the
        // other branch.
        if (!m_pressStoppedScrolling && viewport()->rect().contains(position)) {
            QPointer<ScrollView> self(this);
            tapAt(position);
            if (self)
                emit tapped(position);
        } else if (m_pressStoppedScrolling) {
            springBack();
        }
        return;
    }

    m_dragging = false;
    if (qint64(event->timestamp()) - qint64(m_lastMoveTime) > restBeforeRelease)
        m_velocity = QPointF();
    // An estimate for the delegate and observers; the target is worked out again after they have
    // been called.
    const bool willDecelerate = releaseTarget() != m_offset;
    QPointer<ScrollView> self(this);
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, willDecelerate);
    if (!self)
        return;
    emit draggingEnded(willDecelerate);
    // A new press during the calls owns the view now, and moving on would pull the content from
    // under it.
    if (!self || m_tracking)
        return;
    // Observers may have changed the insets (a refresh control that starts refreshing holds room).
    const QPointF target = releaseTarget();
    const bool outside = clampedOffset(m_offset) != m_offset;
    // A spring back after a drag also counts as decelerating, so its end is reported the same way
    // as that of a glide or a page snap.
    moveTo(target, outside ? springBackMs : (m_pagingEnabled ? pageSnapMs : glideMs), true);
    updateIndicators();
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled || m_tracking) {
        event->ignore();
        return;
    }
    QPointF delta = event->pixelDelta();
    // Devices without pixel steps report angles: one notch is 120, which at three lines per notch
    // moves 60 points.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * 20.0;
    // A plain wheel moves a list that only scrolls sideways sideways.
    if (!canScrollVertically() && canScrollHorizontally() && delta.x() == 0)
        delta = QPointF(delta.y(), 0);

    QPointF target = m_offset - delta;
    if (m_pagingEnabled) {
        const QSizeF bounds = boundsSize();
        // One wheel event turns one page however large its step is; a negative delta goes forward.
        auto step = [](qreal offset, qreal moved, qreal page) {
            if (page <= 0 || moved == 0)
                return offset;
            return (std::round(offset / page) + (moved < 0 ? 1 : -1)) * page;
        };
        target = QPointF(step(m_offset.x(), delta.x(), bounds.width()), step(m_offset.y(), delta.y(), bounds.height()));
    }
    if (!canScrollHorizontally())
        target.setX(m_offset.x());
    if (!canScrollVertically())
        target.setY(m_offset.y());
    target = clampedOffset(target);
    // At an edge the event is ignored, so an enclosing view can scroll instead. Wheel movement is
    // clamped and never bounces.
    if (target == m_offset) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_pagingEnabled) {
        moveTo(target, pageSnapMs, true);
        return;
    }
    stopScrolling();
    // Set just around applyOffset(), so that updateIndicators() sees movement and shows the bars.
    m_wheeling = true;
    applyOffset(target);
    m_wheeling = false;
}

// With paging on, offset 750 at width 375 is page 2 and becomes 828 at width 414. The first resize
// has no valid old size, and a drag in progress keeps its offset.
void ScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    QPointF target = m_offset;
    const QSizeF old = event->oldSize();
    if (m_pagingEnabled && !m_dragging && old.width() > 0 && old.height() > 0) {
        // Stay on the same page when the page size changes.
        const QSizeF bounds = boundsSize();
        target = QPointF(std::round(m_offset.x() / old.width()) * bounds.width(),
                         std::round(m_offset.y() / old.height()) * bounds.height());
    }
    updateContentGeometry();
    // applyOffset() lays the content out itself, so the other branch does it only when the offset
    // stays the same.
    if (target != m_offset)
        applyOffset(target);
    else
        layoutContent();
    updateIndicators();
    emit boundsSizeChanged(boundsSize());
}

} // namespace platform
