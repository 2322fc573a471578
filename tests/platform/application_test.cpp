/*
 * Checks the sizes of the screen classes, the version strings, the course of Application::run()
 * and the fonts that text is drawn with. The screen class and the bundle version are set through
 * static calls, so the fixture resets the platform around each test. For run(), a recording
 * delegate notes its callbacks in order, and what it returns at launch decides whether the event
 * loop runs.
 */
#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Application;
using platform::Screen;

namespace {

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { TestDriver::resetPlatform(); }
    void TearDown() override { TestDriver::resetPlatform(); }
};

TEST_F(ApplicationTest, ScreenClassesGiveThePhonesSizes)
{
    struct Row
    {
        const char* option;
        QRectF bounds;
        // The bounds times the scale: 414 x 736 at 3 gives 1242 x 2208.
        QSizeF pixels;
        qreal scale;
    };
    const Row rows[] = {
        {"3.5", {0, 0, 320, 480}, {640, 960}, 2},
        {"4", {0, 0, 320, 568}, {640, 1136}, 2},
        {"4.7", {0, 0, 375, 667}, {750, 1334}, 2},
        {"5.5", {0, 0, 414, 736}, {1242, 2208}, 3},
    };
    for (const Row& row : rows) {
        // Stops on failure, since the checks below would otherwise measure the class set before.
        ASSERT_TRUE(Screen::setScreenClass(QString::fromLatin1(row.option))) << row.option;
        EXPECT_EQ(Screen::main().bounds(), row.bounds) << row.option;
        EXPECT_EQ(Screen::main().currentModeSize(), row.pixels) << row.option;
        EXPECT_EQ(Screen::main().scale(), row.scale) << row.option;
        // Made anew for each row, after the class is set, because its initial size comes from the
        // current screen.
        platform::Window window;
        EXPECT_EQ(window.size(), row.bounds.size().toSize()) << row.option;
    }
    // Names must match exactly, so 4.70 is refused although it equals 4.7 as a number. A refused
    // name leaves the class as it was, here the 5.5 of the last row.
    for (const char* bad : {"5", "", "4.70", "iphone"})
        EXPECT_FALSE(Screen::setScreenClass(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(Screen::main().screenClass(), "5.5");
}

TEST_F(ApplicationTest, VersionsOfTheSystemAndTheBundle)
{
    EXPECT_EQ(Application::systemVersion(), "9.0");
    EXPECT_DOUBLE_EQ(Application::systemVersionNumber(), 9.0);
    EXPECT_EQ(Application::bundleShortVersion(), QStringLiteral(MINGCHENG_VERSION));
    Application::setBundleShortVersion(QStringLiteral("2.3"));
    EXPECT_EQ(Application::bundleShortVersion(), "2.3");
    // Takes the override back, after which the built-in version shows again.
    Application::setBundleShortVersion(QString());
    EXPECT_EQ(Application::bundleShortVersion(), QStringLiteral(MINGCHENG_VERSION));
}

// Its finishResult is the answer given at launch: true lets the loop run and arranges for it to
// end, false makes run() give up.
struct RecordingDelegate : platform::ApplicationDelegate
{
    bool finishResult = true;
    QStringList calls;
    QStringList arguments;

    bool didFinishLaunchingWithOptions(Application* application, const QVariantMap&) override
    {
        calls.append("didFinishLaunching");
        arguments = application->arguments();
        // The shared application and its delegate must already be in place when this callback
        // comes.
        EXPECT_EQ(Application::shared(), application);
        EXPECT_EQ(application->delegate(), this);
        // The loop has not started yet, and a quit() called now would have no effect. The timer
        // delivers it once the loop runs; without it run() would not return.
        if (finishResult)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return finishResult;
    }
    void applicationWillTerminate(Application*) override { calls.append("willTerminate"); }
};

TEST_F(ApplicationTest, RunHandsStartUpToTheDelegateAndRunsTheLoop)
{
    {
        // The block destroys this application before shared() is checked for null and before the
        // second one is made.
        Application app;
        RecordingDelegate delegate;
        EXPECT_EQ(app.run(&delegate), 0);
        EXPECT_EQ(delegate.calls, (QStringList{"didFinishLaunching", "willTerminate"}));
        EXPECT_EQ(delegate.arguments, QCoreApplication::arguments());
    }
    EXPECT_EQ(Application::shared(), nullptr);

    Application app;
    RecordingDelegate refusing;
    refusing.finishResult = false;
    // A refused launch gives exit code 1 and no willTerminate call, as the loop was never entered.
    EXPECT_EQ(app.run(&refusing), 1);
    EXPECT_EQ(refusing.calls, QStringList{"didFinishLaunching"});
}

TEST_F(ApplicationTest, SystemFontIsNotoSansCjkAtPixelSizes)
{
    const QFont regular = platform::Font::system(15);
    const QFont bold = platform::Font::boldSystem(18);
    EXPECT_EQ(regular.pixelSize(), 15);
    EXPECT_EQ(bold.pixelSize(), 18);
    EXPECT_FALSE(regular.bold());
    EXPECT_TRUE(bold.bold());
    // The family must really resolve, not fall back to another font.
    EXPECT_EQ(QFontInfo(regular).family(), "Noto Sans CJK SC");
    EXPECT_EQ(QFontInfo(regular).pixelSize(), 15);

    // With an Application in place, the default font of all widgets must be of the same family.
    Application app;
    EXPECT_EQ(QApplication::font().family(), "Noto Sans CJK SC");
}

// An emoji the text font has no glyph of draws from the colour emoji font: in colour, not as a box.
TEST_F(ApplicationTest, AnEmojiDrawsInColour)
{
    Application app;
    // The emoji is tried alone and after Chinese text, where the font has to change within one
    // string.
    for (const QString& text : {QStringLiteral("👍"), QStringLiteral("好看👍")}) {
        QImage shot(80, 40, QImage::Format_ARGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.setFont(platform::Font::system(24));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 80, 40), Qt::AlignCenter, text);
        painter.end();
        int coloured = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Black, white and the greys between them have no saturation, so plain text or an
                // outlined box does not count. The limit on value leaves out pixels too dark to be
                // seen as coloured.
                coloured += c.saturation() > 100 && c.value() > 100 ? 1 : 0;
            }
        EXPECT_GT(coloured, 40) << text.toStdString();
    }
}

} // namespace
