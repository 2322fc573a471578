/*
 * Operates a picker sheet of two dependent columns by wheel, drag, keys and taps, and checks the
 * rows and texts it reports. A helper builds the province and city sheet; its selection handler
 * refills the second column whenever the first one changes, and the fixture records confirmations
 * and cancels. Other tests cover the position of the panel and the way keyboard focus stays among
 * the wheels. The sheet deletes itself after closing, so tests hold it in guarded pointers and
 * flush pending deletions before they expect null.
 */
#include "OverlayTest.h"
#include "SheetGestures.h"
#include "platform/PickerSheet.h"
#include "platform/PickerToolbar.h"
#include "platform/PickerWheel.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::PickerSheet;

namespace {

const QStringList kProvinces = {QStringLiteral("北京"), QStringLiteral("河北"), QStringLiteral("山东")};

// The argument is the row in kProvinces. Row 0 takes the default branch, so its city list has just
// one entry.
QStringList citiesOf(int province)
{
    switch (province) {
    case 1:
        return {QStringLiteral("石家庄"), QStringLiteral("保定"), QStringLiteral("唐山")};
    case 2:
        return {QStringLiteral("济南"), QStringLiteral("青岛")};
    default:
        return {QStringLiteral("北京")};
    }
}

class PickerSheetTest : public OverlayTest
{
protected:
    // A province → city sheet that records what it reports.
    QPointer<PickerSheet> makeSheet()
    {
        QPointer<PickerSheet> sheet = new PickerSheet;
        // The city column starts with the list for row 0, which matches the province selected at
        // the beginning.
        sheet->setColumns({kProvinces, citiesOf(0)});
        // Only a change in column 0 refills the cities; a turn of the city wheel itself leaves its
        // rows alone. The handler captures a plain pointer, which is enough because the sheet it
        // is set on is the one it uses.
        sheet->setSelectionChangedHandler([sheet = sheet.data()](int column, int row) {
            if (column == 0)
                sheet->setRows(1, citiesOf(row));
        });
        sheet->setDoneHandler([this](const QList<int>& rows, const QStringList& texts) {
            doneRows << rows;
            doneTexts << texts;
        });
        sheet->setCancelHandler([this] { ++cancels; });
        sheet->show(&host);
        return sheet;
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QList<QList<int>> doneRows;
    QList<QStringList> doneTexts;
    int cancels = 0;
};

TEST_F(PickerSheetTest, ReportsTheChosenRowsOfDependentColumnsOnConfirm)
{
    QPointer<PickerSheet> sheet = makeSheet();
    sheetgestures::turn(sheet->wheel(0), -1); // 北京 → 河北
    EXPECT_EQ(sheet->rows(1), citiesOf(1));
    sheetgestures::clickRow(sheet->wheel(1), 2); // 唐山
    EXPECT_EQ(sheet->selectedText(1), QStringLiteral("唐山"));

    gestures::tap(sheet->toolbar()->doneButton());
    ASSERT_EQ(doneRows.size(), 1);
    // Row 1 is the second province and row 2 the third of its cities; rows count from zero and
    // come in column order.
    EXPECT_EQ(doneRows[0], (QList<int>{1, 2}));
    EXPECT_EQ(doneTexts[0], (QStringList{QStringLiteral("河北"), QStringLiteral("唐山")}));
    EXPECT_EQ(cancels, 0);
    // The tap goes through the window's event loop, which may already have deleted the sheet.
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(PickerSheetTest, DragAndKeysTurnTheWheelWithinItsRows)
{
    QPointer<PickerSheet> sheet = makeSheet();
    platform::PickerWheel* provinces = sheet->wheel(0);
    const QPoint centre = provinces->rect().center();
    // Dragging two rows up brings the second row after the current one into the band.
    sheetgestures::drag(provinces, centre, centre - QPoint(0, 2 * platform::PickerWheel::kRowHeight + 5));
    // The five pixels beyond two full rows are not enough for a third, so the wheel settles two
    // rows further, from row 0 to row 2.
    EXPECT_EQ(sheet->selectedText(0), QStringLiteral("山东"));
    EXPECT_EQ(sheet->rows(1), citiesOf(2));
    // A drag far past the end settles on the last row.
    sheetgestures::drag(provinces, centre, centre - QPoint(0, 300));
    EXPECT_EQ(sheet->selectedRow(0), 2);

    // Going from row 2 to row 1 replaces the cities, and the new list is shown from its first
    // entry.
    QTest::keyClick(provinces, Qt::Key_Up);
    EXPECT_EQ(sheet->selectedText(1), QStringLiteral("石家庄"));
    QTest::keyClick(provinces, Qt::Key_Up);
    QTest::keyClick(provinces, Qt::Key_Up); // already the first row
    EXPECT_EQ(sheet->selectedRow(0), 0);
    sheetgestures::turn(provinces, 3); // past the first row
    EXPECT_EQ(sheet->selectedRow(0), 0);

    // One step down from row 0 selects row 1 and refills the cities at their first row, so the
    // Return key reports 1 and 0.
    QTest::keyClick(provinces, Qt::Key_Down);
    QTest::keyClick(provinces, Qt::Key_Return);
    ASSERT_EQ(doneRows.size(), 1);
    EXPECT_EQ(doneRows[0], (QList<int>{1, 0}));
}

TEST_F(PickerSheetTest, CancelReportsNothingButTheCancel)
{
    const struct
    {
        const char* name;
        std::function<void(PickerSheet*, QWidget& host)> act;
    } cases[] = {
        {"取消", [](PickerSheet* sheet, QWidget&) { gestures::tap(sheet->toolbar()->cancelButton()); }},
        {"backdrop",
         [](PickerSheet*, QWidget& host) {
             // The panel begins at y = 667 - 260 = 407, so a click at y = 60 lands well above it,
             // on the backdrop.
             QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 60));
         }},
        {"escape", [](PickerSheet* sheet, QWidget&) { QTest::keyClick(sheet->wheel(0), Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is shared by all passes and has to start at zero. The list of confirmations
        // is not cleared, since it must stay empty throughout.
        cancels = 0;
        QPointer<PickerSheet> sheet = makeSheet();
        sheetgestures::turn(sheet->wheel(0), -1);
        c.act(sheet, host);
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(doneRows.isEmpty());
        flushDeletes();
        EXPECT_TRUE(sheet.isNull());
    }
}

TEST_F(PickerSheetTest, SitsAtTheBottomOfItsHostAndOpensAtTheGivenRow)
{
    QPointer<PickerSheet> sheet = makeSheet();
    EXPECT_TRUE(sheet->selectText(QStringLiteral("山东")));
    // An unknown text is refused and leaves the earlier selection in place.
    EXPECT_FALSE(sheet->selectText(QStringLiteral("火星")));
    EXPECT_EQ(sheet->selectedRow(0), 2);
    EXPECT_EQ(sheet->geometry(), host.rect());
    EXPECT_EQ(sheet->panelRect(), QRect(0, 667 - 260, 375, 260));
    // After the resize the panel keeps its height of 260 and moves to y = 220, and the two wheels
    // share the new width of 320 equally.
    host.resize(320, 480);
    EXPECT_EQ(sheet->panelRect(), QRect(0, 480 - 260, 320, 260));
    EXPECT_EQ(sheet->wheel(1)->width(), 160);
    sheet->cancel();
    // Deletion is deferred, so the sheet still exists for this second call, which must not be
    // reported again.
    sheet->cancel();
    EXPECT_EQ(cancels, 1);
    flushDeletes();
}

TEST_F(PickerSheetTest, KeysStayInTheSheetWhileItIsShown)
{
    auto* field = new QLineEdit(&host);
    field->setGeometry(20, 100, 200, 30);
    field->show();
    // The field has the focus before the sheet opens, so the test shows that the sheet takes it
    // over. Tab then goes from wheel to wheel and wraps round instead of returning to the field.
    field->setFocus();
    QPointer<PickerSheet> sheet = makeSheet();
    EXPECT_EQ(host.focusWidget(), sheet->wheel(0));
    QTest::keyClick(host.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), sheet->wheel(1));
    QTest::keyClick(host.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), sheet->wheel(0));
    QTest::keyClicks(host.focusWidget(), QStringLiteral("ab"));
    EXPECT_TRUE(field->text().isEmpty());
    sheet->cancel();
    flushDeletes();
}

} // namespace
