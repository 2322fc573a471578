/*
 * Checks that a BottomSheet keeps its content at the bottom of the host, closes on a backdrop tap
 * or by code, and takes the content with it when it is deleted. Positions are the content's corner
 * in sheet coordinates, over a host that starts at 375 x 667. Only the last test turns animations
 * on; the others expect each change to take effect at once.
 */
#include "OverlayTest.h"
#include "platform/Animation.h"
#include "platform/BottomSheet.h"

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::BottomSheet;

namespace {

class BottomSheetTest : public OverlayTest
{
protected:
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(BottomSheetTest, HoldsItsContentAtTheBottomAndFollowsTheHost)
{
    QPointer<QWidget> content = new QWidget;
    QPointer<BottomSheet> sheet = new BottomSheet(content, 300);
    sheet->show(&host);
    EXPECT_EQ(sheet->geometry(), host.rect());
    // The top edge is the host's height less the panel's: 667 - 300 = 367.
    EXPECT_EQ(content->mapTo(sheet, QPoint()), QPoint(0, 367));
    EXPECT_EQ(content->size(), QSize(375, 300));

    // The panel keeps its height and takes the new width, so its top moves to 480 - 300 = 180.
    host.resize(320, 480);
    EXPECT_EQ(content->mapTo(sheet, QPoint()), QPoint(0, 180));
    EXPECT_EQ(content->size(), QSize(320, 300));
    // Never taller than its host.
    sheet->setPanelHeight(900);
    EXPECT_EQ(sheet->panelRect(), QRect(0, 0, 320, 480));

    sheet->close();
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(content.isNull());
}

TEST_F(BottomSheetTest, ABackdropTapDismissesAndIsReportedOnce)
{
    int backdropTaps = 0;
    auto* content = new QWidget;
    QPointer<BottomSheet> sheet = new BottomSheet(content, 200);
    sheet->setBackdropTapHandler([&] { ++backdropTaps; });
    sheet->show(&host);

    // A tap on the panel is the content's, not a dismissal.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 600));
    EXPECT_EQ(backdropTaps, 0);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());

    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 100));
    // The second tap comes when the sheet is already closing and must not be reported again.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 100));
    EXPECT_EQ(backdropTaps, 1);
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(BottomSheetTest, ClosingByCodeReportsNothing)
{
    int backdropTaps = 0;
    QPointer<BottomSheet> sheet = new BottomSheet(new QWidget, 200);
    sheet->setBackdropTapHandler([&] { ++backdropTaps; });
    sheet->show(&host);
    sheet->close();
    // Hidden at once, though the deletion itself waits for the flush.
    EXPECT_FALSE(sheet->isVisible());
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(backdropTaps, 0);
}

TEST_F(BottomSheetTest, SlidesUpAndDownWhenAnimationsAreOn)
{
    platform::Animation::setEnabled(true);
    auto* content = new QWidget;
    QPointer<BottomSheet> sheet = new BottomSheet(content, 200);
    sheet->show(&host);
    // The resting place is 667 - 200 = 467, and right after show() the panel is still below it.
    EXPECT_GT(content->mapTo(sheet, QPoint()).y(), 467);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content->mapTo(sheet, QPoint()).y() == 467; }, 3000));
    sheet->close();
    // The sheet must stay visible while it slides down, and is deleted only afterwards.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 3000));
    // A static setting, so it is turned off again for the tests that follow.
    platform::Animation::setEnabled(false);
}

} // namespace
