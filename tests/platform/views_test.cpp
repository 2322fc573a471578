/*
 * Checks what buttons, image views and web views show and report. Some tests only set properties
 * and read the result; those about presses need a visible window and a TestDriver that sends mouse
 * input to it. The button tests cover the choice of state and which button a click counts for, the
 * image test the computed rectangle, and the web test that content is shown without loading or
 * following anything.
 */
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using platform::Button;
using platform::ImageView;
using State = Button::State;

namespace {

QPixmap solid(QColor colour, QSize size = {4, 4})
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(colour);
    return pixmap;
}

// Each property falls back to Normal on its own. Selected has a title but no colour, so it shows
// its own text in red; Disabled has a colour but no title, so it shows the normal text in grey.
TEST(ButtonTest, ShownStateFallsBackToNormalAndTextFollowsIt)
{
    Button button;
    button.setTitle(QStringLiteral("关注"));
    button.setTitle(QStringLiteral("已关注"), State::Selected);
    button.setTitleColor(Qt::red);
    button.setTitleColor(Qt::gray, State::Disabled);
    button.setImage(solid(Qt::blue));

    struct Case
    {
        const char* name;
        bool selected;
        bool enabled;
        State shown;
        QString text;
        QColor colour;
    } cases[] = {
        {"normal", false, true, State::Normal, "关注", Qt::red},
        {"selected", true, true, State::Selected, "已关注", Qt::red},
        {"disabled wins over selected", true, false, State::Disabled, "关注", Qt::gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set in each row, so the order of the rows does not matter.
        button.setSelected(c.selected);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.currentState(), c.shown);
        EXPECT_EQ(button.text(), c.text);
        EXPECT_EQ(button.currentTitleColor(), c.colour);
        // Equal cache keys mean the very same pixmap, not just one that looks alike. Only Normal
        // has an image, so all rows must fall back to it.
        EXPECT_EQ(button.currentImage().cacheKey(), button.image(State::Normal).cacheKey());
    }
}

TEST(ButtonTest, PressShowsTheHighlightedStateUntilRelease)
{
    TestDriver::resetPlatform();
    platform::Window window;
    window.makeKeyAndVisible();
    auto* button = new Button(Button::Type::Custom, &window);
    button->setGeometry(0, 0, 100, 44);
    button->setTitle(QStringLiteral("按住"));
    button->setTitle(QStringLiteral("松开"), State::Highlighted);
    button->show();
    int clicks = 0;
    QObject::connect(button, &Button::clicked, [&] { ++clicks; });

    const TestDriver driver(&window);
    // Press and release are sent separately, because the highlighted state exists only between
    // them.
    driver.press(driver.windowPoint(button));
    EXPECT_EQ(button->currentState(), State::Highlighted);
    EXPECT_EQ(button->text(), QStringLiteral("松开"));
    driver.release(driver.windowPoint(button));
    EXPECT_EQ(button->text(), QStringLiteral("按住"));
    EXPECT_EQ(clicks, 1);
}

// A double click is two taps on the button that had both presses, and one on a button whose first tap
// brought another in its place: that one gets none, however late the second press comes.
TEST(ButtonTest, ADoubleClickTapsOnlyTheButtonThatHadItsFirstPress)
{
    TestDriver::resetPlatform();
    platform::Window window;
    window.makeKeyAndVisible();
    auto* first = new Button(Button::Type::Custom, &window);
    auto* second = new Button(Button::Type::Custom, &window);
    for (Button* button : {first, second})
        button->setGeometry(0, 0, 100, 44);
    // Both buttons cover the same place, so whichever is visible gets the press.
    second->hide();
    first->show();
    int firstTaps = 0;
    int secondTaps = 0;
    QObject::connect(second, &Button::clicked, [&] { ++secondTaps; });
    const TestDriver driver(&window);

    // Kept so that this handler can be removed before the one that swaps the buttons is connected;
    // with both, a tap would count twice.
    const QMetaObject::Connection stays = QObject::connect(first, &Button::clicked, [&] { ++firstTaps; });
    ASSERT_TRUE(driver.doubleTap(first));
    EXPECT_EQ(firstTaps, 2);

    QObject::disconnect(stays);
    firstTaps = 0;
    // The swap happens inside the first click, so the second press of the double click lands where
    // second now is.
    QObject::connect(first, &Button::clicked, [&] {
        ++firstTaps;
        first->hide();
        second->show();
    });
    ASSERT_TRUE(driver.doubleTap(first));
    EXPECT_EQ(firstTaps, 1);
    EXPECT_EQ(secondTaps, 0);

    // Two single clicks further apart than a double click's are a tap each.
    ASSERT_TRUE(driver.tap(second));
    ASSERT_TRUE(driver.tap(second));
    EXPECT_EQ(secondTaps, 2);
}

TEST(ImageViewTest, ContentModePlacesThePicture)
{
    // Twice as wide as the view. Fit scales by the smaller ratio, 100/200, to 100 x 50 and starts
    // at (100 - 50) / 2 = 25. Fill takes the larger, 100/100, keeps 200 x 100 and starts at (100 -
    // 200) / 2 = -50. Centre does not scale, which here gives the same rectangle.
    const QPixmap wide = solid(Qt::green, {200, 100});
    struct Case
    {
        const char* name;
        ImageView::ContentMode mode;
        QRectF expected;
    } cases[] = {
        {"scale to fill", ImageView::ContentMode::ScaleToFill, {0, 0, 100, 100}},
        {"aspect fit", ImageView::ContentMode::ScaleAspectFit, {0, 25, 100, 50}},
        {"aspect fill", ImageView::ContentMode::ScaleAspectFill, {-50, 0, 200, 100}},
        {"centre", ImageView::ContentMode::Center, {-50, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView view(wide);
        view.resize(100, 100);
        view.setContentMode(c.mode);
        EXPECT_EQ(view.imageRect(), c.expected);
    }
    // Without a picture there is no rectangle to place.
    ImageView empty;
    EXPECT_TRUE(empty.imageRect().isNull());
}

class LinkRecorder : public platform::WebViewDelegate
{
public:
    void webViewDidFinishLoad(platform::WebView*) override { ++finished; }
    void webViewLinkActivated(platform::WebView*, const QUrl& url) override { links.append(url); }
    int finished = 0;
    QList<QUrl> links;
};

TEST(WebViewTest, ShowsHtmlOfflineAndReportsLinksWithoutFollowingThem)
{
    platform::WebView view;
    LinkRecorder recorder;
    view.setDelegate(&recorder);
    view.resize(300, 200);
    view.loadHTMLString(QStringLiteral("<p>帮助 <a href=\"http://127.0.0.1:9/next\">下一页</a>"
                                       "<img src=\"http://127.0.0.1:9/a.png\"></p>"));
    // No event loop has run since the call, so loading must report its end before it returns.
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("帮助 下一页")));
    // Nothing is fetched from the network.
    EXPECT_FALSE(view.document()->resource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:9/a.png")).isValid());

    // Emits the signal a click on the link would cause, which spares finding the link's position.
    emit view.anchorClicked(QUrl(QStringLiteral("http://127.0.0.1:9/next")));
    EXPECT_EQ(recorder.links, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/next"))});
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("帮助")));
    // An empty source, with the old text still shown, means that the view did not go to the link.
    EXPECT_TRUE(view.source().isEmpty());
}

} // namespace
