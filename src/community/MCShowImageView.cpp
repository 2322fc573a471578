/*
 * Lays pictures out as pages of a paging scroll view, with an inner scroll view and an image view
 * for each picture. m_pages and m_scales are filled side by side, so an index means the same page
 * in both. A tap starts m_singleTap, whose timeout runs m_removeImg; a double click caught by
 * eventFilter stops that timer and zooms through doubleTapAt and setZoomScale. Scrolling the outer
 * view leads to pageSettled, which updates m_page and resets the neighbours' zoom.
 */
#include "community/MCShowImageView.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

MCShowImageView::MCShowImageView(const QRectF& frame, qint64 clickTag, const QStringList& appendArray, QWidget* parent)
    : platform::View(parent)
    , m_selfFrame(frame)
{
    setGeometry(frame.toRect());
    platform::View::fillBackground(this, Qt::black);
    const qreal width = frame.width();
    const qreal height = frame.height();

    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setGeometry(0, 0, int(width), int(height));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBackgroundColor(Qt::black);
    // One page width for each picture: 5 pictures at width 400 make the content 2000 wide.
    m_scrollView->setContentSize(QSizeF(width * appendArray.size(), height));

    for (int i = 0; i < appendArray.size(); ++i) {
        auto* page = new platform::ScrollView(m_scrollView->contentView());
        page->setGeometry(QRectF(i * width, 0, width, height).toRect());
        page->setBackgroundColor(Qt::black);
        page->setProperty("tag", 100 + i);
        page->setContentSize(QSizeF(width, height));
        page->setShowsHorizontalScrollIndicator(false);
        page->setShowsVerticalScrollIndicator(false);
        auto* image = new platform::ImageView(platform::Image::named(appendArray.at(i)), page->contentView());
        image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        image->setGeometry(0, 0, int(width), int(height));
        image->setProperty("tag", 1000 + i);
        // The viewport is the widget that gets the mouse events of a scroll area, so the double
        // click is watched there and not on the page itself.
        page->viewport()->installEventFilter(this);
        connect(page, &platform::ScrollView::tapped, this, [this] {
            // The release that ends a double tap is no single tap.
            if (m_afterDoubleTap)
                return;
            // Waits for a second tap that would make it a double tap.
            m_singleTap->start();
        });
        page->show();
        m_pages.append(page);
        m_scales.append(1);
    }

    m_singleTap = new QTimer(this);
    m_singleTap->setSingleShot(true);
    // Closing is held back for as long as a second click could still make a double click; a
    // shorter wait could close the view between the two.
    m_singleTap->setInterval(QApplication::doubleClickInterval());
    connect(m_singleTap, &QTimer::timeout, this, [this] {
        if (m_removeImg)
            m_removeImg();
    });
    connect(m_scrollView, &platform::ScrollView::contentOffsetChanged, this, [this] { pageSettled(); });

    // Clamped to the pictures there are: with 5 of them, 2003 gives 3 and 2009 gives 4. An empty
    // list gives 0, since the upper bound is kept from falling to -1.
    const qint64 first = qBound<qint64>(0, clickTag - 2000, qMax<qint64>(0, appendArray.size() - 1));
    // Set before the offset, so that pageSettled finds nothing to do when the scroll view lands on
    // this page.
    m_page = first;
    m_scrollView->setContentOffset(QPointF(first * width, 0), true);
    m_scrollView->show();
}

platform::ScrollView* MCShowImageView::pageView(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

qreal MCShowImageView::zoomScale(int index) const
{
    // An index outside the list reads as 1, which lets pageSettled ask for neighbours beyond
    // either end.
    return index >= 0 && index < m_scales.size() ? m_scales.at(index) : 1;
}

void MCShowImageView::setZoomScale(int index, qreal scale, const QPointF& centre)
{
    platform::ScrollView* page = pageView(index);
    if (!page)
        return;
    // A scale of at least 1 keeps the content no smaller than the page, so the upper limits of the
    // offset below never turn negative.
    scale = qBound(kMinimumZoom, scale, kMaximumZoom);
    m_scales[index] = scale;
    const QSizeF size = page->size();
    const QSizeF content(size.width() * scale, size.height() * scale);
    if (auto* image = page->contentView()->findChild<platform::ImageView*>())
        image->setGeometry(QRectF(QPointF(), content).toRect());
    page->setContentSize(content);
    // The rect the view's size over the scale, centred on the point.
    const QPointF origin(centre.x() * scale - size.width() / 2, centre.y() * scale - size.height() / 2);
    // On a 400 x 800 page at scale 2, the centre (50, 400) gives the origin (-100, 400), which is
    // held to (0, 400) so that no empty space shows beside the picture.
    page->setContentOffset(QPointF(qBound<qreal>(0, origin.x(), content.width() - size.width()),
                                   qBound<qreal>(0, origin.y(), content.height() - size.height())));
}

void MCShowImageView::doubleTapAt(const QPointF& point)
{
    // The first click of the pair has already started the timer; left running, it would close the
    // view just after the zoom.
    m_singleTap->stop();
    const int index = int(m_page);
    platform::ScrollView* page = pageView(index);
    if (!page)
        return;
    // The point on the picture at scale 1.
    const qreal scale = zoomScale(index);
    // With the page at scale 2 and scrolled to (200, 0), a tap at (100, 50) is the point (150, 25)
    // of the unscaled picture.
    const QPointF unscaled = (point + page->contentOffset()) / scale;
    // The flag tells what the coming double tap does, not the present state: it starts true, so
    // the first one enlarges.
    setZoomScale(index, m_isChangedBig ? kDoubleTapZoom : kMinimumZoom, unscaled);
    m_isChangedBig = !m_isChangedBig;
}

bool MCShowImageView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt delivers the second press of a double click as MouseButtonDblClick, so this clears the
    // flag only on a fresh press and the release in between cannot disturb it.
    if (event->type() == QEvent::MouseButtonPress)
        m_afterDoubleTap = false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (platform::ScrollView* page : std::as_const(m_pages)) {
            if (watched == page->viewport()) {
                m_afterDoubleTap = true;
                doubleTapAt(static_cast<QMouseEvent*>(event)->position());
                return true;
            }
        }
    }
    return platform::View::eventFilter(watched, event);
}

void MCShowImageView::pageSettled()
{
    const qreal width = m_scrollView->width();
    if (width <= 0)
        return;
    const qreal position = m_scrollView->contentOffset().x() / width;
    // Partway through a swipe the position is a fraction: at width 400 an offset of 790 gives
    // 1.975 and is passed over, while 800 gives 2 and counts as settled.
    if (std::abs(position - std::round(position)) > 0.001)
        return;
    const qint64 page = qint64(std::round(position));
    if (page == m_page)
        return;
    m_page = page;
    // The pictures beside it go back to their own size.
    for (int index : {int(page) - 1, int(page) + 1}) {
        if (zoomScale(index) != 1)
            setZoomScale(index, 1, QPointF());
    }
}
