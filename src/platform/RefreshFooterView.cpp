/*
 * Works out where a footer control sits after a scroll view's content, how far it is pulled and
 * how much room it needs. The geometry is read afresh from the scroll view on each call; the
 * more-pages switch overrides the state's text.
 */
#include "platform/RefreshFooterView.h"

#include "platform/ScrollView.h"

namespace platform {

RefreshFooterView::RefreshFooterView(ScrollView* scrollView, Qt::Orientation orientation)
    : RefreshBaseView(orientation)
{
    refreshTexts();
    setScrollView(scrollView);
}

void RefreshFooterView::setHasMorePages(bool hasMore)
{
    // Set first, so that the calls below already see the new value. The closing refreshTexts()
    // also covers a state that was normal before and stays so.
    m_hasMorePages = hasMore;
    if (!hasMore) {
        endRefreshing();
        setState(State::Normal);
    }
    refreshTexts();
    update();
}

qreal RefreshFooterView::leadingEdge() const
{
    const ScrollView* view = scrollView();
    // Taking out the held room keeps the edge from shifting during a refresh. In a 667 high view
    // without other insets, content of 1000 gives 1000 and content of 300 gives 667.
    const QMarginsF base = view->contentInset() - heldInset();
    const QSizeF content = view->contentSize();
    const QSizeF bounds = view->boundsSize();
    if (orientation() == Qt::Vertical)
        return qMax(content.height(), bounds.height() - base.top() - base.bottom());
    return qMax(content.width(), bounds.width() - base.left() - base.right());
}

QRectF RefreshFooterView::frameInContent() const
{
    const ScrollView* view = scrollView();
    const QPointF offset = view->contentOffset();
    const QSizeF bounds = view->boundsSize();
    const qreal t = thickness();
    if (orientation() == Qt::Vertical)
        return QRectF(offset.x(), leadingEdge(), bounds.width(), t);
    return QRectF(leadingEdge(), offset.y(), t, bounds.height());
}

qreal RefreshFooterView::pulledDistance() const
{
    const ScrollView* view = scrollView();
    const QMarginsF base = view->contentInset() - heldInset();
    const QSizeF content = view->contentSize();
    const QSizeF bounds = view->boundsSize();
    const QPointF offset = view->contentOffset();
    // The subtracted part is the resting offset at the end: content 1000 in a 667 high view
    // without insets rests at 333, so offset 398 is a pull of 65.
    if (orientation() == Qt::Vertical)
        return offset.y() - qMax(content.height() + base.bottom() - bounds.height(), -base.top());
    return offset.x() - qMax(content.width() + base.right() - bounds.width(), -base.left());
}

// While loading, the footer stays in view under the content, also when the content is shorter than
// the visible area.
QMarginsF RefreshFooterView::refreshingInset() const
{
    const ScrollView* view = scrollView();
    const QMarginsF base = view->contentInset() - heldInset();
    const QSizeF content = view->contentSize();
    const QSizeF bounds = view->boundsSize();
    if (orientation() == Qt::Vertical) {
        // Content 300 in a 667 high view leaves a gap of 367; the inset of 432 then makes the
        // maximum offset 65, just enough to show the footer.
        const qreal gap = qMax<qreal>(0, bounds.height() - base.top() - base.bottom() - content.height());
        return QMarginsF(0, 0, 0, thickness() + gap);
    }
    const qreal gap = qMax<qreal>(0, bounds.width() - base.left() - base.right() - content.width());
    return QMarginsF(0, 0, thickness() + gap, 0);
}

QPointF RefreshFooterView::refreshingOffset() const
{
    const ScrollView* view = scrollView();
    const QPointF offset = view->contentOffset();
    const QPointF maximum = view->maximumContentOffset();
    return orientation() == Qt::Vertical ? QPointF(offset.x(), maximum.y()) : QPointF(maximum.x(), offset.y());
}

QString RefreshFooterView::textForState(State state) const
{
    if (!m_hasMorePages)
        return QStringLiteral("没有更多内容了");
    switch (state) {
    case State::Normal:
        break;
    case State::Pulling:
        return QStringLiteral("松开立即加载更多数据");
    case State::Refreshing:
        return QStringLiteral("正在加载更多数据...");
    }
    return QStringLiteral("上拉可以加载更多数据");
}

} // namespace platform
