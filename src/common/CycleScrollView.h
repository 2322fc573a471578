#pragma once

#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariantList>

#include <functional>

class PausableTimer;

namespace platform {
class Label;
class ScrollView;
} // namespace platform

// An auto-scrolling banner: a paging strip three pages wide shows the previous, the current and the
// next page, and is rebuilt around the new current page after every move, so it pages on without
// end. Page indexes wrap (before the first comes the last). With two or more pages a timer moves one
// page on every animationDuration seconds; dragging pauses it until animationDuration seconds after
// the drag. A white bar along the bottom shows the current entry's "title" and "n/total".
//
// The page views come from fetchContentViewAtIndex; the banner takes them in as children and keeps
// them (hidden while off the strip) for as long as it lives, so the block can hand out the same
// view for the same index every time.
class CycleScrollView : public platform::View, private platform::ScrollViewDelegate
{
    Q_OBJECT

public:
    using FetchContentView = std::function<QWidget*(int pageIndex)>;
    using TotalPagesCount = std::function<int()>;
    using TapAction = std::function<void(int pageIndex)>;

    CycleScrollView(const QRect& frame, double animationDuration, QWidget* parent = nullptr);
    ~CycleScrollView() override;

    // Set before the page count.
    void setFetchContentViewAtIndex(FetchContentView fetch) { m_fetch = std::move(fetch); }
    // Reads the page count, shows the first page and, with two or more pages, starts the timer.
    void setTotalPagesCount(TotalPagesCount totalPagesCount);
    // Called with the current index when a page is tapped.
    void setTapActionBlock(TapAction tapAction) { m_tapAction = std::move(tapAction); }
    // One dictionary per page; the bar shows its "title".
    void setArrayString(const QVariantList& arrayString);

    int currentPageIndex() const { return m_currentPageIndex; }
    int totalPageCount() const { return m_totalPageCount; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    PausableTimer* animationTimer() const { return m_animationTimer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool willDecelerate) override;

    void layoutViews();
    int validPageIndex(int index) const;
    void configContentViews();
    QWidget* placePage(int index, int slot);
    void settle();
    void animationTimerDidFire();
    void updateBar();

    double m_animationDuration;
    platform::ScrollView* m_scrollView = nullptr;
    PausableTimer* m_animationTimer = nullptr;
    platform::View* m_bar = nullptr;
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_pageLabel = nullptr;
    platform::Label* m_totalLabel = nullptr;

    FetchContentView m_fetch;
    TapAction m_tapAction;
    QVariantList m_arrayString;
    int m_totalPageCount = 0;
    int m_currentPageIndex = 0;
    QList<QPointer<QWidget>> m_shownPages;
    QList<QPointer<QWidget>> m_copies;
    bool m_configuring = false;
};
