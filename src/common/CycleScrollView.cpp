/*
 * Pages endlessly through views on a strip of three slots: previous, current and next, resting on
 * the middle one. A drag or the timer moves the strip, and the scroll callbacks lead to settle(),
 * which changes m_currentPageIndex and lets configContentViews() refill the slots and jump back to
 * the middle. m_configuring keeps that jump from counting as a scroll. Pages come from m_fetch,
 * which must be set before setTotalPagesCount() for the first layout to show them.
 */
#include "common/CycleScrollView.h"

#include "common/PausableTimer.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"

namespace {

constexpr int kBarHeight = 30;

} // namespace

CycleScrollView::CycleScrollView(const QRect& frame, double animationDuration, QWidget* parent)
    : platform::View(parent)
    , m_animationDuration(animationDuration)
{
    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    connect(m_scrollView, &platform::ScrollView::tapped, this, [this] {
        // With no pages the index is still 0, so the count is tested to avoid reporting a page
        // that does not exist.
        if (m_tapAction && m_totalPageCount > 0)
            m_tapAction(m_currentPageIndex);
    });

    m_bar = new platform::View(this);
    m_bar->setBackgroundColor(Qt::white);
    m_titleLabel = new platform::Label(m_bar);
    m_titleLabel->setTextColor(Qt::black);
    m_pageLabel = new platform::Label(m_bar);
    m_pageLabel->setTextColor(Qt::red);
    m_pageLabel->setFont(platform::Font::system(15));
    m_pageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalLabel = new platform::Label(m_bar);
    m_totalLabel->setTextColor(Qt::red);
    m_totalLabel->setFont(platform::Font::system(15));
    m_bar->hide();

    // Without a positive duration no timer is made, hence the pointer tests elsewhere.
    if (animationDuration > 0) {
        m_animationTimer = new PausableTimer(this);
        m_animationTimer->start(animationDuration, [this] { animationTimerDidFire(); });
        // Paused at once; setTotalPagesCount() resumes it when there is more than one page.
        m_animationTimer->pauseTimer();
    }
    setGeometry(frame);
    // Called directly because Qt delays the resize event of a hidden widget until it is shown.
    layoutViews();
}

CycleScrollView::~CycleScrollView()
{
    // The scroll view is a child, deleted by the base destructor after this class's members are
    // gone, and must not call back by then.
    m_scrollView->setDelegate(nullptr);
}

void CycleScrollView::setTotalPagesCount(TotalPagesCount totalPagesCount)
{
    // A missing function or a negative count is treated as no pages.
    m_totalPageCount = totalPagesCount ? qMax(0, totalPagesCount()) : 0;
    m_currentPageIndex = 0;
    m_scrollView->setScrollEnabled(m_totalPageCount > 1);
    configContentViews();
    if (!m_animationTimer)
        return;
    if (m_totalPageCount > 1)
        m_animationTimer->resumeTimerAfterTimeInterval(m_animationDuration);
    else
        m_animationTimer->pauseTimer();
}

void CycleScrollView::setArrayString(const QVariantList& arrayString)
{
    m_arrayString = arrayString;
    updateBar();
}

void CycleScrollView::resizeEvent(QResizeEvent*)
{
    layoutViews();
    // Page positions and the resting offset are multiples of the width, so they are rebuilt too.
    configContentViews();
}

void CycleScrollView::layoutViews()
{
    const int w = width();
    const int h = height();
    m_scrollView->setGeometry(rect());
    // At width 300 the content is 900 wide, with slots at 0, 300 and 600.
    m_scrollView->setContentSize(QSizeF(3 * w, h));
    m_bar->setGeometry(0, h - kBarHeight, w, kBarHeight);
    m_titleLabel->setGeometry(0, 0, w - 60, kBarHeight);
    m_pageLabel->setGeometry(w - 60, 0, 30, kBarHeight);
    m_totalLabel->setGeometry(w - 30, 0, 30, kBarHeight);
}

// Wraps around the ends: with 5 pages, -1 gives 4 and 5 gives 0.
int CycleScrollView::validPageIndex(int index) const
{
    if (m_totalPageCount <= 0)
        return 0;
    if (index < 0)
        return m_totalPageCount - 1;
    if (index >= m_totalPageCount)
        return 0;
    return index;
}

QWidget* CycleScrollView::placePage(int index, int slot)
{
    QWidget* page = m_fetch ? m_fetch(index) : nullptr;
    // A missing page leaves its slot empty.
    if (!page)
        return nullptr;
    page->setParent(m_scrollView->contentView());
    page->setGeometry(slot * width(), 0, width(), height());
    page->show();
    m_shownPages.append(page);
    return page;
}

void CycleScrollView::configContentViews()
{
    m_configuring = true;
    // Pages are hidden, not deleted, so the same view can be fetched again. QPointer reads null
    // for one destroyed meanwhile.
    for (const QPointer<QWidget>& page : std::as_const(m_shownPages)) {
        if (page)
            page->hide();
    }
    m_shownPages.clear();
    // The copies are created here, so they are deleted here.
    for (const QPointer<QWidget>& copy : std::as_const(m_copies))
        delete copy.data();
    m_copies.clear();

    if (m_totalPageCount == 1) {
        placePage(m_currentPageIndex, 1);
    } else if (m_totalPageCount > 1) {
        // With 3 pages and current page 0, previous is 2 and next is 1.
        const int previous = validPageIndex(m_currentPageIndex - 1);
        const int next = validPageIndex(m_currentPageIndex + 1);
        QWidget* before = placePage(previous, 0);
        placePage(m_currentPageIndex, 1);
        if (m_totalPageCount == 2) {
            // The other page shows on both sides; a view has one place, so the right one is a picture.
            if (before) {
                // A snapshot: later changes in the page appear in it only after the next rebuild.
                auto* copy = new platform::ImageView(before->grab(), m_scrollView->contentView());
                copy->setGeometry(2 * width(), 0, width(), height());
                copy->show();
                m_copies.append(copy);
            }
        } else {
            placePage(next, 2);
        }
    }
    // Must run while m_configuring is set, since it can trigger settle().
    m_scrollView->setContentOffset(QPointF(width(), 0));
    updateBar();
    m_configuring = false;
}

void CycleScrollView::updateBar()
{
    m_bar->setVisible(m_totalPageCount > 0);
    if (m_totalPageCount <= 0)
        return;
    // An index past the end yields an empty map and so an empty title.
    const QVariantMap entry = m_arrayString.value(m_currentPageIndex).toMap();
    m_titleLabel->setText(QStringLiteral("  %1").arg(entry.value(QStringLiteral("title")).toString()));
    m_pageLabel->setText(QStringLiteral("%1/").arg(m_currentPageIndex + 1));
    // Counts the entries, not the pages, so both should have the same length.
    m_totalLabel->setText(QString::number(m_arrayString.size()));
    m_bar->raise();
}

// Once the strip rests on the previous or the next page, that page becomes the current one.
void CycleScrollView::settle()
{
    // While a finger holds the strip, the index and pages stay put.
    if (m_configuring || m_totalPageCount < 2 || m_scrollView->isDragging())
        return;
    const qreal x = m_scrollView->contentOffset().x();
    // At width 300, 600 or more means next and 0 or less previous; offsets between change nothing.
    if (x >= 2 * width()) {
        m_currentPageIndex = validPageIndex(m_currentPageIndex + 1);
        configContentViews();
    } else if (x <= 0) {
        m_currentPageIndex = validPageIndex(m_currentPageIndex - 1);
        configContentViews();
    }
}

void CycleScrollView::scrollViewDidScroll(platform::ScrollView*)
{
    settle();
}

void CycleScrollView::scrollViewWillBeginDragging(platform::ScrollView*)
{
    if (m_animationTimer)
        m_animationTimer->pauseTimer();
}

void CycleScrollView::scrollViewDidEndDragging(platform::ScrollView*, bool willDecelerate)
{
    // The next automatic move comes a full interval after the drag ends.
    if (m_animationTimer && m_totalPageCount > 1)
        m_animationTimer->resumeTimerAfterTimeInterval(m_animationDuration);
    // With deceleration, further scroll callbacks reach settle() instead.
    if (!willDecelerate)
        settle();
}

void CycleScrollView::animationTimerDidFire()
{
    // A tick that comes while the strip is still on its way lets that move finish.
    if (m_scrollView->contentOffset().x() != width())
        return;
    // Reaching the third slot makes settle() advance the index, so the timer never changes it
    // directly.
    m_scrollView->setContentOffset(QPointF(2 * width(), 0), true);
}
