/*
 * Drives QWAlertView as a user would: shows it over a window, taps its buttons, types into its
 * price field and compares frames before and after a hint is set. Presses travel from a button
 * through the alert to OfferDelegate, which records the index and may run a callback that hides
 * the alert. An alert is created with new and is gone once it was hidden and events were
 * processed, so a plain pointer to it must not be used past that point.
 */
#include "common/LineSpacingLabel.h"
#include "common/QWAlertView.h"
#include "common/QWAlertViewDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kMessage = QStringLiteral("您的出价将发送给商家");

// The bargain offer's side of the alert: it records the presses and may hide the alert.
class OfferDelegate : public QWAlertViewDelegate
{
public:
    // The index is stored before the callback runs, so a press is on record even when the callback
    // hides the alert.
    void alertView(QWAlertView* alert, int buttonIndex) override
    {
        pressed.append(buttonIndex);
        if (onPress)
            onPress(alert, buttonIndex);
    }

    QList<int> pressed;
    std::function<void(QWAlertView*, int)> onPress;
};

class QWAlertViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        root = std::make_unique<platform::ViewController>();
        window = std::make_unique<platform::Window>();
        window->setRootViewController(root.get());
        window->makeKeyAndVisible();
        TestDriver::processEvents();
    }

    QWAlertView* showAlert(const QStringList& titles, const QPixmap& icon = {},
                           const QString& title = QStringLiteral("砍价"))
    {
        // The delegate is passed by address and belongs to the fixture, so it lives through the
        // whole test body. Events run before the return, so the caller can tap the alert or read
        // its frames at once.
        auto* alert = new QWAlertView(title, icon, kMessage, &delegate, titles);
        alert->show();
        TestDriver::processEvents();
        return alert;
    }

    static QPixmap icon()
    {
        QPixmap pixmap(20, 20);
        pixmap.fill(Qt::blue);
        return pixmap;
    }

    // Where the parts that a hint moves ended up, in the alert's coordinates.
    static QList<QRect> layoutOf(QWAlertView* alert)
    {
        QList<QRect> frames{alert->contentView()->geometry(), alert->xianshiL()->geometry()};
        for (platform::Button* button : alert->buttonArray())
            frames << button->geometry();
        return frames;
    }

    // Declared before the window, and so destroyed after it, because the window is given a bare
    // pointer to this controller.
    std::unique_ptr<platform::ViewController> root;
    std::unique_ptr<platform::Window> window;
    OfferDelegate delegate;
    TestDriver driver;
};

TEST_F(QWAlertViewTest, AButtonReportsItsPositionAndTheAlertStaysUntilHidden)
{
    QPointer<QWAlertView> alert = showAlert({QStringLiteral("取消"), QStringLiteral("确定")});
    ASSERT_NE(driver.findText(kMessage), nullptr);
    ASSERT_NE(driver.findText(QStringLiteral("心理价")), nullptr);
    EXPECT_EQ(alert->geometry(), window->rect());
    EXPECT_NEAR(alert->backgroundView()->backgroundColor().alphaF(), 0.6, 0.01);

    // With no onPress set yet the delegate only records, so the second tap still finds the alert
    // open. 确定 is at position 1 and 取消 at 0, which gives {1, 0}.
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_EQ(delegate.pressed, QList<int>({1, 0}));
    EXPECT_NE(driver.findText(kMessage), nullptr);

    delegate.onPress = [](QWAlertView* shown, int) { shown->hide(); };
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    EXPECT_EQ(driver.findText(kMessage), nullptr);
    TestDriver::processEvents();
    EXPECT_TRUE(alert.isNull());
}

TEST_F(QWAlertViewTest, EqualTitlesBothReportTheFirst)
{
    QWAlertView* alert = showAlert({QStringLiteral("好"), QStringLiteral("好"), QStringLiteral("不")});
    // The second button reports 0 and not 1 because its title equals the first one's; the third
    // has a title of its own and reports 2.
    for (platform::Button* button : alert->buttonArray())
        ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(delegate.pressed, QList<int>({0, 0, 2}));
}

TEST_F(QWAlertViewTest, AHintGoesUnderThePriceAndTheButtonsMoveDownUnderIt)
{
    QWAlertView* alert = showAlert({QStringLiteral("取消"), QStringLiteral("确定")});
    driver.type(alert->txtfiled(), QStringLiteral("5"));
    const QRect before = alert->contentView()->geometry();
    const QRect field = alert->txtfiled()->geometry();
    EXPECT_EQ(alert->xianshiL()->height(), 0);

    alert->setXianshi(QString());
    EXPECT_EQ(alert->contentView()->geometry(), before);

    alert->setXianshi(QStringLiteral("出价不能低于最低价"));
    ASSERT_NE(driver.findText(QStringLiteral("出价不能低于最低价")), nullptr);
    EXPECT_EQ(alert->txtfiled()->textColor(), QColor(Qt::red));
    // QRect::bottom() is top + height - 1, so the + 1 gives the first row below the field. For a
    // field at y 100 with height 30, bottom() is 129 and the hint starts at 150; it is 20 high, so
    // its own bottom() is 169 and the buttons must start at 191.
    EXPECT_EQ(alert->xianshiL()->geometry(), QRect(30, field.bottom() + 1 + 20, 220, 20));
    const QRect panel = alert->contentView()->geometry();
    EXPECT_EQ(panel.top(), before.top());
    driver.screenshot(QStringLiteral("price-alert-hint"));
    for (platform::Button* button : alert->buttonArray()) {
        EXPECT_EQ(button->y(), alert->xianshiL()->geometry().bottom() + 1 + 20 + 1);
        EXPECT_EQ(button->geometry().bottom() + 1, panel.height());
    }

    // The same hint again leaves the layout of a hint set once.
    const QList<QRect> once = layoutOf(alert);
    alert->setXianshi(QStringLiteral("出价不能低于最低价"));
    EXPECT_EQ(layoutOf(alert), once);
    // A different one takes the earlier one's place: one line, never two drawn over each other.
    alert->setXianshi(QStringLiteral("请输入价格"));
    EXPECT_EQ(layoutOf(alert), once);
    EXPECT_EQ(driver.findText(QStringLiteral("请输入价格")), alert->xianshiL());
    EXPECT_EQ(driver.findText(QStringLiteral("出价不能低于最低价")), nullptr);
}

TEST_F(QWAlertViewTest, AnIconWithoutATitleStandsAloneInTheTitleRow)
{
    struct Case
    {
        QPixmap icon;
        QString title;
        bool iconShows;
        bool titleShows;
    };
    const Case cases[] = {
        {icon(), QString(), true, false},
        {icon(), QStringLiteral("砍价"), true, true},
        {QPixmap(), QStringLiteral("砍价"), false, true},
    };
    for (const Case& c : cases) {
        QWAlertView* alert = showAlert({QStringLiteral("确定")}, c.icon, c.title);
        QWidget* row = alert->titleView();
        EXPECT_EQ(alert->iconImageView() != nullptr, c.iconShows);
        EXPECT_EQ(driver.findText(QStringLiteral("砍价")) != nullptr, c.titleShows);
        if (c.iconShows) {
            EXPECT_EQ(alert->iconImageView()->geometry(), QRect(0, 0, 20, 20));
        }
        if (c.titleShows) {
            // 5 points right of the icon (or of the row's start), one point down, all of it showing.
            const LineSpacingLabel* title = alert->titleLabel();
            EXPECT_EQ(title->pos(), QPoint(c.iconShows ? 25 : 5, 1));
            EXPECT_GE(title->width(), qCeil(LineSpacingLabel::measure(c.title, title->font(), 1000, 0).width()));
            EXPECT_EQ(row->width(), title->geometry().right() + 1);
        } else {
            // The gap of 5 stays in the row even with no title after it: 20 for the icon + 5 = 25.
            EXPECT_EQ(row->size(), QSize(25, 20));
        }
        // The row is centred in the panel.
        EXPECT_LE(std::abs(row->x() * 2 + row->width() - alert->contentView()->width()), 1);
        // Removes this alert before the next pass, where findText could otherwise match the
        // earlier title.
        alert->hide();
        TestDriver::processEvents();
    }
}

TEST_F(QWAlertViewTest, ThePriceKeypadTypesOnlyDigitsAndThePointAndATapOutsideClosesIt)
{
    QWAlertView* alert = showAlert({QStringLiteral("确定")});
    platform::TextField* price = alert->txtfiled();
    driver.type(price, QStringLiteral("12a.5元"));
    EXPECT_EQ(price->text(), "12.5");
    ASSERT_TRUE(price->hasFocus());

    // The tap lands on the alert but on no button, so the field loses focus and the delegate hears
    // nothing.
    ASSERT_TRUE(driver.tap(alert->messageLabel()));
    EXPECT_FALSE(price->hasFocus());
    EXPECT_EQ(delegate.pressed, QList<int>());
}

TEST_F(QWAlertViewTest, AMessageWrapsOverLinesWithRoomBetweenThem)
{
    const QString longMessage = QStringLiteral(
        "您的出价将发送给商家，商家同意后会与您联系，请保持电话畅通，谢谢您的支持");
    auto* alert = new QWAlertView(QStringLiteral("砍价"), {}, longMessage, &delegate, {QStringLiteral("确定")});
    alert->show();
    LineSpacingLabel* message = alert->messageLabel();
    const QFontMetricsF metrics(message->font());
    // Each break between lines adds 5 points; the label is as high as the text.
    const qreal tight = LineSpacingLabel::measure(longMessage, message->font(), message->width(), 0).height();
    const qreal spaced = LineSpacingLabel::measure(longMessage, message->font(), message->width(), 5).height();
    // Both heights cover the same lines, so their difference is 5 for each break: for three lines
    // it is 10, which gives 2 breaks. The tolerance in the check of tight allows one pixel of
    // rounding for each line.
    const int breaks = qRound((spaced - tight) / 5);
    EXPECT_GE(breaks, 2);
    EXPECT_NEAR(tight, (breaks + 1) * metrics.height(), breaks + 1);
    EXPECT_EQ(message->height(), qCeil(spaced));

    // All of it is drawn: the last line's ink lies in the label's bottom line band.
    QImage ink(message->size(), QImage::Format_ARGB32);
    ink.fill(Qt::white);
    message->render(&ink);
    bool bottomInk = false;
    // Scans only the lowest line height of the image, which was filled with white beforehand, so a
    // pixel of another colour counts as ink. Once one is found, the inner loop no longer runs.
    for (int y = message->height() - int(metrics.height()); y < message->height(); ++y) {
        for (int x = 0; x < ink.width() && !bottomInk; ++x)
            bottomInk = ink.pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_TRUE(bottomInk);
}

} // namespace
