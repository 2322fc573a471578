#pragma once

#include "platform/FocusImageFrameDelegate.h"
#include "platform/FocusImageItem.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QRect>

class QTimer;

namespace platform {

class ImageView;
class Label;
class ScrollView;

// A banner carousel: the items' pictures side by side in a paging strip, the current item's
// caption on a dark band along the bottom and a dot per page at its right. With two or more items
// it moves on by itself every autoScrollInterval seconds, from the last page back to the first;
// dragging holds it until the drag ends. A tap on a page tells the delegate.
class FocusImageFrame : public View
{
    Q_OBJECT

public:
    static constexpr double kDefaultAutoScrollInterval = 5;
    static constexpr int kBandHeight = 24;

    FocusImageFrame(const QRect& frame, FocusImageFrameDelegate* delegate, const QList<FocusImageItem>& items,
                    QWidget* parent = nullptr);
    ~FocusImageFrame() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    FocusImageFrameDelegate* delegate() const;
    void setDelegate(FocusImageFrameDelegate* delegate);

    const QList<FocusImageItem>& items() const { return m_items; }
    int currentIndex() const { return m_currentIndex; }
    void scrollToIndex(int index, bool animated);

    // 0 stops the automatic paging.
    double autoScrollInterval() const { return m_autoScrollInterval; }
    void setAutoScrollInterval(double seconds);

    ScrollView* scrollView() const { return m_scrollView; }
    Label* titleLabel() const { return m_titleLabel; }
    // The page views, in item order.
    QList<ImageView*> pageViews() const { return m_pages; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageDots;

    FocusImageFrameDelegate* liveDelegate() const;
    void layoutPages();
    void offsetChanged();
    void updateCaption();
    void restartTimer();
    void advance();

    QList<FocusImageItem> m_items;
    QList<ImageView*> m_pages;
    ScrollView* m_scrollView = nullptr;
    View* m_band = nullptr;
    Label* m_titleLabel = nullptr;
    PageDots* m_dots = nullptr;
    QTimer* m_timer = nullptr;
    FocusImageFrameDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    double m_autoScrollInterval = kDefaultAutoScrollInterval;
    int m_currentIndex = 0;
};

} // namespace platform
