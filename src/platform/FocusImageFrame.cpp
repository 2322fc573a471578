/*
 * Pages through pictures in a scroll view whose content offset decides the current page. A drag,
 * the timer and scrollToIndex all just move the offset; offsetChanged then derives m_currentIndex
 * from it and refreshes caption and dots. The timer runs only with two or more items and a
 * positive interval, and a drag stops it until the drag ends. Layout depends on the width, so each
 * resize places the pages again and sets the offset for the current index.
 */
#include "platform/FocusImageFrame.h"

#include "platform/Font.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

constexpr int kDotSize = 6;
constexpr int kDotGap = 6;

} // namespace

// One dot per page, the current one white, the others half-transparent.
class FocusImageFrame::PageDots : public QWidget
{
public:
    explicit PageDots(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void set(int count, int current)
    {
        m_count = count;
        m_current = current;
        update();
    }

    // Gaps lie between dots only: 3 dots take 3 * 6 + 2 * 6 = 30 pixels, and 0 take none.
    int widthFor(int count) const { return count * kDotSize + qMax(0, count - 1) * kDotGap; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const int top = (height() - kDotSize) / 2;
        for (int i = 0; i < m_count; ++i) {
            painter.setBrush(i == m_current ? QColor(Qt::white) : QColor(255, 255, 255, 110));
            painter.drawEllipse(QRect(i * (kDotSize + kDotGap), top, kDotSize, kDotSize));
        }
    }

private:
    int m_count = 0;
    int m_current = 0;
};

FocusImageFrame::FocusImageFrame(const QRect& frame, FocusImageFrameDelegate* delegate,
                                 const QList<FocusImageItem>& items, QWidget* parent)
    : View(parent)
    , m_items(items)
{
    setDelegate(delegate);
    m_scrollView = new ScrollView(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(m_items.size() > 1);
    for (const FocusImageItem& item : std::as_const(m_items)) {
        auto* page = new ImageView(m_scrollView->contentView());
        page->setContentMode(ImageView::ContentMode::ScaleAspectFill);
        page->setImage(item.image);
        if (item.imageUrl.isValid())
            ImageLoader::shared().setImage(page, item.imageUrl, item.image);
        m_pages.append(page);
    }

    m_band = new View(this);
    m_band->setBackgroundColor(QColor(0, 0, 0, 110));
    // Presses on the band reach the scroll view below, so dragging and tapping work there too.
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = new Label(m_band);
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setFont(Font::system(13));
    m_dots = new PageDots(m_band);
    m_band->setVisible(!m_items.isEmpty());

    connect(m_scrollView, &ScrollView::contentOffsetChanged, this, [this] { offsetChanged(); });
    connect(m_scrollView, &ScrollView::draggingStarted, this, [this] {
        if (m_timer)
            m_timer->stop();
    });
    connect(m_scrollView, &ScrollView::draggingEnded, this, [this] { restartTimer(); });
    connect(m_scrollView, &ScrollView::tapped, this, [this] {
        FocusImageFrameDelegate* d = liveDelegate();
        // With no items the index stays 0 and fails this test.
        if (d && m_currentIndex < m_items.size())
            d->foucusImageFrame(this, m_items.at(m_currentIndex));
    });

    setGeometry(frame);
    // A widget not yet shown gets its resize event later, so the first layout is done directly.
    layoutPages();
    updateCaption();
    restartTimer();
}

FocusImageFrame::~FocusImageFrame() = default;

FocusImageFrameDelegate* FocusImageFrame::delegate() const
{
    return liveDelegate();
}

void FocusImageFrame::setDelegate(FocusImageFrameDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // Tells a delegate that never was a QObject from one already destroyed; the QPointer is null
    // in both cases.
    m_delegateIsObject = m_delegateObject != nullptr;
}

FocusImageFrameDelegate* FocusImageFrame::liveDelegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void FocusImageFrame::scrollToIndex(int index, bool animated)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_scrollView->setContentOffset(QPointF(index * m_scrollView->boundsSize().width(), 0), animated);
}

void FocusImageFrame::setAutoScrollInterval(double seconds)
{
    m_autoScrollInterval = seconds;
    restartTimer();
}

void FocusImageFrame::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    layoutPages();
}

void FocusImageFrame::layoutPages()
{
    const int w = width();
    const int h = height();
    m_scrollView->setGeometry(0, 0, w, h);
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setGeometry(i * w, 0, w, h);
    m_scrollView->setContentSize(QSizeF(qreal(w) * m_pages.size(), h));
    // The offset is in pixels, so the same page needs a new one at a new width: page 2 at width
    // 320 sits at 640.
    m_scrollView->setContentOffset(QPointF(qreal(m_currentIndex) * w, 0));

    m_band->setGeometry(0, h - kBandHeight, w, kBandHeight);
    const int dotsWidth = m_dots->widthFor(int(m_items.size()));
    m_dots->setGeometry(w - 10 - dotsWidth, 0, dotsWidth, kBandHeight);
    // Leaves 10 pixels at each side and before the dots: at width 320 with 30 of dots, the title
    // spans 10 to 270 and the dots 280 to 310.
    m_titleLabel->setGeometry(10, 0, qMax(0, w - 30 - dotsWidth), kBandHeight);
}

void FocusImageFrame::offsetChanged()
{
    const qreal pageWidth = m_scrollView->boundsSize().width();
    if (pageWidth <= 0 || m_items.isEmpty())
        return;
    // The nearest page wins, so the caption changes halfway: offset 500 at width 320 is 1.56, page
    // 2. The bounds keep an offset past either end on a real page.
    const int index = qBound(0, int(std::lround(m_scrollView->contentOffset().x() / pageWidth)),
                             int(m_items.size()) - 1);
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    updateCaption();
}

void FocusImageFrame::updateCaption()
{
    if (m_items.isEmpty())
        return;
    m_titleLabel->setText(m_items.at(m_currentIndex).title);
    m_dots->set(int(m_items.size()), m_currentIndex);
}

void FocusImageFrame::restartTimer()
{
    if (m_items.size() < 2 || m_autoScrollInterval <= 0) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] { advance(); });
    }
    // Starting a running timer begins the interval afresh, so a page gets its full time after a
    // drag.
    m_timer->start(int(m_autoScrollInterval * 1000));
}

void FocusImageFrame::advance()
{
    // setAutoScrollInterval can start the timer in the middle of a drag.
    if (m_scrollView->isDragging())
        return;
    // With 3 items, index 2 leads back to 0.
    scrollToIndex((m_currentIndex + 1) % int(m_items.size()), true);
}

} // namespace platform
