#include "cardetail/MCCheliangGaikuangCon.h"
#include "cardetail/PickerHost.h"

#include <gtest/gtest.h>

namespace {

// The detail page as two screens deep in a stack: opened from a recommendation its back button
// goes one screen back, opened from anywhere else back to the stack's first screen.
TEST(CarDetailFrameTest, BackGoesOneScreenAfterARecommendationElseToTheFirst)
{
    TestDriver::resetPlatform();
    struct Case
    {
        QString readStr;
        int screensLeft;
    };
    for (const Case& c : {Case{"1", 2}, Case{"", 1}, Case{"0", 1}}) {
        auto* root = new MCNavBaseViewController;
        PickerHost host(root);
        host.nav->pushViewController(new MCNavBaseViewController, false);
        auto* detail = new MCCheliangGaikuangCon;
        detail->setCarGUID(QStringLiteral("car-1"));
        detail->setReadStr(c.readStr);
        detail->setSugees(QStringLiteral("suggestion-1"));
        host.nav->pushViewController(detail, false);
        TestDriver::processEvents();
        EXPECT_NE(host.driver.findText(QStringLiteral("车源详情")), nullptr);

        ASSERT_TRUE(host.tapBack());
        TestDriver::processEvents();
        EXPECT_EQ(host.nav->viewControllers().size(), c.screensLeft) << c.readStr.toStdString();
    }
}

} // namespace
