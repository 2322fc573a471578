/*
 * Drags a real table view with synthetic gestures and checks how the refresh header and footer
 * respond. A control changes its text and state while the finger moves, and letting go far enough
 * out makes it tell its delegate and hold room in the list's content inset until endRefreshing
 * gives that room back. The fixture builds the list, both controls and a recording delegate for
 * each test. Animations are off there, so offsets can be checked straight after a gesture; one
 * test turns them on and waits instead.
 */
#include "platform/Animation.h"
#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::RefreshBaseView;
using platform::RefreshFooterView;
using platform::RefreshHeaderView;
using platform::TableView;

namespace {

// Data source whose row count a test may change at will; the tests call reloadData afterwards to
// make the table pick it up. A cell is created only when the table has none to reuse.
class Rows : public platform::TableViewDataSource
{
public:
    int count = 30;
    int numberOfRowsInSection(TableView*, int) override { return count; }
    platform::TableViewCell* cellForRowAtIndexPath(TableView* table, const platform::IndexPath&) override
    {
        auto* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        return cell ? cell
                    : new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("row"));
    }
};

class Refresher : public platform::RefreshViewDelegate
{
public:
    QList<RefreshBaseView*> began;
    std::function<void(RefreshBaseView*)> onBegin;
    void refreshViewBeginRefreshing(RefreshBaseView* view) override
    {
        // Recorded before the hook runs, so the call counts even when the hook ends the refreshing
        // at once.
        began.append(view);
        if (onBegin)
            onBegin(view);
    }
};

class RefreshViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        ASSERT_TRUE(settingsDir.isValid());
        // Must come before the header is made: a header shows the last update time kept in this
        // store, and the first test expects to find none.
        platform::UserDefaults::setStoragePathForTesting(settingsDir.filePath(QStringLiteral("defaults.ini")));
        host = std::make_unique<QWidget>();
        host->resize(375, 600);
        table = new TableView(host.get());
        table->setGeometry(0, 0, 375, 600);
        table->setDataSource(&rows);
        header = new RefreshHeaderView(table);
        header->setDelegate(&refresher);
        footer = new RefreshFooterView(table);
        footer->setDelegate(&refresher);
        host->show();
        // Lets the pending show and layout events run, so geometry is settled before a test reads
        // it.
        QApplication::processEvents();
    }

    QWidget* viewport() const { return table->viewport(); }

    // Drags the content down (positive) or up (negative) by `distance` and lets go.
    void pull(int distance)
    {
        // Start points leave space for a drag of 300 inside the 600 high viewport: downwards it
        // runs from 100 to 400, upwards from 500 to 200.
        const QPoint from(180, distance > 0 ? 100 : 500);
        gestures::drag(viewport(), from, from + QPoint(0, distance));
    }

    // With 30 rows of 44 the content is 1320 high, so in a 600 high viewport the end is at offset
    // 720.
    void scrollToEnd() { table->setContentOffset(table->maximumContentOffset()); }

    QTemporaryDir settingsDir;
    // The rows and the delegate are declared before the host, so they are destroyed after it and
    // the list never outlives the objects it was given raw pointers to.
    Rows rows;
    Refresher refresher;
    std::unique_ptr<QWidget> host;
    TableView* table = nullptr;
    // Guarded pointers, because tests delete the table or a control and then check that these
    // turned null.
    QPointer<RefreshHeaderView> header;
    QPointer<RefreshFooterView> footer;
};

TEST_F(RefreshViewTest, HeaderTextsFollowThePullAndLettingGoPastItRefreshes)
{
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdateTimeLabel()->text(), ""); // never refreshed

    const QPoint from(180, 100);
    gestures::press(viewport(), from);
    gestures::moveTo(viewport(), from, from + QPoint(0, 60));
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    gestures::moveTo(viewport(), from + QPoint(0, 60), from + QPoint(0, 300));
    EXPECT_EQ(header->statusLabel()->text(), "松开立即刷新");
    EXPECT_EQ(header->state(), RefreshBaseView::State::Pulling);
    // The header shows in the room the pull opened above the rows.
    EXPECT_EQ(header->geometry().bottom() + 1, qRound(-table->contentOffset().y()));
    // Moving back without letting go cancels the pull. What counts is where the finger is on
    // release, not how far it once went.
    gestures::moveTo(viewport(), from + QPoint(0, 300), from + QPoint(0, 40));
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    gestures::moveTo(viewport(), from + QPoint(0, 40), from + QPoint(0, 300));
    gestures::release(viewport(), from + QPoint(0, 300));

    // The pull went out far enough twice but was released once, so there is exactly one entry.
    EXPECT_EQ(refresher.began, QList<RefreshBaseView*>({header.data()}));
    EXPECT_EQ(header->statusLabel()->text(), "正在刷新数据...");
    // While refreshing, the header keeps its room above the rows.
    EXPECT_EQ(table->contentInset().top(), 65);
    // Inset and offset go together: 65 of extra room at the top is in view only when the content
    // rests at -65.
    EXPECT_EQ(table->contentOffset().y(), -65);
    EXPECT_TRUE(header->geometry().intersects(viewport()->rect()));

    header->endRefreshing();
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(table->contentInset().top(), 0);
    EXPECT_EQ(table->contentOffset().y(), 0);
    // Only the prefix is compared, since the time after it comes from the clock.
    EXPECT_TRUE(header->lastUpdateTimeLabel()->text().startsWith("最后更新：今天 "));
    // The time outlives the control: a new header reads it back.
    RefreshHeaderView another(table);
    EXPECT_EQ(another.lastUpdateTimeLabel()->text(), header->lastUpdateTimeLabel()->text());
}

TEST_F(RefreshViewTest, AShortPullOnlySpringsBack)
{
    // A drag of 80 is longer than the 65 of room a refreshing header holds, yet it is too short to
    // refresh; the drags of 300 are long enough.
    pull(80);
    EXPECT_TRUE(refresher.began.isEmpty());
    EXPECT_EQ(header->state(), RefreshBaseView::State::Normal);
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(RefreshViewTest, FooterLoadsMoreWhenPulledUpPastTheEnd)
{
    scrollToEnd();
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多数据");
    EXPECT_EQ(footer->geometry().top(), viewport()->height()); // just under the last row

    const QPoint from(180, 500);
    gestures::press(viewport(), from);
    gestures::moveTo(viewport(), from, from - QPoint(0, 300));
    EXPECT_EQ(footer->statusLabel()->text(), "松开立即加载更多数据");
    gestures::release(viewport(), from - QPoint(0, 300));

    EXPECT_EQ(refresher.began, QList<RefreshBaseView*>({footer.data()}));
    EXPECT_EQ(footer->statusLabel()->text(), "正在加载更多数据...");
    // The content ends at 30 * 44 = 1320, less the 600 of viewport gives 720, and the 65 held for
    // the footer makes 785.
    EXPECT_EQ(table->contentOffset().y(), 30 * 44 - 600 + 65);
    // QRect::bottom() is the last row of pixels inside the rectangle, so one is added to get the
    // edge.
    EXPECT_EQ(footer->geometry().bottom() + 1, viewport()->height());

    rows.count = 40; // the next page arrived
    table->reloadData();
    footer->endRefreshing();
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多数据");
    EXPECT_EQ(table->contentInset().bottom(), 0);
    // The offset stays at 785 although the footer's room is gone. Forty rows are 1760 high and
    // allow offsets up to 1160, so the new rows appear where the footer was and nothing jumps
    // back.
    EXPECT_EQ(table->contentOffset().y(), 30 * 44 - 600 + 65);
}

TEST_F(RefreshViewTest, FooterUnderAShortListStaysInViewWhileLoading)
{
    rows.count = 3;
    table->reloadData();
    // Three rows fill only 132 of the 600, so the footer waits below the viewport's edge and not
    // right under the last row.
    EXPECT_EQ(footer->geometry().top(), viewport()->height());
    pull(-300);
    ASSERT_EQ(refresher.began, QList<RefreshBaseView*>({footer.data()}));
    EXPECT_EQ(footer->geometry().bottom() + 1, viewport()->height());
    footer->endRefreshing();
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(RefreshViewTest, FooterWithoutMorePagesNeverAsksToLoad)
{
    footer->setHasMorePages(false);
    EXPECT_EQ(footer->statusLabel()->text(), "没有更多内容了");

    scrollToEnd();
    const QPoint from(180, 500);
    gestures::press(viewport(), from);
    gestures::moveTo(viewport(), from, from - QPoint(0, 300));
    // The same drag puts a footer with more pages into its release text, but here the state must
    // not change at all.
    EXPECT_EQ(footer->state(), RefreshBaseView::State::Normal);
    EXPECT_EQ(footer->statusLabel()->text(), "没有更多内容了");
    gestures::release(viewport(), from - QPoint(0, 300));
    // Starting by code is refused as well, not just starting by a pull.
    footer->beginRefreshing();

    EXPECT_TRUE(refresher.began.isEmpty());
    EXPECT_EQ(table->contentOffset(), table->maximumContentOffset());

    footer->setHasMorePages(true);
    EXPECT_EQ(footer->statusLabel()->text(), "上拉可以加载更多数据");
}

TEST_F(RefreshViewTest, SwitchingMorePagesOffWhileLoadingEndsTheLoading)
{
    footer->beginRefreshing();
    ASSERT_TRUE(footer->isRefreshing());
    footer->setHasMorePages(false);
    EXPECT_FALSE(footer->isRefreshing());
    EXPECT_EQ(table->contentInset().bottom(), 0);
    EXPECT_EQ(footer->statusLabel()->text(), "没有更多内容了");
}

TEST_F(RefreshViewTest, BeginRefreshingByCodeShowsTheHeaderAndTellsTheDelegate)
{
    // Starts well down the list, so the jump to -65 below shows that starting by code scrolls the
    // header into view.
    table->setContentOffset(QPointF(0, 400));
    header->beginRefreshing();
    header->beginRefreshing(); // already refreshing: nothing more
    EXPECT_EQ(refresher.began, QList<RefreshBaseView*>({header.data()}));
    EXPECT_EQ(table->contentOffset().y(), -65);
}

TEST_F(RefreshViewTest, EndingInsideTheCallbackReturnsToRest)
{
    // Lists that end refreshing as soon as their request is sent.
    refresher.onBegin = [](RefreshBaseView* view) { view->endRefreshing(); };
    // The delegate ends the refreshing before its own callback returns, so the control must not go
    // on to reserve room afterwards; a leftover inset of 65 would show here.
    pull(300);
    EXPECT_EQ(refresher.began.size(), 1);
    EXPECT_EQ(header->state(), RefreshBaseView::State::Normal);
    EXPECT_EQ(table->contentInset(), QMarginsF());
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(RefreshViewTest, FreedControlsStopFollowingAndGiveBackTheirRoom)
{
    header->beginRefreshing();
    // Freeing detaches the control and returns its room even in the middle of a refresh, but does
    // not delete the object, which is still queried below. A second call changes nothing.
    header->free();
    header->free();
    footer->free();
    EXPECT_EQ(header->scrollView(), nullptr);
    EXPECT_EQ(table->contentInset(), QMarginsF());
    EXPECT_FALSE(header->isVisible());

    pull(300);
    EXPECT_EQ(refresher.began.size(), 1); // only the beginRefreshing above
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
}

TEST_F(RefreshViewTest, DestroyingTheListWithControlsAttachedIsSafe)
{
    header->beginRefreshing();
    // The list takes its controls down with it. The host drops a deleted child from its own list,
    // so the fixture's teardown does not delete it again.
    delete table;
    EXPECT_TRUE(header.isNull());
    EXPECT_TRUE(footer.isNull());
}

TEST_F(RefreshViewTest, DestroyingAControlDetachesIt)
{
    delete header.data();
    pull(300);
    EXPECT_TRUE(refresher.began.isEmpty());
    EXPECT_EQ(table->contentOffset().y(), 0);
}

TEST_F(RefreshViewTest, SideControlsRefreshAHorizontalList)
{
    platform::ScrollView strip(host.get());
    strip.setGeometry(0, 0, 375, 200);
    strip.setContentSize(QSizeF(375 * 3, 200));
    strip.show();
    // Declared after the strip and therefore destroyed before it. In the other order the strip
    // would try to delete child widgets that live on the stack.
    RefreshHeaderView left(&strip, Qt::Horizontal);
    RefreshFooterView right(&strip, Qt::Horizontal);
    left.setDelegate(&refresher);
    right.setDelegate(&refresher);
    EXPECT_EQ(left.width(), 64);
    EXPECT_EQ(left.statusLabel()->text(), "下拉可以刷新");

    gestures::drag(strip.viewport(), QPoint(50, 100), QPoint(350, 100));
    // The left control is still refreshing while the strip is moved to its far end, so both end up
    // holding 64 at the same time, each on its own side.
    strip.setContentOffset(strip.maximumContentOffset());
    gestures::drag(strip.viewport(), QPoint(350, 100), QPoint(50, 100));

    EXPECT_EQ(refresher.began, QList<RefreshBaseView*>({&left, &right}));
    EXPECT_EQ(strip.contentInset(), QMarginsF(64, 0, 64, 0));
    left.endRefreshing();
    right.endRefreshing();
    EXPECT_EQ(strip.contentInset(), QMarginsF());
}

TEST_F(RefreshViewTest, WithAnimationsTheListGlidesIntoPlace)
{
    platform::Animation::setEnabled(true);
    pull(300);
    // The delegate has been told by the time the gesture returns; only the movement of the list
    // takes longer.
    ASSERT_EQ(refresher.began.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table->contentOffset().y() == -65; }, 2000));
    header->endRefreshing();
    EXPECT_TRUE(QTest::qWaitFor([&] { return table->contentOffset().y() == 0; }, 2000));
}

struct UpdateTextCase
{
    const char* time;
    const char* now;
    const char* expected;
};

// The calendar decides, not the time passed. Two minutes across midnight already turn "today" into
// month and day, and eleven minutes across New Year bring the full date, while 1 January seen on
// 31 December still goes without the year.
TEST(RefreshHeaderTimeText, NamesTodayTheYearOrTheFullDate)
{
    const UpdateTextCase cases[] = {
        {"2024-03-04T09:05:00", "2024-03-04T23:59:00", "今天 09:05"},
        {"2024-03-03T23:59:00", "2024-03-04T00:01:00", "03-03 23:59"},
        {"2024-01-01T00:00:00", "2024-12-31T12:00:00", "01-01 00:00"},
        {"2023-12-31T23:59:00", "2024-01-01T00:10:00", "2023-12-31 23:59"},
    };
    for (const UpdateTextCase& c : cases) {
        EXPECT_EQ(RefreshHeaderView::lastUpdateText(QDateTime::fromString(c.time, Qt::ISODate),
                                                    QDateTime::fromString(c.now, Qt::ISODate)),
                  QString::fromUtf8(c.expected))
            << c.time << " at " << c.now;
    }
}

} // namespace
