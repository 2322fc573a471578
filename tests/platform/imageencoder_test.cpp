/*
 * Checks that pictures are made and encoded away from the main thread, one at a time, and that
 * each send gets its bytes back in order until its context dies. Watch hands out picture functions
 * that count themselves while they run. The tests wait on the main thread for the deliveries, then
 * read those atomic counters to learn what went on in the background. The last test calls the
 * direct encoder without any thread.
 */
#include "platform/ImageEncoder.h"
#include "support/TestDriver.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using platform::ImageEncoder;

namespace {

// Counts the pictures being made at once and where they are made.
struct Watch
{
    std::atomic<int> making = 0;
    std::atomic<int> mostAtOnce = 0;
    std::atomic<int> made = 0;
    std::atomic<bool> onMainThread = false;

    ImageEncoder::Picture picture(const QColor& colour)
    {
        // The function keeps a pointer to this Watch, so the Watch must outlive each picture still
        // queued or running.
        return [this, colour] {
            const int now = ++making;
            // A failed exchange reloads most, so the loop ends once this count is stored or
            // another thread has stored one at least as high. With now 2 and most 1, it stores 2.
            for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
            }
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onMainThread = true;
            // Long enough for a second picture to start meanwhile, were it allowed to.
            QThread::msleep(30);
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colour);
            --making;
            ++made;
            return image;
        };
    }
};

// Bytes that do not decode give an invalid QColor, which equals none of the colours the tests
// expect.
QColor shownColour(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
}

TEST(ImageEncoderTest, PicturesAreMadeOffTheWindowsThreadOneAtATimeAndComeBackInOrder)
{
    Watch watch;
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    QObject first;
    QObject second;
    QList<QColor> firstBack;
    QList<qsizetype> secondBack;
    bool deliveredOnMainThread = true;
    QList<ImageEncoder::Picture> pictures;
    for (const QColor& colour : colours)
        pictures.append(watch.picture(colour));
    // Two sends at once: the second's pictures wait for the first's, never decoded beside them.
    ImageEncoder::encode(pictures, "PNG", -1, &first, [&](qsizetype index, const QByteArray& bytes) {
        deliveredOnMainThread = deliveredOnMainThread
            && QThread::currentThread() == QCoreApplication::instance()->thread();
        // The number already received is the index due next: 0, then 1, then 2.
        EXPECT_EQ(index, firstBack.size());
        firstBack.append(shownColour(bytes));
    });
    // JPEG is lossy, so this send is checked by its indexes alone, while the PNG send can compare
    // exact colours.
    ImageEncoder::encode(pictures, "JPEG", 90, &second,
                         [&](qsizetype index, const QByteArray&) { secondBack.append(index); });
    EXPECT_EQ(watch.made, 0) << "nothing is encoded before the call returns";

    ASSERT_TRUE(TestDriver::waitUntil([&] { return firstBack.size() == 3 && secondBack.size() == 3; }));
    EXPECT_EQ(firstBack, colours);
    EXPECT_EQ(secondBack, (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(watch.mostAtOnce, 1);
    EXPECT_FALSE(watch.onMainThread);
    EXPECT_TRUE(deliveredOnMainThread);
}

TEST(ImageEncoderTest, ASendWhoseContextIsGoneStopsAndDeliversNothingMore)
{
    Watch watch;
    auto context = std::make_unique<QObject>();
    QList<qsizetype> back;
    QList<ImageEncoder::Picture> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.append(watch.picture(Qt::gray));
    ImageEncoder::encode(pictures, "PNG", -1, context.get(), [&](qsizetype index, const QByteArray&) {
        back.append(index);
        // The screen leaves as its first picture comes back.
        context.reset();
    });
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !back.isEmpty(); }));
    // A condition that is never true turns this into a plain 300 ms wait. The four pictures left
    // would take about 120 ms at 30 ms each, so a late delivery would show by then.
    TestDriver::waitUntil([] { return false; }, 300);
    EXPECT_EQ(back, QList<qsizetype>{0});
    // The next picture must not start until the earlier one is delivered; one begun meanwhile
    // would raise this count to 2.
    EXPECT_EQ(watch.made, 1);
}

TEST(ImageEncoderTest, EncodesInTheFormatAndQualityAsked)
{
    // Hue changes by 7 degrees a column and 13 a row, which gives the JPEG detail to lose. A flat
    // picture would hardly differ in size between the two qualities.
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 13) % 360, 255, 255));
    const QByteArray low = ImageEncoder::encoded(image, "JPEG", 10);
    const QByteArray high = ImageEncoder::encoded(image, "JPEG", 95);
    // JPEG data opens with the bytes FF D8 and PNG data with 89 and the letters PNG, so the format
    // is read from the result itself.
    EXPECT_TRUE(low.startsWith("\xFF\xD8"));
    EXPECT_LT(low.size(), high.size());
    EXPECT_TRUE(ImageEncoder::encoded(image, "PNG").startsWith("\x89PNG"));
    EXPECT_TRUE(ImageEncoder::encoded(QImage(), "PNG").isEmpty());
}

} // namespace
