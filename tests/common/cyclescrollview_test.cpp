/*
 * Tests a banner that scrolls endlessly through a few pages by keeping the current one in the
 * middle of three slots, each 375 wide, with its neighbours on either side. Timer ticks and swipes
 * move the strip by a page, after which the banner asks its fetch block for the pages around the
 * new index and returns to the middle slot. The fixture records the indexes fetched and tapped, so
 * a test can compare them with the page seen on screen and the texts in the bar.
 */
#include "common/CycleScrollView.h"
#include "common/PausableTimer.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollGestures.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A home-style banner: one coloured page per entry, made once and handed out again by index.
class BannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        root = std::make_unique<platform::ViewController>();
        window = std::make_unique<platform::Window>();
        window->setRootViewController(root.get());
        window->makeKeyAndVisible();
    }

    CycleScrollView* makeBanner(int pages, double duration)
    {
        banner = new CycleScrollView(QRect(0, 64, 375, 180), duration, root->view());
        QVariantList entries;
        for (int i = 0; i < pages; ++i) {
            auto* page = new platform::Label(QStringLiteral("第%1页").arg(i + 1));
            page->setBackgroundColor(QColor::fromHsv(i * 60, 200, 230));
            views.append(page);
            entries.append(QVariantMap{{QStringLiteral("title"), QStringLiteral("活动 %1").arg(i + 1)}});
        }
        // Logs the index and returns the page made above. For an index outside the list value()
        // gives null instead of failing.
        banner->setFetchContentViewAtIndex([this](int index) {
            fetched.append(index);
            return views.value(index);
        });
        banner->setArrayString(entries);
        banner->setTapActionBlock([this](int index) { tapped.append(index); });
        banner->show();
        // Comes last, so that the fetch block, the titles and the tap block are in place once the
        // banner knows it has pages to show.
        banner->setTotalPagesCount([pages] { return pages; });
        TestDriver::processEvents();
        return banner;
    }

    // The page a user sees in the middle of the banner.
    QWidget* shownPage() const
    {
        const QPoint middle = banner->mapTo(window.get(), QPoint(banner->width() / 2, banner->height() / 2 - 20));
        // A page scrolled to a side slot still counts as visible in Qt, so its rectangle must also
        // contain the banner's middle, compared in window coordinates.
        for (QWidget* page : views) {
            if (page->isVisible() && QRect(page->mapTo(window.get(), QPoint()), page->size()).contains(middle))
                return page;
        }
        return nullptr;
    }

    bool barShows(const QString& title, const QString& page, const QString& total) const
    {
        return driver.findText(title) && driver.findText(page) && driver.findText(total);
    }

    // Drags the strip sideways by dx and lets go after a rest, so it settles on the nearest page.
    void swipe(int dx)
    {
        QWidget* viewport = banner->scrollView()->viewport();
        const QPoint from(dx > 0 ? 20 : 355, 60);
        gestures::press(viewport, from);
        gestures::moveTo(viewport, from, from + QPoint(dx, 0), 20);
        // Read between press and release, the one moment at which the pause can be seen.
        pausedWhileDragging = !banner->animationTimer()->isScheduled();
        gestures::release(viewport, from + QPoint(dx, 0), 200);
    }

    std::unique_ptr<platform::ViewController> root;
    std::unique_ptr<platform::Window> window;
    CycleScrollView* banner = nullptr;
    QList<QWidget*> views;
    QList<int> fetched;
    QList<int> tapped;
    bool pausedWhileDragging = false;
    TestDriver driver;
};

TEST_F(BannerTest, WithoutPagesItShowsNothingAndNeverTicks)
{
    makeBanner(0, 0.05);
    // Three times the interval of 0.05 s, long enough for a running timer to have shown itself.
    QTest::qWait(150);
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_FALSE(banner->animationTimer()->isScheduled());
    EXPECT_EQ(driver.findTextContaining(QStringLiteral("/")), nullptr);
    EXPECT_TRUE(banner->scrollView()->contentView()->findChildren<QWidget*>().isEmpty());
}

TEST_F(BannerTest, TheTimerMovesOnePageOnAndWrapsToTheFirst)
{
    // A long interval with each tick brought forward by resuming the timer: one page per tick, however
    // busy the machine is.
    makeBanner(3, 30);
    ASSERT_TRUE(banner->animationTimer()->isScheduled());
    // Fetched as previous, current, next. On page 0 of 3 the previous one wraps round to 2.
    EXPECT_EQ(fetched, QList<int>({2, 0, 1}));
    EXPECT_EQ(shownPage(), views[0]);
    EXPECT_TRUE(barShows(QStringLiteral("  活动 1"), QStringLiteral("1/"), QStringLiteral("3")));
    driver.screenshot(QStringLiteral("banner-first-page"));
    // The page's own colour fills the banner above the bar.
    EXPECT_EQ(window->grab().toImage().pixelColor(300, 64 + 20).rgb(), QColor::fromHsv(0, 200, 230).rgb());

    fetched.clear();
    banner->animationTimer()->resumeTimer();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return banner->currentPageIndex() == 1; }, 2000));
    EXPECT_EQ(fetched, QList<int>({0, 1, 2}));
    EXPECT_EQ(shownPage(), views[1]);
    EXPECT_TRUE(barShows(QStringLiteral("  活动 2"), QStringLiteral("2/"), QStringLiteral("3")));

    fetched.clear();
    banner->animationTimer()->resumeTimer();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return banner->currentPageIndex() == 2; }, 2000));
    banner->animationTimer()->resumeTimer();
    ASSERT_TRUE(TestDriver::waitUntil([&] { return banner->currentPageIndex() == 0; }, 2000));
    // Two moves: to page 2 with neighbours 1 and 0, then to page 0 with 2 and 1. The offset is
    // back at 375, the middle slot, so there is again a page on either side.
    EXPECT_EQ(fetched, QList<int>({1, 2, 0, 2, 0, 1}));
    EXPECT_EQ(shownPage(), views[0]);
    EXPECT_EQ(banner->scrollView()->contentOffset(), QPointF(375, 0));
}

TEST_F(BannerTest, SwipingBackFromTheFirstPageShowsTheLastAndPausesTheTimerMeanwhile)
{
    makeBanner(4, 30);
    ASSERT_TRUE(banner->animationTimer()->isScheduled());

    swipe(300);
    EXPECT_TRUE(pausedWhileDragging);
    EXPECT_EQ(banner->currentPageIndex(), 3);
    EXPECT_EQ(shownPage(), views[3]);
    EXPECT_TRUE(barShows(QStringLiteral("  活动 4"), QStringLiteral("4/"), QStringLiteral("4")));
    EXPECT_TRUE(banner->animationTimer()->isScheduled());

    // Two swipes the other way wrap forwards: from page 3 to 0, then to 1.
    swipe(-300);
    swipe(-300);
    EXPECT_EQ(banner->currentPageIndex(), 1);
    EXPECT_EQ(shownPage(), views[1]);

    ASSERT_TRUE(driver.tap(shownPage()));
    EXPECT_EQ(tapped, QList<int>({1}));
}

TEST_F(BannerTest, TwoPagesShowTheOtherOnBothSidesOnceAsAPicture)
{
    makeBanner(2, 30);
    // With two pages the previous and the next are the same one, so it is fetched once. A widget
    // cannot stand in two places: the page itself takes the left slot at 0, and a picture fills
    // the right one at 2 × 375 = 750.
    EXPECT_EQ(fetched, QList<int>({1, 0}));
    const QList<platform::ImageView*> pictures =
        banner->scrollView()->contentView()->findChildren<platform::ImageView*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures.first()->geometry(), QRect(750, 0, 375, 180));
    EXPECT_EQ(views[1]->geometry(), QRect(0, 0, 375, 180));

    swipe(-300);
    EXPECT_EQ(banner->currentPageIndex(), 1);
    EXPECT_EQ(shownPage(), views[1]);
    EXPECT_EQ(views[0]->geometry(), QRect(0, 0, 375, 180));
}

TEST_F(BannerTest, OnePageStandsStill)
{
    makeBanner(1, 0.05);
    EXPECT_FALSE(banner->scrollView()->isScrollEnabled());
    // With scrolling disabled the swipe must have no effect, and the wait of three intervals shows
    // that the timer moves nothing either.
    swipe(-300);
    QTest::qWait(150);
    EXPECT_EQ(banner->currentPageIndex(), 0);
    EXPECT_EQ(shownPage(), views[0]);
    EXPECT_FALSE(banner->animationTimer()->isScheduled());
    EXPECT_TRUE(barShows(QStringLiteral("  活动 1"), QStringLiteral("1/"), QStringLiteral("1")));
}

} // namespace
