#pragma once

#include "platform/WheelSheet.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <functional>

namespace platform {

class PickerWheel;

// The phone's date selection sheet: wheels for year, month and day (and hour and minute in
// date-and-time mode) under a toolbar with "取消" and "确定". Works in the local dates it is given. The wheels offer only moments between
// the minimum and the maximum (in date mode only the days count) and, in date-and-time mode,
// only minutes on the interval's steps; the value is always kept inside, so the opening value
// is clamped too. "确定" reports the value (at midnight in date mode, with no seconds).
//
//     auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
//     sheet->setMaximumDate(QDateTime::currentDateTime());
//     sheet->setDate(QDate::fromString(dateString, "yyyy-MM-dd"));
//     sheet->setDoneHandler([](const QDateTime& chosen) { … chosen.date() … });
//     sheet->show(view);
class DatePickerSheet : public WheelSheet
{
    Q_OBJECT
public:
    enum class Mode { Date, DateAndTime };
    enum Column { Year, Month, Day, Hour, Minute };

    explicit DatePickerSheet(Mode mode = Mode::Date);
    ~DatePickerSheet() override;

    Mode mode() const;
    void setMode(Mode mode);

    // Minutes between the offered minutes, a divisor of 60 from 1 (default) to 30; others are
    // ignored.
    int minuteInterval() const;
    void setMinuteInterval(int minutes);

    // An invalid value means no bound. Without bounds the wheels run from 1900 to 2100.
    QDateTime minimumDate() const;
    void setMinimumDate(const QDateTime& date);
    QDateTime maximumDate() const;
    void setMaximumDate(const QDateTime& date);

    // The value shown: clamped to the bounds, minutes brought down onto the interval's steps,
    // midnight in date mode. An invalid value stands for now.
    QDateTime date() const;
    void setDate(const QDateTime& date);
    void setDate(const QDate& date);

    void setDoneHandler(std::function<void(const QDateTime& date)> handler);

    // The wheel of a column; nullptr for the time columns in date mode.
    PickerWheel* wheel(Column column) const;

protected:
    std::function<void()> takeDoneCall() override;

private:
    QDateTime lowest() const;
    QDateTime highest() const;
    QDateTime normalised(const QDateTime& date) const;
    void wheelTurned(int column, int row);
    void rebuildColumns();
    void refill();

    Mode mode_;
    int interval_ = 1;
    QDateTime minimum_;
    QDateTime maximum_;
    QDateTime value_;
    // The value each row of a column stands for.
    QList<QList<int>> values_;
    std::function<void(const QDateTime&)> doneHandler_;
};

} // namespace platform
