/*
 * Drives two single-choice lists with taps and checks what their opener receives. The fixture
 * pushes a list above an Opener inside a PickerHost, so comparing host->top() with the opener
 * tells whether the list has left. The sale-item list reports through an observed string,
 * collected in `chosen`; the city list reports through a block handed to changeNextCity.
 */
#include "PickerHost.h"
#include "common/MCNavBaseViewController.h"
#include "pickers/MCCityController.h"
#include "pickers/MCSelectSaleItemViewController.h"
#include "platform/Observe.h"

#include <gtest/gtest.h>

namespace {

const QStringList kBuyTimes{"7天之内", "15天之内", "1月之内", "2月之内", "3月之内"};

class Opener : public MCNavBaseViewController
{};

class ChoiceListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDriver::resetPlatform();
        opener = new Opener;
        host = std::make_unique<PickerHost>(opener);
    }
    void TearDown() override { host.reset(); }

    // Opens the single-choice list as the buy form does and records what it reports, as the form
    // does: every value but the idle one, which is set back right after.
    MCSelectSaleItemViewController* openChoices(const QStringList& names)
    {
        auto* list = new MCSelectSaleItemViewController;
        list->setTitle(QStringLiteral("购车时间"));
        list->setNameArray(names);
        platform::observe(list, &MCSelectSaleItemViewController::comeBackStringChanged, opener,
                          [this, list](const QString& value) {
                              // The reset below changes the same string this handler observes, so
                              // the handler can be entered again with the idle value. Returning
                              // here keeps that nested report out of `chosen`.
                              if (value == MCSelectSaleItemViewController::kNothingChosen)
                                  return;
                              chosen.append(value);
                              list->setComeBackString(MCSelectSaleItemViewController::kNothingChosen);
                          });
        host->nav->pushViewController(list, true);
        TestDriver::processEvents();
        return list;
    }

    Opener* opener = nullptr;
    std::unique_ptr<PickerHost> host;
    QStringList chosen;
};

TEST_F(ChoiceListTest, ATappedChoiceIsReportedOnceAndTheListLeaves)
{
    openChoices(kBuyTimes);
    EXPECT_NE(host->driver.findText(QStringLiteral("购车时间")), nullptr);
    ASSERT_TRUE(host->driver.tapText(QStringLiteral("1月之内")));
    // Comparing the whole list, not just its last entry, also fails on a second report or a
    // recorded reset.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("1月之内")});
    EXPECT_EQ(host->top(), opener);
}

TEST_F(ChoiceListTest, GoingBackOrAnEmptyListChoosesNothing)
{
    MCSelectSaleItemViewController* list = openChoices({});
    EXPECT_EQ(host->driver.find<platform::TableView>()->numberOfRowsInSection(0), 0);
    // Showing an empty list must leave the string idle, since another value would count as a
    // choice.
    EXPECT_EQ(list->comeBackString(), MCSelectSaleItemViewController::kNothingChosen);
    ASSERT_TRUE(host->tapBack());
    EXPECT_EQ(host->top(), opener);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(ChoiceListTest, TheIndexedCityListHandsTheCityToItsBlockOnly)
{
    auto* cities = new MCCityController;
    host->nav->pushViewController(cities, false);
    TestDriver::processEvents();
    EXPECT_NE(host->driver.findText(QStringLiteral("鸣骋二手车")), nullptr);
    ASSERT_TRUE(host->driver.tapText(QStringLiteral("安康")));
    EXPECT_EQ(host->top(), cities) << "without a block a tap does nothing";

    QString handed;
    // The block holds `handed` by reference, so the variable has to outlive the tap that runs it.
    cities->changeNextCity([&handed](const QString& city) { handed = city; });
    ASSERT_TRUE(host->driver.tapText(QStringLiteral("安康")));
    EXPECT_EQ(handed, QStringLiteral("安康"));
    EXPECT_EQ(host->top(), opener);
}

} // namespace
