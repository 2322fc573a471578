/*
 * Drives a table view with simulated taps and drags to check edit mode, row selection,
 * swipe-to-delete and row deletion. Items serves as both data source and delegate: it answers the
 * table's questions from a list of names and logs each callback in events, so tests can check what
 * was reported and in which order. A committed deletion comes back through Items, which shortens
 * its list and then tells the table. Animations are off, so positions can be checked right after a
 * gesture.
 */
#include "ScrollGestures.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;
using EditingStyle = platform::TableViewCell::EditingStyle;

namespace platform {
// Lets GoogleTest print a path as "0-3" in failure messages. It is found by argument-dependent
// lookup, so it has to sit in the namespace of IndexPath.
void PrintTo(const IndexPath& indexPath, std::ostream* out)
{
    *out << indexPath.section << "-" << indexPath.row;
}
} // namespace platform

namespace {

// A list of named items that can be edited: marks in edit mode, swipe-to-delete on the items the
// screen allows, and deletion of what the table hands back.
class Items : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    QStringList items{"甲", "乙", "丙", "丁", "戊"};
    QStringList notEditable;
    QStringList noSwipe;
    QString deleteTitle;
    QStringList events;
    // Set to false to play a screen that gets the commit but keeps the row.
    bool deleteOnCommit = true;

    int numberOfRowsInSection(TableView*, int) override { return int(items.size()); }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath&) override;
    bool canEditRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        return !notEditable.contains(items[indexPath.row]);
    }
    EditingStyle editingStyleForRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        return noSwipe.contains(items[indexPath.row]) ? EditingStyle::None : EditingStyle::Delete;
    }
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override
    {
        // With no title set, the base class answers, so the tests also cover the default text.
        return deleteTitle.isEmpty()
            ? TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(table, indexPath)
            : deleteTitle;
    }
    void commitEditingStyle(TableView* table, EditingStyle style, const IndexPath& indexPath) override
    {
        // Logged before the removal, while the index still names the row being deleted.
        events << QStringLiteral("commit %1 %2")
                      .arg(style == EditingStyle::Delete ? "delete" : "other", items[indexPath.row]);
        if (!deleteOnCommit)
            return;
        // The list shrinks before the table is told, so the table finds the new row count when it
        // asks for it.
        items.removeAt(indexPath.row);
        table->deleteRowsAtIndexPaths({indexPath});
    }
    void didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        events << QStringLiteral("select %1").arg(items[indexPath.row]);
    }
    void didDeselectRowAtIndexPath(TableView*, const IndexPath& indexPath) override
    {
        events << QStringLiteral("deselect %1").arg(items[indexPath.row]);
    }
};

TableViewCell* Items::cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath)
{
    TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("item"));
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("item"));
    // Set on each call, because a reused cell still holds the text of the row it showed before.
    cell->textLabel()->setText(items[indexPath.row]);
    return cell;
}

class TableEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Animation::setEnabled(false);
        host = std::make_unique<QWidget>();
        host->resize(375, 400);
        table = new TableView(host.get());
        table->setGeometry(0, 0, 375, 400);
        table->setRowHeight(60);
        table->setDataSource(&list);
        table->setDelegate(&list);
        host->show();
        QApplication::processEvents();
    }

    TableViewCell* cell(int row) const { return table->cellForRowAtIndexPath({0, row}); }
    QString textOf(int row) const { return cell(row) ? cell(row)->textLabel()->text() : QString(); }
    QPoint at(int row, int x = 180) const
    {
        // Turns the row's place in the content into a viewport point by taking off the scroll
        // offset. Unscrolled, row 2 spans 120 to 180, so the point lies near y = 150; scrolled by
        // 60 it would be near 90.
        return QPoint(x, int(table->rectForRowAtIndexPath({0, row}).center().y() - table->contentOffset().y()));
    }
    void tapRow(int row) const { gestures::tap(table->viewport(), at(row)); }
    // Starts at x = 300, so a dx of -150 ends at x = 150, still inside the 375-wide table.
    void swipe(int row, int dx) const { gestures::drag(table->viewport(), at(row, 300), at(row, 300) + QPoint(dx, 0)); }
    platform::Button* deleteButton(int row) const
    {
        // Only a visible button counts, so a closed row gives nullptr even if its cell keeps a
        // hidden one. The row must have a cell, as the pointer is used unchecked.
        for (auto* button : cell(row)->findChildren<platform::Button*>()) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }
    // The colour drawn inside a row's selection mark, off its tick.
    QColor markCentre(int row) const
    {
        const QImage image = cell(row)->grab().toImage();
        // The grabbed image is in device pixels, so the point is scaled: in a 60-high cell it is
        // (26, 23), or (52, 46) at a ratio of 2.
        return image.pixelColor(QPoint(26, cell(row)->height() / 2 - 7) * image.devicePixelRatio());
    }

    // Declared before host and so destroyed after it: the table, a child of host, goes while its
    // data source and delegate still exist.
    Items list;
    std::unique_ptr<QWidget> host;
    TableView* table = nullptr;
};

TEST_F(TableEditingTest, EditModeMarksRowsAndTapsToggleTheirSelection)
{
    list.notEditable = {"戊"};
    table->setAllowsMultipleSelectionDuringEditing(true);
    tapRow(0); // a selection from before edit mode does not carry over
    table->setEditing(true, true);
    // Drops the "select 甲" logged by the tap before edit mode.
    list.events.clear();

    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(cell(row)->isEditing()) << row;
        EXPECT_EQ(cell(row)->contentView()->x(), TableViewCell::kEditingIndent) << row;
    }
    EXPECT_FALSE(cell(4)->isEditing());
    EXPECT_EQ(cell(4)->contentView()->x(), 0);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());

    // Row 3 is tapped twice and ends unselected, and row 4 is ignored. Rows 1 and 0 remain, and
    // the table lists them in row order, not in the order they were tapped.
    tapRow(3);
    tapRow(1);
    tapRow(3);
    tapRow(4); // cannot be edited: not selectable in edit mode
    tapRow(0);
    EXPECT_EQ(list.events, QStringList({"select 丁", "select 乙", "deselect 丁", "select 甲"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>({{0, 0}, {0, 1}}));
    EXPECT_TRUE(cell(1)->isSelected());
    EXPECT_FALSE(cell(3)->isSelected());
    EXPECT_EQ(markCentre(1), QColor(0, 122, 255));
    EXPECT_NE(markCentre(3), QColor(0, 122, 255));

    // Leaving edit mode clears the marks and the selection, and tells nobody.
    list.events.clear();
    table->setEditing(false, true);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    EXPECT_FALSE(cell(1)->isSelected());
    EXPECT_FALSE(cell(1)->isEditing());
    EXPECT_EQ(cell(1)->contentView()->x(), 0);
    EXPECT_TRUE(list.events.isEmpty());

    // Back in normal mode a tap selects one row.
    tapRow(2);
    tapRow(3);
    EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>({{0, 3}}));
}

TEST_F(TableEditingTest, EditModeWithoutMultipleSelectionSelectsNothing)
{
    // Multiple selection during editing is left off, so rows show no marks and taps report
    // nothing.
    table->setEditing(true);
    tapRow(1);
    EXPECT_FALSE(cell(1)->isEditing());
    EXPECT_TRUE(list.events.isEmpty());
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
}

TEST_F(TableEditingTest, DeletingRowsKeepsTheSelectionOnItsRows)
{
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    tapRow(1);
    tapRow(3);
    // The higher index goes first. Removing 0 first would move 丙 to index 1, and the second
    // removal would take it instead of 乙.
    list.items.removeAt(1);
    list.items.removeAt(0);
    // Both paths use the numbering from before the deletion. Selected row 1 goes away, and 丁 moves
    // from row 3 to row 1 with its selection.
    table->deleteRowsAtIndexPaths({{0, 0}, {0, 1}});

    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->indexPathsForSelectedRows(), QList<IndexPath>({{0, 1}}));
    EXPECT_EQ(textOf(1), "丁");
    EXPECT_TRUE(cell(1)->isSelected());
    EXPECT_TRUE(cell(1)->isEditing());
    EXPECT_FALSE(cell(0)->isSelected());
}

TEST_F(TableEditingTest, SwipingLeftRevealsTheDeleteButtonWhichCommitsTheDeletion)
{
    swipe(1, -150);
    EXPECT_EQ(table->indexPathForSwipedRow(), (IndexPath{0, 1}));
    platform::Button* button = deleteButton(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "删除");
    // QRect::right() is left + width - 1, so this means the button ends flush with the cell's
    // right edge.
    EXPECT_EQ(button->geometry().right(), cell(1)->width() - 1);
    EXPECT_EQ(cell(1)->contentView()->x(), -button->width());
    EXPECT_TRUE(list.events.isEmpty()); // the swipe selected nothing

    gestures::tap(button);
    EXPECT_EQ(list.events, QStringList({"commit delete 乙"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_EQ(textOf(1), "丙");
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    // Row 1 now shows 丙, which must not inherit the open position of the deleted row.
    EXPECT_EQ(cell(1)->contentView()->x(), 0);
}

TEST_F(TableEditingTest, AnOpenRowClosesWithoutDeletingOnADragBackATapElsewhereOrScrolling)
{
    // Ten rows of 60 make 600, more than the 400-high view, so the drag further down has room to
    // scroll.
    list.items = QStringList({"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"});
    list.deleteTitle = QStringLiteral("解除绑定");

    swipe(2, -150);
    ASSERT_NE(deleteButton(2), nullptr);
    EXPECT_EQ(deleteButton(2)->text(), "解除绑定");
    swipe(2, 150);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);

    swipe(2, -150);
    tapRow(4); // closes the open row and selects nothing
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    EXPECT_TRUE(list.events.isEmpty());
    // The same tap selects this time, which shows that the earlier one was used up by closing the
    // open row.
    tapRow(4);
    EXPECT_EQ(list.events, QStringList({"select 戊"}));

    swipe(2, -150);
    tapRow(2); // a tap on the open row itself only closes it
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    EXPECT_EQ(list.events, QStringList({"select 戊"}));

    swipe(2, -150);
    gestures::drag(table->viewport(), at(5), at(5) - QPoint(0, 120));
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);

    // A short swipe springs back; a swipe in edit mode does nothing.
    swipe(3, -25);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    table->setEditing(true);
    swipe(3, -150);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    EXPECT_FALSE(list.events.contains(QStringLiteral("commit delete 丁")));
}

TEST_F(TableEditingTest, RowsSwipeOnlyWhenTheScreenAllowsIt)
{
    // Two separate refusals: 乙 can be edited but has the style None, while 丙 cannot be edited at
    // all. Either is enough to keep a row from opening.
    list.noSwipe = {"乙"};
    list.notEditable = {"丙"};
    swipe(1, -150);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    swipe(2, -150);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);

    // A delegate that says nothing of editing styles keeps every row still.
    platform::TableViewDelegate plain;
    table->setDelegate(&plain);
    // Row 0 is refused by neither list, so only the change of delegate can be keeping it shut.
    swipe(0, -150);
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
}

TEST_F(TableEditingTest, ARowKeptAfterAFailedDeleteIsClosed)
{
    list.deleteOnCommit = false; // the server refused: the screen keeps the row
    swipe(0, -150);
    gestures::tap(deleteButton(0));
    EXPECT_EQ(list.events, QStringList({"commit delete 甲"}));
    // The table closes the row after the commit whether or not it was deleted, so no delete button
    // stays open on a row that was kept.
    EXPECT_EQ(table->indexPathForSwipedRow(), std::nullopt);
    EXPECT_EQ(textOf(0), "甲");
    EXPECT_EQ(deleteButton(0), nullptr);
}

} // namespace
