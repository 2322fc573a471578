#include "ScrollGestures.h"
#include "platform/ImageCropper.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QPainter>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using platform::ImageCropper;

namespace {

// 200 × 100: red, green over blue, yellow quadrants.
QImage quadrants()
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 100, 50, Qt::red);
    painter.fillRect(100, 0, 100, 50, Qt::green);
    painter.fillRect(0, 50, 100, 50, Qt::blue);
    painter.fillRect(100, 50, 100, 50, Qt::yellow);
    return image;
}

class ImageCropperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
    }
    void TearDown() override { TestDriver::resetPlatform(); }

    // Presents a cropper over a square frame 375 wide, 100 points from the top.
    QPointer<ImageCropper> present()
    {
        QPointer<ImageCropper> cropper = new ImageCropper(quadrants(), QRectF(0, 100, 375, 375), 3);
        cropper->setFinishHandler([this](const QImage& image) { results << image; });
        cropper->setCancelHandler([this] { ++cancels; });
        root.presentViewController(cropper, false);
        return cropper;
    }

    platform::Window window;
    platform::ViewController root;
    TestDriver driver{&window};
    QList<QImage> results;
    int cancels = 0;
};

TEST_F(ImageCropperTest, CropsWhatTheFrameShowsAtAKnownZoomAndOffset)
{
    QPointer<ImageCropper> cropper = present();
    QWidget* view = cropper->view();
    // The image just covers the square frame: its middle square, 100 × 100 pixels.
    EXPECT_EQ(cropper->cropRect(), QRectF(50, 0, 100, 100));

    cropper->zoomAt(2, QPointF(187.5, 287.5));
    EXPECT_EQ(cropper->cropRect(), QRectF(75, 25, 50, 50));
    // A drag to the right by 75 points shows 10 pixels more of the left (7.5 points a pixel).
    gestures::press(view, QPoint(100, 300));
    gestures::moveTo(view, QPoint(100, 300), QPoint(140, 300), 1);
    gestures::moveTo(view, QPoint(140, 300), QPoint(175, 300), 1);
    gestures::release(view, QPoint(175, 300));
    EXPECT_EQ(cropper->cropRect(), QRectF(65, 25, 50, 50));

    cropper->setOutputSize(QSize(60, 60));
    ASSERT_TRUE(driver.tapText(QStringLiteral("选取")));
    ASSERT_EQ(results.size(), 1);
    const QImage& cropped = results[0];
    EXPECT_EQ(cropped.size(), QSize(60, 60));
    // Columns 65 … 115 of the image: red and blue up to 100, then green and yellow.
    EXPECT_EQ(QColor(cropped.pixel(10, 10)), QColor(Qt::red));
    EXPECT_EQ(QColor(cropped.pixel(10, 50)), QColor(Qt::blue));
    EXPECT_EQ(QColor(cropped.pixel(55, 10)), QColor(Qt::green));
    EXPECT_EQ(QColor(cropped.pixel(55, 50)), QColor(Qt::yellow));
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(root.presentedViewController(), nullptr);
}

TEST_F(ImageCropperTest, TheImageAlwaysCoversTheFrameWithinTheScaleLimit)
{
    QPointer<ImageCropper> cropper = present();
    QWidget* view = cropper->view();
    gestures::wheel(view, 40, QPoint(30, 120));
    EXPECT_DOUBLE_EQ(cropper->zoom(), 3);
    EXPECT_TRUE(cropper->imageRect().contains(cropper->cropFrame()));
    gestures::wheel(view, -2, QPoint(30, 120));
    EXPECT_LT(cropper->zoom(), 3);

    // Dragged far past its edge, the image stops at the frame's edge.
    for (int i = 0; i < 6; ++i) {
        gestures::press(view, QPoint(10, 110));
        gestures::moveTo(view, QPoint(10, 110), QPoint(370, 600), 1);
        gestures::release(view, QPoint(370, 600));
    }
    EXPECT_TRUE(cropper->imageRect().contains(cropper->cropFrame()));
    EXPECT_EQ(cropper->cropRect().topLeft(), QPointF(0, 0));
    gestures::wheel(view, -40, QPoint(300, 400));
    EXPECT_DOUBLE_EQ(cropper->zoom(), 1);
    EXPECT_EQ(cropper->cropRect(), QRectF(0, 0, 100, 100));

    // Without an output size the crop keeps the image's own pixels.
    EXPECT_EQ(cropper->croppedImage().size(), QSize(100, 100));
}

TEST_F(ImageCropperTest, CancelDismissesAndReportsNoImage)
{
    QPointer<ImageCropper> cropper = present();
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(root.presentedViewController(), nullptr);
    TestDriver::processEvents();
    EXPECT_TRUE(cropper.isNull());
}

} // namespace
