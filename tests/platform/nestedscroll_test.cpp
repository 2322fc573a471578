#include "platform/Animation.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/ScrollGestures.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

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
    QStringList events;

    int numberOfRowsInSection(TableView*, int) override { return 100; }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override
    {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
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
    QStringList* events = nullptr;

    int numberOfItemsInSection(CollectionView*, int) override { return 4; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView* view, const IndexPath& indexPath) override
    {
        CollectionViewCell* cell = view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("page"));
        if (!cell) {
            cell = new CollectionViewCell(QStringLiteral("page"));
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
    int listFollows; // how far the list follows the finger up, before the drag threshold is taken off
    int expectedPage;
    QStringList expectedEvents;
};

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
        host->show();
        QApplication::processEvents();
    }

    // Moves the finger along a fixed path on the screen while the banner under it moves with the list;
    // the events go to the banner, which the press landed on.
    void dragOnBanner(QPoint from, QPoint by)
    {
        QWidget* target = pager->viewport();
        const QPoint start = target->mapToGlobal(from);
        gestures::press(target, from);
        constexpr int steps = 10;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(target, target->mapFromGlobal(start + by * i / steps), 100);
        gestures::release(target, target->mapFromGlobal(start + by), 100);
    }

    Rows rows;
    Banner banner;
    std::unique_ptr<QWidget> host;
    TableView* table = nullptr;
    CollectionView* pager = nullptr;
};

TEST_P(NestedScrollTest, DragGoesToTheViewThatScrollsItsWay)
{
    const NestedDragCase& c = GetParam();
    dragOnBanner(QPoint(300, 120), c.move);

    const int threshold = QApplication::startDragDistance();
    EXPECT_NEAR(table->contentOffset().y(), c.listFollows ? c.listFollows - threshold : 0, 1);
    EXPECT_EQ(pager->currentPage(), c.expectedPage);
    EXPECT_EQ(pager->contentOffset(), QPointF(375 * c.expectedPage, 0));
    EXPECT_EQ(rows.events, c.expectedEvents);
    EXPECT_FALSE(table->isDragging());
    EXPECT_FALSE(pager->isDragging());
}

INSTANTIATE_TEST_SUITE_P(
    Directions, NestedScrollTest,
    ::testing::Values(
        NestedDragCase{"UpScrollsTheList", {0, -100}, 100, 0, {"list begin drag", "list end drag"}},
        NestedDragCase{"MostlyUpScrollsTheList", {-30, -100}, 100, 0, {"list begin drag", "list end drag"}},
        NestedDragCase{"LeftTurnsTheBanner", {-250, 0}, 0, 1, {"banner begin drag", "banner end drag"}},
        NestedDragCase{"MostlyLeftTurnsTheBanner", {-250, -40}, 0, 1, {"banner begin drag", "banner end drag"}}),
    [](const ::testing::TestParamInfo<NestedDragCase>& info) { return std::string(info.param.name); });

} // namespace
