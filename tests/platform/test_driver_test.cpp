/*
 * Checks TestDriver, the helper that finds widgets, taps, types, waits and takes screenshots,
 * against a small real window. The fixture builds one view controller's view with known widgets
 * and shows it; each test then acts through the driver and looks at the widgets themselves.
 * Widgets added after the window is visible need their own show(), since Qt doesn't show late
 * children by itself.
 */
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A small screen: a title, a button under a label, a field, a tagged widget and a hidden label.
class DriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, so that the window and views below are set up on a freshly reset platform.
        // The fixture's members already exist at this point.
        TestDriver::resetPlatform();
        QWidget* view = root.view();
        title = new QLabel(QStringLiteral("鸣骋"), view);
        title->setGeometry(0, 20, 375, 44);
        button = new QPushButton(QStringLiteral("登录"), view);
        button->setGeometry(20, 100, 335, 44);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        field = new QLineEdit(view);
        field->setPlaceholderText(QStringLiteral("请输入手机号"));
        field->setGeometry(20, 200, 335, 40);
        tagged = new QWidget(view);
        tagged->setProperty("tag", 1000);
        tagged->setGeometry(0, 300, 10, 10);
        hidden = new QLabel(QStringLiteral("隐藏"), view);
        // An explicitly hidden child stays hidden when its parent is shown later, so this label
        // exists but must not be found.
        hidden->hide();
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
    }

    platform::Window window;
    platform::ViewController root;
    QLabel* title = nullptr;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    QWidget* tagged = nullptr;
    QLabel* hidden = nullptr;
    int clicks = 0;
    TestDriver driver;
};

TEST_F(DriverTest, FindsShowingWidgetsByTextTagAndClass)
{
    EXPECT_EQ(driver.window(), &window);
    EXPECT_EQ(driver.findText("鸣骋"), title);
    EXPECT_EQ(driver.findText("登录"), button);
    // A field is found by its placeholder as well as by real text. findText() needs the whole
    // text, so a single character of the title finds nothing, whereas findTextContaining() takes a
    // part.
    EXPECT_EQ(driver.findText("请输入手机号"), field);
    EXPECT_EQ(driver.findTextContaining("手机"), field);
    EXPECT_EQ(driver.findText("鸣"), nullptr);
    EXPECT_EQ(driver.findText("隐藏"), nullptr);
    EXPECT_EQ(driver.findTag(1000), tagged);
    // Widgets that have no tag must not count as having tag 0.
    EXPECT_EQ(driver.findTag(0), nullptr);
    EXPECT_EQ(driver.findAll<QLabel>().size(), 1);
    EXPECT_EQ(driver.find<QLineEdit>(), field);

    // What a presented screen covers no longer counts; the topmost match comes first.
    platform::ViewController* modal = new platform::ViewController;
    auto* again = new QLabel(QStringLiteral("鸣骋"), modal->view());
    root.presentViewController(modal, false);
    EXPECT_EQ(driver.findAllText("鸣骋"), QList<QWidget*>{again});
    EXPECT_EQ(driver.findText("登录"), nullptr);

    auto* overlay = new QLabel(QStringLiteral("鸣骋"), window.overlayHost());
    overlay->show();
    // Results run from the top down: the overlay lies above the presented screen, and the title of
    // the covered screen is missing although its text is the same.
    EXPECT_EQ(driver.findAllText("鸣骋"), (QList<QWidget*>{overlay, again}));
}

TEST_F(DriverTest, TapsLandWhereAFingerWould)
{
    EXPECT_TRUE(driver.tapText("登录"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(driver.tapText("隐藏"));
    EXPECT_FALSE(driver.tap(nullptr));

    // A label over the button takes the tap unless it lets touches through.
    auto* cover = new QLabel(QStringLiteral("盖住"), root.view());
    cover->setGeometry(button->geometry());
    cover->show();
    // The tap goes to whatever lies at the button's centre, here the cover, so the count stays at
    // 1. Once the cover lets mouse events through, a tap aimed at it reaches the button beneath,
    // as both have the same geometry.
    driver.tap(button);
    EXPECT_EQ(clicks, 1);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    driver.tapText("盖住");
    EXPECT_EQ(clicks, 2);

    button->setEnabled(false);
    driver.tap(button);
    EXPECT_EQ(clicks, 2);
}

// Typing adds to what is there: 3 and 10 characters make 13, and the maximum length of 11 drops
// the final "99". Setting the text directly would bypass that key-by-key path.
TEST_F(DriverTest, TypesKeyByKeyIncludingChinese)
{
    field->setMaxLength(11);
    driver.type(field, QStringLiteral("138"));
    driver.type(field, QStringLiteral("0013800099"));
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_TRUE(field->hasFocus());

    auto* editor = new QTextEdit(root.view());
    editor->setGeometry(20, 400, 335, 100);
    editor->show();
    driver.type(editor, QStringLiteral("你好, car 1"));
    EXPECT_EQ(editor->toPlainText(), "你好, car 1");
    EXPECT_EQ(driver.findText("你好, car 1"), editor);
}

TEST_F(DriverTest, WaitsForConditionsAndGivesUpOnTimeOut)
{
    bool flag = false;
    QTimer::singleShot(20, [&] { flag = true; });
    // The timer fires only if the event loop runs, so waiting must process events and not merely
    // sleep. The second call can never succeed and must return false after its limit.
    EXPECT_TRUE(TestDriver::waitUntil([&] { return flag; }, 2000));
    EXPECT_FALSE(TestDriver::waitUntil([] { return false; }, 50));
}

TEST_F(DriverTest, ScreenshotsOnlyWhenAskedFor)
{
    QTemporaryDir dir;
    qputenv("SCREENSHOT_DIR", dir.path().toUtf8());
    // Cleared first, as the variable may be set in the environment the tests run in. Both
    // variables are unset again before the checks so later tests don't inherit them.
    qunsetenv("SCREENSHOTS");
    EXPECT_EQ(driver.screenshot("none"), QString());
    qputenv("SCREENSHOTS", "1");
    const QString path = driver.screenshot("driver");
    qunsetenv("SCREENSHOTS");
    qunsetenv("SCREENSHOT_DIR");
    EXPECT_EQ(path, QDir(dir.path()).filePath("driver.png"));
    // The image is in device pixels: at a ratio of 2, a window 375 wide gives 750. It has to be
    // read before dir goes out of scope and removes the file.
    EXPECT_EQ(QImage(path).size(), window.size() * window.devicePixelRatio());
}

} // namespace
