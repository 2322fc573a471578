/*
 * Checks CollectionView as a horizontal pager and as a grid: which items it asks for, where it
 * puts them, and how drags and taps end. Pages is both data source and delegate, and records the
 * rows asked for and selected. Each cell's label shows its row number, which lets shownText() tell
 * what page is in view. The fixture turns animations off, so that most tests can read the final
 * offset right after a scroll or drag.
 */
#include "platform/Animation.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/ScrollGestures.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;

namespace platform {
// How failures show index paths.
void PrintTo(const IndexPath& indexPath, std::ostream* out)
{
    *out << indexPath.section << "-" << indexPath.row;
}
} // namespace platform

namespace {

class Pages : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    int count = 4;
    QList<int> asked;
    QList<int> selected;

    int numberOfItemsInSection(CollectionView*, int) override { return count; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView* view, const IndexPath& indexPath) override
    {
        asked.append(indexPath.row);
        CollectionViewCell* cell = view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("page"));
        // A label is made only along with a new cell; a reused one brings its label with it. The
        // text is set either way, because a reused cell still shows its old number.
        if (!cell) {
            cell = new CollectionViewCell(QStringLiteral("page"));
            new QLabel(cell->contentView());
        }
        cell->contentView()->findChild<QLabel*>()->setText(QString::number(indexPath.row));
        return cell;
    }
    void didSelectItemAtIndexPath(CollectionView*, const IndexPath& indexPath) override
    {
        selected.append(indexPath.row);
    }
};

class CollectionViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        host = std::make_unique<QWidget>();
        host->resize(375, 600);
        view = new CollectionView(host.get());
        view->setGeometry(0, 0, 375, 600);
    }

    // One item fills the view as a page 375 wide. Events are processed after showing so that the
    // first layout is done, and its cells asked for, before a test looks.
    void showPager()
    {
        view->setScrollDirection(CollectionView::ScrollDirection::Horizontal);
        view->setPagingEnabled(true);
        view->setDataSource(&pages);
        view->setDelegate(&pages);
        host->show();
        QApplication::processEvents();
    }

    QString shownText() const
    {
        for (CollectionViewCell* cell : view->visibleCells()) {
            // Cells lie in content coordinates, so the offset is taken away to get their place on
            // view. Page 3 lies at 1125, which an offset of 1125 brings to 0, where it covers the
            // view's middle at (187, 300).
            if (cell->geometry().translated(-view->contentOffset().toPoint()).contains(QPoint(187, 300)))
                return cell->contentView()->findChild<QLabel*>()->text();
        }
        return {};
    }

    Pages pages;
    std::unique_ptr<QWidget> host;
    // Owned by host as its child widget, so it is not deleted here.
    CollectionView* view = nullptr;
};

TEST_F(CollectionViewTest, PagerMakesPagesAsTheyComeIntoView)
{
    showPager();
    EXPECT_EQ(view->numberOfPages(), 4);
    EXPECT_EQ(pages.asked, QList<int>({0}));
    EXPECT_EQ(view->contentSize(), QSizeF(375 * 4, 600));

    QSignalSpy changed(view, &CollectionView::pageChanged);
    // An animated scroll is requested, but with animations off it lands at once.
    view->scrollToPage(3, true);
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_EQ(view->contentOffset(), QPointF(375 * 3, 0));
    // Pages 1 and 2 are jumped over without being asked for.
    EXPECT_EQ(pages.asked, QList<int>({0, 3}));
    EXPECT_EQ(view->indexPathsForVisibleItems(), QList<IndexPath>({{0, 3}}));
    EXPECT_EQ(shownText(), "3");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 3);
}

struct SwipeCase
{
    const char* name;
    int startPage;
    int dx; // finger movement; negative goes to later pages
    int msPerStep; // slow drags settle on the nearest page, quick flicks turn one page
    int expectedPage;
};

void PrintTo(const SwipeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PagerSwipeTest : public CollectionViewTest, public ::testing::WithParamInterface<SwipeCase>
{};

TEST_P(PagerSwipeTest, SnapsToAPage)
{
    const SwipeCase& c = GetParam();
    showPager();
    view->scrollToPage(c.startPage, false);
    // Starts near the edge the finger moves away from, so that even the longest swipe stays
    // inside: 340 - 330 = 10.
    const QPoint from(c.dx < 0 ? 340 : 30, 300);
    gestures::drag(view->viewport(), from, from + QPoint(c.dx, 0), 10, c.msPerStep);

    EXPECT_EQ(view->currentPage(), c.expectedPage);
    EXPECT_EQ(view->contentOffset(), QPointF(375 * c.expectedPage, 0));
    EXPECT_EQ(shownText(), QString::number(c.expectedPage));
}

// Half a page is 187.5. A slow drag of 250 passes it and turns, and one of 120 falls back, while a
// quick flick turns a page with only 60. Even a flick of 330 turns just one, and at either end the
// page stays.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PagerSwipeTest,
    ::testing::Values(SwipeCase{"SlowPastHalfTurns", 0, -250, 100, 1}, SwipeCase{"SlowShortStays", 1, -120, 100, 1},
                      SwipeCase{"SlowBackPastHalf", 2, 250, 100, 1}, SwipeCase{"QuickFlickTurns", 1, -60, 5, 2},
                      SwipeCase{"QuickFlickBack", 1, 60, 5, 0}, SwipeCase{"FlickPastTheLastStays", 3, -200, 5, 3},
                      SwipeCase{"FlickBeforeTheFirstStays", 0, 200, 5, 0},
                      SwipeCase{"LongFlickTurnsOnlyOne", 0, -330, 5, 1}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(CollectionViewTest, SwipesReportPageChanges)
{
    showPager();
    QSignalSpy changed(view, &CollectionView::pageChanged);
    gestures::drag(view->viewport(), QPoint(340, 300), QPoint(100, 300), 10, 5);
    gestures::drag(view->viewport(), QPoint(340, 300), QPoint(100, 300), 10, 5);
    gestures::drag(view->viewport(), QPoint(100, 300), QPoint(340, 300), 10, 5);
    QList<int> reported;
    for (const QList<QVariant>& args : changed)
        reported.append(args.first().toInt());
    // Each swipe reports once, forward to 1 and 2 and then back to 1.
    EXPECT_EQ(reported, QList<int>({1, 2, 1}));
}

TEST_F(CollectionViewTest, WithAnimationsAFlickGlidesOntoTheNextPage)
{
    showPager();
    // Turned on only here; SetUp turns animations off again before the next test of this fixture.
    platform::Animation::setEnabled(true);
    gestures::drag(view->viewport(), QPoint(340, 300), QPoint(280, 300), 10, 5);
    // The finger has lifted after 60 points, so the rest of the way to 375 is still being covered.
    EXPECT_TRUE(view->isDecelerating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->contentOffset() == QPointF(375, 0); }, 2000));
    EXPECT_FALSE(view->isDecelerating());
}

TEST_F(CollectionViewTest, GridFillsRowsAndSpreadsTheSpareRoom)
{
    pages.count = 10;
    // Three items with their gaps take 320 of the 375 points; a fourth would need 430.
    view->setItemSize(QSizeF(100, 100));
    view->setMinimumLineSpacing(10);
    view->setMinimumInteritemSpacing(10);
    view->setGeometry(0, 0, 375, 300);
    view->setDataSource(&pages);
    view->setDelegate(&pages);
    host->show();
    QApplication::processEvents();

    // Three a row in 375 points, 37.5 apart; four rows.
    EXPECT_EQ(view->rectForItemAtIndexPath({0, 4}), QRectF(137.5, 110, 100, 100));
    // Ten items fill rows of 3, 3, 3 and 1, which makes the content 430 high.
    EXPECT_EQ(view->contentSize(), QSizeF(375, 4 * 100 + 3 * 10));
    // Rows 0 to 2 reach into 300 points.
    EXPECT_EQ(pages.asked, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The first item ends at 100 and the second starts at 137.5, so 120 hits neither.
    EXPECT_EQ(view->indexPathForItemAtPoint(QPointF(120, 50)), std::nullopt); // the gap between items

    // Item 4 covers 137.5 to 237.5 across and 110 to 210 down, which takes in this point.
    gestures::tap(view->viewport(), QPoint(187, 160));
    EXPECT_EQ(pages.selected, QList<int>({4}));

    // The end of the content: 430 - 300 = 130. The first row ends at 100 and has left the view, so
    // its cell is given up, while the last row at 330 has come in.
    view->setContentOffset(QPointF(0, 130));
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 0}), nullptr);
    EXPECT_NE(view->cellForItemAtIndexPath({0, 9}), nullptr);
}

} // namespace
