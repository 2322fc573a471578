#include "common/WNTips.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// A machine on the US west coast, with summer time: server times must still be Shanghai's, while
// plain dates stay the device's own.
TEST(FarZone, ServerTimesStayInShanghai)
{
    qputenv("TZ", "America/Los_Angeles");
    tzset();
    ASSERT_EQ(QDateTime(QDate(2016, 3, 1), QTime(12, 0)).offsetFromUtc(), -8 * 3600) << "the local zone did not change";

    const QDateTime instant = QDateTime::fromSecsSinceEpoch(1456815845); // 2016-03-01 07:04:05 UTC
    EXPECT_EQ(WNTips::getDayNowTime(instant), QStringLiteral("2016-03-01 15:04:05"));
    EXPECT_EQ(WNTips::getDayNowTime1(instant), QStringLiteral("2016-03-01 15:04:05"));
    EXPECT_EQ(WNTips::stringToTimeInterval(QStringLiteral("2016-03-01 15:04:05")), 1456815845);
    EXPECT_EQ(WNTips::getDayNow(instant), QStringLiteral("2016-02-29"));

    // 02:30 does not exist in Los Angeles on this day; in Shanghai it does.
    EXPECT_EQ(WNTips::stringToTimeInterval(QStringLiteral("2016-03-13 02:30:00")),
              QDateTime(QDate(2016, 3, 12), QTime(18, 30), QTimeZone::utc()).toSecsSinceEpoch());

    // A countdown: the server's deadline against now, in seconds, whatever the local zone.
    const QDateTime deadline = QDateTime::currentDateTime().addSecs(3600);
    const qint64 left = WNTips::stringToTimeInterval(WNTips::getDayNowTime(deadline))
        - QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(left, 3599);
    EXPECT_LE(left, 3600);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 now = WNTips::stringToTimeInterval(WNTips::getCurrentTime());
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentSecsSinceEpoch());
}

} // namespace
