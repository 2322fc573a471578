/*
 * Shows AlertViews over the fixture's host and checks how taps are reported, how the alert is laid
 * out, and what becomes of the keyboard focus and of the alert itself. Buttons are found by their
 * title and tapped through the window; a recording delegate, a clicked handler or both take down
 * the index. A closed alert is deleted by a deferred delete, so the tests call flushDeletes()
 * before they expect a QPointer to be null.
 */
#include "OverlayTest.h"
#include "ScrollGestures.h"
#include "platform/AlertView.h"
#include "platform/Animation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::AlertView;
using platform::AlertViewDelegate;

namespace {

// One reported tap. The alert may be deleted soon after, so its pointer serves only for comparing
// addresses.
struct Tap
{
    AlertView* alert;
    int index;
};

// Keeps every report in order, so a missing or doubled call shows in the number of taps.
class RecordingDelegate : public AlertViewDelegate
{
public:
    void alertViewClickedButtonAtIndex(AlertView* alert, int index) override { taps.push_back({alert, index}); }
    std::vector<Tap> taps;
};

// Being a QObject, this delegate can be deleted while its alert is up, and the alert is expected
// to notice.
class QObjectDelegate : public QObject, public AlertViewDelegate
{
public:
    void alertViewClickedButtonAtIndex(AlertView*, int) override { ++calls; }
    int calls = 0;
};

// Runs the pending deleteLater() calls of all objects now. Ordinary event processing may leave
// them waiting until control returns to an outer event loop.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AlertViewTest : public OverlayTest
{};

// The cancel button, where there is one, has index 0 and the others follow it; without one the
// others start at 0. So 确定 is 1 after a cancel button, and 相册 as the second of two others is 2.
TEST_F(AlertViewTest, TappedButtonIndexReachesDelegateAndHandlerThenTheAlertIsGone)
{
    const struct
    {
        const char* name;
        QString cancel;
        QStringList others;
        QString tapped;
        int index;
    } cases[] = {
        {"cancel", QStringLiteral("取消"), {QStringLiteral("确定")}, QStringLiteral("取消"), 0},
        {"other", QStringLiteral("取消"), {QStringLiteral("确定")}, QStringLiteral("确定"), 1},
        {"single button", QStringLiteral("知道了"), {}, QStringLiteral("知道了"), 0},
        {"no cancel, first", QString(), {QStringLiteral("取消"), QStringLiteral("确定")}, QStringLiteral("取消"), 0},
        {"no cancel, second", QString(), {QStringLiteral("取消"), QStringLiteral("确定")}, QStringLiteral("确定"), 1},
        {"stacked",
         QStringLiteral("取消"),
         {QStringLiteral("拍照"), QStringLiteral("相册")},
         QStringLiteral("相册"),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        QList<int> handled;
        QPointer<AlertView> alert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否删除订单？"), &delegate,
                                                  c.cancel, c.others);
        alert->setClickedHandler([&](int index) { handled << index; });
        alert->show(&host);
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->buttonTitleAtIndex(c.index), c.tapped);

        QPushButton* target = button(alert, c.tapped);
        ASSERT_NE(target, nullptr);
        // The tap may delete the alert and clear the QPointer, so the plain address is kept to
        // compare with the reported one and is not dereferenced.
        AlertView* shown = alert.data();
        gestures::tap(target);

        // Stops here if the count is wrong, because the next lines read the first entry.
        ASSERT_EQ(delegate.taps.size(), 1u);
        EXPECT_EQ(delegate.taps[0].alert, shown);
        EXPECT_EQ(delegate.taps[0].index, c.index);
        EXPECT_EQ(handled, QList<int>{c.index});
        // The tap goes through the window's event loop, which may already have deleted the alert.
        EXPECT_TRUE(alert.isNull() || !alert->isVisible());
        flushDeletes();
        EXPECT_TRUE(alert.isNull());
    }
}

// The handler reads the text field itself, so the alert and its field must still exist while the
// handler runs. With no delegate set, the handler alone has to be enough.
TEST_F(AlertViewTest, TextFieldValueIsThereInTheCallback)
{
    auto* alert = new AlertView(QStringLiteral("我要砍价"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("确定")});
    alert->setTextFieldVisible(true);
    alert->textField()->setPlaceholderText(QStringLiteral("心理价"));
    alert->textField()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Holds its own copy of the text, since the alert may be gone when it is compared.
    QString typed;
    alert->setClickedHandler([&](int) { typed = alert->textField()->text(); });
    alert->show(&host);

    ASSERT_TRUE(alert->textField()->isVisible());
    // The field must have the focus without being tapped, so that typing can start at once.
    EXPECT_TRUE(alert->textField()->hasFocus());
    QTest::keyClicks(alert->textField(), QStringLiteral("12.5"));
    gestures::tap(button(alert, QStringLiteral("确定")));
    EXPECT_EQ(typed, QStringLiteral("12.5"));
    flushDeletes();
}

TEST_F(AlertViewTest, CoversTheHostWithACentredBoxAndShowsTextsAsPlainText)
{
    const QString markup = QStringLiteral("<b>不是粗体</b><a href='x'>链接</a>");
    auto* alert = new AlertView(QStringLiteral("<i>标题</i>"), markup, nullptr, QStringLiteral("知道了"));
    alert->show(&host);

    EXPECT_EQ(alert->parentWidget(), &host);
    EXPECT_EQ(alert->geometry(), host.rect());
    const QRect box = alert->contentView()->geometry();
    EXPECT_EQ(box.width(), 270);
    // Integer rounding needs the tolerance: a box 270 wide that starts at 52 in a host 375 wide
    // has its QRect centre at 186, while 375 / 2 gives 187.
    EXPECT_NEAR(box.center().x(), host.width() / 2, 1);
    EXPECT_NEAR(box.center().y(), host.height() / 2, 1);
    const QList<QLabel*> labels = alert->findChildren<QLabel*>();
    QStringList shown;
    for (QLabel* label : labels) {
        // Hidden labels are passed over, so the title and then the message must be the only texts
        // on view, markup and all.
        if (label->isVisible()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            shown << label->text();
        }
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("<i>标题</i>"), markup}));

    // The alert must follow a host that is resized while it shows; the new middle is 414 / 2 =
    // 207.
    host.resize(414, 736);
    EXPECT_EQ(alert->geometry(), host.rect());
    EXPECT_NEAR(alert->contentView()->geometry().center().x(), 207, 1);
    alert->dismiss();
    flushDeletes();
}

TEST_F(AlertViewTest, ShowsOverTheAppWindowWhenNoHostIsGiven)
{
    QPointer<AlertView> alert = new AlertView(QStringLiteral("提示"), QStringLiteral("m"), nullptr,
                                              QStringLiteral("知道了"));
    alert->show();
    EXPECT_EQ(alert->parentWidget(), &host);
    alert->dismiss();
    flushDeletes();
    EXPECT_TRUE(alert.isNull());
}

// Counts the presses that reach a widget, also those passed up from its children.
class PressCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false passes the event on, so counting does not change where a press ends up.
        return false;
    }
    int presses = 0;
};

// A button and a focused field lie under the alert. The point clicked is inside the button but far
// above the centred box, so only the backdrop can stop the press.
TEST_F(AlertViewTest, TheBackdropKeepsTapsAndTheKeyboardFromTheScreenUnderIt)
{
    auto* underneath = new QPushButton(QStringLiteral("下面"), &host);
    underneath->setGeometry(0, 0, 375, 100);
    underneath->show();
    int clicks = 0;
    QObject::connect(underneath, &QPushButton::clicked, [&] { ++clicks; });
    PressCounter hostPresses;
    host.installEventFilter(&hostPresses);
    auto* editing = new QLineEdit(&host);
    editing->setGeometry(0, 200, 375, 40);
    editing->show();
    editing->setFocus();
    ASSERT_TRUE(editing->hasFocus());

    auto* alert = new AlertView(QStringLiteral("提示"), QStringLiteral("m"), nullptr, QStringLiteral("知道了"));
    alert->show(&host);
    EXPECT_FALSE(editing->hasFocus());
    // Sent to the window, so that Qt looks up the widget under the point. A click sent straight to
    // the button would bypass the backdrop.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 50));
    EXPECT_EQ(clicks, 0);
    // The backdrop must also accept the press: one that it ignored would travel up to its parent,
    // the host.
    EXPECT_EQ(hostPresses.presses, 0);
    EXPECT_TRUE(alert->isVisible());

    gestures::tap(button(alert, QStringLiteral("知道了")));
    flushDeletes();
    // The same click now reaches the button, which shows that the alert was what held it back
    // before.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 50));
    EXPECT_EQ(clicks, 1);
}

// The alert takes the keyboard while it shows and gives it back as it goes: to the field that had it,
// or to nobody, never to the next field in the window's chain.
TEST_F(AlertViewTest, ClosingHandsTheKeyboardBackToWhereItWas)
{
    // Two fields are needed to tell focus that returns to its owner from focus that slides to a
    // neighbour.
    auto* first = new QLineEdit(&host);
    first->setGeometry(0, 100, 375, 40);
    auto* second = new QLineEdit(&host);
    second->setGeometry(0, 200, 375, 40);
    first->show();
    second->show();
    // The first round starts with the focus in the second field, the other with no focus at all.
    for (QLineEdit* before : {second, static_cast<QLineEdit*>(nullptr)}) {
        SCOPED_TRACE(before ? "a field had the keyboard" : "nothing had it");
        if (before)
            before->setFocus();
        auto* alert = new AlertView(QStringLiteral("提示"), QStringLiteral("m"), nullptr, QStringLiteral("知道了"));
        alert->show(&host);
        EXPECT_FALSE(second->hasFocus());
        gestures::tap(button(alert, QStringLiteral("知道了")));
        flushDeletes();
        EXPECT_EQ(second->hasFocus(), before == second);
        EXPECT_FALSE(first->hasFocus());
        // Goes to the window, which hands the key to whatever has the focus.
        QTest::keyClick(host.windowHandle(), 'x');
        // Holds in both rounds: the first types the x here, and in the second the key reaches no
        // field, so the text is still that single x.
        EXPECT_EQ(second->text(), QStringLiteral("x"));
        EXPECT_EQ(first->text(), QString());
        // Leaves nothing focused, which is the starting point of the second round.
        second->clearFocus();
    }
}

TEST_F(AlertViewTest, ADelegateSetAfterShowingOrGoneBeforeTheTapIsHandledSafely)
{
    // The tip alert is shown first and its caller makes itself the delegate afterwards.
    RecordingDelegate late;
    auto* tip = new AlertView(QStringLiteral("提示"), QStringLiteral("请输入标题"), nullptr, QStringLiteral("知道了"));
    tip->show(&host);
    // The alert has to look its delegate up when the tap comes, not keep the one it had when it
    // was shown.
    tip->setDelegate(&late);
    gestures::tap(button(tip, QStringLiteral("知道了")));
    ASSERT_EQ(late.taps.size(), 1u);
    flushDeletes();

    // A screen that went away while its alert was up is not called.
    auto* screen = new QObjectDelegate;
    auto* orphan = new AlertView(QStringLiteral("提示"), QStringLiteral("m"), screen, QStringLiteral("知道了"));
    orphan->show(&host);
    delete screen;
    EXPECT_EQ(orphan->delegate(), nullptr);
    gestures::tap(button(orphan, QStringLiteral("知道了")));
    flushDeletes();

    // A delegate that closes the screen hosting the alert takes the alert with it.
    auto* screenView = new QWidget(&host);
    screenView->resize(host.size());
    screenView->show();
    QPointer<AlertView> closing = new AlertView(QStringLiteral("提示"), QStringLiteral("是否放弃上传图片？"), nullptr,
                                                QStringLiteral("取消"), {QStringLiteral("确定")});
    // Deletes the alert's parent, and with it the alert and the tapped button, in the middle of
    // the tap. After the handler returns, the alert must not touch its own members.
    closing->setClickedHandler([&](int) { delete screenView; });
    closing->show(screenView);
    gestures::tap(button(closing, QStringLiteral("确定")));
    // No flush is needed, because a deleted parent deletes its children at once.
    EXPECT_TRUE(closing.isNull());
}

// Both taps are reported while the alert stays up. Dismissing it by code then closes it without
// adding a report, so the count remains 2.
TEST_F(AlertViewTest, WithoutDismissOnTapTheAlertStaysUntilDismissed)
{
    RecordingDelegate delegate;
    QPointer<AlertView> alert = new AlertView(QStringLiteral("我要砍价"), QString(), &delegate, QString(),
                                              {QStringLiteral("取消"), QStringLiteral("确定")});
    alert->setDismissesOnButtonTap(false);
    alert->show(&host);
    gestures::tap(button(alert, QStringLiteral("确定")));
    gestures::tap(button(alert, QStringLiteral("确定")));
    // Run here to show that no delete is pending: an alert that had scheduled its own deletion
    // would be gone after this.
    flushDeletes();
    ASSERT_FALSE(alert.isNull());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(delegate.taps.size(), 2u);

    alert->dismiss();
    flushDeletes();
    EXPECT_TRUE(alert.isNull());
    EXPECT_EQ(delegate.taps.size(), 2u);
}

} // namespace
