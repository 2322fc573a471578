/*
 * Covers the navigation settings and the destination and search histories, all of which are kept
 * in UserDefaults. The settings screen is opened on a prepared stored value, tapped by option
 * text, and left by the back button, which is the moment the choices are written. The setup view
 * is tested apart from that screen, because it reports taps through a callback and does not keep a
 * group to one choice. The history test opens no screen: it calls the static functions of
 * TRQNavObjc and reads the stored lists back.
 */
#include "NavigationFixture.h"
#include "navigation/TRQNavObjc.h"
#include "navigation/TRQNavSetupView.h"
#include "navigation/TRQNavSetupViewController.h"
#include "platform/Label.h"
#include "platform/ViewTag.h"
#include "support/LayoutChecks.h"

namespace {

class NavSettingsTest : public NavigationFixture
{
protected:
    TRQNavSetupViewController* openSettings()
    {
        // A test that has started the app itself keeps it; otherwise the app starts here, so a
        // stored value or a screen class must be set before this call.
        if (!m_delegate)
            start();
        auto* screen = new TRQNavSetupViewController;
        homeNav()->pushViewController(screen, false);
        TestDriver::processEvents();
        return screen;
    }

    // The options that show as chosen, by their texts.
    QStringList chosen(TRQNavSetupViewController* screen) const
    {
        QStringList texts;
        // An option's tag is its group, counted from 1, times 1000 plus its place, counted from 0:
        // 2001 is the second option of the second group. Walking the tags in order gives the texts
        // in group order, which the expected lists rely on.
        for (int group = 1; group <= 3; ++group)
            for (int k = 0; k < 3; ++k)
                if (platform::Button* button = screen->optionButton(group * 1000 + k); button && button->isSelected())
                    texts << button->property("navOption").toString();
        return texts;
    }

    // Left as a QVariant, so that "nothing stored" and a list of the wrong length can be compared
    // as they are.
    QVariant stored() const { return platform::UserDefaults::standard().objectForKey(QStringLiteral("navSetup")); }
};

TEST_F(NavSettingsTest, ChoicesShowAsStoredAndTheBackButtonStoresThem)
{
    const struct
    {
        const char* name;
        QVariant before;
        QStringList taps;
        QStringList shownFirst;
        // One text per group, giving the chosen option's place counted from 1. Third, third and
        // second option give 3, 3, 2; untouched defaults give 1, 1, 3. A stored list without three
        // entries is ignored as a whole, so its leading 2 does not survive.
        QStringList after;
    } cases[] = {
        {"nothing stored, nothing tapped", QVariant(), {}, {"推荐", "新手", "自动"}, {"1", "1", "3"}},
        {"one of each group", QVariant(), {"少走高速", "静音", "黑夜"}, {"推荐", "新手", "自动"}, {"3", "3", "2"}},
        {"the chosen one again", QVariant(), {"推荐", "推荐"}, {"推荐", "新手", "自动"}, {"1", "1", "3"}},
        {"a change of mind", QVariant(), {"高速优先", "少走高速", "专家"}, {"推荐", "新手", "自动"}, {"3", "2", "3"}},
        {"stored before", QVariantList{"2", "3", "1"}, {"白天"}, {"高速优先", "静音", "白天"}, {"2", "3", "1"}},
        {"stored in another shape", QVariantList{"2", "9"}, {}, {"推荐", "新手", "自动"}, {"1", "1", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Must precede openSettings, since the screen shows its first choices from this value.
        platform::UserDefaults::standard().setObject(c.before, QStringLiteral("navSetup"));
        TRQNavSetupViewController* screen = openSettings();
        EXPECT_NE(driver.findText(QStringLiteral("导航设置")), nullptr);
        EXPECT_EQ(chosen(screen), c.shownFirst);
        for (const QString& option : c.taps)
            ASSERT_TRUE(driver.tapText(option)) << option.toStdString();
        // Exactly one per group, and nothing stored before leaving.
        EXPECT_EQ(chosen(screen).size(), 3);
        // Even a value of the wrong shape stays untouched while the screen is open; leaving
        // replaces it with the choices shown.
        EXPECT_EQ(stored(), c.before);
        ASSERT_TRUE(driver.tap(backButton()));
        EXPECT_EQ(stored().toStringList(), c.after);
        EXPECT_NE(homeNav()->topViewController(), screen);
    }
}

TEST_F(NavSettingsTest, ScreenshotsOfTheSettings)
{
    for (const char* screenClass : {"4", "5.5"}) {
        TearDown();
        SetUp();
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        openSettings();
        // Moves one choice off its default, so the picture shows a group whose selection was
        // changed by a tap.
        ASSERT_TRUE(driver.tapText(QStringLiteral("高速优先")));
        driver.screenshot(QStringLiteral("navsettings-%1").arg(m_delegate->window()->width()));
    }
}

// The settings' groups as a view of their own: smaller options, and a tap only flips the option it
// lands on and hands its text on, so a group may hold two chosen options or none.
TEST_F(NavSettingsTest, TheSetupViewFlipsTheTappedOptionAndHandsItsTextOn)
{
    start();
    // A plain base controller serves as host, so no options other than the view's own can be found
    // by text.
    auto* screen = new MCNavBaseViewController;
    homeNav()->pushViewController(screen, false);
    TestDriver::processEvents();
    const qreal W = platform::Screen::main().width();
    auto* setup = new TRQNavSetupView(screen->view());
    setup->setGeometry(0, 64, int(W), 300);
    QStringList handed;
    const QStringList options = {QStringLiteral("推荐"), QStringLiteral("高速优先"), QStringLiteral("少走高速")};
    // The callback writes into handed by reference, so the list has to live as long as taps can
    // arrive.
    QWidget* group = setup->creatNavSetupViewForFrame(QRectF(0, 5, W, 73), QStringLiteral("路线选择"), options,
                                                      [&](const QString& option) { handed.append(option); });
    setup->show();
    TestDriver::processEvents();
    // The group's title shows inside the view, above its options.
    auto* title = qobject_cast<platform::Label*>(driver.findText(QStringLiteral("路线选择")));
    ASSERT_NE(title, nullptr);
    // Window coordinates, shared by the title, marks and labels measured below, whose own
    // geometries are relative to different parents.
    const QRectF shown = LayoutChecks::inWindow(setup);
    EXPECT_TRUE(shown.contains(LayoutChecks::drawnRect(title)));
    EXPECT_TRUE(LayoutChecks::textFits(title, shown));

    QList<platform::Button*> marks;
    for (int k = 0; k < 3; ++k) {
        auto* mark = qobject_cast<platform::Button*>(platform::viewWithTag(group, 1000 + k));
        ASSERT_NE(mark, nullptr) << k;
        EXPECT_EQ(mark->size(), QSize(25, 20));
        EXPECT_FALSE(mark->isSelected());
        // The options split the width into thirds, each with an inset of 30: on a width of 375
        // they start at 30, 155 and 280.
        EXPECT_EQ(mark->parentWidget()->geometry().x(), int(k * W / 3 + 30)) << k;
        auto* label = qobject_cast<platform::Label*>(driver.findText(options.at(k)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().pixelSize(), 13);
        // Each option reads whole beside its mark, under the title and clear of the option before it.
        EXPECT_TRUE(LayoutChecks::textFits(label, shown)) << k;
        EXPECT_TRUE(LayoutChecks::apart(label, mark)) << k;
        EXPECT_GE(LayoutChecks::inWindow(mark).top(), LayoutChecks::drawnRect(title).bottom()) << k;
        if (k > 0) {
            EXPECT_TRUE(LayoutChecks::apart(label, qobject_cast<platform::Label*>(driver.findText(options.at(k - 1)))))
                << k;
        }
        marks.append(mark);
    }
    // Two options in a row end up chosen together, since choosing the third does not clear the
    // second. The third tap clears the second again and still hands its text on, which is why that
    // text appears twice in handed.
    ASSERT_TRUE(driver.tap(marks.at(1)));
    ASSERT_TRUE(driver.tap(marks.at(2)));
    EXPECT_TRUE(marks.at(1)->isSelected());
    EXPECT_TRUE(marks.at(2)->isSelected());
    ASSERT_TRUE(driver.tap(marks.at(1)));
    EXPECT_FALSE(marks.at(1)->isSelected());
    EXPECT_EQ(handed, (QStringList{"高速优先", "少走高速", "高速优先"}));
    driver.screenshot(QStringLiteral("navsetupview-375"));
}

TEST_F(NavSettingsTest, TheDestinationHistoryKeepsFiveNewestFirstOneEntryPerName)
{
    // The longitude can be varied on its own, so two entries may share a name and still differ.
    const auto entry = [](const QString& name, const QString& longitude = QStringLiteral("108.950000")) {
        return QVariantMap{{"address", name}, {"longitude", longitude}, {"latitude", QStringLiteral("34.260000")}};
    };
    const auto names = [] {
        QStringList list;
        for (const QVariant& e : platform::UserDefaults::standard().objectForKey("NavHistoryDestination").toList())
            list << e.toMap().value("address").toString();
        return list;
    };
    const struct
    {
        const char* name;
        // In the order of recording, oldest first, whereas kept lists the newest first.
        QStringList recorded;
        QStringList kept;
    } cases[] = {
        {"first", {"甲"}, {"甲"}},
        {"same twice", {"甲", "乙", "甲"}, {"甲", "乙"}},
        {"five", {"甲", "乙", "丙", "丁", "戊"}, {"戊", "丁", "丙", "乙", "甲"}},
        {"a sixth pushes the oldest out", {"甲", "乙", "丙", "丁", "戊", "己"}, {"己", "戊", "丁", "丙", "乙"}},
        {"a repeat among five keeps them all", {"甲", "乙", "丙", "丁", "戊", "甲"}, {"甲", "戊", "丁", "丙", "乙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored list outlives a pass, so it is emptied before the next case records anything.
        TRQNavObjc::cleanHistoryDestination();
        for (const QString& name : c.recorded)
            TRQNavObjc::addHistoryDestination(entry(name));
        EXPECT_EQ(names(), c.kept);
    }

    // The same name with other coordinates takes the old entry's place.
    TRQNavObjc::cleanHistoryDestination();
    TRQNavObjc::addHistoryDestination(entry("甲"));
    TRQNavObjc::addHistoryDestination(entry("乙"));
    TRQNavObjc::addHistoryDestination(entry("甲", QStringLiteral("109.000000")));
    const QVariantList kept = platform::UserDefaults::standard().objectForKey("NavHistoryDestination").toList();
    // Two entries, not three: the newer 甲 moved to the front and the one with longitude 108.950000
    // is gone.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.first().toMap(), entry("甲", QStringLiteral("109.000000")));

    // Search texts follow the same rule.
    for (const char* key : {"甲", "乙", "丙", "丁", "戊", "己", "丙"})
        TRQNavObjc::addHistoryKey(QString::fromUtf8(key));
    // After six texts 甲 has dropped out, leaving 己, 戊, 丁, 丙, 乙; the repeated 丙 then moves from
    // fourth place to the front and the list stays at five.
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey("NavHistoryKey").toStringList(),
              (QStringList{"丙", "己", "戊", "丁", "乙"}));
    TRQNavObjc::cleanHistoryKEY();
    // Cleaning removes the key itself rather than leaving an empty list behind.
    EXPECT_FALSE(platform::UserDefaults::standard().contains("NavHistoryKey"));
}

} // namespace
