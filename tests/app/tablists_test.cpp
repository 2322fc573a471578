#include "../profile/ProfileFixture.h"
#include "app/ZKTabBarController.h"
#include "platform/SegmentedControl.h"
#include "platform/TableView.h"
#include "support/LayoutChecks.h"
#include "support/WheelTurn.h"

#include <QWindow>

namespace {

// Every list under the tab bar, turned by the wheel to its end and left there, ends above the bar: its
// last row shows whole at rest, not only while a finger holds the list up.
class TabListsTest : public ProfileFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    bool tapTab(const QString& title) const
    {
        const int barTop = m_delegate->window()->height() - 50;
        for (QWidget* w : driver.findAllText(title)) {
            if (w->mapTo(w->window(), QPoint()).y() >= barTop)
                return driver.tap(w);
        }
        return false;
    }

    // The list the tab shows once it has rows.
    platform::TableView* loadedList()
    {
        platform::TableView* shown = nullptr;
        waitUntil([&] {
            for (platform::TableView* list : driver.findAll<platform::TableView>()) {
                if (list->height() > 200 && list->contentSize().height() > 200) {
                    shown = list;
                    return true;
                }
            }
            return false;
        });
        return shown;
    }

    // Turns the wheel down over the list, a notch at a time, until it reaches the end. A notch may go to
    // a row that scrolls sideways under the pointer: the next ones go on down the list.
    static void wheelToTheEnd(platform::TableView* list)
    {
        QWidget* window = list->window();
        const QPointF at = list->mapTo(window, QPoint(list->width() / 4, list->height() * 2 / 5));
        const auto atTheEnd = [list] { return list->contentOffset().y() >= list->maximumContentOffset().y(); };
        // A notch at each turn of the event loop, for as long as a slow machine needs: a list still
        // settling from its load lets the first ones go by.
        waitUntil(
            [&] {
                if (!atTheEnd())
                    WheelTurn::turn(window->windowHandle(), at, -1);
                return atTheEnd();
            },
            5000);
    }

    void expectTheEndAboveTheBar(platform::TableView* list, const char* which)
    {
        SCOPED_TRACE(which);
        ASSERT_NE(list, nullptr);
        // Rows that arrive while the wheel turns (a slow machine's late reply) lengthen the list: turn on
        // to its new end.
        for (int round = 0; round < 3; ++round) {
            settle();
            wheelToTheEnd(list);
            settle();
            ASSERT_TRUE(waitUntil([list] { return !list->isDragging() && !list->isDecelerating(); }));
            if (list->contentOffset().y() >= list->maximumContentOffset().y())
                break;
        }
        ASSERT_EQ(list->contentOffset().y(), list->maximumContentOffset().y()) << "the wheel did not reach the end";
        const qreal end = LayoutChecks::inWindow(list).top() + list->contentSize().height() - list->contentOffset().y();
        const QWidget* bar = driver.findTag(ZKTabBarController::kTabViewTag);
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(end, LayoutChecks::inWindow(bar).top() + 0.5) << "the list's end rests under the bar";
        driver.screenshot(QStringLiteral("tablist-end-%1-%2").arg(QLatin1String(which)).arg(m_delegate->window()->width()));
    }

    void settle()
    {
        EXPECT_TRUE(waitUntilSettled());
        TestDriver::processEvents();
    }
};

TEST_P(TabListsTest, EveryTabsListEndsAboveTheBar)
{
    launch(GetParam());
    settle();
    expectTheEndAboveTheBar(loadedList(), "home");

    ASSERT_TRUE(tapTab(QStringLiteral("车市")));
    expectTheEndAboveTheBar(loadedList(), "market");

    ASSERT_TRUE(tapTab(QStringLiteral("圈子")));
    settle();
    auto* segments = driver.find<platform::SegmentedControl>();
    ASSERT_NE(segments, nullptr);
    const char* lists[] = {"topics", "guides", "events", "complaints"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(driver.tap(segments, segments->segmentRect(i).center().toPoint()));
        expectTheEndAboveTheBar(loadedList(), lists[i]);
    }

    ASSERT_TRUE(tapTab(QStringLiteral("我的")));
    expectTheEndAboveTheBar(loadedList(), "me");
}

INSTANTIATE_TEST_SUITE_P(SmallAndCommonPhones, TabListsTest, ::testing::Values("3.5", "4.7"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "3.5" ? "320x480" : "375x667";
                         });

} // namespace
