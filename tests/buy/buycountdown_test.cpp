/*
 * Checks the countdown text of a buy request at two levels. The first test gives the static text
 * function a start, a period and a fixed present and compares the exact result; the second builds
 * a summary view from a model and reads its state label. Both write start times as Shanghai clock
 * text and run once per machine zone.
 */
#include "buy/MCBuyCarListView.h"
#include "buy/MMBuyCarListModel.h"
#include "common/RemainingTime.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "support/TimeZoneTest.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;

// A buy request's countdown reads the server's Shanghai clock text against the true present, so it
// comes out the same whatever zone the machine is in.
using BuyCountdownTest = TimeZoneTest;

// The expected texts show the period table: "0" to "4" stand for 1, 3, 7, 10 and 30 days. Ten days
// less 2 d 3 h leaves 7 d 21 h, shown as days and hours; with less than a whole day left the text
// turns to hours, minutes and seconds.
TEST_P(BuyCountdownTest, RemainingTimeByStartPeriodAndNow)
{
    const qint64 now = QDateTime(QDate(2016, 3, 1), QTime(9, 30, 0), QTimeZone("Asia/Shanghai")).toSecsSinceEpoch();
    const struct
    {
        const char* what;
        QString start;
        QString period;
        std::optional<QString> text;
    } cases[] = {
        {"seven days, 30 s left", shanghaiText(now - (7 * kDay - 30)), "2", QStringLiteral("剩余时间：00:00:30")},
        {"ten days, 2 d 3 h gone", shanghaiText(now - (2 * kDay + 3 * kHour)), "3",
         QStringLiteral("剩余时间：7天:21小时")},
        {"thirty days, an hour gone", shanghaiText(now - kHour), "4", QStringLiteral("剩余时间：29天:23小时")},
        {"thirty days, 29 d 1 h gone", shanghaiText(now - (29 * kDay + kHour)), "4",
         QStringLiteral("剩余时间：23:00:00")},
        {"a day", shanghaiText(now - kHour), "0", QStringLiteral("剩余时间：23:00:00")},
        {"three days", shanghaiText(now - kHour), "1", QStringLiteral("剩余时间：2天:23小时")},
        {"above the table counts as thirty days", shanghaiText(now - kHour), "9",
         QStringLiteral("剩余时间：29天:23小时")},
        {"no number counts as a day", shanghaiText(now - kHour), "soon", QStringLiteral("剩余时间：23:00:00")},
        {"below the table has no countdown", shanghaiText(now - kHour), "-1", std::nullopt},
        {"validity passed", shanghaiText(now - 7 * kDay - 1), "2", std::nullopt},
        {"made after now", shanghaiText(now + 60), "4", std::nullopt},
        {"no start", QString(), "4", std::nullopt},
        {"a start that is no time", QStringLiteral("2016-03-01"), "4", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MCBuyCarListView::remainingText(c.start, c.period, now), c.text);
    }
}

// With state "0" the clock decides, and once no time is left recommend "0" gives 已完成推荐 and "1"
// gives 已过期. States "1" to "3" win over the clock: the expired row still has more than six days
// left.
TEST_P(BuyCountdownTest, TheSummaryShowsTheStateARequestIsIn)
{
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
    // The view is given no present, so the starts hang on the real clock. Half an hour gone of
    // seven days leaves 6 d 23 h 30 min, far from a change of hour; exactly an hour gone would
    // drop to 22 hours a second later, so that case checks just the fixed beginning.
    const qint64 now = RemainingTime::nowSeconds();
    const struct
    {
        const char* what;
        QString state;
        QString recommend;
        QString addTime;
        QString text; // a prefix
    } cases[] = {
        {"running", "0", "1", shanghaiText(now - kHour / 2), QStringLiteral("剩余时间：6天:23小时")},
        {"running, empty state", "", "1", shanghaiText(now - kHour), QStringLiteral("剩余时间：")},
        {"time up with recommendations", "0", "0", shanghaiText(now - 8 * kDay), QStringLiteral("已完成推荐")},
        {"time up without", "0", "1", shanghaiText(now - 8 * kDay), QStringLiteral("已过期")},
        {"made in the future", "0", "1", shanghaiText(now + kHour), QStringLiteral("已过期")},
        {"no time", "0", "0", QString(), QStringLiteral("已完成推荐")},
        {"expired", "1", "0", shanghaiText(now - kHour), QStringLiteral("已过期")},
        {"finished", "2", "1", shanghaiText(now - kHour), QStringLiteral("已完成推荐")},
        {"cancelled", "3", "1", shanghaiText(now - kHour), QStringLiteral("已取消")},
        {"unknown", "7", "1", shanghaiText(now - kHour), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MMBuyCarListModel model = MMBuyCarListModel::initModelWithDic(
            {{"state", c.state}, {"recommend", c.recommend}, {"addTime", c.addTime}, {"period", "2"}});
        MCBuyCarListView view;
        view.creatUI(model);
        // Every text starts with an empty prefix, so the unknown state needs its own check for a
        // blank label.
        if (c.text.isEmpty())
            EXPECT_TRUE(view.stateLabel()->text().isEmpty());
        else
            EXPECT_TRUE(view.stateLabel()->text().startsWith(c.text)) << view.stateLabel()->text().toStdString();
    }
}

// UTC is eight hours behind Shanghai: 08:30 Shanghai text read as UTC would fall after the fixed
// 09:30 present and lose its countdown.
INSTANTIATE_TEST_SUITE_P(Zones, BuyCountdownTest, ::testing::Values("UTC", "Asia/Shanghai"));

} // namespace
