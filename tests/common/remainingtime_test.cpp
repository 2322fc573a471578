/*
 * Checks how RemainingTime turns a start time, a period in days and the present into seconds left,
 * and those into a text. The suite runs once in each of three time zones with the same expected
 * texts, which shows that the device's zone does not enter the result.
 */
#include "common/RemainingTime.h"
#include "support/TimeZoneTest.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// The countdown must come out the same on a device in any zone: the start is Shanghai's clock, now
// the true present.
using RemainingTimeTest = TimeZoneTest;

TEST_P(RemainingTimeTest, CountsFromTheServersStartTimeToNow)
{
    const qint64 now = QDateTime(QDate(2016, 3, 1), QTime(15, 4, 5), QTimeZone("Asia/Shanghai")).toSecsSinceEpoch();
    // The seconds left are start + days * 86400 - now. One second into three days that is 259199,
    // or 2 days and 23:59:59, shown as 2天:23小时. At 86400 the text still counts days, at 86399 it
    // changes to a clock. Zero gives a text, a negative rest gives none, and a huge period ends in
    // a capped text.
    const struct
    {
        const char* what;
        QString start;
        qint64 days;
        std::optional<QString> text;
    } cases[] = {
        {"placed a second ago, three days", shanghaiText(now - 1), 3, QStringLiteral("剩余时间：2天:23小时")},
        {"exactly a day left", shanghaiText(now - 2 * 86400), 3, QStringLiteral("剩余时间：1天:00小时")},
        {"a second under a day left", shanghaiText(now - 2 * 86400 - 1), 3, QStringLiteral("剩余时间：23:59:59")},
        {"61 hours left", shanghaiText(now - 11 * 3600), 3, QStringLiteral("剩余时间：2天:13小时")},
        {"70 hours left", shanghaiText(now - 2 * 3600), 3, QStringLiteral("剩余时间：2天:22小时")},
        {"nothing left still counts", shanghaiText(now - 86400), 1, QStringLiteral("剩余时间：00:00:00")},
        {"a second past", shanghaiText(now - 86400 - 1), 1, std::nullopt},
        {"placed after now", shanghaiText(now + 60), 3, std::nullopt},
        {"no period", shanghaiText(now - 1), 0, std::nullopt},
        {"no start", QString(), 3, std::nullopt},
        {"a start that is no time", QStringLiteral("2016-03-01"), 3, std::nullopt},
        {"an absurd period", shanghaiText(now - 1), std::numeric_limits<qint64>::max(),
         QStringLiteral("剩余时间：999999天:23小时")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<qint64> left = RemainingTime::secondsLeft(c.start, c.days, now);
        ASSERT_EQ(left.has_value(), c.text.has_value());
        if (left) {
            EXPECT_EQ(RemainingTime::text(*left), *c.text);
        }
    }
}

TEST_P(RemainingTimeTest, NowIsTheTruePresent)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const std::optional<qint64> left = RemainingTime::secondsLeft(shanghaiText(now - 10), 1);
    ASSERT_TRUE(left.has_value());
    // secondsLeft reads the clock after now was taken, so up to two seconds may pass in between:
    // the result lies from 86388 to 86390.
    EXPECT_GE(*left, 86400 - 12);
    EXPECT_LE(*left, 86400 - 10);
}

// gtest allows only letters, digits and underscores in these names, hence the replaced slash.
INSTANTIATE_TEST_SUITE_P(
    Zones, RemainingTimeTest, ::testing::Values("UTC", "Asia/Shanghai", "America/Los_Angeles"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // "America/Los_Angeles" → "America_Los_Angeles"
        return QString::fromLatin1(info.param).replace(QLatin1Char('/'), QLatin1Char('_')).toStdString();
    });

} // namespace
