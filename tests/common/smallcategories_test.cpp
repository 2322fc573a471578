/*
 * Tests four small helpers that do not depend on each other here: setters and getters for a
 * widget's frame, redrawing an image upright, a timer that can be paused, and functions for UUIDs
 * and text sizes. The timer tests need events to be handled while they wait, which waitFor and
 * spin do until a condition holds or the time is over. The image tests compare whole images with
 * the same turn done by QImage.
 */
#include "common/OrientedImage.h"
#include "common/PausableTimer.h"
#include "common/StringAdditions.h"
#include "common/ViewFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QTransform>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Handles pending events for at most 5 ms a pass and does not sleep, so timers can fire while the
// test waits. The condition is evaluated once more at the end, so one that came true in the last
// pass still counts; it should therefore have no side effects.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void spin(int ms)
{
    waitFor([] { return false; }, ms);
}

// ---------------------------------------------------------------------------------------------
TEST(ViewFrame, EachSetterChangesOneValueAndKeepsTheRest)
{
    struct Case
    {
        const char* what;
        std::function<void(QWidget*)> set;
        QRect expected;
    };
    // The cases start from x 10, y 20, width 30 and height 40. Setting an edge or a centre moves
    // the widget and keeps its size: maxX 100 gives x = 100 - 30 = 70, and centerX 100 gives x =
    // 100 - 15 = 85.
    const Case cases[] = {
        {"x", [](QWidget* v) { ViewFrame::setX(v, 5); }, {5, 20, 30, 40}},
        {"y", [](QWidget* v) { ViewFrame::setY(v, 5); }, {10, 5, 30, 40}},
        {"maxX", [](QWidget* v) { ViewFrame::setMaxX(v, 100); }, {70, 20, 30, 40}},
        {"maxY", [](QWidget* v) { ViewFrame::setMaxY(v, 100); }, {10, 60, 30, 40}},
        {"centerX", [](QWidget* v) { ViewFrame::setCenterX(v, 100); }, {85, 20, 30, 40}},
        {"centerY", [](QWidget* v) { ViewFrame::setCenterY(v, 100); }, {10, 80, 30, 40}},
        {"width", [](QWidget* v) { ViewFrame::setWidth(v, 7); }, {10, 20, 7, 40}},
        {"height", [](QWidget* v) { ViewFrame::setHeight(v, 7); }, {10, 20, 30, 7}},
        {"size", [](QWidget* v) { ViewFrame::setSize(v, QSize(1, 2)); }, {10, 20, 1, 2}},
    };
    QWidget parent;
    for (const Case& c : cases) {
        QWidget view(&parent);
        view.setGeometry(10, 20, 30, 40);
        c.set(&view);
        EXPECT_EQ(view.geometry(), c.expected) << c.what;
    }

    QWidget view(&parent);
    view.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(ViewFrame::x(&view), 10);
    EXPECT_EQ(ViewFrame::y(&view), 20);
    // maxX is x + width, 10 + 30 = 40, where QRect::right() would give 39.
    EXPECT_EQ(ViewFrame::maxX(&view), 40);
    EXPECT_EQ(ViewFrame::maxY(&view), 60);
    EXPECT_EQ(ViewFrame::centerX(&view), 25);
    EXPECT_EQ(ViewFrame::centerY(&view), 40);
    EXPECT_EQ(ViewFrame::size(&view), QSize(30, 40));
}

// ---------------------------------------------------------------------------------------------
// Every pixel a colour of its own, so any misplaced pixel shows.
QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The colours fit into a byte only for small images: 4 by 3 gives at most red 60, green 40 and
    // blue 111. From x = 13 on red would wrap, as 13 * 20 is 260.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 20, 100 + x + y * width));
    return image;
}

TEST(FixOrientation, RedrawsEveryOrientationUpright)
{
    using O = OrientedImage::Orientation;
    const QImage stored = numbered(4, 3);
    // Qt turns clockwise here, so 4 by 3 becomes 3 by 4 and the pixel at (0, 0) moves to (2, 0).
    // LeftMirrored and RightMirrored turn first and flip after; the other order would give a
    // different picture. Up is left to the next test.
    const QTransform quarter = QTransform().rotate(90);
    // What each orientation means: the stored pixels turned and flipped to stand upright.
    const struct
    {
        O orientation;
        QImage upright;
    } cases[] = {
        {O::UpMirrored, stored.mirrored(true, false)},
        {O::Down, stored.mirrored(true, true)},
        {O::DownMirrored, stored.mirrored(false, true)},
        {O::Right, stored.transformed(quarter)},
        {O::Left, stored.transformed(QTransform().rotate(270))},
        {O::LeftMirrored, stored.transformed(quarter).mirrored(true, false)},
        {O::RightMirrored, stored.transformed(quarter).mirrored(false, true)},
    };
    for (const auto& c : cases) {
        const OrientedImage photo(stored, c.orientation);
        const OrientedImage fixed = photo.fixOrientation();
        EXPECT_EQ(fixed.orientation(), O::Up);
        EXPECT_EQ(fixed.size(), photo.size()) << int(c.orientation);
        EXPECT_EQ(fixed.pixels().convertToFormat(QImage::Format_ARGB32),
                  c.upright.convertToFormat(QImage::Format_ARGB32))
            << int(c.orientation);
    }
}

TEST(FixOrientation, UprightCameraPhoto)
{
    // Held upright, the camera stores a landscape bitmap whose top edge is the scene's right side.
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::white);
    stored.setPixel(0, 0, qRgb(255, 0, 0));
    const OrientedImage photo(stored, OrientedImage::Orientation::Right);
    EXPECT_EQ(photo.size(), QSize(300, 400));

    const OrientedImage fixed = photo.fixOrientation();
    EXPECT_EQ(fixed.size(), QSize(300, 400));
    EXPECT_EQ(fixed.pixels().size(), QSize(300, 400));
    EXPECT_EQ(fixed.pixels().format(), QImage::Format_RGB32);
    EXPECT_EQ(fixed.pixels().pixel(299, 0), qRgb(255, 0, 0));
    EXPECT_EQ(fixed.pixels().pixel(150, 200), qRgb(255, 255, 255));

    // An equal cacheKey means that the result shares the stored pixel data and was neither redrawn
    // nor copied.
    const OrientedImage up(stored, OrientedImage::Orientation::Up);
    EXPECT_EQ(up.fixOrientation().pixels().cacheKey(), stored.cacheKey());
}

// ---------------------------------------------------------------------------------------------
TEST(PausableTimer, PauseStopsTicksAndResumeFiresAtOnce)
{
    QObject owner;
    auto* timer = new PausableTimer(&owner);
    int ticks = 0;
    timer->start(0.02, [&] { ++ticks; });
    ASSERT_TRUE(waitFor([&] { return ticks >= 2; }));

    timer->pauseTimer();
    EXPECT_TRUE(timer->isValid());
    EXPECT_FALSE(timer->isScheduled());
    const int paused = ticks;
    spin(80);
    EXPECT_EQ(ticks, paused);

    // Resumed on a long interval: the first tick comes at once, the next only an interval later.
    timer->start(10, [&] { ++ticks; });
    timer->resumeTimer();
    // The limit of one second lies far below the interval of ten, so a tick seen here can only
    // come from resuming.
    ASSERT_TRUE(waitFor([&] { return ticks == paused + 1; }, 1000));
    spin(50);
    EXPECT_EQ(ticks, paused + 1);
    EXPECT_TRUE(timer->isScheduled());

    QElapsedTimer clock;
    clock.start();
    timer->resumeTimerAfterTimeInterval(0.1);
    ASSERT_TRUE(waitFor([&] { return ticks == paused + 2; }, 2000));
    EXPECT_GE(clock.elapsed(), 90);
}

TEST(PausableTimer, InvalidTimerIgnoresPauseAndResume)
{
    QObject owner;
    auto* timer = new PausableTimer(&owner);
    int ticks = 0;
    timer->start(0.01, [&] { ++ticks; });
    timer->invalidate();
    timer->pauseTimer();
    timer->resumeTimer();
    timer->resumeTimerAfterTimeInterval(0);
    spin(50);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(timer->isScheduled());

    // A tick that invalidates its own timer is the last one.
    timer->start(0.01, [&] {
        ++ticks;
        timer->invalidate();
    });
    // The tick that comes at once invalidates the timer, and the 60 ms after it would have room
    // for several more at an interval of 10 ms.
    timer->resumeTimer();
    spin(60);
    EXPECT_EQ(ticks, 1);
}

// ---------------------------------------------------------------------------------------------
TEST(StringAdditions, UuidAndTextSize)
{
    const QString first = StringAdditions::uuid();
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    // fromString returns the null UUID for text it cannot parse. The 36 characters are 32 hex
    // digits and 4 hyphens, without braces.
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_NE(StringAdditions::uuid(), first);

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    EXPECT_EQ(StringAdditions::measureTextSize(QString(), font, 100), QSizeF(0, 0));
    const QSizeF oneLine = StringAdditions::measureTextSize(QStringLiteral("鸣骋"), font, 300);
    // A Chinese character at 16 pixels is about 16 wide, so 6 fit into 100 and 40 of them take 7
    // lines; asking for 5 leaves room for other metrics.
    const QSizeF wrapped = StringAdditions::measureTextSize(QString(40, QChar(0x9E23)), font, 100);
    EXPECT_GT(oneLine.width(), 0);
    EXPECT_LE(wrapped.width(), 100);
    EXPECT_GE(wrapped.height(), oneLine.height() * 5);
}

} // namespace
