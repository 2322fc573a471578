/*
 * Places a header control before a scroll view's content, measures the pull past the leading edge
 * and records when a refresh ends. A change out of the refreshing state writes the time to the
 * user defaults, and the label is then filled from there, so the stored and the shown time agree.
 */
#include "platform/RefreshHeaderView.h"

#include "platform/ScrollView.h"
#include "platform/UserDefaults.h"

#include <QLabel>

namespace platform {

// One key serves every header, so they share a single last refresh time.
const char* const RefreshHeaderView::lastUpdateTimeKey = "RefreshHeaderLastUpdateTime";

RefreshHeaderView::RefreshHeaderView(ScrollView* scrollView, Qt::Orientation orientation)
    : RefreshBaseView(orientation)
{
    // The second label must exist before showLastUpdateTime() writes to it.
    addSecondaryLabel();
    refreshTexts();
    showLastUpdateTime();
    setScrollView(scrollView);
}

QDateTime RefreshHeaderView::lastUpdateTime() const
{
    return QDateTime::fromString(UserDefaults::standard().stringForKey(QLatin1String(lastUpdateTimeKey)), Qt::ISODate);
}

QString RefreshHeaderView::lastUpdateText(const QDateTime& time, const QDateTime& now)
{
    // The day is tested before the year. A time of 23:50 on the last day of a year, read twenty
    // minutes later, fails both tests and is shown with its year.
    if (time.date() == now.date())
        return time.toString(QStringLiteral("'今天' HH:mm"));
    if (time.date().year() == now.date().year())
        return time.toString(QStringLiteral("MM-dd HH:mm"));
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void RefreshHeaderView::showLastUpdateTime()
{
    const QDateTime time = lastUpdateTime();
    secondaryLabel()->setText(
        time.isValid() ? QStringLiteral("最后更新：%1").arg(lastUpdateText(time, QDateTime::currentDateTime()))
                       : QString());
}

QRectF RefreshHeaderView::frameInContent() const
{
    const ScrollView* view = scrollView();
    const QPointF offset = view->contentOffset();
    const QSizeF bounds = view->boundsSize();
    const qreal t = thickness();
    if (orientation() == Qt::Vertical)
        return QRectF(offset.x(), -t, bounds.width(), t);
    return QRectF(-t, offset.y(), t, bounds.height());
}

qreal RefreshHeaderView::pulledDistance() const
{
    const ScrollView* view = scrollView();
    // Without the held room the distance counts from the normal resting edge: a top inset of 64
    // and an offset of -129 give 65.
    const QMarginsF base = view->contentInset() - heldInset();
    const QPointF offset = view->contentOffset();
    return orientation() == Qt::Vertical ? -offset.y() - base.top() : -offset.x() - base.left();
}

QMarginsF RefreshHeaderView::refreshingInset() const
{
    return orientation() == Qt::Vertical ? QMarginsF(0, thickness(), 0, 0) : QMarginsF(thickness(), 0, 0, 0);
}

QPointF RefreshHeaderView::refreshingOffset() const
{
    const ScrollView* view = scrollView();
    const QPointF offset = view->contentOffset();
    // The minimum covers the header only once its refreshing room is part of the scroll view's
    // inset, so that inset has to be set beforehand.
    const QPointF minimum = view->minimumContentOffset();
    return orientation() == Qt::Vertical ? QPointF(offset.x(), minimum.y()) : QPointF(minimum.x(), offset.y());
}

QString RefreshHeaderView::textForState(State state) const
{
    switch (state) {
    case State::Normal:
        break;
    case State::Pulling:
        return QStringLiteral("松开立即刷新");
    case State::Refreshing:
        return QStringLiteral("正在刷新数据...");
    }
    return QStringLiteral("下拉可以刷新");
}

void RefreshHeaderView::stateDidChange(State previous)
{
    if (previous == State::Refreshing)
        UserDefaults::standard().setObject(QDateTime::currentDateTime().toString(Qt::ISODate),
                                           QLatin1String(lastUpdateTimeKey));
    showLastUpdateTime();
}

} // namespace platform
