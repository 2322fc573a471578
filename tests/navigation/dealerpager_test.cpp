/*
 * Checks the screen that shows dealers as cards in a sideways strip above a page label, with a map
 * that follows the current card. openPager opens the dealer map first and pushes a pager holding
 * that map's list, so popping the pager uncovers a working map screen. Control runs both ways:
 * swiping the strip moves the label and the map, and tapping a pin moves the strip. The strip can
 * settle after the gesture has ended, so tests that expect a new page poll with waitUntil before
 * they read the map or the card.
 */
#include "NavigationFixture.h"
#include "navigation/TRQCarNavViewController.h"
#include "navigation/TRQNavSelectMapViewController.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/MapView.h"
#include "platform/ScrollGestures.h"
#include "support/LayoutChecks.h"
#include "support/ReadableLabels.h"

#include <QTest>

namespace {

class DealerPagerTest : public NavigationFixture
{
protected:
    // Pushes the pager directly instead of tapping a pin, so the tests do not depend on a pin
    // being in sight. The list is handed over before the push and is in place when the screen
    // appears.
    TRQNavSelectMapViewController* openPager(const QList<platform::MapPoiInfo>& places)
    {
        TRQMapSearchOptionViewController* map = openMap(places);
        auto* pager = new TRQNavSelectMapViewController;
        pager->setSearchArray(map->searchArray());
        homeNav()->pushViewController(pager, false);
        TestDriver::processEvents();
        return pager;
    }

    // Drags the strip one card to the left or right, as a finger would.
    void swipe(TRQNavSelectMapViewController* pager, int direction)
    {
        platform::CollectionView* strip = pager->myCollectionView();
        QWidget* surface = strip->viewport();
        const int y = surface->height() / 2;
        // A positive direction goes to the next card, so the finger travels from right to left.
        // Starting and ending 20 from the edges gives 335 on a strip 375 wide, well past the half
        // card that decides the page.
        const int from = direction > 0 ? surface->width() - 20 : 20;
        const int to = direction > 0 ? 20 : surface->width() - 20;
        gestures::drag(surface, QPoint(from, y), QPoint(to, y), 10, 5);
        TestDriver::processEvents();
    }

    static QString page(TRQNavSelectMapViewController* pager) { return pager->numLable()->text(); }

    static double mapLatitude(TRQNavSelectMapViewController* pager)
    {
        return pager->mapView()->centerCoordinate().latitude;
    }
};

TEST_F(DealerPagerTest, ThePageIsTheCardMoreThanHalfInView)
{
    const struct
    {
        // The strip's scroll offset, which can lie before the first card or beyond the last while
        // the strip is dragged past its ends.
        qreal x;
        qreal w;
        int count;
        int page;
    } cases[] = {
        {0, 375, 4, 0},   {187, 375, 4, 0},  {188, 375, 4, 1}, {375, 375, 4, 1}, {1125, 375, 4, 3},
        {-90, 375, 4, 0}, {1600, 375, 4, 3}, {0, 375, 1, 0},   {300, 375, 1, 0}, {414, 414, 2, 1},
    };
    // The offset over the card width is rounded, then held within 0 and count - 1: 187 / 375 is
    // just under a half and stays on page 0, 188 / 375 is just over and gives 1. An offset of -90
    // is held at 0, and 1600 / 375 = 4.27 is held at 3 for four cards.
    for (const auto& c : cases)
        EXPECT_EQ(TRQNavSelectMapViewController::pageIndex(c.x, c.w, c.count), c.page)
            << c.x << " " << c.w << " " << c.count;
}

// The page label sits on the screen's foot, under the strip: "n/N" and its arrows are read whole there,
// and the strip's texts stay clear of them.
TEST_F(DealerPagerTest, ThePageLabelShowsWholeAtTheFootOfEveryPhone)
{
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        TRQNavSelectMapViewController* pager = openPager(fourDealers());
        QWidget* window = m_delegate->window();
        for (const char* text : {"1/4", "<", ">"})
            EXPECT_TRUE(ReadableLabels::showsWhole(window, QString::fromLatin1(text)));
        // Fitting its text is not enough: the label could still hang below the window's lower
        // edge.
        EXPECT_LE(LayoutChecks::inWindow(pager->numLable()).bottom(), window->height());
        EXPECT_TRUE(ReadableLabels::check(pager->view()));
        driver.screenshot(QStringLiteral("dealer-pager-%1").arg(QString::fromLatin1(screenClass)));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(DealerPagerTest, SwipingMovesTheLabelAndTheMapWithTheCard)
{
    const QList<platform::MapPoiInfo> places = fourDealers();
    TRQNavSelectMapViewController* pager = openPager(places);
    EXPECT_EQ(page(pager), QStringLiteral("1/4"));
    // The same height as the dealer map's with its list folded away: 593 on a window 667 high.
    EXPECT_EQ(pager->mapView()->geometry().height(), m_delegate->window()->height() - 74);
    EXPECT_NE(driver.findText(QStringLiteral("选择目的地")), nullptr);

    swipe(pager, +1);
    // The label is waited for first; once it has changed, the map's centre can be read for the
    // same page.
    ASSERT_TRUE(waitUntil([&] { return page(pager) == QStringLiteral("2/4"); }));
    EXPECT_NEAR(mapLatitude(pager), places.at(1).pt.latitude, 1e-6);
    EXPECT_DOUBLE_EQ(pager->mapView()->zoomLevel(), TRQMapSearchOptionViewController::kZoomLevel);

    swipe(pager, -1);
    ASSERT_TRUE(waitUntil([&] { return page(pager) == QStringLiteral("1/4"); }));
    EXPECT_NEAR(mapLatitude(pager), places.at(0).pt.latitude, 1e-6);
}

TEST_F(DealerPagerTest, APinBringsItsCardIntoViewAndCardsShowNoCarCount)
{
    const QList<platform::MapPoiInfo> places = fourDealers();
    TRQNavSelectMapViewController* pager = openPager(places);
    // Counted with the pager already on the stack, so that the check below can tell a scrolled
    // strip from a second pager pushed on top.
    const int screens = int(homeNav()->viewControllers().size());
    platform::MapView* map = pager->mapView();
    // Brings the fourth pin to the middle of the map, where the tap can reach it.
    map->setCenterCoordinateAndZoomLevel(places.at(3).pt, 14);
    const QRectF pin = map->rectForAnnotation(3);
    gestures::tap(map, pin.center().toPoint());
    ASSERT_TRUE(waitUntil([&] {
        // Section 0, item 3, and nothing else: while the strip is still moving, a neighbouring
        // card is visible too and the wait goes on.
        return pager->myCollectionView()->indexPathsForVisibleItems() == QList<platform::IndexPath>{{0, 3}};
    }));
    EXPECT_EQ(homeNav()->viewControllers().size(), screens);
    platform::CollectionViewCell* card = pager->myCollectionView()->cellForItemAtIndexPath({0, 3});
    ASSERT_NE(card, nullptr);
    // The second text is the bare name, where the map's row would add the count in brackets.
    EXPECT_EQ(textsIn(card->contentView()),
              (QStringList{QStringLiteral("4"), places.at(3).name, places.at(3).address, QStringLiteral("6.00Km")}));
}

TEST_F(DealerPagerTest, ScreenshotsOfTheMapAndThePager)
{
    for (const char* screenClass : {"4", "5.5"}) {
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        QList<platform::MapPoiInfo> places = fourDealers();
        places.insert(1, place(QStringLiteral("城南车行"), northOfHere(400)));
        TRQNavSelectMapViewController* pager = openPager(places);
        // The width goes into both file names, so the second screen class does not overwrite the
        // first one's pictures.
        const QString width = QString::number(m_delegate->window()->width());
        pager->mapView()->setZoomLevel(13.5);
        driver.screenshot(QStringLiteral("dealerpager-") + width);
        // Uncovers the map screen that openPager left below, so both pictures show the same five
        // places.
        homeNav()->popViewControllerAnimated(false);
        TestDriver::processEvents();
        driver.screenshot(QStringLiteral("dealermap-") + width);
    }
}

TEST_F(DealerPagerTest, ACardsStartButtonStartsTheTripAsTheMapsRowDoes)
{
    const QList<platform::MapPoiInfo> places = fourDealers();
    TRQNavSelectMapViewController* pager = openPager(places);
    platform::CollectionViewCell* card = pager->myCollectionView()->cellForItemAtIndexPath({0, 0});
    ASSERT_NE(card, nullptr);
    const QList<platform::Button*> buttons = card->contentView()->findChildren<platform::Button*>();
    // With a single button in the card there is no need to look it up by tag, as the map's rows
    // require.
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(driver.tap(buttons.first()));
    auto* trip = qobject_cast<TRQCarNavViewController*>(homeNav()->topViewController());
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(trip->endCoor(), places.at(0).pt);
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey("NavHistoryDestination").toList().size(), 1);
}

TEST_F(DealerPagerTest, OneDealerStaysOnPageOne)
{
    // The swipe pulls past the only card. The label expected afterwards is the one shown before,
    // so there is no change to wait for.
    TRQNavSelectMapViewController* pager = openPager({place(QStringLiteral("曲江名车汇"), northOfHere(2000))});
    swipe(pager, +1);
    EXPECT_EQ(page(pager), QStringLiteral("1/1"));
}

} // namespace
