/*
 * Starts the app on its four picture pages and checks paging, swiping, the frame of the start
 * button and what a tap on that button leaves behind. The helpers reach the pages through
 * m_delegate, so a test calls startFirstTime() before pages(), drag() or visibleStartButtons().
 * Page numbers count from 0, and button frames are measured in window coordinates. Pending events
 * are processed after a scroll, drag or tap, before widgets are looked at.
 */
#include "AppFixture.h"
#include "app/TRQNewFeatureCell.h"
#include "app/TRQNewFeatureControlle.h"
#include "platform/CollectionView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/ScrollGestures.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace {

class FeaturePagesTest : public AppFixture
{
protected:
    TRQNewFeatureControlle* startFirstTime()
    {
        start(QString());
        return m_delegate->featurePages();
    }

    platform::CollectionView* pages() const { return m_delegate->featurePages()->collectionView(); }

    // The start buttons a user can see: inside the window's bounds and not hidden.
    QList<platform::Button*> visibleStartButtons() const
    {
        QList<platform::Button*> shown;
        const QRect screen = m_delegate->window()->rect();
        for (platform::Button* button : driver.findAll<platform::Button>()) {
            // Mapping to the window makes the frame follow the scroll offset: with page 2 showing,
            // a button on page 3 lies one page width further right and misses the screen
            // rectangle. A button that is only partly inside still counts.
            const QRect frame(button->mapTo(m_delegate->window(), QPoint()), button->size());
            if (screen.intersects(frame))
                shown.append(button);
        }
        return shown;
    }

    // A finger drag across the pages, from one x to another at mid-height.
    void drag(int fromX, int toX) const
    {
        QWidget* viewport = pages()->viewport();
        const int y = viewport->height() / 2;
        gestures::drag(viewport, QPoint(fromX, y), QPoint(toX, y), 8);
        TestDriver::processEvents();
    }
};

TEST_F(FeaturePagesTest, OnlyTheLastPageOffersTheStartButton)
{
    startFirstTime();
    ASSERT_NE(m_delegate->featurePages(), nullptr);
    EXPECT_EQ(m_delegate->featurePages()->imageArr(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(pages()->numberOfPages(), 4);

    // Forth, back and forth again, as a user pages around.
    for (int page : {0, 1, 2, 3, 2, 1, 0, 3, 1, 2, 3}) {
        // The steps from 0 to 3 and from 3 to 1 skip pages, so a cell is also checked when its
        // neighbour was not shown just before.
        SCOPED_TRACE(page);
        pages()->scrollToPage(page, false);
        TestDriver::processEvents();
        EXPECT_EQ(pages()->currentPage(), page);
        auto* cell = qobject_cast<TRQNewFeatureCell*>(pages()->cellForItemAtIndexPath({0, page}));
        ASSERT_NE(cell, nullptr);
        // Pictures are named from 1 while pages count from 0, so page 0 must hold picture "1".
        // Comparing the pixels shows that the cell carries the right picture.
        EXPECT_EQ(
            cell->image().toImage(),
            platform::Image::named(QString::number(page + 1), platform::Screen::main().bounds().size()).toImage());
        EXPECT_EQ(visibleStartButtons().size(), page == 3 ? 1 : 0);
        if (page < 3)
            driver.screenshot(QStringLiteral("feature-page-%1").arg(page + 1));
    }
}

TEST_F(FeaturePagesTest, SwipesTurnPagesAndStopAtBothEnds)
{
    startFirstTime();
    const int width = pages()->viewport()->width();
    // At a width of 320 the finger goes from x 300 to 40, a move of 260 to the left, and the
    // offset must end at exactly one width.
    drag(width - 20, 40); // to the next page
    EXPECT_EQ(pages()->currentPage(), 1);
    EXPECT_EQ(pages()->contentOffset().x(), width);
    drag(40, width - 20); // back
    EXPECT_EQ(pages()->currentPage(), 0);

    // No bounce past the first picture, not even while the finger is down.
    QList<qreal> offsets;
    QObject::connect(pages(), &platform::ScrollView::contentOffsetChanged, pages(),
                     [&offsets](QPointF offset) { offsets.append(offset.x()); });
    drag(40, width - 20);
    for (qreal x : offsets)
        EXPECT_GE(x, 0);
    EXPECT_EQ(pages()->contentOffset().x(), 0);

    pages()->scrollToPage(3, false);
    // Drops the offsets from the earlier drag and the jump to page 3, so the loop below judges the
    // last drag alone.
    offsets.clear();
    drag(width - 20, 40);
    for (qreal x : offsets)
        EXPECT_LE(x, 3 * width);
    EXPECT_EQ(pages()->currentPage(), 3);
}

TEST_F(FeaturePagesTest, StartButtonSitsWhereTheScreenClassPutsIt)
{
    struct Row
    {
        const char* screen;
        QRect frame;
    };
    const Row rows[] = {
        {"3.5", QRect(127, 409, 66, 19)},
        {"4", QRect(127, 497, 66, 19)},
        {"4.7", QRect(148, 585, 82, 25)},
        {"5.5", QRect(166, 644, 82, 25)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        // Each row needs a newly started app, so the fixture is taken down and set up by hand. The
        // first TearDown() matches the framework's own SetUp(), and the last SetUp() is matched by
        // the framework's TearDown(). The screen class is set before the start, so the pages are
        // built for it.
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(row.screen));
        startFirstTime();
        pages()->scrollToPage(3, false);
        TestDriver::processEvents();
        const QList<platform::Button*> buttons = visibleStartButtons();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(QRect(buttons[0]->mapTo(m_delegate->window(), QPoint()), buttons[0]->size()), row.frame);
        driver.screenshot(QStringLiteral("feature-page-4-%1").arg(QString::fromLatin1(row.screen)));
    }
}

TEST_F(FeaturePagesTest, TheStartButtonOpensTheMainScreenLoggedOut)
{
    startFirstTime();
    // A QPointer turns null when its object is destroyed, which lets the last check prove that the
    // tap got rid of the pages.
    QPointer<TRQNewFeatureControlle> featurePages = m_delegate->featurePages();
    // Logged in beforehand, so that the false read after the tap can only come from starting the
    // main screen.
    m_delegate->state()->setLoginState(true);
    pages()->scrollToPage(3, false);
    TestDriver::processEvents();
    const QList<platform::Button*> buttons = visibleStartButtons();
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(driver.tap(buttons[0]));
    TestDriver::processEvents();

    EXPECT_FALSE(m_delegate->state()->loginState());
    ASSERT_NE(m_delegate->fbTabbarController(), nullptr);
    EXPECT_EQ(m_delegate->window()->rootViewController(), m_delegate->tabbarVC());
    EXPECT_EQ(m_delegate->fbTabbarController()->selectedIndex(), 0);
    EXPECT_NE(m_delegate->loginNav(), nullptr);
    EXPECT_NE(driver.findTag(ZKTabBarController::kTabViewTag), nullptr);
    EXPECT_EQ(featurePages, nullptr);
}

} // namespace
