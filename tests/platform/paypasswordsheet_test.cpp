/*
 * Drives the payment password sheet with keys, pastes and taps, and checks what reaches its
 * completion, confirm and close handlers. The fixture shows a fresh sheet on the host of the base
 * fixture and records each report, so a test can compare whole lists and catch a report that came
 * twice. Further tests take the sheet through its loading, failure and success states. The sheet
 * can delete itself, so the fixture watches it and its field through guarded pointers.
 */
#include "OverlayTest.h"
#include "ScrollGestures.h"
#include "platform/PasscodeField.h"
#include "platform/PayPasswordNotifications.h"
#include "platform/PayPasswordSheet.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::PasscodeField;
using platform::PayPasswordSheet;
using State = platform::PayPasswordSheet::State;

namespace {

class PayPasswordSheetTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        sheet = new PayPasswordSheet(QStringLiteral("输入交易密码"));
        sheet->setCompletionHandler([this](const QString& password) { completed << password; });
        sheet->setConfirmHandler([this](const QString& password) { confirmed << password; });
        sheet->setCloseHandler([this] { ++closes; });
        sheet->show(&host);
        field = sheet->passcodeField();
    }

    void TearDown() override
    {
        // After a success or a close the sheet may be gone already; the guarded pointer is null
        // then and there is nothing to dismiss.
        if (sheet)
            sheet->dismiss();
        flushDeletes();
    }

    // Uses the real clipboard and the paste shortcut, so the text passes through the field's own
    // key handling.
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Every text the host shows, to make sure no digit appears in the clear.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (QLabel* label : host.findChildren<QLabel*>())
            texts << label->text();
        for (QAbstractButton* button : host.findChildren<QAbstractButton*>())
            texts << button->text();
        return texts;
    }

    // Delivers pending deleteLater() calls at once. Without a running event loop they would stay
    // queued and the sheet would outlive the test.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPointer<PayPasswordSheet> sheet;
    QPointer<PasscodeField> field;
    QStringList completed;
    QStringList confirmed;
    int closes = 0;
};

// Traced through: "1a2" leaves 12, the mixed paste changes nothing, backspace leaves 1, and the
// next paste loses its blanks and fills the boxes to 123456. The final 0 finds no free box, so
// completion is reported a single time.
TEST_F(PayPasswordSheetTest, TakesDigitsOnlyAndReportsTheSixOnce)
{
    QTest::keyClicks(field, QStringLiteral("1a2"));
    EXPECT_EQ(sheet->enteredCount(), 2);
    paste(QStringLiteral("34x5")); // refused whole
    EXPECT_EQ(sheet->enteredCount(), 2);
    QTest::keyClick(field, Qt::Key_Backspace);
    paste(QStringLiteral(" 23456789 ")); // digits past the last box are dropped
    EXPECT_EQ(sheet->enteredCount(), 6);
    QTest::keyClicks(field, QStringLiteral("0"));
    EXPECT_EQ(completed, QStringList{QStringLiteral("123456")});

    // Both digits looked for are part of the entered 123456, so finding either in a label or
    // button would give away the entry.
    for (const QString& text : shownTexts())
        EXPECT_FALSE(text.contains(QLatin1Char('1')) || text.contains(QLatin1Char('3'))) << text.toStdString();

    // The shared object announces the tap in addition to the sheet's own handler, so both are
    // checked for one tap.
    QSignalSpy anyConfirm(platform::PayPasswordNotifications::shared(),
                          &platform::PayPasswordNotifications::confirmTapped);
    gestures::tap(sheet->confirmButton());
    EXPECT_EQ(confirmed, QStringList{QStringLiteral("123456")});
    EXPECT_EQ(anyConfirm.count(), 1);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(PayPasswordSheetTest, ConfirmReportsOnlyWhatTheBoxesHold)
{
    QTest::keyClicks(field, QStringLiteral("12345"));
    QTest::keyClick(field, Qt::Key_Return);
    // An incomplete entry is confirmed as an empty string. The expected list holds one empty text,
    // which differs from an empty list: the handler did run.
    EXPECT_EQ(confirmed, QStringList{QString()});
    EXPECT_TRUE(completed.isEmpty());

    // Six typed, one taken back: the earlier six are not sent behind five dots.
    QTest::keyClicks(field, QStringLiteral("6"));
    // The sixth digit has already reported a completion. Taking it back leaves five, so confirming
    // reports an empty text again.
    QTest::keyClick(field, Qt::Key_Backspace);
    gestures::tap(sheet->confirmButton());
    EXPECT_EQ(confirmed, (QStringList{QString(), QString()}));
    EXPECT_EQ(completed, QStringList{QStringLiteral("123456")});
    EXPECT_EQ(sheet->enteredCount(), 5);
}

TEST_F(PayPasswordSheetTest, LoadingIgnoresInputAndAFailureClearsTheBoxesForAnotherTry)
{
    QTest::keyClicks(field, QStringLiteral("123456"));
    sheet->hideKeyboard();
    sheet->startLoading();
    EXPECT_EQ(sheet->statusText(), QStringLiteral("支付中..."));
    // Each way to act on the sheet is tried while it is loading: a key, both buttons and a click
    // near the top of the window. None may change the entry or reach a handler.
    QTest::keyClick(field, Qt::Key_Backspace);
    gestures::tap(sheet->confirmButton());
    gestures::tap(sheet->closeButton());
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 60));
    EXPECT_EQ(sheet->enteredCount(), 6);
    EXPECT_TRUE(confirmed.isEmpty());
    EXPECT_EQ(closes, 0);

    // The outcome is set before loading stops, and stopping must not overwrite it: the state stays
    // at failure, with its text.
    sheet->showFailure();
    sheet->stopLoading();
    EXPECT_EQ(sheet->state(), State::Failure);
    EXPECT_EQ(sheet->statusText(), QStringLiteral("支付失败"));
    EXPECT_EQ(sheet->enteredCount(), 0);

    // Typing after a failure brings the sheet back to entering, and the second full code is
    // reported like the first.
    QTest::keyClicks(field, QStringLiteral("654321"));
    EXPECT_EQ(sheet->state(), State::Entering);
    EXPECT_EQ(completed, (QStringList{QStringLiteral("123456"), QStringLiteral("654321")}));
}

TEST_F(PayPasswordSheetTest, ASuccessShowsItsMessageAndClosesByItself)
{
    QTest::keyClicks(field, QStringLiteral("123456"));
    sheet->startLoading();
    sheet->showSuccess(QStringLiteral("设置成功"));
    sheet->stopLoading();
    EXPECT_EQ(sheet->state(), State::Success);
    EXPECT_EQ(sheet->statusText(), QStringLiteral("设置成功"));
    EXPECT_EQ(field->count(), 0);
    // The sheet needs a moment to show its message, so the test waits up to two seconds for it to
    // vanish. Closing by itself does not count as a close by the user, so that handler stays
    // silent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 2000));
    EXPECT_EQ(closes, 0);
}

TEST_F(PayPasswordSheetTest, CloseReportsNoEntryAndKeepsNoDigits)
{
    QSignalSpy anyClose(platform::PayPasswordNotifications::shared(), &platform::PayPasswordNotifications::closeTapped);
    QTest::keyClicks(field, QStringLiteral("123"));
    // Three digits are entered at this point, yet closing neither confirms them nor leaves them in
    // the field.
    gestures::tap(sheet->closeButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(anyClose.count(), 1);
    EXPECT_TRUE(confirmed.isEmpty());
    // The tap goes through the window's event loop, which may already have deleted the sheet.
    EXPECT_TRUE(field.isNull() || field->code().isEmpty());
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

} // namespace
