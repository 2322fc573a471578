/*
 * Drives the main screen's tab bar through simulated taps and delegate calls, then checks what is
 * visible and what the controller reports. Widgets are found by tag, where a tab's parts have a
 * base tag plus the tab index 0 to 3. The centre button is no tab: it opens a picture sheet, whose
 * choices lead through the album or the camera to the composer. Tests call startOnMainScreen()
 * before they look for the bar, and put settings such as the album folder or camera picture in
 * place before the sheet is used.
 */
#include "AppFixture.h"
#include "app/MCStartPhotoViewController.h"
#include "common/AppState.h"
#include "community/MCPublishController.h"
#include "platform/ActionSheet.h"
#include "platform/AlbumPicker.h"
#include "platform/AlertView.h"
#include "platform/Camera.h"
#include "platform/Delay.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ScrollGestures.h"
#include "platform/ViewTag.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

const QColor kBlue(3, 180, 242);
const QColor kGrey(145, 145, 145);
// These three lists share the tab index. The first tab's picture names differ from its title, so
// one can't be derived from the other.
const QStringList kSelectedImages = {"主页亮", "车市亮", "圈子亮", "我的亮"};
const QStringList kNormalImages = {"主页", "车市", "圈子", "我的"};
const QStringList kTitles = {"首页", "车市", "圈子", "我的"};

class TabBarTest : public AppFixture
{
protected:
    // Null when no widget has the tag or when it is of another class.
    platform::Label* title(int i) const
    {
        return qobject_cast<platform::Label*>(driver.findTag(ZKTabBarController::kTitleTag + i));
    }

    platform::Button* tabButton(int i) const
    {
        return qobject_cast<platform::Button*>(driver.findTag(ZKTabBarController::kButtonTag + i));
    }

    // Compares pixels, not names, so the expected picture has to be loaded at the same 44x44 size
    // the bar uses.
    bool showsImage(int i, const QString& name) const
    {
        auto* view = qobject_cast<platform::ImageView*>(driver.findTag(ZKTabBarController::kImageTag + i));
        return view && view->image().toImage() == platform::Image::named(name, QSizeF(44, 44)).toImage();
    }

    // The bar as a user sees it: tab `selected` highlighted, every other one plain.
    void expectSelected(int selected) const
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Stops only this helper, before the null title is used; the calling test goes on.
            ASSERT_NE(title(i), nullptr);
            EXPECT_EQ(title(i)->text(), kTitles[i]);
            EXPECT_EQ(title(i)->textColor(), i == selected ? kBlue : kGrey);
            EXPECT_TRUE(showsImage(i, i == selected ? kSelectedImages[i] : kNormalImages[i]));
            EXPECT_EQ(tabButton(i)->isSelected(), i == selected);
        }
    }

    bool barShows() const
    {
        return driver.findTag(ZKTabBarController::kTabViewTag) && driver.findTag(ZKTabBarController::kBackdropTag)
            && driver.findTag(ZKTabBarController::kCentreButtonTag);
    }

    // Not the plain opposite of barShows(): all three parts must be gone, so a bar that is only
    // partly shown fails both checks.
    bool barHidden() const
    {
        return !driver.findTag(ZKTabBarController::kTabViewTag) && !driver.findTag(ZKTabBarController::kBackdropTag)
            && !driver.findTag(ZKTabBarController::kCentreButtonTag);
    }

    // The sheet comes up after a delay, so this waits for it. The result is null if it never
    // appears.
    platform::ActionSheet* openPictureSheet()
    {
        EXPECT_TRUE(driver.tapTag(ZKTabBarController::kCentreButtonTag));
        EXPECT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ActionSheet>() != nullptr; }));
        return driver.find<platform::ActionSheet>();
    }

    // The composer is presented over the tab bar controller, not pushed inside a tab. The cast
    // gives null when something else or nothing is presented, which the tests use to show that no
    // composer is open.
    MCPublishController* composer() const
    {
        return qobject_cast<MCPublishController*>(m_delegate->fbTabbarController()->presentedViewController());
    }

    // One flat colour per file lets a test recognise a picture by its pixel at (0, 0). That relies
    // on a lossless format such as PNG, chosen by the extension in the name. A subfolder in the
    // name must exist beforehand.
    QString picture(const QString& name, const QColor& color) const
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(TabBarTest, TappingTabsSwitchesScreensAndRemembersTheFormerTab)
{
    ZKTabBarController* tabbar = startOnMainScreen();
    // Signed in: a signed-out community tab covers itself with the login.
    AppState::shared()->setLoginState(true);
    expectSelected(0);

    struct Step
    {
        int tap;
        int lastButton;
        const char* screenTitle;
    };
    // lastButton is the tab that was current at the time of the tap: going 0, 1, 3, 2 gives 0, 1,
    // 3. Tapping tab 2 again makes it its own former tab, so the last step to 0 reports 2.
    const Step steps[] = {
        {1, 0, "翔驰名车"}, {3, 1, "我的"}, {2, 3, "圈子"}, {2, 2, "圈子"}, {0, 2, "首页"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        ASSERT_TRUE(driver.tap(title(step.tap))); // the title lies over the button; the tap goes through
        EXPECT_EQ(tabbar->selectedIndex(), step.tap);
        EXPECT_EQ(tabbar->lastButton(), step.lastButton);
        expectSelected(step.tap);
        EXPECT_NE(driver.findText(QString::fromUtf8(step.screenTitle)), nullptr);
        EXPECT_TRUE(barShows());
    }

    // Other screens switch tabs through the delegate; backVC goes back to the former one.
    m_delegate->changeTabbar(1);
    EXPECT_EQ(tabbar->selectedIndex(), 1);
    EXPECT_EQ(tabbar->lastButton(), 0);
    // Tab 1 was entered from tab 0, so going back selects 0.
    m_delegate->backVC();
    EXPECT_EQ(tabbar->selectedIndex(), 0);
    expectSelected(0);
    // An index beyond the four tabs changes nothing: tab 0 stays selected and highlighted.
    m_delegate->changeTabbar(7);
    EXPECT_EQ(tabbar->selectedIndex(), 0);
    expectSelected(0);
}

TEST_F(TabBarTest, TabRootsShowTheBarAndPushedScreensHaveNone)
{
    ZKTabBarController* tabbar = startOnMainScreen();
    // Signed in: a signed-out community tab covers itself with the login.
    AppState::shared()->setLoginState(true);
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        tabbar->changeBarByIndex(tab);
        auto* nav = qobject_cast<platform::NavigationController*>(tabbar->selectedViewController());
        ASSERT_NE(nav, nullptr);
        EXPECT_TRUE(nav->isNavigationBarHidden());
        EXPECT_TRUE(barShows());
        // Pushed and popped without animation, so the bar can be checked straight after each call.
        nav->pushViewController(new platform::ViewController, false);
        EXPECT_TRUE(barHidden());
        nav->popViewControllerAnimated(false);
        EXPECT_TRUE(barShows());
    }

    m_delegate->hideTabbar(true, true);
    EXPECT_TRUE(barHidden());
    m_delegate->hideTabbar(false, true);
    EXPECT_TRUE(barShows());
}

TEST_F(TabBarTest, TheHomeTabClearsTheMarketPresetsWhenItComesBack)
{
    startOnMainScreen();
    m_delegate->state()->setCarType(QStringLiteral("5"));
    m_delegate->state()->setPriceType(QStringLiteral("2"));
    m_delegate->changeTabbar(1);
    // The presets must survive the switch to the market tab, which is where they are needed; only
    // the return to the home tab resets them, to "0" and "9".
    EXPECT_EQ(m_delegate->state()->carType(), QStringLiteral("5"));
    m_delegate->changeTabbar(0);
    EXPECT_EQ(m_delegate->state()->carType(), QStringLiteral("0"));
    EXPECT_EQ(m_delegate->state()->priceType(), QStringLiteral("9"));
}

TEST_F(TabBarTest, ThePhotoScreenHidesTheBarAndGoesBackToTheFormerTab)
{
    ZKTabBarController* tabbar = startOnMainScreen();
    // Signed in: a signed-out community tab covers itself with the login.
    AppState::shared()->setLoginState(true);
    // These two switches make 2 the former tab while 0 is current. Going back from the photo
    // screen must then land on 2, which a plain pop within tab 0 would not do.
    tabbar->changeBarByIndex(2);
    tabbar->changeBarByIndex(0);
    auto* nav = qobject_cast<platform::NavigationController*>(tabbar->selectedViewController());
    nav->pushViewController(new MCStartPhotoViewController, false);
    EXPECT_NE(driver.findText(QStringLiteral("动态")), nullptr);
    EXPECT_TRUE(barHidden());

    ASSERT_TRUE(driver.tap(backButton()));
    EXPECT_EQ(tabbar->selectedIndex(), 2);
    expectSelected(2);
    EXPECT_TRUE(barShows());
}

TEST_F(TabBarTest, TheCentreButtonKeepsTheTabAndOpensThePictureSheetATenthOfASecondLater)
{
    // The delay has to run at its real length here, because the test measures it with a clock.
    platform::Delay::setScale(1);
    ZKTabBarController* tabbar = startOnMainScreen();
    tabbar->changeBarByIndex(1);

    QWidget* centre = driver.findTag(ZKTabBarController::kCentreButtonTag);
    ASSERT_NE(centre, nullptr);
    QElapsedTimer clock;
    clock.start();
    // Clicked through the window, which runs only what is due at once: nothing due later can have run yet.
    gestures::tap(centre);
    EXPECT_EQ(driver.find<platform::ActionSheet>(), nullptr);
    EXPECT_EQ(tabbar->selectedIndex(), 1);
    // The centre tap records tab 1 as the former tab although it also stays the current one.
    EXPECT_EQ(tabbar->lastButton(), 1);
    // While the centre button is in use no tab is highlighted, even though selectedIndex() still
    // says 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(tabButton(i)->isSelected()) << i;

    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ActionSheet>() != nullptr; }));
    // Slightly under 100 ms, because Qt's coarse timers may fire up to 5 percent early.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_NE(driver.findText(QStringLiteral("动态")), nullptr);
    for (const char* choice : {"拍照", "选照片", "取消"})
        EXPECT_NE(driver.findText(QString::fromUtf8(choice)), nullptr) << choice;
    driver.screenshot(QStringLiteral("picture-sheet"));

    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    TestDriver::processEvents();
    EXPECT_EQ(driver.find<platform::ActionSheet>(), nullptr);
    EXPECT_EQ(composer(), nullptr);
    EXPECT_EQ(tabbar->selectedIndex(), 1);
}

TEST_F(TabBarTest, BarGeometryFollowsTheScreen)
{
    struct Row
    {
        const char* screen;
        int width;
        int height;
    };
    const Row rows[] = {{"3.5", 320, 480}, {"4", 320, 568}, {"4.7", 375, 667}, {"5.5", 414, 736}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        // Each row needs a fresh app, so the fixture is rebuilt by hand. The first TearDown() ends
        // the set-up the test framework made, and the framework's own TearDown() ends the last
        // row's. The screen class is set between SetUp() and the start so that the main screen is
        // laid out for it.
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(row.screen));
        startOnMainScreen();
        QWidget* window = m_delegate->window();
        // The bar's parts may sit inside other widgets, so positions are mapped to the window
        // before they are compared.
        auto frameOf = [window](QWidget* view) { return QRect(view->mapTo(window, QPoint()), view->size()); };

        const qreal w = row.width;
        EXPECT_EQ(frameOf(driver.findTag(ZKTabBarController::kTabViewTag)), QRect(0, row.height - 50, row.width, 50));
        // On a 320x480 screen the backdrop starts at x = 132 and y = 417, 13 above the bar's top
        // edge at 430.
        EXPECT_EQ(frameOf(driver.findTag(ZKTabBarController::kBackdropTag)),
                  QRectF((w - 56) / 2, row.height - 63, 56, 56).toRect());
        for (int i = 0; i < 4; ++i) {
            const QRect item = frameOf(driver.findTag(ZKTabBarController::kItemTag + i));
            // The width is split into five slots and the middle one is left to the centre button,
            // so tabs 2 and 3 move one slot right. At width 320 a slot is 64 wide and the tabs
            // start at 0, 64, 192 and 256.
            const qreal x = (i >= 2 ? i + 1 : i) * w / 5;
            // Widgets sit on whole pixels, but a slot at width 414 is 82.8 wide and tab 2 belongs
            // at 248.4. An edge may therefore be off by half a pixel, and a width, which depends
            // on two edges, by one.
            EXPECT_NEAR(item.x(), x, 0.5) << i;
            EXPECT_NEAR(item.width(), w / 5, 1) << i;
            EXPECT_EQ(item.height(), 50) << i;
        }
        // The centre button rises 8 pt above the bar.
        const QRect centre = frameOf(driver.findTag(ZKTabBarController::kCentreButtonTag));
        // At width 320 the button spans 135.75 to 184.25. Both edges are checked with left() plus
        // width(), since QRect::right() is one less than the true edge.
        EXPECT_NEAR(centre.left(), (w - 48.5) / 2, 0.5);
        EXPECT_NEAR(centre.left() + centre.width(), (w - 48.5) / 2 + 48.5, 0.5);
        EXPECT_EQ(centre.top(), row.height - 58);
        EXPECT_EQ(centre.height(), 48);
        driver.screenshot(QStringLiteral("main-screen-%1").arg(QString::fromLatin1(row.screen)));
    }
}

TEST_F(TabBarTest, ThreePicturesFromTheAlbumOpenTheComposerInTheOrderChosen)
{
    // Names typed at once, before the album has listed its pictures; typed once they show; picked in
    // the list with the control key held.
    enum class Pick { TypedAtOnce, Typed, Clicked };
    for (Pick way : {Pick::TypedAtOnce, Pick::Typed, Pick::Clicked}) {
        SCOPED_TRACE(int(way));
        // Each way of choosing starts from a new app and an album filled again.
        TearDown();
        SetUp();
        const QDir album(QDir(folder()).filePath(QStringLiteral("album")));
        QDir().mkpath(album.path());
        picture(QStringLiteral("album/a.png"), Qt::red);
        picture(QStringLiteral("album/b.png"), Qt::green);
        picture(QStringLiteral("album/c.png"), Qt::blue);
        // An empty file that is no picture, there to show that the album filters its list.
        QFile(album.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
        platform::AlbumPicker::setStartDirectory(album.path());

        ZKTabBarController* tabbar = startOnMainScreen();
        openPictureSheet();
        ASSERT_TRUE(driver.tapText(QStringLiteral("选照片")));
        ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<QFileDialog>() != nullptr; }));
        auto* dialog = driver.find<QFileDialog>();
        // The names of this field and of the list below are those Qt gives the parts of its own
        // file dialog; a native dialog would not have them.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // QFileDialog takes several files as quoted names separated by spaces. The order c, a, b
        // is not alphabetical, so a result that was sorted on the way would be noticed.
        const QString typed = QStringLiteral("\"c.png\" \"a.png\" \"b.png\"");
        if (way == Pick::TypedAtOnce)
            driver.type(name, typed);
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        // The file model fills in the background, so rows can appear or move. The index is looked
        // up anew at each use instead of being kept, and is invalid while the file is not listed.
        auto indexOf = [list](const QString& file) {
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                if (index.data().toString() == file)
                    return index;
            }
            return QModelIndex();
        };
        // The album shows its pictures, and only pictures.
        ASSERT_TRUE(TestDriver::waitUntil([&] {
            return indexOf(QStringLiteral("a.png")).isValid() && indexOf(QStringLiteral("b.png")).isValid()
                && indexOf(QStringLiteral("c.png")).isValid();
        }));
        // Worth checking only now that the pictures are listed: in a list still empty, the absence
        // would prove nothing.
        EXPECT_FALSE(indexOf(QStringLiteral("notes.txt")).isValid());
        if (way == Pick::Typed) {
            driver.type(name, typed);
            driver.screenshot(QStringLiteral("album"));
        } else if (way == Pick::Clicked) {
            // With the control key each click adds to the selection; a plain click would replace
            // it and leave one picture.
            for (const QString& file : {QStringLiteral("c.png"), QStringLiteral("a.png"), QStringLiteral("b.png")})
                QTest::mouseClick(gestures::windowOf(list), Qt::LeftButton, Qt::ControlModifier,
                                  gestures::inWindow(list->viewport(), list->visualRect(indexOf(file)).center()));
        }
        ASSERT_TRUE(driver.tapText(QStringLiteral("完成")));

        ASSERT_TRUE(TestDriver::waitUntil([this] { return composer() != nullptr; }));
        MCPublishController* publish = composer();
        // The colours of c.png, a.png and b.png, in the order chosen.
        const QList<QColor> expected = {Qt::blue, Qt::red, Qt::green};
        ASSERT_EQ(publish->imageArr().size(), 3);
        // The three pictures, then the tile that adds more.
        ASSERT_EQ(publish->gridCells().size(), 4);
        for (int i = 0; i < 3; ++i) {
            // Both the composer's own pictures and the cells that display them are compared, so a
            // grid filled in another order fails too.
            EXPECT_EQ(publish->imageArr()[i].image().pixelColor(0, 0), expected[i]) << i;
            EXPECT_TRUE(publish->gridCells()[i]->isVisible()) << i;
            EXPECT_EQ(publish->gridCells()[i]->image().toImage().pixelColor(0, 0), expected[i]) << i;
        }
        EXPECT_EQ(tabbar->contArr().size(), 3);
        EXPECT_NE(driver.findText(QStringLiteral("发表")), nullptr);
        EXPECT_EQ(driver.find<QFileDialog>(), nullptr);
        driver.screenshot(QStringLiteral("composer"));

        ASSERT_TRUE(driver.tap(backButton()));
        // Lets the dismissal finish before the composer is looked for.
        TestDriver::processEvents();
        EXPECT_EQ(composer(), nullptr);
        EXPECT_EQ(driver.findText(QStringLiteral("发表")), nullptr);
    }
}

TEST_F(TabBarTest, CancellingTheAlbumOpensNothing)
{
    // The dialog opens in the test's own folder, away from the user's pictures.
    platform::AlbumPicker::setStartDirectory(folder());
    startOnMainScreen();
    openPictureSheet();
    ASSERT_TRUE(driver.tapText(QStringLiteral("选照片")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<QFileDialog>() != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    TestDriver::processEvents();
    EXPECT_EQ(driver.find<QFileDialog>(), nullptr);
    EXPECT_EQ(composer(), nullptr);
}

TEST_F(TabBarTest, TheCameraEntryTakesAPictureOrSaysThereIsNoCamera)
{
    struct Row
    {
        const char* name;
        bool camera;
    };
    for (const Row& row : {Row{"no camera", false}, Row{"camera", true}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // An empty path stands for a device without a camera. The picture is written after
        // SetUp(), as it goes into the fixture's folder.
        platform::Camera::setPictureFile(row.camera ? picture(QStringLiteral("shot.png"), Qt::yellow) : QString());
        startOnMainScreen();
        openPictureSheet();
        ASSERT_TRUE(driver.tapText(QStringLiteral("拍照")));
        TestDriver::processEvents();
        if (row.camera) {
            ASSERT_NE(composer(), nullptr);
            // A shot goes straight to the composer as its single picture, with no album step
            // between.
            ASSERT_EQ(composer()->imageArr().size(), 1);
            EXPECT_EQ(composer()->imageArr()[0].image().pixelColor(0, 0), QColor(Qt::yellow));
        } else {
            EXPECT_EQ(composer(), nullptr);
            EXPECT_NE(driver.find<platform::AlertView>(), nullptr);
            EXPECT_NE(driver.findText(QStringLiteral("没有可用的相机")), nullptr);
            driver.screenshot(QStringLiteral("no-camera"));
        }
    }
    // The setting is static and outlives the fixture, so it is cleared to keep the yellow picture
    // out of later tests.
    platform::Camera::setPictureFile(QString());
}

} // namespace
