#include "ScrollGestures.h"
#include "platform/FocusImageFrame.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "support/DevServerFixture.h"
#include "support/SamplePhoto.h"
#include "support/TestDriver.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::FocusImageFrame;
using platform::FocusImageItem;

QPixmap solid(QColor colour)
{
    QPixmap pixmap(20, 10);
    pixmap.fill(colour);
    return pixmap;
}

QList<FocusImageItem> items(int count)
{
    QList<FocusImageItem> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("第%1页").arg(i + 1), solid(QColor::fromHsv(i * 60, 200, 200)), QUrl(), 10 + i});
    return list;
}

class Taps : public platform::FocusImageFrameDelegate
{
public:
    void foucusImageFrame(FocusImageFrame*, const FocusImageItem& item) override { tags.append(item.tag); }
    QList<int> tags;
};

class FocusImageFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        host.resize(320, 200);
        host.show();
    }

    QWidget host;
};

TEST_F(FocusImageFrameTest, SwipingMovesTheCaptionAndATapNamesTheShownItem)
{
    Taps taps;
    FocusImageFrame frame(QRect(0, 0, 320, 126), &taps, items(3), &host);
    frame.setAutoScrollInterval(0);
    frame.show();
    QWidget* viewport = frame.scrollView()->viewport();
    const QPoint centre = viewport->rect().center();
    EXPECT_EQ(frame.titleLabel()->text(), QStringLiteral("第1页"));

    gestures::drag(viewport, centre + QPoint(100, 0), centre - QPoint(100, 0));
    ASSERT_TRUE(
        TestDriver::waitUntil([&] { return !frame.scrollView()->isDecelerating() && frame.currentIndex() == 1; }));
    EXPECT_EQ(frame.titleLabel()->text(), QStringLiteral("第2页"));
    gestures::tap(viewport, centre);
    EXPECT_EQ(taps.tags, QList<int>{11});

    // Past the last page the strip does not go on.
    for (int i = 0; i < 3; ++i)
        gestures::drag(viewport, centre + QPoint(100, 0), centre - QPoint(100, 0));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !frame.scrollView()->isDecelerating(); }));
    EXPECT_EQ(frame.currentIndex(), 2);
    EXPECT_EQ(frame.titleLabel()->text(), QStringLiteral("第3页"));
}

TEST_F(FocusImageFrameTest, ItPagesOnByItselfAndFromTheLastBackToTheFirst)
{
    FocusImageFrame frame(QRect(0, 0, 320, 126), nullptr, items(3), &host);
    frame.setAutoScrollInterval(0.03);
    frame.show();
    QList<int> seen{frame.currentIndex()};
    ASSERT_TRUE(TestDriver::waitUntil([&] {
        if (frame.currentIndex() != seen.last())
            seen.append(frame.currentIndex());
        return seen.size() >= 4;
    }));
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 0}));

    FocusImageFrame single(QRect(0, 0, 320, 126), nullptr, items(1), &host);
    single.setAutoScrollInterval(0.01);
    TestDriver::waitUntil([] { return false; }, 60);
    EXPECT_EQ(single.currentIndex(), 0);
    EXPECT_FALSE(single.scrollView()->isScrollEnabled());
}

class RemoteBannerTest : public DevServerFixture
{};

TEST_F(RemoteBannerTest, ARemotePictureReplacesTheLocalOneOnceLoaded)
{
    TestDriver::resetPlatform();
    QWidget host;
    host.resize(320, 200);
    FocusImageItem item{QStringLiteral("远程"), solid(Qt::gray),
                        QUrl(uploadUrl().toString() + QStringLiteral("/carupload/client/sample/car-1.png")), 0};
    FocusImageItem missing{QStringLiteral("缺失"), solid(Qt::gray),
                           QUrl(uploadUrl().toString() + QStringLiteral("/carupload/client/none.png")), 1};
    FocusImageFrame frame(QRect(0, 0, 320, 126), nullptr, {item, missing}, &host);
    frame.setAutoScrollInterval(0);
    ASSERT_EQ(frame.pageViews().size(), 2);
    EXPECT_EQ(frame.pageViews().at(0)->image().size(), QSize(20, 10));
    ASSERT_TRUE(waitUntil([&] { return isSamplePhoto(frame.pageViews().at(0)->image()); }));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(frame.pageViews().at(1)->image().size(), QSize(20, 10));
}

TEST(TapGestureRecognizerTest, APressAndReleaseOnTheViewIsATapButNotADragAway)
{
    TestDriver::resetPlatform();
    QWidget view;
    view.resize(100, 60);
    auto* label = new platform::Label(QStringLiteral("子视图"), &view);
    label->setGeometry(10, 10, 60, 20);
    view.show();
    int taps = 0;
    new platform::TapGestureRecognizer(&view, [&taps](platform::TapGestureRecognizer*) { ++taps; });

    gestures::tap(&view, QPoint(90, 50));
    gestures::tap(label, QPoint(5, 5));
    EXPECT_EQ(taps, 2);
    gestures::drag(&view, QPoint(50, 30), QPoint(50, 5));
    EXPECT_EQ(taps, 2);

    // A subview added later takes part as well.
    auto* later = new QWidget(&view);
    later->setGeometry(0, 40, 30, 20);
    later->show();
    gestures::tap(later, QPoint(5, 5));
    EXPECT_EQ(taps, 3);
}

TEST(TapGestureRecognizerTest, ADragThatStartsOnTheViewStillScrollsTheListItIsIn)
{
    TestDriver::resetPlatform();
    platform::ScrollView scroll;
    scroll.resize(100, 100);
    scroll.setContentSize(QSizeF(100, 400));
    auto* tile = new QWidget(scroll.contentView());
    tile->setGeometry(0, 0, 100, 100);
    scroll.show();
    int taps = 0;
    new platform::TapGestureRecognizer(tile, [&taps](platform::TapGestureRecognizer*) { ++taps; });

    gestures::tap(tile, QPoint(50, 50));
    EXPECT_EQ(taps, 1);
    gestures::drag(tile, QPoint(50, 80), QPoint(50, 20));
    TestDriver::waitUntil([&] { return !scroll.isDecelerating(); });
    EXPECT_GT(scroll.contentOffset().y(), 30);
    EXPECT_EQ(taps, 1);
}

} // namespace
