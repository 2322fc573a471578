/*
 * Tests the progress overlay and the short status message built on it: who receives touches, when
 * hiding is reported, and what is painted. The fixture places a button under the overlay and
 * counts its clicks, so a tap shows whether the overlay let it through. Several tests call show
 * and hide in quick succession to make sure that a late hide does not win over a newer show.
 * Drawing is checked by reading pixels from grabbed images. Overlays may delete themselves on
 * hiding, so guarded pointers tell whether they are gone.
 */
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/ImageView.h"
#include "platform/ProgressHUD.h"
#include "platform/ProgressHUDDelegate.h"
#include "platform/StatusHUD.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::Button;
using platform::ProgressHUD;

namespace {

class CountingDelegate : public platform::ProgressHUDDelegate
{
public:
    void hudWasHidden(ProgressHUD*) override { ++hidden; }
    int hidden = 0;
};

class ProgressHUDTest : public ::testing::Test
{
protected:
    // The platform is reset after a test as well as before it, so that state shared through it
    // does not pass from one test to the next.
    void TearDown() override { TestDriver::resetPlatform(); }

    void SetUp() override
    {
        TestDriver::resetPlatform();
        window.makeKeyAndVisible();
        button = new Button(Button::Type::System, &window);
        button->setTitle(QStringLiteral("下面的按钮"));
        button->setGeometry(100, 300, 175, 44);
        button->show();
        QObject::connect(button, &Button::clicked, [this] { ++taps; });
    }

    // The driver takes the window's address, so the window is declared first and destroyed last.
    // The button is its child and is deleted with it.
    platform::Window window;
    Button* button = nullptr;
    int taps = 0;
    TestDriver driver{&window};
};

TEST_F(ProgressHUDTest, TouchesReachWhatLiesBelowOnlyWhenUserInteractionIsOff)
{
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&window, false);
    hud->setLabelText(QStringLiteral("请稍候"));
    // A true result only says that the tap was carried out; the counter tells whether it arrived
    // at the button.
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 0);

    hud->setUserInteractionEnabled(false);
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);

    hud->hide(false);
    // Interaction is switched on again after hiding to show that a hidden overlay blocks nothing,
    // whatever this setting says.
    hud->setUserInteractionEnabled(true);
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 2);
}

TEST_F(ProgressHUDTest, HidingTellsDelegateAndSignalAndRemovesOnlyWhenAsked)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removes" : "stays");
        CountingDelegate delegate;
        // Each pass gets an overlay of its own. The guarded pointer becomes null if hiding removes
        // it, which is what the two passes differ in.
        QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(&window, false);
        hud->setDelegate(&delegate);
        hud->setRemoveFromSuperViewOnHide(remove);
        QSignalSpy hidden(hud.data(), &ProgressHUD::wasHidden);

        hud->hide(false);
        EXPECT_EQ(hidden.count(), 1);
        EXPECT_EQ(delegate.hidden, 1);
        hud->hide(false); // hiding a hidden overlay reports nothing
        EXPECT_EQ(delegate.hidden, 1);
        // The removal happens while events are processed, so the pointer is checked only
        // afterwards. An overlay that stays is still found by HUDForView, although it is hidden.
        TestDriver::processEvents();
        EXPECT_EQ(hud.isNull(), remove);
        EXPECT_EQ(ProgressHUD::HUDForView(&window), remove ? nullptr : hud.data());
        // In the pass that keeps the overlay this clears the window for the next one; in the other
        // pass the pointer is null and deleting it does nothing.
        delete hud;
    }
}

TEST_F(ProgressHUDTest, HUDForViewFindsTheTopmostDirectChild)
{
    QWidget inner(&window);
    // This one is a grandchild of the window, so a search from the window must skip it, while a
    // search from the inner widget finds it.
    auto* nested = new ProgressHUD(&inner);
    auto* lower = new ProgressHUD(&window);
    auto* upper = new ProgressHUD(&window);
    // Of two siblings the one added last lies on top; once it is deleted, the one below is found.
    EXPECT_EQ(ProgressHUD::HUDForView(&window), upper);
    EXPECT_EQ(ProgressHUD::HUDForView(&inner), nested);
    EXPECT_EQ(ProgressHUD::HUDForView(nullptr), nullptr);
    delete upper;
    EXPECT_EQ(ProgressHUD::HUDForView(&window), lower);
    delete lower;
}

TEST_F(ProgressHUDTest, ShowingAgainCancelsAPendingDelayedHide)
{
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&window, false);
    hud->hide(false, 0.05);
    hud->show(false);
    // The wait is more than twice the delay of 50 ms, so a hide that was still pending would have
    // taken effect by now. The second hide shows that delayed hiding still works afterwards.
    QTest::qWait(120);
    EXPECT_TRUE(hud->isVisible());

    hud->hide(false, 0.05);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !hud->isVisible(); }, 1000));
    delete hud;
}

TEST_F(ProgressHUDTest, ShowingDuringAnAnimatedHideKeepsTheOverlay)
{
    platform::Animation::setEnabled(true);
    CountingDelegate delegate;
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&window, true);
    hud->setDelegate(&delegate);
    hud->setRemoveFromSuperViewOnHide(true);
    // The overlay deletes itself at the end, so its fate is read from this pointer and not from
    // the plain one.
    const QPointer<ProgressHUD> alive = hud;

    hud->hide(true);
    hud->show(true);
    // Waits a full animation and 150 ms more, enough for the end of the interrupted fade to
    // arrive. It must then neither remove the overlay nor tell the delegate.
    QTest::qWait(platform::Animation::durationMs() + 150);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(delegate.hidden, 0);

    hud->hide(true);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return alive.isNull(); }, 2000));
    EXPECT_EQ(delegate.hidden, 1);
    platform::Animation::setEnabled(false);
}

// Once asked to hide, the overlay is on its way out: the next tap reaches what lies below while it
// fades, and showing it again makes it modal again.
TEST_F(ProgressHUDTest, AnOverlayFadingOutLetsTheNextTapThrough)
{
    platform::Animation::setEnabled(true);
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&window, false);
    driver.tap(button);
    EXPECT_EQ(taps, 0);

    hud->hide(true);
    // Makes sure the fade is still running; a tap on an overlay that has already vanished would
    // prove nothing.
    ASSERT_TRUE(hud->isVisible());
    driver.tap(button);
    EXPECT_EQ(taps, 1);

    hud->show(false);
    driver.tap(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHUDTest, CoversItsSuperviewAndKeepsTheBoxCentred)
{
    QWidget host(&window);
    host.setGeometry(0, 64, 375, 603);
    host.show();
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&host, false);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(QStringLiteral("已保存"));
    EXPECT_EQ(hud->geometry(), host.rect());
    host.resize(320, 400);
    EXPECT_EQ(hud->geometry(), QRect(0, 0, 320, 400));
    // The box is measured in the overlay's own coordinates. Two pixels of slack allow for
    // rounding, as QRect::center() gives 159 for a width of 320.
    EXPECT_LE((hud->bezelRect().center() - QPoint(160, 200)).manhattanLength(), 2);
    EXPECT_NE(driver.findText(QStringLiteral("已保存")), nullptr);
}

// --- The plain-status overlay ---------------------------------------------------------------------

TEST_F(ProgressHUDTest, TheStatusOverlayIsLightLetsTouchesThroughAndHidesByItself)
{
    platform::StatusHUD::showErrorWithStatus(QStringLiteral("服务器异常"));
    const QPointer<ProgressHUD> hud = driver.find<ProgressHUD>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), QStringLiteral("服务器异常"));
    EXPECT_EQ(hud->bezelColor(), QColor(Qt::white));
    EXPECT_LT(hud->contentColor().lightness(), 100);
    const QImage shown = window.grab().toImage();
    // The sample lies six pixels inside the left edge at half height, so it reads the painted
    // background and not just the colour property.
    EXPECT_EQ(shown.pixelColor(hud->bezelRect().left() + 6, hud->bezelRect().center().y()), QColor(Qt::white));
    // The mark is drawn in the text's colour, not white on white.
    auto* mark = hud->findChild<platform::ImageView*>();
    ASSERT_NE(mark, nullptr);
    const QImage markImage = mark->image().toImage();
    QSet<QRgb> inked;
    for (int y = 0; y < markImage.height(); ++y) {
        for (int x = 0; x < markImage.width(); ++x) {
            // Only fully opaque pixels count. The smoothed edges of the mark are partly
            // transparent and could add other colours to the set, which must hold a single one.
            if (qAlpha(markImage.pixel(x, y)) == 255)
                inked.insert(markImage.pixelColor(x, y).rgb());
        }
    }
    EXPECT_EQ(inked, QSet<QRgb>{hud->contentColor().rgb()});
    driver.screenshot(QStringLiteral("status_error"));

    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);

    // A newer status takes the place of the one showing, if that has not gone by itself yet.
    QElapsedTimer clock;
    // Started before the newer status is shown, so the measured time covers at least its whole
    // display.
    clock.start();
    platform::StatusHUD::showErrorWithStatus(QString());
    // Exactly one overlay may be found here, whether the older one was replaced or had already
    // gone by itself.
    const QList<ProgressHUD*> shownNow = driver.findAll<ProgressHUD>();
    ASSERT_EQ(shownNow.size(), 1);
    const QPointer<ProgressHUD> newer = shownNow.first();
    EXPECT_NE(newer, hud);
    EXPECT_EQ(newer->labelText(), QString());
    ASSERT_TRUE(TestDriver::waitUntil([&] { return hud.isNull() && newer.isNull(); }, 3000));
    // An empty text is shown for half a second. Nine tenths of that, 450 ms, is accepted because
    // timers may fire slightly early.
    EXPECT_GE(clock.elapsed(),
              platform::Delay::milliseconds(platform::StatusHUD::displayDurationForString(QString())) * 9 / 10);
}

TEST(StatusHUD, StaysLongerForLongerTextsUpToFiveSeconds)
{
    // Half a second is the base and each character adds 0.06. The text of 13 characters gives 1.28
    // seconds; 200 characters would give 12.5 and are cut to 5.
    EXPECT_DOUBLE_EQ(platform::StatusHUD::displayDurationForString(QString()), 0.5);
    EXPECT_DOUBLE_EQ(platform::StatusHUD::displayDurationForString(QStringLiteral("联网失败，请检查网络后再试")),
                     0.5 + 13 * 0.06);
    EXPECT_DOUBLE_EQ(platform::StatusHUD::displayDurationForString(QString(200, QLatin1Char('x'))), 5.0);
}

} // namespace

namespace {

// How bright the overlay draws a point (0 dark … 255 white).
int brightnessAt(ProgressHUD* hud, QPoint point)
{
    // Renders the whole overlay for every call, so the point is in the overlay's coordinates and
    // shows its present state.
    return qGray(hud->grab().toImage().pixel(point));
}

TEST_F(ProgressHUDTest, DeterminateModesDrawTheClampedProgress)
{
    ProgressHUD* hud = ProgressHUD::showHUDAddedTo(&window, false);
    hud->setUserInteractionEnabled(false);
    hud->setLabelText(QStringLiteral("正在上传图片..."));
    QSignalSpy changed(hud, &ProgressHUD::progressChanged);

    hud->setMode(ProgressHUD::Mode::DeterminateBar);
    hud->setProgress(0.5f);
    // The bar sits between the box's top margin and the text: its left half filled, its right not.
    const QRect bezel = hud->bezelRect();
    const int barY = bezel.top() + 20 + 5;
    // At 0.5 the filled part ends at the middle, so points 30 pixels to either side fall clearly
    // into the bright and the dark half.
    EXPECT_GT(brightnessAt(hud, QPoint(bezel.center().x() - 30, barY)), 200);
    EXPECT_LT(brightnessAt(hud, QPoint(bezel.center().x() + 30, barY)), 100);

    hud->setMode(ProgressHUD::Mode::Determinate);
    hud->setProgress(0.25f); // a quarter: from twelve to three o'clock
    const QPoint centre(hud->bezelRect().center().x(), hud->bezelRect().top() + 20 + 18);
    // The two points lie opposite each other on the ring. Only their difference is tested, since
    // the filled right side has to stand out from the left whatever the exact shades are.
    EXPECT_GT(brightnessAt(hud, centre + QPoint(17, 0)), brightnessAt(hud, centre + QPoint(-17, 0)) + 60);

    hud->setProgress(1.7f);
    EXPECT_FLOAT_EQ(hud->progress(), 1.0f);
    hud->setProgress(-0.2f);
    EXPECT_FLOAT_EQ(hud->progress(), 0.0f);
    hud->setProgress(0.0f);
    // The five sets are 0.5, 0.25, 1.7, -0.2 and 0. The last one repeats the value that -0.2 was
    // clamped to and is still announced.
    EXPECT_EQ(changed.count(), 5); // every set is told
    // Going through a mode without progress must lose neither the value nor the label.
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setMode(ProgressHUD::Mode::Determinate);
    EXPECT_FLOAT_EQ(hud->progress(), 0.0f);
    EXPECT_NE(driver.findText(QStringLiteral("正在上传图片...")), nullptr);
    delete hud;
}

TEST_F(ProgressHUDTest, TheSpinnerTurnsWhenAShownOverlaySwitchesToIndeterminate)
{
    ProgressHUD* hud = new ProgressHUD(&window);
    hud->setMode(ProgressHUD::Mode::Determinate);
    hud->show(false);
    // The overlay is already visible, so the spinner has to start with the change of mode and not
    // with show(). Two differing grabs within two seconds prove that it moves.
    hud->setMode(ProgressHUD::Mode::Indeterminate);
    const QImage first = hud->grab().toImage();
    EXPECT_TRUE(TestDriver::waitUntil([&] { return hud->grab().toImage() != first; }, 2000));
    delete hud;
}

} // namespace
