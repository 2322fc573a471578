/*
 * Builds the market's two filter panels in a phone-sized window, taps them and compares what they
 * emit through buttonStringChanged. A test hands a new panel to place(), which sizes it and starts
 * recording, and then calls creatUI or creatUI1 to fill it; only after that can entries be found
 * by text or tag. Text searches name no panel, so tests that build several delete one before
 * placing the next. The values emitted are strings: an entry's index, "99" for an accepted typed
 * range, "100" for closing.
 */
#include "home/MCSearchInputView.h"
#include "home/MCSearchOrderView.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A panel shown as the market shows it, under the filter bar of a phone window.
class MarketPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        ASSERT_TRUE(settings.isValid());
        // Each test has a temporary directory of its own, so defaults stored by one test never
        // reach another. A failed check on the directory ends the test before this path is used.
        platform::UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));
        window = std::make_unique<platform::Window>();
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        // Destroying the window also destroys any panel a test left in it, because the window is
        // its parent.
        window.reset();
        TestDriver::processEvents();
    }

    // Hands the panel to the window, which owns it from then on, and records its signal until it
    // dies. It is a template because the signal's address needs the concrete class. The panel
    // starts at y = 104 and takes the rest of the screen, so a height of 667 would leave it 563.
    template <class Panel>
    Panel* place(Panel* panel)
    {
        const QSizeF screen = platform::Screen::main().bounds().size();
        panel->setParent(window.get());
        panel->setGeometry(0, 104, int(screen.width()), int(screen.height() - 104));
        // setParent() hides a widget, so it has to be shown again after the move.
        panel->show();
        published.clear();
        QObject::connect(panel, &Panel::buttonStringChanged, panel, [this](const QString& v) { published.append(v); });
        return panel;
    }

    // Entries are tagged by position: the third label is index 2 and has tag 1002. A view that is
    // not a Button comes back as null.
    platform::Button* entry(QWidget* panel, int index) const
    {
        return qobject_cast<platform::Button*>(platform::viewWithTag(panel, 1000 + index));
    }

    // Where a widget lies in its panel.
    static QRect inPanel(QWidget* widget, QWidget* panel)
    {
        return QRect(widget->mapTo(panel, QPoint()), widget->size());
    }

    // The message of the first alert on show. An empty string stands for no alert, which lets
    // tests poll this until one appears.
    QString tip() const
    {
        const auto alerts = driver.findAll<platform::AlertView>();
        return alerts.isEmpty() ? QString() : alerts.first()->message();
    }

    QTemporaryDir settings;
    std::unique_ptr<platform::Window> window;
    TestDriver driver;
    // Values emitted by the current panel, oldest first. place() empties it, and so do tests
    // between two steps.
    QStringList published;
};

// The blank labels round the last row up: five labels in rows of four need three fillers, indices
// 5 to 7, and eight labels in rows of three need one, index 8.
TEST_F(MarketPanelsTest, GridsFillFourOrThreeToARowAndDisableTheFillers)
{
    struct Case
    {
        bool range;
        QStringList labels;
        int columns;
        int rows;
        QList<int> disabled;
    };
    const QList<Case> cases = {
        {false, {"默认", "价格", "车龄", "里程", "上架时间", "", "", ""}, 4, 2, {5, 6, 7}},
        {true, {"5万以下", "5-10万", "10-15万", "15-20万", "20-30万", "30-50万", "50万以上", "不限", ""}, 3, 3, {8}},
        {false, {"不限", "国5", "国4", "京5", "京4", "", "", ""}, 4, 2, {5, 6, 7}},
    };
    const qreal W = platform::Screen::main().bounds().width();
    for (const Case& c : cases) {
        QWidget* panel = nullptr;
        if (c.range) {
            auto* view = place(new MCSearchInputView);
            view->creatUI(c.labels, QStringLiteral("万元"));
            panel = view;
        } else {
            auto* view = place(new MCSearchOrderView);
            view->creatUI(c.labels);
            panel = view;
        }
        // Kept as a fraction, since a width of 375 gives 93.75 for four columns; rounding happens
        // once, in toRect(). Index 5 of four columns then lies at column 1, row 1, so x is w and y
        // is 40.
        const qreal w = W / c.columns;
        for (int i = 0; i < c.labels.size(); ++i) {
            platform::Button* button = entry(panel, i);
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(inPanel(button, panel), QRectF(w * (i % c.columns), 40 * (i / c.columns), w, 40).toRect()) << i;
            EXPECT_EQ(button->text(), c.labels.at(i));
            EXPECT_EQ(button->isEnabled(), !c.disabled.contains(i)) << i;
        }
        // Under the grid: the range panel's own row, then "收起".
        const int closeY = 40 * c.rows + (c.range ? 60 : 0);
        // Three rows and the range row put it at 180, two rows without a range row at 80.
        EXPECT_EQ(inPanel(driver.findText(QStringLiteral("收起")), panel), QRect(0, closeY, int(W), 40));
        delete panel;
    }
}

// Names stand 40 apart, and the visible height stops at four of them: six names give 160 over a
// content of 240, two give 80. Bouncing is off for the long list and on for the short ones.
TEST_F(MarketPanelsTest, TheDealerListScrollsBeyondFourNames)
{
    struct Case
    {
        int names;
        int height;
        bool scrolls;
    };
    for (const Case& c : {Case{6, 160, true}, Case{2, 80, false}, Case{0, 0, false}}) {
        QStringList names;
        for (int i = 0; i < c.names; ++i)
            names.append(QStringLiteral("车行%1").arg(i + 1));
        auto* panel = place(new MCSearchOrderView);
        panel->creatUI1(names);
        auto* list = panel->findChild<platform::ScrollView*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->height(), c.height) << c.names;
        EXPECT_EQ(list->contentSize().height(), 40 * c.names);
        EXPECT_EQ(list->bounces(), !c.scrolls);
        // Without names the list has no height, yet the close button still sits one row down, at
        // 40.
        const int closeY = c.names == 0 ? 40 : c.height;
        EXPECT_EQ(inPanel(driver.findText(QStringLiteral("收起")), panel).top(), closeY) << c.names;
        if (c.names > 1) {
            ASSERT_TRUE(driver.tapText(QStringLiteral("车行2")));
            // Labels count from 1 but published values from 0, so the second name gives "1".
            EXPECT_EQ(published, QStringList{"1"});
        }
        delete panel;
    }
}

TEST_F(MarketPanelsTest, AChoicePanelPublishesAtOnceAndARangePanelAMomentLater)
{
    auto* choice = place(new MCSearchOrderView);
    choice->creatUI({"不限", "黑色", "白色"});
    ASSERT_TRUE(driver.tapText(QStringLiteral("白色")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("收起")));
    ASSERT_TRUE(driver.tap(platform::viewWithTag(choice, 1100)));
    // The third entry gives its index; the close button and the view tagged 1100 both give "100".
    EXPECT_EQ(published, (QStringList{"2", "100", "100"}));
    delete choice;

    // The moment is a tenth of a second of real time.
    platform::Delay::setScale(1);
    auto* range = place(new MCSearchInputView);
    range->creatUI({"不限", "一年以内", "1-3年"}, QStringLiteral("年"));
    EXPECT_EQ(range->buttonString(), "Default");
    QWidget* entry = driver.findText(QStringLiteral("1-3年"));
    ASSERT_NE(entry, nullptr);
    QElapsedTimer clock;
    clock.start();
    // Clicked through the window, which runs only what is due at once: nothing due later can have run yet.
    gestures::tap(entry);
    EXPECT_TRUE(published.isEmpty()) << "not before its moment";
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !published.isEmpty(); }));
    // The clock started before the tap, so it covers the whole delay; 90 instead of 100 leaves
    // room for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_EQ(published, QStringList{"2"});

    // Without this the next wait would end at once on the old "2".
    published.clear();
    ASSERT_TRUE(driver.tapText(QStringLiteral("收起")));
    EXPECT_TRUE(published.isEmpty());
    ASSERT_TRUE(TestDriver::waitUntil([&] { return !published.isEmpty(); }));
    EXPECT_EQ(published, QStringList{"100"});

    published.clear();
    ASSERT_TRUE(driver.tap(platform::viewWithTag(range, 1100)));
    EXPECT_EQ(published, QStringList{"100"}) << "the dimmed area closes at once";
}

// Direct connections run in the order they were made. The first observer's reset emits again from
// inside the first emission, so the second observer hears "Default" before the outer emission
// reaches it with "1".
TEST_F(MarketPanelsTest, AnObserverSettingTheValueBackLeavesOthersTheChoice)
{
    auto* panel = place(new MCSearchOrderView);
    panel->creatUI({"默认", "价格"});
    QStringList told;
    // The check ends the recursion: the nested "Default" arrives here too and must not cause
    // another reset.
    QObject::connect(panel, &MCSearchOrderView::buttonStringChanged, panel, [panel](const QString& v) {
        if (v != QLatin1String("Default"))
            panel->setButtonString(QStringLiteral("Default"));
    });
    QObject::connect(panel, &MCSearchOrderView::buttonStringChanged, panel,
                     [&told](const QString& v) { told.append(v); });
    ASSERT_TRUE(driver.tapText(QStringLiteral("价格")));
    EXPECT_EQ(told, (QStringList{"Default", "1"})) << "the reset is told first, then the choice, unchanged";
    EXPECT_EQ(panel->buttonString(), "Default");
}

TEST_F(MarketPanelsTest, TheTypedRangeIsCheckedBeforeItIsPublished)
{
    struct Case
    {
        QString minimum;
        QString maximum;
        QString tip; // empty: accepted
    };
    // The order of the checks shows in the tips: a missing minimum is named first, even when both
    // are missing, then a missing maximum. "12" and "9" must be compared as numbers, since as text
    // "12" would come first. Equal ends pass, and "00" is accepted over "0" but counts as too
    // small over "2".
    const QList<Case> cases = {
        {"", "", "请输入您要查找的最小里程"},
        {"3", "", "请输入您要查找的最大里程"},
        {"", "8", "请输入您要查找的最小里程"},
        {"3", "0", "最大值不能为0"},
        {"3", "2", "最大值不能小于最小值"},
        {"12", "9", "最大值不能小于最小值"},
        {"0", "00", ""},
        {"5", "5", ""},
        {"2", "00", "最大值不能小于最小值"},
        {"0", "15", ""},
    };
    for (const Case& c : cases) {
        auto* panel = place(new MCSearchInputView);
        panel->creatUI({"不限", "5万以下"}, QStringLiteral("万元"));
        EXPECT_EQ(panel->miniTextField()->placeholderText(), "万元");
        EXPECT_EQ(platform::tag(panel->miniTextField()), 3000);
        EXPECT_EQ(platform::tag(panel->maxTextField()), 3001);
        driver.type(panel->miniTextField(), c.minimum);
        driver.type(panel->maxTextField(), c.maximum);
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        EXPECT_FALSE(panel->maxTextField()->hasFocus()) << "the keyboard went away";
        if (c.tip.isEmpty()) {
            ASSERT_TRUE(TestDriver::waitUntil([&] { return !published.isEmpty(); })) << c.minimum.toStdString();
            EXPECT_EQ(published, QStringList{"99"});
        } else {
            ASSERT_TRUE(TestDriver::waitUntil([&] { return !tip().isEmpty(); }))
                << c.minimum.toStdString() << "/" << c.maximum.toStdString();
            EXPECT_EQ(tip(), c.tip);
            // A refused range shows a tip and publishes nothing.
            EXPECT_TRUE(published.isEmpty());
            // The alert has to go before the next case, or tip() would return this message again.
            ASSERT_TRUE(driver.tapText(QStringLiteral("知道了")));
            TestDriver::processEvents();
        }
        EXPECT_EQ(panel->miniTextField()->text(), c.minimum) << "what was typed stays";
        delete panel;
        TestDriver::processEvents();
    }
}

} // namespace
