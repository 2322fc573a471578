/*
 * Taps a switch twice and checks its state and signals, then sets it from code and disables it to
 * see that it keeps its value.
 */
#include "platform/Switch.h"
#include "support/TestDriver.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Switch, ATapTurnsItOverAndTells)
{
    TestDriver::resetPlatform();
    platform::Window window;
    window.makeKeyAndVisible();
    auto* toggle = new platform::Switch(&window);
    toggle->move(20, 100);
    toggle->show();
    EXPECT_EQ(toggle->size(), QSize(51, 31));
    QSignalSpy told(toggle, &platform::Switch::valueChanged);

    TestDriver driver(&window);
    ASSERT_TRUE(driver.tap(toggle));
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(driver.tap(toggle));
    EXPECT_FALSE(toggle->isOn());
    // One entry per signal, holding its arguments: the first tap sent true, the second false.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told.at(0).at(0).toBool());
    EXPECT_FALSE(told.at(1).at(0).toBool());

    // Set by code: it shows the value and tells nothing.
    toggle->setOn(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(told.size(), 2);

    toggle->setEnabled(false);
    driver.tap(toggle);
    // Still on from setOn(); a tap that got through would have turned it off.
    EXPECT_TRUE(toggle->isOn());
}

} // namespace
