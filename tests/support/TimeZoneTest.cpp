/*
 * Puts the test's parameter into TZ and afterwards the value saved before it; tzset() makes the C
 * library reread the variable each time.
 */
#include "support/TimeZoneTest.h"

#include <QDateTime>
#include <QTimeZone>

#include <ctime>

void TimeZoneTest::SetUp()
{
    m_saved = qgetenv("TZ");
    qputenv("TZ", GetParam());
    tzset();
}

void TimeZoneTest::TearDown()
{
    qputenv("TZ", m_saved);
    tzset();
}

QString TimeZoneTest::shanghaiText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
