/*
 * Exercises the province picker the way a form uses it: FormScreen's button pushes a picker and
 * records what it reports, and the tests choose from the list or from the located place in the
 * strip. ProvincePickerTest opens the picker by tapping that button, and its helpers reach
 * provinces through the index bar and the strip's buttons by tag. The simulated location and the
 * cities path are static settings, so tests set them before opening the picker and TearDown puts
 * them back. The last test reads the bundled lists directly, without any screen.
 */
#include "IndexBarProbe.h"
#include "PickerHost.h"
#include "common/ComponentFactory.h"
#include "common/MCNavBaseViewController.h"
#include "common/MCStringDefine.h"
#include "pickers/MCIndexBarLabel.h"
#include "pickers/MCSelectCityViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Button.h"
#include "platform/LocationManager.h"
#include "platform/Observe.h"
#include "platform/PropertyList.h"
#include "platform/ViewTag.h"

#include <QPointer>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using platform::Location;
using platform::LocationManager;

namespace {

// Serves both as the form button's title and as the text the tests tap to open the picker.
const QString kChoosePlace = QStringLiteral("选择地点…");
// The tests expect these three fixes to be shown as "陕西省 西安", "北京" and "上海"; the last two are
// municipalities and show one name only.
const Location kXian{34.2610, 108.9420, {}};
const Location kBeijing{39.9087, 116.3975, {}};
const Location kShanghai{31.2304, 121.4737, {}};

// A form's place row as the callers have it: a new picker each time, observed; on "YES" the state
// goes back to "Default" first, then the texts are read.
class FormScreen : public MCNavBaseViewController
{
public:
    void viewDidLoad() override
    {
        MCNavBaseViewController::viewDidLoad();
        ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(20, 100, 200, 40), this, 0,
            [this](platform::Button*) {
                // `picker` moves on to the newest one with every tap. As a QPointer it turns null
                // when that picker is deleted instead of dangling.
                picker = new MCSelectProvinceViewController;
                platform::observe(picker.data(), &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                                  [this](const QString& state) {
                                      // Recorded before the filter below, so one complete choice
                                      // leaves two entries: "YES", then MCStateDefault from the
                                      // reset.
                                      states.append(state);
                                      if (state == MCStateDefault || state != QStringLiteral("YES"))
                                          return;
                                      // Resetting first means the picker has to keep its texts
                                      // when the state returns to default; a picker that cleared
                                      // them would leave `result` and `city` empty here.
                                      picker->setSelectProvinceState(MCStateDefault);
                                      result = picker->resultString();
                                      city = picker->cityStr();
                                      // Sampled inside the callback, because once the picker has
                                      // been popped the order of reporting and leaving can no
                                      // longer be seen.
                                      pickerOnTopWhenTold = navigationController()->topViewController() == picker;
                                  });
                navigationController()->pushViewController(picker, true);
            },
            kChoosePlace, Qt::black, QFont(), view());
    }

    QPointer<MCSelectProvinceViewController> picker;
    QStringList states;
    QString result;
    QString city;
    bool pickerOnTopWhenTold = false;
};

class ProvincePickerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Every test starts without a fix, so one that needs a located place has to set it before
        // opening the picker.
        TestDriver::resetPlatform();
        LocationManager::setSimulatedLocation(std::nullopt);
    }

    void TearDown() override
    {
        // The settings below outlive the fixture. Without restoring them, the path to a
        // nonexistent list, for one, would carry over into whichever test runs next.
        host.reset();
        LocationManager::setSimulatedLocation(std::nullopt);
        MCSelectProvinceViewController::setCitiesPath(QStringLiteral(":/cities.plist"));
    }

    // Opens the picker through the form's button and waits until its groups are filled. Each call
    // builds a new form and host, so a looping test resets `host` at the end of a round. The
    // checks here don't stop the test, and a list that can't be loaded would run into the timeout.
    MCSelectProvinceViewController* openPicker()
    {
        form = new FormScreen;
        host = std::make_unique<PickerHost>(form);
        EXPECT_TRUE(host->driver.tapText(kChoosePlace));
        // The picker is tested first because it stays null until the button's handler has run.
        EXPECT_TRUE(TestDriver::waitUntil([&] { return form->picker && !form->picker->groups().isEmpty(); }))
            << "the provinces never showed";
        return form->picker;
    }

    TestDriver& driver() { return host->driver; }
    // The strip's place button; the base screen's retry button, straight on the screen, shares its tag.
    platform::Button* placeButton() const
    {
        for (auto* button : form->picker->view()->findChildren<platform::Button*>())
            if (platform::tag(button) == MCSelectProvinceViewController::kAutoGPSButtonTag
                && button->parentWidget() != form->picker->view())
                return button;
        return nullptr;
    }
    // Gives nullptr when no view carries the tag or when the tagged view is not a Button.
    platform::Button* relocateButton() const
    {
        return qobject_cast<platform::Button*>(
            platform::viewWithTag(form->picker->view(), MCSelectProvinceViewController::kReGPSButtonTag));
    }

    // Brings a province's letter to the top of the list through the index bar, then taps the province.
    bool tapProvince(const QString& name)
    {
        MCSelectProvinceViewController* picker = form->picker;
        // The index of the group doubles as the position of its letter in the bar, so both must
        // keep the same order. It stays -1 when no group holds the province.
        int section = -1;
        for (int i = 0; i < picker->groups().size(); ++i)
            if (picker->groups()[i].contents().contains(name))
                section = i;
        if (section < 0)
            return false;
        MCIndexBarLabel* bar = indexBar();
        if (!bar)
            return false;
        const QList<int> letters = IndexBarProbe::letterCentres(bar);
        // The size check comes first because a bar showing fewer letters than there are groups
        // would otherwise be indexed past its end.
        if (section >= letters.size() || !IndexBarProbe::touch(bar, letters[section]))
            return false;
        return driver().tapText(name);
    }

    // Recognises the bar by its text, the first group's letter followed by two line breaks, for
    // example "A\n\n" if that letter is A. Calling first() requires at least one group, so the
    // provinces must have loaded.
    MCIndexBarLabel* indexBar() const
    {
        return qobject_cast<MCIndexBarLabel*>(
            host->driver.findTextContaining(form->picker->groups().first().flag() + QStringLiteral("\n\n")));
    }

    // The text alone is not enough: a tap only counts once the button is enabled, and during the
    // first locating it is not.
    bool waitForPlace(const QString& place) const
    {
        return TestDriver::waitUntil([&] { return placeButton()->text() == place && placeButton()->isEnabled(); });
    }

    FormScreen* form = nullptr;
    std::unique_ptr<PickerHost> host;
};

// Runs each way of choosing against a fresh form and picker, then applies the same checks: the
// texts handed over, exactly one "YES" followed by the reset, and the report arriving while the
// picker is still on top.
TEST_F(ProvincePickerTest, EveryWayOfChoosingReportsOnceAndLeaves)
{
    struct Case
    {
        const char* name;
        std::optional<Location> fix;
        // Receives the fixture as an argument and works through its public members; protected ones
        // could not be reached through a base reference from inside a test body.
        std::function<void(ProvincePickerTest&)> choose;
        QString result;
        QString city;
    };
    auto fromList = [](QString province, QString city) {
        // Captured by value, since the parameters of the outer lambda are gone by the time the
        // case runs.
        return [province, city](ProvincePickerTest& t) {
            ASSERT_TRUE(t.tapProvince(province));
            ASSERT_TRUE(TestDriver::waitUntil([&] { return t.driver().findText(city) != nullptr; }));
            EXPECT_NE(t.driver().findText(QStringLiteral("请选择城市")), nullptr);
            t.driver().screenshot(QStringLiteral("province-cities-") + province);
            ASSERT_TRUE(t.driver().tapText(city));
        };
    };
    auto located = [](QString place) {
        return [place](ProvincePickerTest& t) {
            ASSERT_TRUE(t.waitForPlace(place));
            EXPECT_TRUE(t.relocateButton()->isVisible());
            t.driver().screenshot(QStringLiteral("province-located"));
            ASSERT_TRUE(t.driver().tap(t.placeButton()));
        };
    };
    // "重新定位" while no new fix comes: the strip says it is locating, yet still hands out the old place.
    auto relocatedWithoutAnswer = [](ProvincePickerTest& t) {
        // Waiting for the first place matters: only then is there an old place for the strip to
        // hand out while the new search goes unanswered.
        ASSERT_TRUE(t.waitForPlace(QStringLiteral("陕西省 西安")));
        LocationManager::setSimulatedLocation(std::nullopt);
        ASSERT_TRUE(t.driver().tap(t.relocateButton()));
        EXPECT_EQ(t.placeButton()->text(), MCTextLocating);
        // Differs from the very first search, where no place is known yet and the button is
        // disabled.
        EXPECT_TRUE(t.placeButton()->isEnabled());
        EXPECT_FALSE(t.relocateButton()->isVisible());
        ASSERT_TRUE(t.driver().tap(t.placeButton()));
    };
    auto relocatedElsewhere = [](ProvincePickerTest& t) {
        ASSERT_TRUE(t.waitForPlace(QStringLiteral("陕西省 西安")));
        // Changed only after the old place shows, so the tap on the relocate button is what brings
        // in the new fix.
        LocationManager::setSimulatedLocation(kShanghai);
        ASSERT_TRUE(t.driver().tap(t.relocateButton()));
        ASSERT_TRUE(t.waitForPlace(QStringLiteral("上海")));
        ASSERT_TRUE(t.driver().tap(t.placeButton()));
    };

    // A result joins province and city with a space, except where both names are equal: "陕西" with
    // "咸阳" gives "陕西 咸阳", while "吉林" with "吉林" gives just "吉林". Located results carry the suffix
    // "省", as in "陕西省 西安", yet the city on its own is plain "西安".
    const Case cases[] = {
        {"province and city", std::nullopt, fromList("陕西", "咸阳"), "陕西 咸阳", "咸阳"},
        {"municipality", std::nullopt, fromList("北京", "北京"), "北京", "北京"},
        {"city named as its province", std::nullopt, fromList("吉林", "吉林"), "吉林", "吉林"},
        {"located place", kXian, located("陕西省 西安"), "陕西省 西安", "西安"},
        {"located municipality", kBeijing, located("北京"), "北京", "北京"},
        {"relocating, no answer yet", kXian, relocatedWithoutAnswer, "陕西省 西安", "西安"},
        {"relocated", kXian, relocatedElsewhere, "上海", "上海"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocationManager::setSimulatedLocation(c.fix);
        openPicker();
        c.choose(*this);
        // A failed ASSERT inside `choose` only returns from that lambda, so the test has to stop
        // itself here before checking a choice that was never made.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(TestDriver::waitUntil([&] { return host->top() == form; }));
        EXPECT_EQ(form->result, c.result);
        EXPECT_EQ(form->city, c.city);
        EXPECT_EQ(form->states, (QStringList{QStringLiteral("YES"), MCStateDefault}));
        EXPECT_TRUE(form->pickerOnTopWhenTold) << "the caller hears of the choice before the picker leaves";
        // Takes down this round's screens before the next openPicker builds new ones.
        host.reset();
    }
}

TEST_F(ProvincePickerTest, EveryLetterOfTheBarShowsFadedAndJumpsOnSmallAndLargeScreens)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        SCOPED_TRACE(screenClass);
        // Set before the picker opens, so that its views are laid out for this screen size from
        // the start.
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        MCSelectProvinceViewController* picker = openPicker();
        MCIndexBarLabel* bar = indexBar();
        ASSERT_NE(bar, nullptr);
        driver().screenshot(QStringLiteral("province-list-") + QString::fromLatin1(screenClass));

        const QList<int> shownAt = IndexBarProbe::letterCentres(bar);
        // A letter that was cut off would make the count smaller, and would also shift the pairing
        // of letters with groups used in the loop below.
        ASSERT_EQ(shownAt.size(), picker->groups().size()) << "every letter shows inside the bar";
        EXPECT_EQ(picker->groups().last().flag(), QStringLiteral("Z"));
        // The bar fades as a whole: its letters show grey, not black.
        EXPECT_GT(IndexBarProbe::darkestInk(bar), 50);
        auto* list = driver().find<platform::TableView>();
        for (int i = 0; i < shownAt.size(); ++i) {
            const QString letter = picker->groups()[i].flag();
            SCOPED_TRACE(letter.toStdString());
            ASSERT_TRUE(IndexBarProbe::touch(bar, shownAt[i]));
            EXPECT_TRUE(IndexBarProbe::showsSectionBelowItsHeader(list, letter));
        }
        // The last letter's provinces can be reached and chosen.
        ASSERT_TRUE(tapProvince(QStringLiteral("浙江")));
        ASSERT_TRUE(TestDriver::waitUntil([&] { return driver().findText(QStringLiteral("杭州")) != nullptr; }));
        host.reset();
    }
}

TEST_F(ProvincePickerTest, BackingOutReportsNothing)
{
    MCSelectProvinceViewController* picker = openPicker();
    ASSERT_TRUE(tapProvince(QStringLiteral("广东")));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return driver().findText(QStringLiteral("深圳")) != nullptr; }));
    // The city list now sits above the picker, so leaving takes two steps back: first to the
    // picker, then to the form.
    auto* cityList = qobject_cast<MCSelectCityViewController*>(host->top());
    ASSERT_NE(cityList, nullptr);

    ASSERT_TRUE(host->tapBack());
    EXPECT_EQ(host->top(), picker);
    ASSERT_TRUE(host->tapBack());
    EXPECT_EQ(host->top(), form);
    // Even a lone default state would fail this, as the form records each state it is told.
    EXPECT_TRUE(form->states.isEmpty());
}

TEST_F(ProvincePickerTest, WithoutAFixTheStripKeepsLocatingAndTheListStillServes)
{
    openPicker();
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrong
    // change of the strip time to show itself.
    QTest::qWait(50);
    EXPECT_EQ(placeButton()->text(), MCTextLocating);
    EXPECT_FALSE(placeButton()->isEnabled());
    EXPECT_FALSE(relocateButton()->isVisible());
    driver().screenshot(QStringLiteral("province-list"));

    ASSERT_TRUE(tapProvince(QStringLiteral("浙江")));
    ASSERT_TRUE(TestDriver::waitUntil([&] { return driver().findText(QStringLiteral("杭州")) != nullptr; }));
    ASSERT_TRUE(driver().tapText(QStringLiteral("杭州")));
    // Read straight after the tap, without waiting for the form to return, because the report
    // comes before the picker leaves.
    EXPECT_EQ(form->result, QStringLiteral("浙江 杭州"));
}

TEST_F(ProvincePickerTest, AMissingListLeavesOnlyTheLocatedPlace)
{
    MCSelectProvinceViewController::setCitiesPath(QStringLiteral("/nonexistent/cities.plist"));
    LocationManager::setSimulatedLocation(kXian);
    // Opened by hand, since openPicker waits for groups and here they stay empty.
    form = new FormScreen;
    host = std::make_unique<PickerHost>(form);
    ASSERT_TRUE(driver().tapText(kChoosePlace));
    ASSERT_TRUE(waitForPlace(QStringLiteral("陕西省 西安")));
    EXPECT_TRUE(form->picker->provinces().isEmpty());
    EXPECT_EQ(driver().find<platform::TableView>()->numberOfSections(), 0);
    ASSERT_TRUE(driver().tap(placeButton()));
    EXPECT_EQ(form->result, QStringLiteral("陕西省 西安"));
}

TEST(PlaceResources, CitiesListEveryProvinceOnceWithItsCities)
{
    const QVariantList records = platform::PropertyList::arrayWithContentsOfFile(QStringLiteral(":/cities.plist"));
    ASSERT_EQ(records.size(), 34);
    QSet<QString> names;
    int cities = 0;
    for (const QVariant& record : records) {
        // Built from the raw record, so the test also covers how Province reads its name and
        // cities from the map.
        const Province province(record.toMap());
        EXPECT_FALSE(province.cities.isEmpty()) << province.name.toStdString();
        EXPECT_FALSE(names.contains(province.name)) << "listed twice: " << province.name.toStdString();
        names.insert(province.name);
        cities += int(province.cities.size());
        // Places chosen from the list are shown without "市", as in "陕西 咸阳", so the data itself has
        // to leave the suffix out.
        for (const QString& city : province.cities)
            EXPECT_FALSE(city.endsWith(QStringLiteral("市"))) << city.toStdString();
    }
    EXPECT_GT(cities, 340);
    for (const char* name : {"北京", "陕西", "内蒙古", "新疆", "香港", "台湾"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;

    const QVariantMap byLetter = platform::PropertyList::dictionaryWithContentsOfFile(
        QStringLiteral(":/citydict.plist"));
    // This file is keyed by lower-case letters, unlike the picker's group flags such as "Z".
    EXPECT_TRUE(byLetter.value(QStringLiteral("x")).toStringList().contains(QStringLiteral("西安")));
    EXPECT_TRUE(byLetter.value(QStringLiteral("b")).toStringList().contains(QStringLiteral("北京")));
}

} // namespace
