/*
 * Turns the server's start text into seconds since 1970, takes the time elapsed since then from
 * the period, and words what is left for a label.
 */
#include "common/RemainingTime.h"

#include "common/WNTips.h"

#include <QDateTime>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// A period read from a server text may be any number; beyond this many days it no longer matters.
constexpr qint64 kLongestPeriodDays = 1000000;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<qint64> RemainingTime::secondsLeft(const QString& startText, qint64 periodDays, qint64 nowSeconds)
{
    const qint64 elapsed = nowSeconds - WNTips::stringToTimeInterval(startText);
    if (elapsed < 0)
        return std::nullopt;
    // The cap comes before the multiplication, so a huge period cannot overflow 64 bits: the
    // product is at most 1,000,000 × 86,400 = 86.4 billion seconds.
    const qint64 left = qMin(periodDays, kLongestPeriodDays) * kSecondsPerDay - elapsed;
    if (left < 0)
        return std::nullopt;
    return left;
}

std::optional<qint64> RemainingTime::secondsLeft(const QString& startText, qint64 periodDays)
{
    return secondsLeft(startText, periodDays, nowSeconds());
}

QString RemainingTime::text(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    if (hours < 24) {
        return QStringLiteral("剩余时间：%1:%2:%3")
            .arg(twoDigits(hours), twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
    }
    // 90,000 seconds are 25 hours, shown as 1 day and 25 % 24 = 01 hours; the minutes are dropped.
    return QStringLiteral("剩余时间：%1天:%2小时").arg(seconds / kSecondsPerDay).arg(twoDigits(hours % 24));
}

qint64 RemainingTime::nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}
