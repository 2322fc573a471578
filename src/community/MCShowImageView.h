#pragma once

#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QTimer;

namespace platform {
class ImageView;
} // namespace platform

// Full-screen pictures on black, one page each, swiped sideways. A double tap zooms the picture to
// twice its size about the tapped point, the next one back; a single tap closes.
class MCShowImageView : public platform::View
{
    Q_OBJECT

public:
    static constexpr qreal kMinimumZoom = 1;
    static constexpr qreal kMaximumZoom = 4;
    static constexpr qreal kDoubleTapZoom = 2;

    // clickTag is 2000 + the index of the first picture; names are pictures of the app's resources.
    MCShowImageView(const QRectF& frame, qint64 clickTag, const QStringList& appendArray, QWidget* parent = nullptr);

    // Called on a single tap.
    void setRemoveImg(std::function<void()> removeImg) { m_removeImg = std::move(removeImg); }

    qint64 page() const { return m_page; }
    bool isChangedBig() const { return m_isChangedBig; }
    qreal zoomScale(int index) const;
    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::ScrollView* pageView(int index) const;

    // As a double tap at a point of the current page, in its coordinates.
    void doubleTapAt(const QPointF& point);
    // Zooms a page (clamped to its bounds), keeping the point under the same spot.
    void setZoomScale(int index, qreal scale, const QPointF& centre);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageSettled();

    QPointer<platform::ScrollView> m_scrollView;
    QList<platform::ScrollView*> m_pages;
    QList<qreal> m_scales;
    qint64 m_page = 0;
    bool m_isChangedBig = true;
    bool m_afterDoubleTap = false;
    QTimer* m_singleTap = nullptr;
    std::function<void()> m_removeImg;
    QRectF m_selfFrame;
};
