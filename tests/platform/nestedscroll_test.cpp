/*
 * Plays finger and wheel gestures on nested views and checks which view takes the movement. The
 * first fixture sets a horizontally paged collection view as the header of a table; both data
 * sources are also delegates and append to one shared event list, so a case can compare which view
 * began and ended a drag, and in what order. A parameter table pairs each finger movement with the
 * list offset, page and events it should give. The second fixture places a button and a map on a
 * scrolling page and checks that the button gives way to a drag while the map keeps it. Both
 * fixtures switch animation off before they build their views.
 */
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/MapView.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    // The banner writes here too, through its own pointer, so entries from both views stand in the
    // order in which they happened.
    QStringList events;

    int numberOfRowsInSection(TableView*, int) override { return 100; }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override
    {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        // A null result means there is no cell to reuse. The new one carries the same identifier,
        // so a later dequeue can find it.
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("row"));
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }
    void scrollViewWillBeginDragging(platform::ScrollView*) override { events << QStringLiteral("list begin drag"); }
    void scrollViewDidEndDragging(platform::ScrollView*, bool) override { events << QStringLiteral("list end drag"); }
};

class Banner : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    // The fixture sets this before any gesture; the drag callbacks write through it without a null
    // check.
    QStringList* events = nullptr;

    int numberOfItemsInSection(CollectionView*, int) override { return 4; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView* view, const IndexPath& indexPath) override
    {
        CollectionViewCell* cell = view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("page"));
        if (!cell) {
            cell = new CollectionViewCell(QStringLiteral("page"));
            // The label is made once per cell and belongs to the content view. A reused cell
            // already has it, and the lookup below finds it in both cases.
            new QLabel(cell->contentView());
        }
        cell->contentView()->findChild<QLabel*>()->setText(QString::number(indexPath.row));
        return cell;
    }
    void scrollViewWillBeginDragging(platform::ScrollView*) override { *events << QStringLiteral("banner begin drag"); }
    void scrollViewDidEndDragging(platform::ScrollView*, bool) override
    {
        *events << QStringLiteral("banner end drag");
    }
};

struct NestedDragCase
{
    const char* name;
    QPoint move; // finger movement on the screen
    // Zero means the list must stay where it is, and then no threshold is taken off.
    int listFollows; // how far the list follows the finger up, before the drag threshold is taken off
    int expectedPage;
    QStringList expectedEvents;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const NestedDragCase& c, std::ostream* out)
{
    *out << c.name;
}

// A horizontal paged banner as the header of a vertical list, as on the home tab.
class NestedScrollTest : public ::testing::TestWithParam<NestedDragCase>
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        host = std::make_unique<QWidget>();
        host->resize(375, 600);
        table = new TableView(host.get());
        table->setGeometry(0, 0, 375, 600);
        banner.events = &rows.events;
        pager = new CollectionView;
        pager->resize(375, 160);
        pager->setScrollDirection(CollectionView::ScrollDirection::Horizontal);
        pager->setPagingEnabled(true);
        pager->setDataSource(&banner);
        pager->setDelegate(&banner);
        table->setTableHeaderView(pager);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        // The widgets are shown and pending events run before a test starts, because the gesture
        // helpers map widget points to window points and need the final layout.
        host->show();
        QApplication::processEvents();
    }

    // Moves the finger along a fixed path on the screen while the banner under it moves with the list.
    void dragOnBanner(QPoint from, QPoint by)
    {
        // Mapped once, before the press. As soon as the list scrolls, the same banner point lies
        // elsewhere in the window, and mapping it again would bend the finger's path.
        const QPoint start = gestures::inWindow(pager->viewport(), from);
        gestures::press(host.get(), start);
        gestures::moveTo(host.get(), start, start + by, 10, 100);
        gestures::release(host.get(), start + by, 100);
    }

    // Both sources are declared before the host, so they are destroyed after it and after the
    // table in it, which was given pointers to them.
    Rows rows;
    Banner banner;
    std::unique_ptr<QWidget> host;
    TableView* table = nullptr;
    CollectionView* pager = nullptr;
};

TEST_P(NestedScrollTest, DragGoesToTheViewThatScrollsItsWay)
{
    const NestedDragCase& c = GetParam();
    // The start leaves room for every movement in the table: 250 to the left ends at x = 50, still
    // on the 375 wide banner, and 100 up ends at y = 20, still in the window.
    dragOnBanner(QPoint(300, 120), c.move);

    const int threshold = QApplication::startDragDistance();
    // The list starts to follow only after the threshold is passed: with a drag distance of 10, a
    // movement of 100 leaves the offset at 90. The condition keeps the expected value for a still
    // list at 0 instead of -10.
    EXPECT_NEAR(table->contentOffset().y(), c.listFollows ? c.listFollows - threshold : 0, 1);
    EXPECT_EQ(pager->currentPage(), c.expectedPage);
    // A turned page must rest exactly on a page boundary, here one pager width of 375, not where
    // the finger let go.
    EXPECT_EQ(pager->contentOffset(), QPointF(375 * c.expectedPage, 0));
    EXPECT_EQ(rows.events, c.expectedEvents);
    EXPECT_FALSE(table->isDragging());
    EXPECT_FALSE(pager->isDragging());
}

// The slanted cases show that the larger part of the movement picks the view, and that the other
// view gets neither movement nor events. The name of each case becomes part of the test's name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Directions, NestedScrollTest,
    ::testing::Values(
        NestedDragCase{"UpScrollsTheList", {0, -100}, 100, 0, {"list begin drag", "list end drag"}},
        NestedDragCase{"MostlyUpScrollsTheList", {-30, -100}, 100, 0, {"list begin drag", "list end drag"}},
        NestedDragCase{"LeftTurnsTheBanner", {-250, 0}, 0, 1, {"banner begin drag", "banner end drag"}},
        NestedDragCase{"MostlyLeftTurnsTheBanner", {-250, -40}, 0, 1, {"banner begin drag", "banner end drag"}}),
    [](const ::testing::TestParamInfo<NestedDragCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A page that scrolls, holding a button and a map, as the offer detail holds its dealer's map.
class ControlsInAScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        page.resize(375, 600);
        // Content of 1600 in a page of 600 leaves 1000 to scroll, so the drags below never reach
        // the end.
        page.setContentSize(QSizeF(375, 1600));
        button = new platform::Button(platform::Button::Type::Custom, page.contentView());
        button->setGeometry(20, 100, 335, 60);
        // The button is a child of the page's content view, so it goes with the page when the
        // fixture is destroyed, and the connection with it.
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
        map = new platform::MapView(page.contentView());
        map->setGeometry(20, 300, 335, 230);
        map->setCenterCoordinateAndZoomLevel({34.26, 108.95}, 12);
        page.show();
        QApplication::processEvents();
    }

    platform::ScrollView page;
    platform::Button* button = nullptr;
    platform::MapView* map = nullptr;
    int clicks = 0;
};

// The press first goes to the button, which shows as down. Once the movement turns into a scroll
// the button is released without a click, and the page keeps the drag until the finger lifts.
TEST_F(ControlsInAScrollViewTest, ADragFromAButtonScrollsThePageAndClicksNothing)
{
    // The finger moves along the screen while the button moves away under it.
    const QPoint centre = button->rect().center();
    const QPoint start = gestures::inWindow(button, centre);
    gestures::press(&page, start);
    EXPECT_TRUE(button->isDown());
    gestures::moveTo(&page, start, start - QPoint(0, 80), 10, 30);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(page.isDragging());
    gestures::release(&page, start - QPoint(0, 80), 30);

    // The threshold is lost here as well: with a drag distance of 10, a movement of 80 scrolls the
    // page by 70.
    EXPECT_NEAR(page.contentOffset().y(), 80 - QApplication::startDragDistance(), 1);
    EXPECT_FALSE(page.isDragging());
    EXPECT_EQ(clicks, 0);

    // A short wobble is still a tap.
    gestures::press(button, centre);
    // Three pixels each way stay below the default drag distance of 10, so the button keeps the
    // press and the release counts as a click.
    gestures::moveTo(button, centre, centre + QPoint(3, 3), 3);
    gestures::release(button, centre + QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsInAScrollViewTest, ADragOnTheMapPansTheMapAndLeavesThePage)
{
    const platform::LocationCoordinate2D before = map->centerCoordinate();
    gestures::drag(map, map->rect().center(), map->rect().center() - QPoint(0, 100), 10, 30);
    EXPECT_EQ(page.contentOffset(), QPointF(0, 0));
    // The absolute difference accepts a pan in either direction; the small bound only rules out a
    // map that stood still.
    EXPECT_GT(std::abs(map->centerCoordinate().latitude - before.latitude), 1e-4) << "the map did not pan";
}

TEST_F(ControlsInAScrollViewTest, TheWheelOverAButtonScrollsThePage)
{
    // A negative turn scrolls down, so the offset must grow although the pointer is over the
    // button.
    gestures::wheel(button, -1);
    EXPECT_GT(page.contentOffset().y(), 0);
    EXPECT_EQ(clicks, 0);
}

} // namespace
