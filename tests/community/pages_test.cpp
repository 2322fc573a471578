#include "CommunityFixture.h"
#include "common/PQTableView.h"
#include "community/MCGLDetailController.h"
#include "community/MCMeController.h"
#include "community/MCShowImageView.h"
#include "community/MCShowImageViewController.h"
#include "platform/RefreshHeaderView.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/ShareSheet.h"
#include "platform/WebView.h"
#include "platform/ZoomingScrollView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class PagesTest : public CommunityFixture
{};

TEST_F(PagesTest, MessagesAboutMeLoadOnEveryVisitWithoutShowingOneTwice)
{
    linkForum();
    // Someone comments on the user's topic: the forum tells the user.
    const int topic = devserver::ForumServices::of(server())->addTopic(phone(), QStringLiteral("求推荐"), {});
    ASSERT_TRUE(
        devserver::ForumServices::of(server())->addAccount(QStringLiteral("13900000009"), QStringLiteral("pw")));
    postFormAndWait(forumUrl(QStringLiteral("putTopicComment")),
                    "userName=13900000009&password=pw&topicId=" + QByteArray::number(topic) + "&comment=%E5%A5%BD");

    auto* page = push(new MCMeController);
    ASSERT_TRUE(waitUntil([&] { return !page->messages().isEmpty(); }));
    const qsizetype shown = page->messages().size();
    bool commented = false;
    for (const MCMeModelFrame& frame : page->messages())
        commented |= frame.model().title.contains(QStringLiteral("%E8%AF%84%E8%AE%BA"));
    EXPECT_TRUE(commented);

    // A pull loads them again and replaces them.
    server().clearReceived();
    page->list()->refreshView_header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] {
        return !forumRequests(QStringLiteral("getMyMessage")).isEmpty()
            && !page->list()->refreshView_header()->isRefreshing();
    }));
    EXPECT_EQ(page->messages().size(), shown);
    driver.screenshot(QStringLiteral("messages"));
}

TEST_F(PagesTest, GuideDetailShowsItsPageAndSharesItsAddress)
{
    server().setReply(Endpoint::Forum, QStringLiteral("guide-1"),
                      Reply::raw("<h1>换胎指南</h1><p>先松螺丝。</p><script>x()</script>", "text/html; charset=utf-8"));
    const QString address = forumUrl(QStringLiteral("guide-1")).toString();
    auto* page = new MCGLDetailController;
    page->setUrl(address);
    push(page);
    ASSERT_TRUE(waitUntil([&] { return page->webView()->toPlainText().contains(QStringLiteral("换胎指南")); }));

    ASSERT_TRUE(page->shareButton()->isVisible());
    ASSERT_TRUE(driver.tap(page->shareButton()));
    auto* sheet = driver.find<platform::ShareSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->url(platform::ShareSheet::Channel::Sina), address);
    ASSERT_TRUE(driver.tapText(QStringLiteral("微信朋友圈")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    EXPECT_EQ(overlayText(), QStringLiteral("链接已复制，可粘贴到微信朋友圈"));
}

// The dark pixels of a view as drawn now: how much ink its text takes.
int ink(QWidget* view)
{
    const QImage image = view->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// A pinch of a touchpad, delivered to the window as the system does, at a point of the window.
void pinch(QWidget* window, QPoint at, qreal value)
{
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              window->mapToGlobal(QPointF(at)), value, QPointF(), 1);
    QGuiApplication::sendEvent(window->windowHandle(), &event);
    TestDriver::processEvents();
}

// Notches of the wheel with Ctrl held, delivered to the window.
void ctrlWheel(QWidget* window, QPoint at, int notches)
{
    QWheelEvent event(at, window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window->windowHandle(), &event);
    TestDriver::processEvents();
}

// The guide page zooms up to twice its size, drawing the page larger about the fingers, and back.
TEST_F(PagesTest, GuideDetailZoomsToTwiceItsSize)
{
    server().setReply(Endpoint::Forum, QStringLiteral("guide-2"),
                      Reply::raw("<h1>保养指南</h1><p>每五千公里换一次机油。</p>", "text/html; charset=utf-8"));
    auto* page = new MCGLDetailController;
    page->setUrl(forumUrl(QStringLiteral("guide-2")).toString());
    push(page);
    platform::WebView* web = page->webView();
    ASSERT_TRUE(waitUntil([&] { return web->toPlainText().contains(QStringLiteral("保养指南")); }));
    platform::ZoomingScrollView* scroll = page->scrollView();
    const QSize size = web->size();
    EXPECT_EQ(scroll->size(), size);
    QWidget* window = web->window();
    const QPoint centre = web->mapTo(window, QPoint(size.width() / 2, size.height() / 2));
    const int inkAtOne = ink(web);
    ASSERT_GT(inkAtOne, 0);

    // Spread wide: twice the size and no more, the point between the fingers kept in place.
    pinch(window, centre, 0.6);
    pinch(window, centre, 0.6);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(web->zoomScale(), 2);
    EXPECT_EQ(web->size(), size * 2);
    EXPECT_EQ(scroll->contentSize(), QSizeF(size * 2));
    EXPECT_EQ(scroll->contentOffset(), QPointF(size.width() / 2, size.height() / 2));
    // The page is drawn larger, not laid out anew: its text takes about four times the ink.
    const int inkAtTwo = ink(web);
    EXPECT_GT(inkAtTwo, 3 * inkAtOne);
    EXPECT_LT(inkAtTwo, 5 * inkAtOne);

    // The wheel with Ctrl brings it back down to its own size, no smaller.
    ctrlWheel(window, scroll->mapTo(window, QPoint(10, 10)), -12);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(web->size(), size);
    EXPECT_EQ(scroll->contentOffset(), QPointF());
    EXPECT_EQ(ink(web), inkAtOne);
}

TEST_F(PagesTest, PictureViewerPagesZoomsOnDoubleTapAndClosesOnATap)
{
    for (const char* screenClass : {"4", "5.5"}) {
        SCOPED_TRACE(screenClass);
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(screenClass)));
        const qreal W = platform::Screen::main().width();
        auto* viewer = new MCShowImageViewController;
        viewer->setClickTag(2001);
        viewer->setImageViews({QStringLiteral("轮播图-1"), QStringLiteral("轮播图-2"), QStringLiteral("轮播图-3")});
        push(viewer);
        MCShowImageView* pictures = viewer->showImageView();
        ASSERT_NE(pictures, nullptr);
        EXPECT_EQ(pictures->page(), 1);
        EXPECT_EQ(pictures->scrollView()->contentOffset(), QPointF(W, 0));
        driver.screenshot(QStringLiteral("viewer-%1").arg(int(W)));

        // Twice the size about the tapped point, then back.
        platform::ScrollView* page = pictures->pageView(1);
        const QPoint point = page->rect().center();
        QTest::mouseDClick(gestures::windowOf(page), Qt::LeftButton, {}, gestures::inWindow(page->viewport(), point));
        EXPECT_EQ(pictures->zoomScale(1), 2);
        EXPECT_EQ(page->contentOffset(),
                  QPointF(point.x() * 2 - page->width() / 2.0, point.y() * 2 - page->height() / 2.0));
        QTest::mouseDClick(gestures::windowOf(page), Qt::LeftButton, {}, gestures::inWindow(page->viewport(), point));
        EXPECT_EQ(pictures->zoomScale(1), 1);
        QTest::mouseDClick(gestures::windowOf(page), Qt::LeftButton, {}, gestures::inWindow(page->viewport(), point));
        ASSERT_EQ(pictures->zoomScale(1), 2);

        // Swiping on: the picture left behind is back at its own size.
        pictures->scrollView()->setContentOffset(QPointF(2 * W, 0));
        EXPECT_EQ(pictures->page(), 2);
        EXPECT_EQ(pictures->zoomScale(1), 1);
        // The viewer stays open through double taps; a single tap closes it.
        EXPECT_EQ(m_nav->topViewController(), viewer);
        ASSERT_TRUE(driver.tap(pictures->pageView(2)));
        ASSERT_TRUE(waitUntil([&] { return m_nav->topViewController() == m_root; }));
    }
}

} // namespace
