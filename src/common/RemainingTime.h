#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The time left before a deadline that the servers give as a start time and a period of whole days:
// sale orders, offers and buy requests all count down this way. The start is the server's clock text
// "yyyy-MM-dd HH:mm:ss" (Shanghai time, whatever the device's zone); now is the true present, seconds
// since 1970.
class RemainingTime
{
public:
    // Seconds left, 0 included; none once the deadline has passed, when the start lies after now, or
    // when the start text does not read as a time (it then counts as 1970).
    static std::optional<qint64> secondsLeft(const QString& startText, qint64 periodDays, qint64 nowSeconds);
    static std::optional<qint64> secondsLeft(const QString& startText, qint64 periodDays);

    // "剩余时间：HH:MM:SS" under a day, else "剩余时间：D天:HH小时".
    static QString text(qint64 seconds);

    static qint64 nowSeconds();
};
