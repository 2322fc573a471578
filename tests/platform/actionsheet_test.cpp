/*
 * Checks how an ActionSheet numbers its buttons, covers its host, answers taps beside its buttons
 * and slides in. Clicks are sent to the host's window, so they land on whatever lies under the
 * point, and buttons are looked up by title. A closed sheet is deleted later through the event
 * queue, which is why the tests flush DeferredDelete events before they check for its end or
 * finish. OverlayTest switches animations off, and the last test switches them on for itself.
 */
#include "OverlayTest.h"
#include "ScrollGestures.h"
#include "platform/ActionSheet.h"
#include "platform/Animation.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::ActionSheet;
using platform::ActionSheetDelegate;

namespace {

class RecordingDelegate : public ActionSheetDelegate
{
public:
    void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int index) override
    {
        sheets << sheet;
        indexes << index;
    }
    // Kept only for comparing addresses; a sheet listed here may already have been deleted.
    QList<ActionSheet*> sheets;
    QList<int> indexes;
};

class ActionSheetTest : public OverlayTest
{};

TEST_F(ActionSheetTest, OtherButtonsCountFromZeroAndCancelComesLast)
{
    // Numbering starts with the destructive button if there is one, goes on through the others and
    // ends with cancel. With "删除" the order is 删除 0, 拍照 1, 选照片 2, 取消 3; with a null string in its
    // place no number is used up, and cancel becomes 2.
    const struct
    {
        const char* name;
        QString destructive;
        QString tapped;
        int index;
    } cases[] = {
        {"first other", QString(), QStringLiteral("拍照"), 0},
        {"second other", QString(), QStringLiteral("选照片"), 1},
        {"cancel", QString(), QStringLiteral("取消"), 2},
        {"destructive first", QStringLiteral("删除"), QStringLiteral("删除"), 0},
        {"others after destructive", QStringLiteral("删除"), QStringLiteral("选照片"), 2},
        {"cancel after destructive", QStringLiteral("删除"), QStringLiteral("取消"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        QList<int> handled;
        QPointer<ActionSheet> sheet = new ActionSheet(QStringLiteral("上传头像"), &delegate, QStringLiteral("取消"),
                                                      c.destructive,
                                                      {QStringLiteral("拍照"), QStringLiteral("选照片")});
        sheet->setClickedHandler([&](int index) { handled << index; });
        sheet->showInView(&host);
        EXPECT_EQ(sheet->buttonTitleAtIndex(c.index), c.tapped);

        QPushButton* target = button(sheet, c.tapped);
        ASSERT_NE(target, nullptr);
        // Copied before the tap, because the QPointer may be null afterwards while the delegate's
        // record still has to be compared with this address.
        ActionSheet* shown = sheet.data();
        gestures::tap(target);

        EXPECT_EQ(delegate.sheets, QList<ActionSheet*>{shown});
        EXPECT_EQ(delegate.indexes, QList<int>{c.index});
        EXPECT_EQ(handled, QList<int>{c.index});
        // The tap goes through the window's event loop, which may already have deleted the sheet.
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
        // Carries out pending deletions now, so the null check below doesn't depend on whether the
        // tap's event loop already did.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sheet.isNull());
    }
}

TEST_F(ActionSheetTest, SitsAtTheBottomWithItsTitleAsPlainTextAndTheCancelButtonLowest)
{
    auto* sheet = new ActionSheet(QStringLiteral("<b>上传头像</b>"), nullptr, QStringLiteral("取消"), QString(),
                                  {QStringLiteral("拍照"), QStringLiteral("选照片")});
    sheet->show(&host);

    EXPECT_EQ(sheet->parentWidget(), &host);
    EXPECT_EQ(sheet->geometry(), host.rect());
    // Gives the button's last pixel row in sheet coordinates, or -1 if no visible button has the
    // title.
    auto bottomOf = [&](const QString& title) {
        QPushButton* b = button(sheet, title);
        return b ? b->mapTo(sheet, b->rect().bottomLeft()).y() : -1;
    };
    EXPECT_LT(bottomOf(QStringLiteral("拍照")), bottomOf(QStringLiteral("选照片")));
    EXPECT_LT(bottomOf(QStringLiteral("选照片")), bottomOf(QStringLiteral("取消")));
    // In the 667-pixel host the cancel button has to end between rows 655 and 666, which allows a
    // small margin but no overhang.
    EXPECT_GE(bottomOf(QStringLiteral("取消")), host.height() - 12);
    EXPECT_LT(bottomOf(QStringLiteral("取消")), host.height());

    QLabel* title = sheet->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("<b>上传头像</b>"));
    // Plain text makes the tags in the title appear as typed instead of turning it bold.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_LT(title->mapTo(sheet, QPoint()).y(), bottomOf(QStringLiteral("拍照")));

    // The sheet has to follow its host while open, without being shown again.
    host.resize(320, 480);
    EXPECT_EQ(sheet->geometry(), host.rect());
    EXPECT_LT(bottomOf(QStringLiteral("取消")), 480);
    sheet->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ActionSheetTest, ATapOnTheBackdropCancelsWhenThereIsACancelButton)
{
    for (const QString& cancel : {QStringLiteral("取消"), QString()}) {
        SCOPED_TRACE(cancel.isEmpty() ? "without cancel" : "with cancel");
        RecordingDelegate delegate;
        QPointer<ActionSheet> sheet = new ActionSheet(QStringLiteral("上传头像"), &delegate, cancel, QString(),
                                                      {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
        sheet->show(&host);
        // A tap on the sheet's title is neither a choice nor a cancel.
        QLabel* title = sheet->findChild<QLabel*>();
        ASSERT_NE(title, nullptr);
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, title->mapTo(&host, title->rect().center()));
        EXPECT_TRUE(delegate.indexes.isEmpty());
        // Near the top centre of the 375 by 667 host, well above the buttons at the bottom, so the
        // click meets the backdrop.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 40));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (cancel.isEmpty()) {
            EXPECT_TRUE(delegate.indexes.isEmpty());
            ASSERT_FALSE(sheet.isNull());
            EXPECT_TRUE(sheet->isVisible());
            // Nothing has closed this sheet, so the test does it.
            sheet->dismiss();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // Cancel follows the two other buttons, 0 and 1, so a backdrop tap reports the same
            // index as the button would.
            EXPECT_EQ(delegate.indexes, QList<int>{2});
            EXPECT_TRUE(sheet.isNull());
        }
    }
}

TEST_F(ActionSheetTest, SlidesUpFromTheBottomWhenAnimationsAreOn)
{
    platform::Animation::setEnabled(true);
    auto* sheet = new ActionSheet(QString(), nullptr, QStringLiteral("取消"), QString(), {QStringLiteral("拍照")});
    sheet->show(&host);
    QPushButton* cancel = button(sheet, QStringLiteral("取消"));
    ASSERT_NE(cancel, nullptr);
    // At rest the button ends 8 pixels above the host's bottom edge: 667 - 8 = 659. QRect's bottom
    // is the last row inside, 658, hence the + 1 in the wait below.
    const int restingBottom = host.height() - 8;
    // Checked right after showing, while the button is still below its resting place; a sheet that
    // appeared without sliding would fail here.
    EXPECT_GT(cancel->mapTo(sheet, cancel->rect().bottomLeft()).y(), restingBottom);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return cancel->mapTo(sheet, cancel->rect().bottomLeft()).y() + 1 == restingBottom; }, 2000));
    // The switch is static and would stay on after this test. It goes off before dismiss so that
    // closing runs as in the other tests.
    platform::Animation::setEnabled(false);
    sheet->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
