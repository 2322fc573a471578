/*
 * Runs a real TableView in a 375 by 600 host widget and checks its layout, cell reuse, selection,
 * scrolling and reloading. One object serves as both data source and delegate: it answers from
 * settings a test can change and logs what the table asks and reports. A test sets up that object,
 * calls show() to connect it and put the host on screen, then drives the table by code or
 * simulated input and compares the log, the geometry and the live widgets. Settings changed after
 * show() count once the table asks again, as on a reload. Animations are off, so offsets can be
 * read right after a scroll or release.
 */
#include "platform/Animation.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TableViewHeaderFooterView.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace platform {
// How failures show index paths.
void PrintTo(const IndexPath& indexPath, std::ostream* out)
{
    *out << indexPath.section << "-" << indexPath.row;
}
} // namespace platform

namespace {

// Two kinds of row that may share a reuse identifier.
class BadgeCell : public TableViewCell
{
    Q_OBJECT

public:
    using TableViewCell::TableViewCell;
};

// Adds nothing to TableViewCell but a type of its own. Q_OBJECT gives each of the two classes its
// own meta-object, which qobject_cast needs to tell one from the other among cells that share an
// identifier.
class PlainCell : public TableViewCell
{
    Q_OBJECT

public:
    using TableViewCell::TableViewCell;
};

// Serves both as cell text and in the event log, so a test can tell which row a cell was last
// filled for: section 0, row 500 gives "0-500".
QString name(const IndexPath& indexPath)
{
    return QStringLiteral("%1-%2").arg(indexPath.section).arg(indexPath.row);
}

// A screen's worth of list: rows per section, optional heights and titles, and a log of what the
// table asked and told.
class ListScreen : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // One entry per section, holding its row count. The default is a single section of 1000 rows,
    // far more than a screen holds, so reuse has to happen while scrolling.
    QVector<int> rows{1000};
    std::function<qreal(IndexPath)> rowHeight;
    std::function<qreal(int)> headerHeight;
    std::function<qreal(int)> footerHeight;
    std::function<QWidget*(int)> headerView;
    // When set, this takes over cell making completely: newCells is not counted and no text is
    // filled in, so the test must do its own counting.
    std::function<TableViewCell*(TableView*, const IndexPath&)> makeCell;
    QStringList headerTitles;
    QString reuseIdentifier = QStringLiteral("row");

    // The logs keep order and duplicates. Comparing one with an exact list therefore also proves
    // that nothing was asked twice. Tests that look at a reload clear them first.
    QList<IndexPath> askedCells;
    QList<int> askedRowCounts;
    QList<int> askedHeaderViews;
    QStringList events;
    int newCells = 0;

    int numberOfSections(TableView*) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView*, int section) override
    {
        askedRowCounts.append(section);
        return rows[section];
    }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override
    {
        askedCells.append(indexPath);
        if (makeCell)
            return makeCell(table, indexPath);
        // A dequeued cell still carries the text of the row it showed before, so the text is set
        // below for new and reused cells alike. newCells counts only the cells that the queue
        // could not supply.
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(reuseIdentifier);
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Default, reuseIdentifier);
            ++newCells;
        }
        cell->textLabel()->setText(name(indexPath));
        return cell;
    }
    // value() gives a null string for a section beyond the end of the list, so an empty
    // headerTitles means no section has a title, and the Plain layout then leaves no room for
    // headers.
    QString titleForHeaderInSection(TableView*, int section) override { return headerTitles.value(section); }

    // Without a function the base class answers, so tests that set no heights check the table's
    // default layout. The header and footer heights below fall back the same way.
    qreal heightForRowAtIndexPath(TableView* t, const IndexPath& i) override
    {
        return rowHeight ? rowHeight(i) : TableViewDelegate::heightForRowAtIndexPath(t, i);
    }
    qreal heightForHeaderInSection(TableView* t, int s) override
    {
        return headerHeight ? headerHeight(s) : TableViewDelegate::heightForHeaderInSection(t, s);
    }
    qreal heightForFooterInSection(TableView* t, int s) override
    {
        return footerHeight ? footerHeight(s) : TableViewDelegate::heightForFooterInSection(t, s);
    }
    QWidget* viewForHeaderInSection(TableView*, int section) override
    {
        // Logged even when no view is supplied, so the log shows when the table asks and not only
        // when it gets a view.
        askedHeaderViews.append(section);
        return headerView ? headerView(section) : nullptr;
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        events << QStringLiteral("select %1").arg(name(indexPath));
    }
    void didDeselectRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        events << QStringLiteral("deselect %1").arg(name(indexPath));
    }
    void scrollViewWillBeginDragging(platform::ScrollView*) override { events << QStringLiteral("begin drag"); }
    void scrollViewDidEndDragging(platform::ScrollView*, bool) override { events << QStringLiteral("end drag"); }
};

// Holds the table, its host and the screen object. SetUp() leaves the table unconnected, so a test
// can still change the screen or add header and footer views before show() makes the first load
// happen.
class TableViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is a static switch and nothing here turns it back on. Without it, offsets read
        // straight after an animated scroll or a spring back could be values from halfway through.
        platform::Animation::setEnabled(false);
        host = std::make_unique<QWidget>();
        host->resize(375, 600);
        table = new TableView(host.get());
        table->setGeometry(0, 0, 375, 600);
    }

    // The style is given at construction, so another style needs a new table. Anything set on the
    // table before this call is lost in that case, and pointers to the old table dangle; tests
    // that add views first must keep the default style. The new table is made before host->show(),
    // because Qt shows existing children along with their parent but not children added later.
    void show(TableView::Style style = TableView::Style::Plain)
    {
        if (style != table->style()) {
            delete table;
            table = new TableView(style, host.get());
            table->setGeometry(0, 0, 375, 600);
        }
        // From here on the table may call the screen object, so the rows, heights and titles for
        // the first load must already be in place.
        table->setDataSource(&screen);
        table->setDelegate(&screen);
        host->show();
        QApplication::processEvents();
    }

    QWidget* viewport() const { return table->viewport(); }
    // Row rectangles are in content coordinates, while taps need a point in the viewport, hence
    // the subtraction. With the offset at 0, row 5 of 44-point rows has its centre at y = 242;
    // scrolled by 100 it is at 142. The result is only good until the next scroll.
    QPoint onScreen(const IndexPath& indexPath) const
    {
        return (table->rectForRowAtIndexPath(indexPath).center() - table->contentOffset()).toPoint();
    }

    // Declared before host so that it is destroyed after it: members go in reverse order, and the
    // host deletes the table as its child while the screen object still exists.
    ListScreen screen;
    std::unique_ptr<QWidget> host;
    TableView* table = nullptr;
};

// Both ends are included, so 0 to 13 gives 14 paths. If to is less than from, the list is empty.
QList<IndexPath> rowsOfSection(int section, int from, int to)
{
    QList<IndexPath> list;
    for (int r = from; r <= to; ++r)
        list.append(IndexPath{section, r});
    return list;
}

TEST_F(TableViewTest, AsksOnlyForTheRowsInViewAndReusesCellsWhileScrolling)
{
    show();
    // 600 points of 44-point rows: rows 0 to 13 show.
    EXPECT_EQ(screen.askedCells, rowsOfSection(0, 0, 13));
    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOfSection(0, 0, 13));
    EXPECT_EQ(table->contentSize(), QSizeF(375, 44000));

    // Steps of 97 are not a multiple of 44, so rows get cut at varying places on the screen's
    // edges, and neighbouring steps overlap. The jump back to row 500 after the loop shares no row
    // with the view before it, so the whole screen must be filled anew.
    for (qreal y = 0; y <= 44000 - 600; y += 97)
        table->setContentOffset(QPointF(0, y));
    table->setContentOffset(QPointF(0, 500 * 44));

    EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOfSection(0, 500, 513));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0}), nullptr);
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath{0, 500});
    // Stops here if the cell is missing, since the lines below dereference it.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), "0-500");
    EXPECT_EQ(cell->mapTo(viewport(), QPoint(0, 0)), QPoint(0, 0));
    // Never more cells than fit on the screen at once, however far it scrolled.
    EXPECT_LE(screen.newCells, 15);
    // At most 15 rows can be partly in view: at offset 40 the screen covers 40 to 640, which
    // touches rows 0 to 14. This search also finds hidden cells inside the content view, so cells
    // waiting for reuse count too.
    EXPECT_LE(table->contentView()->findChildren<TableViewCell*>().size(), 16);
}

// One layout and the rectangle a given row must get in it, in content coordinates. ownHeights
// switches to the delegate heights set in the test body; a headerViewHeight of 0 means no table
// header view.
struct RowRectCase
{
    const char* name;
    TableView::Style style;
    QVector<int> rows;
    QStringList titles;
    bool ownHeights;
    int headerViewHeight;
    IndexPath indexPath;
    QRectF expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would show the raw bytes of the case.
void PrintTo(const RowRectCase& c, std::ostream* out)
{
    *out << c.name;
}

class RowRectTest : public TableViewTest, public ::testing::WithParamInterface<RowRectCase>
{};

TEST_P(RowRectTest, PlacesRowsAfterHeadersFootersAndTheRowsBefore)
{
    const RowRectCase& c = GetParam();
    screen.rows = c.rows;
    screen.headerTitles = c.titles;
    // Row heights grow with the row number, so 40, 50 and 60 for the first three. An offset
    // computed from a single shared height would then come out wrong.
    if (c.ownHeights) {
        screen.rowHeight = [](IndexPath i) { return 40.0 + 10 * i.row; };
        screen.headerHeight = [](int) { return 30.0; };
        screen.footerHeight = [](int) { return 10.0; };
    }
    // Added before show(), which works because the case that uses it has the default style and so
    // keeps this table.
    if (c.headerViewHeight > 0) {
        auto* header = new QWidget;
        header->resize(375, c.headerViewHeight);
        table->setTableHeaderView(header);
    }
    show(c.style);

    EXPECT_EQ(table->rectForRowAtIndexPath(c.indexPath), c.expected);
    // The reverse lookup must agree with the rectangle. The centre is used so that the answer
    // doesn't hang on which row owns a shared edge.
    EXPECT_EQ(table->indexPathForRowAtPoint(c.expected.center()), c.indexPath);
    TableViewCell* cell = table->cellForRowAtIndexPath(c.indexPath);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->geometry(), c.expected.toRect());
    EXPECT_EQ(cell->textLabel()->text(), name(c.indexPath));
}

// The expected tops are written as sums in layout order. In DelegateHeights, row 1 of section 1
// comes after header 30, rows 40 + 50 + 60 = 150, footer 10, header 30 and row 0 of 40, so it
// starts at 260 and is 50 high. GroupedSectionsHaveGaps counts 18 above and below section 0 and 18
// above section 1, giving 186. The last argument turns the case name into the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RowRectTest,
    ::testing::Values(
        RowRectCase{
            "PlainRowsFollowEachOther", TableView::Style::Plain, {3, 2}, {}, false, 0, {1, 1}, {0, 176, 375, 44}},
        RowRectCase{"PlainTitlesAddHeaders",
                    TableView::Style::Plain,
                    {3, 2},
                    {"A", "B"},
                    false,
                    0,
                    {1, 0},
                    {0, 22 + 132 + 22, 375, 44}},
        RowRectCase{"GroupedSectionsHaveGaps",
                    TableView::Style::Grouped,
                    {3, 2},
                    {},
                    false,
                    0,
                    {1, 0},
                    {0, 18 + 132 + 18 + 18, 375, 44}},
        RowRectCase{"DelegateHeights",
                    TableView::Style::Plain,
                    {3, 2},
                    {},
                    true,
                    0,
                    {1, 1},
                    {0, 30 + 150 + 10 + 30 + 40, 375, 50}},
        RowRectCase{"TableHeaderViewComesFirst",
                    TableView::Style::Plain,
                    {3, 2},
                    {},
                    true,
                    100,
                    {0, 2},
                    {0, 100 + 30 + 90, 375, 60}}),
    [](const ::testing::TestParamInfo<RowRectCase>& info) { return std::string(info.param.name); });

// With 22-point headers, section 0 has its header at 0 to 22 and rows to 110; section 1 has its
// header to 132 and rows to 220. So 5 and 120 fall in headers, 500 lies past the end, and 140 is
// in the first row of section 1.
TEST_F(TableViewTest, PointsOutsideRowsHaveNoRow)
{
    screen.rows = {2, 2};
    screen.headerTitles = {"A", "B"};
    show();
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 5)), std::nullopt); // header of section 0
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 120)), std::nullopt); // header of section 1
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 500)), std::nullopt); // below the last row
    EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 140)), (IndexPath{1, 0}));
}

// The first two taps land on a label inside the cell and the third on the viewport at the row's
// centre; both ways must reach the row. Tapping the row that is already selected reports the
// selection again, with no deselection before it.
TEST_F(TableViewTest, TapSelectsARowAndDeselectsThePreviousOne)
{
    show();
    gestures::tap(table->cellForRowAtIndexPath({0, 2})->textLabel());
    gestures::tap(table->cellForRowAtIndexPath({0, 5})->textLabel());
    gestures::tap(viewport(), onScreen({0, 5}));

    EXPECT_EQ(screen.events, QStringList({"select 0-2", "deselect 0-2", "select 0-5", "select 0-5"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 5})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 5}));

    table->deselectRowAtIndexPath({0, 5}, false);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 5})->isSelected());
    EXPECT_EQ(screen.events.size(), 4); // deselecting by code tells nobody
}

// Three rows end at 132, so the tap at 400 hits the viewport with no row there. The second tap is
// on a real row and is ignored only because selection is off.
TEST_F(TableViewTest, TapsSelectNothingBelowTheRowsOrWhenSelectionIsOff)
{
    screen.rows = {3};
    show();
    gestures::tap(viewport(), QPoint(100, 400));
    table->setAllowsSelection(false);
    gestures::tap(viewport(), onScreen({0, 1}));
    EXPECT_TRUE(screen.events.isEmpty());
}

TEST_F(TableViewTest, DragScrollsTheContentAndSelectsNothing)
{
    show();
    // Fetched before the drag, since the highlight must be checked on the very cell the press
    // landed on, even after the content has moved.
    TableViewCell* pressed = table->cellForRowAtIndexPath({0, 5});
    // The finger moves along the screen while the row moves away under it.
    const QPoint start = onScreen({0, 5});
    gestures::press(viewport(), start);
    EXPECT_TRUE(pressed->isHighlighted());
    // Moves up 200 points. The press highlights the row at first; once the movement counts as a
    // drag the highlight must go, or the release could still look like a tap.
    gestures::moveTo(viewport(), start, start - QPoint(0, 200));
    EXPECT_FALSE(pressed->isHighlighted());
    EXPECT_TRUE(table->isDragging());
    gestures::release(viewport(), start - QPoint(0, 200), 200);

    // The content follows the finger once it has moved past the drag threshold.
    const qreal threshold = QApplication::startDragDistance();
    EXPECT_NEAR(table->contentOffset().y(), 200 - threshold, 1);
    EXPECT_EQ(screen.events, QStringList({"begin drag", "end drag"}));
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table->isDragging());
}

// Row 10 has its centre at 462, so a drag of 400 upwards ends at 62, still inside the window. One
// begin and one end in the log prove that the reload neither broke off the drag nor started a
// second one.
TEST_F(TableViewTest, ADragKeepsGoingWhenTheRowItStartedOnIsDropped)
{
    // Rows without a reuse identifier are deleted when dropped; here the list reloads mid-drag
    // (a reply came in) while the finger that pressed one of them is still down. The events go
    // through the window, as a real mouse's do.
    screen.reuseIdentifier.clear();
    show();
    QWindow* window = host->windowHandle();
    ASSERT_NE(window, nullptr);
    QPointer<TableViewCell> pressed = table->cellForRowAtIndexPath({0, 10});
    const QPoint from = table->mapTo(host.get(), onScreen({0, 10}));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // Five moves of 20 points make 100, enough for the drag to have begun before the reload. The
    // remaining fifteen take the finger to 400 in all.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(window, from - QPoint(0, step * 20), 16);
    table->reloadData();
    // deleteLater() only posts an event. Sending those events now makes the deletion happen in the
    // middle of the drag, which is the situation under test; otherwise the old cell might outlive
    // the release.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int step = 6; step <= 20; ++step)
        QTest::mouseMove(window, from - QPoint(0, step * 20), 16);
    // QTest waits 200 ms before this release, so the finger rests first. The offset expected below
    // is the finger's distance less the threshold, with no extra travel after letting go.
    QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 400), 200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(screen.events, QStringList({"begin drag", "end drag"}));
    EXPECT_FALSE(table->isDragging());
    EXPECT_NEAR(table->contentOffset().y(), 400 - QApplication::startDragDistance(), 1);
    EXPECT_TRUE(pressed.isNull());
}

// The finger goes down 300 points with the content already at the top, so the offset turns
// negative. It must give by more than 40 but stay over 100 behind what a free scroll would do.
// With a drag distance of 10, that means between 40 and 190.
TEST_F(TableViewTest, DraggingPastTheTopResistsAndSpringsBack)
{
    show();
    QList<qreal> offsets;
    QObject::connect(table, &platform::ScrollView::contentOffsetChanged,
                     [&](QPointF offset) { offsets.append(offset.y()); });
    gestures::press(viewport(), QPoint(100, 100));
    gestures::moveTo(viewport(), QPoint(100, 100), QPoint(100, 400));
    // Read before the release, because the release brings the offset back to 0 at once with
    // animations off. The signal log checks that listeners were told of the final position too.
    const qreal pulled = -table->contentOffset().y();
    gestures::release(viewport(), QPoint(100, 400));

    EXPECT_GT(pulled, 40);
    EXPECT_LT(pulled, 300 - QApplication::startDragDistance() - 100); // well behind the finger
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(offsets.last(), 0);
}

// A negative count scrolls down the list and a positive one back up. The 50 steps go far past the
// top, yet the offset must stop at exactly 0, with none of the stretch that a drag allows.
TEST_F(TableViewTest, WheelScrollsWithinTheEdges)
{
    show();
    gestures::wheel(viewport(), -1, QPoint(100, 100));
    EXPECT_GT(table->contentOffset().y(), 0);

    gestures::wheel(viewport(), 50, QPoint(100, 100));
    EXPECT_EQ(table->contentOffset().y(), 0);
}

// All twelve rows fit on the screen (528 of 600 points), so each has a live cell. The untouched
// sections must keep the same cell objects, compared by pointer, even where they move: the last
// row goes from 484 to 396.
TEST_F(TableViewTest, ReloadingASectionAsksOnlyForThatSection)
{
    screen.rows = {4, 4, 4};
    show();
    TableViewCell* first = table->cellForRowAtIndexPath({0, 0});
    TableViewCell* last = table->cellForRowAtIndexPath({2, 3});
    screen.askedCells.clear();
    screen.askedRowCounts.clear();

    // The data must change before the call, because the table asks for the new row count during
    // the reload.
    screen.rows[1] = 2;
    table->reloadSections({1});

    EXPECT_EQ(screen.askedRowCounts, QList<int>({1}));
    EXPECT_EQ(screen.askedCells, rowsOfSection(1, 0, 1));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), first);
    EXPECT_EQ(table->cellForRowAtIndexPath({2, 3}), last);
    EXPECT_EQ(last->geometry().top(), (4 + 2 + 3) * 44); // moved up with the shorter section
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 2}), nullptr);
}

// Only row 1 is asked for again, yet the rows below must move: row 2 starts at 44 + 100 = 144, and
// the content grows from 220 to 276.
TEST_F(TableViewTest, ReloadingARowTakesItsNewHeight)
{
    screen.rows = {5};
    show();
    screen.askedCells.clear();
    screen.rowHeight = [](IndexPath i) { return i.row == 1 ? 100.0 : 44.0; };
    table->reloadRowsAtIndexPaths({{0, 1}});

    EXPECT_EQ(screen.askedCells, rowsOfSection(0, 1, 1));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->height(), 100);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->geometry().top(), 144);
    EXPECT_EQ(table->contentSize().height(), 4 * 44 + 100);
}

// expectedOffset is where the content must stop, given 44-point rows, a 600-point view and 1000
// rows.
struct ScrollToCase
{
    const char* name;
    int row;
    TableView::ScrollPosition position;
    qreal startOffset;
    qreal expectedOffset;
};

void PrintTo(const ScrollToCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScrollToRowTest : public TableViewTest, public ::testing::WithParamInterface<ScrollToCase>
{};

TEST_P(ScrollToRowTest, BringsTheRowToTheAskedPlace)
{
    const ScrollToCase& c = GetParam();
    show();
    table->setContentOffset(QPointF(0, c.startOffset));
    // Asks for an animated scroll. With animations switched off in SetUp(), the final offset is
    // already in place when the call returns.
    table->scrollToRowAtIndexPath({0, c.row}, c.position, true);
    EXPECT_EQ(table->contentOffset().y(), c.expectedOffset);
    EXPECT_NE(table->cellForRowAtIndexPath({0, c.row}), nullptr);
}

// Middle puts the row's centre (22022) at half the view height, so 21722. Bottom puts its lower
// edge (22044) at the view's lower edge, so 21444. None moves only when needed: row 3 at 132 is
// above an offset of 1000, so it goes to the top. The last row would need 43956 to reach the top,
// but the content ends at 43400.
INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollToRowTest,
    ::testing::Values(ScrollToCase{"Top", 500, TableView::ScrollPosition::Top, 0, 500 * 44},
                      ScrollToCase{"Middle", 500, TableView::ScrollPosition::Middle, 0, 500 * 44 + 22 - 300},
                      ScrollToCase{"Bottom", 500, TableView::ScrollPosition::Bottom, 0, 501 * 44 - 600},
                      ScrollToCase{"NoneWhenVisibleStays", 3, TableView::ScrollPosition::None, 0, 0},
                      ScrollToCase{"NoneFromBelowAlignsTop", 3, TableView::ScrollPosition::None, 1000, 3 * 44},
                      ScrollToCase{"LastRowAtTopStopsAtTheEnd", 999, TableView::ScrollPosition::Top, 0, 44000 - 600}),
    [](const ::testing::TestParamInfo<ScrollToCase>& info) { return std::string(info.param.name); });

// The views are given a width of 10, but the table stretches them to its own 375 and takes only
// their height. They are handed over before show() and must become visible with it.
TEST_F(TableViewTest, HeaderAndFooterViewsFrameTheRows)
{
    screen.rows = {3};
    auto* header = new QLabel(QStringLiteral("header"));
    header->resize(10, 120);
    table->setTableHeaderView(header);
    auto* footer = new QLabel(QStringLiteral("footer"));
    footer->resize(10, 50);
    table->setTableFooterView(footer);
    show();

    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->geometry(), QRect(0, 0, 375, 120));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).top(), 120);
    EXPECT_EQ(footer->geometry(), QRect(0, 120 + 3 * 44, 375, 50));
    EXPECT_EQ(table->contentSize().height(), 120 + 3 * 44 + 50);

    // A header that changes its height moves the rows.
    header->resize(375, 80);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->geometry().top(), 80);

    // A new header replaces the old one, which goes away.
    QPointer<QLabel> old(header);
    auto* replacement = new QWidget;
    replacement->resize(375, 30);
    table->setTableHeaderView(replacement);
    // The replaced header goes by deferred deletion, so these events must be sent before the
    // QPointer can be seen to turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).top(), 30);
}

// Each section is 30 + 20 * 44 = 910 points high. At offset 300 the view ends at 900, so section 1
// has not been asked for yet; at 1000 it covers 1000 to 1600, inside section 1. The log has each
// section once, so scrolling within a section doesn't ask for its header again.
TEST_F(TableViewTest, SectionHeadersComeAsTheyShowAndStayPinnedInPlainStyle)
{
    screen.rows = {20, 20, 20};
    screen.headerHeight = [](int) { return 30.0; };
    screen.headerView = [](int section) { return new QLabel(QStringLiteral("section %1").arg(section)); };
    show();
    EXPECT_EQ(screen.askedHeaderViews, QList<int>({0}));

    table->setContentOffset(QPointF(0, 300));
    auto headers = table->contentView()->findChildren<QLabel*>();
    // The search also returns the text labels of the cells and any hidden label, hence the test
    // for both text and visibility.
    auto header0 = std::find_if(headers.begin(), headers.end(),
                                [](QLabel* l) { return l->text() == "section 0" && l->isVisible(); });
    ASSERT_NE(header0, headers.end());
    EXPECT_EQ((*header0)->geometry().top(), 300); // pinned at the top of the visible area

    table->setContentOffset(QPointF(0, 1000)); // inside section 1 only
    EXPECT_EQ(screen.askedHeaderViews, QList<int>({0, 1}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QLabel* label : table->contentView()->findChildren<QLabel*>())
        EXPECT_NE(label->text(), "section 0"); // dropped once out of view
}

// Section headers that are reusable views come back for the sections that scroll in, showing their
// own section; a list of many sections makes no more of them than a screen shows.
TEST_F(TableViewTest, ReusableSectionHeadersAreTakenAgainAsSectionsScroll)
{
    // Each section is 30 + 2 * 44 = 118 points high, so up to 7 can be partly in view: at offset
    // 110 the view reaches 710 and touches sections 0 to 6. The limit of 8 below leaves room for
    // one more.
    screen.rows = QVector<int>(300, 2);
    screen.headerHeight = [](int) { return 30.0; };
    int made = 0;
    screen.headerView = [&](int section) {
        platform::TableViewHeaderFooterView* header = table->dequeueReusableHeaderFooterViewWithIdentifier(
            QStringLiteral("head"));
        if (!header) {
            header = new platform::TableViewHeaderFooterView(QStringLiteral("head"));
            // The label is added only to a new header and belongs to it, so a reused one has
            // exactly this label to refill. Adding it on each call would pile up labels, and
            // findChild() might then fill the wrong one.
            new QLabel(header);
            ++made;
        }
        header->findChild<QLabel*>()->setText(QStringLiteral("section %1").arg(section));
        return header;
    };
    show();
    for (qreal y = 0; y <= 300 * 118 - 600; y += 97)
        table->setContentOffset(QPointF(0, y));
    table->setContentOffset(QPointF(0, 250 * 118));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_LE(made, 8);
    EXPECT_LE(table->contentView()->findChildren<platform::TableViewHeaderFooterView*>().size(), made);
    const QRect pinned = table->rectForHeaderInSection(250).toRect();
    bool shown = false;
    // Looks for a label that is showing, has the right text and whose header sits at the expected
    // rectangle, all at once. A reused header with old text, or one not moved to its new place,
    // fails the check.
    for (QLabel* label : table->contentView()->findChildren<QLabel*>())
        shown = shown
            || (label->isVisibleTo(host.get()) && label->text() == "section 250"
                && label->parentWidget()->geometry() == pinned);
    EXPECT_TRUE(shown);
}

// Rows of two kinds under one reuse identifier: each kind takes a queued cell of its own kind, and a
// queued cell of the other kind waits for its own rows instead of being lost to the list.
TEST_F(TableViewTest, RowsOfTwoKindsUnderOneIdentifierEachTakeTheirOwnKind)
{
    int made = 0;
    // The return type is written out because the branches return different pointer types, which a
    // lambda could not deduce. Typed dequeuing yields null when no cell of that kind is waiting,
    // and only then is one made and counted.
    screen.makeCell = [&](TableView* t, const IndexPath& indexPath) -> TableViewCell* {
        const QString shared = QStringLiteral("shared");
        if (indexPath.row % 3 == 0) {
            if (BadgeCell* cell = t->dequeueReusableCell<BadgeCell>(shared))
                return cell;
            ++made;
            return new BadgeCell(TableViewCell::Style::Default, shared);
        }
        if (PlainCell* cell = t->dequeueReusableCell<PlainCell>(shared))
            return cell;
        ++made;
        return new PlainCell(TableViewCell::Style::Default, shared);
    };
    show();
    for (qreal y = 0; y <= 44 * 600; y += 61)
        table->setContentOffset(QPointF(0, y));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Allows a full screen of 15 for each kind. If queued cells of the other kind were dropped on
    // a mismatch, new ones would be needed all along the scroll and the count would go far beyond
    // 30.
    EXPECT_LE(made, 2 * 15);
    EXPECT_LE(table->contentView()->findChildren<TableViewCell*>().size(), made);
    for (const IndexPath& indexPath : table->indexPathsForVisibleRows())
        EXPECT_EQ(qobject_cast<BadgeCell*>(table->cellForRowAtIndexPath(indexPath)) != nullptr, indexPath.row % 3 == 0);
}

} // namespace

#include "tableview_test.moc"
