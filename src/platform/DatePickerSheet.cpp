/*
 * Lets the user pick a date, or a date and time, on linked wheels. The setters and wheelTurned()
 * pass value_ through normalised(), which puts it on a step within the bounds, and then refill the
 * wheels. refill() works out which numbers each wheel may offer for the current value and stores
 * them in values_, which wheelTurned() uses to turn a row back into a number. The order year,
 * month, day, hour, minute is shared by the wheels, values_ and the Column indices and must stay
 * the same in all.
 */
#include "platform/DatePickerSheet.h"

#include "platform/Font.h"
#include "platform/PickerView.h"
#include "platform/PickerWheel.h"

#include <utility>

namespace platform {

namespace {

const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(2100, 12, 31);

QDateTime withoutSeconds(const QDateTime& date)
{
    const QTime time = date.time();
    return QDateTime(date.date(), QTime(time.hour(), time.minute()));
}

// The latest step of the interval at or before date.
QDateTime floorToStep(const QDateTime& date, int interval)
{
    const QDateTime minute = withoutSeconds(date);
    // At an interval of 15, 10:47:30 becomes 10:45. Steps line up with the hour because
    // setMinuteInterval() accepts just divisors of 60.
    return minute.addSecs(-60 * (minute.time().minute() % interval));
}

// The earliest step of the interval at or after date.
QDateTime ceilToStep(const QDateTime& date, int interval)
{
    QDateTime minute = withoutSeconds(date);
    // Dropped seconds must count as a started minute. At an interval of 15, 10:45:20 becomes 10:46
    // and then 11:00; without this it would give 10:45, which is before the date.
    if (minute < date)
        minute = minute.addSecs(60);
    const int past = minute.time().minute() % interval;
    return past ? minute.addSecs(60 * (interval - past)) : minute;
}

QList<int> range(int first, int last, int step = 1)
{
    QList<int> values;
    for (int value = first; value <= last; value += step)
        values << value;
    return values;
}

// A width of 2 pads 7 to 07; a width of 0 leaves numbers unpadded.
QStringList labels(const QList<int>& values, const QString& format, int width)
{
    QStringList texts;
    for (int value : values)
        texts << format.arg(value, width, 10, QLatin1Char('0'));
    return texts;
}

} // namespace

DatePickerSheet::DatePickerSheet(Mode mode)
    : mode_(mode)
{
    connect(pickerView(), &PickerView::rowSelected, this, &DatePickerSheet::wheelTurned);
    // Must precede rebuildColumns(), which fills the wheels from value_.
    value_ = normalised(QDateTime::currentDateTime());
    rebuildColumns();
}

DatePickerSheet::~DatePickerSheet() = default;

DatePickerSheet::Mode DatePickerSheet::mode() const
{
    return mode_;
}

void DatePickerSheet::setMode(Mode mode)
{
    if (mode_ == mode)
        return;
    mode_ = mode;
    // Going to Date mode resets the time to the start of the day, and switching back does not
    // restore it.
    value_ = normalised(value_);
    rebuildColumns();
}

int DatePickerSheet::minuteInterval() const
{
    return interval_;
}

void DatePickerSheet::setMinuteInterval(int minutes)
{
    // An interval that does not divide the hour, such as 7, is ignored and the old one stays.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0)
        return;
    interval_ = minutes;
    value_ = normalised(value_);
    refill();
}

QDateTime DatePickerSheet::minimumDate() const
{
    return minimum_;
}

void DatePickerSheet::setMinimumDate(const QDateTime& date)
{
    // An invalid date removes the limit, and lowest() then falls back to 1900.
    minimum_ = date;
    value_ = normalised(value_);
    refill();
}

QDateTime DatePickerSheet::maximumDate() const
{
    return maximum_;
}

void DatePickerSheet::setMaximumDate(const QDateTime& date)
{
    maximum_ = date;
    value_ = normalised(value_);
    refill();
}

QDateTime DatePickerSheet::date() const
{
    return value_;
}

void DatePickerSheet::setDate(const QDateTime& date)
{
    // An invalid date selects the current time; the QDate overload relies on this by passing an
    // invalid QDateTime.
    value_ = normalised(date.isValid() ? date : QDateTime::currentDateTime());
    refill();
}

void DatePickerSheet::setDate(const QDate& date)
{
    setDate(date.isValid() ? date.startOfDay() : QDateTime());
}

void DatePickerSheet::setDoneHandler(std::function<void(const QDateTime&)> handler)
{
    doneHandler_ = std::move(handler);
}

std::function<void()> DatePickerSheet::takeDoneCall()
{
    // Taking the handler clears it, so a second call returns an empty function.
    auto handler = std::exchange(doneHandler_, nullptr);
    if (!handler)
        return {};
    // Holds its own copy of the value and no pointer to the sheet, so it can run after the sheet
    // has changed or gone.
    return [handler = std::move(handler), chosen = value_] { handler(chosen); };
}

PickerWheel* DatePickerSheet::wheel(Column column) const
{
    return pickerView()->wheel(column);
}

QDateTime DatePickerSheet::lowest() const
{
    // Whole days count here: a minimum at 15:00 still leaves that day selectable.
    if (mode_ == Mode::Date)
        return (minimum_.isValid() ? minimum_.date() : kFirstDay).startOfDay();
    return minimum_.isValid() ? ceilToStep(minimum_, interval_) : kFirstDay.startOfDay();
}

QDateTime DatePickerSheet::highest() const
{
    QDateTime last;
    if (mode_ == Mode::Date)
        last = (maximum_.isValid() ? maximum_.date() : kLastDay).startOfDay();
    else
        last = floorToStep(maximum_.isValid() ? maximum_ : kLastDay.endOfDay(), interval_);
    // Bounds that leave no step between them offer the lowest one.
    return qMax(last, lowest());
}

QDateTime DatePickerSheet::normalised(const QDateTime& date) const
{
    const QDateTime stepped = mode_ == Mode::Date ? date.date().startOfDay() : floorToStep(date, interval_);
    // Flooring can land below the minimum: with a minimum of 10:05 and steps of 15, 10:07 floors
    // to 10:00 and is raised to 10:15.
    return qBound(lowest(), stepped, highest());
}

void DatePickerSheet::wheelTurned(int column, int row)
{
    // In Date mode values_ has three entries, so hour and minute columns stop here.
    if (column < 0 || column >= values_.size())
        return;
    QDate day = value_.date();
    QTime time = value_.time();
    const int value = values_[column].value(row);
    int year = day.year();
    int month = day.month();
    int dayOfMonth = day.day();
    switch (column) {
    case Year:
        year = value;
        break;
    case Month:
        month = value;
        break;
    case Day:
        dayOfMonth = value;
        break;
    case Hour:
        time = QTime(value, time.minute());
        break;
    case Minute:
        time = QTime(time.hour(), value);
        break;
    default:
        return;
    }
    // 31 January turned to February lands on its last day.
    day = QDate(year, month, qMin(dayOfMonth, QDate(year, month, 1).daysInMonth()));
    // The new combination may cross a bound: with a maximum of 10 May, turning 20 April to May
    // gives 10 May. The refill then moves the other wheels to match.
    value_ = normalised(QDateTime(day, time));
    refill();
}

void DatePickerSheet::rebuildColumns()
{
    const int columns = mode_ == Mode::Date ? 3 : 5;
    // Five columns share a narrow screen.
    pickerView()->setRowFont(Font::system(mode_ == Mode::Date ? 18 : 16));
    // Creates the wheels empty; refill() supplies their rows.
    pickerView()->setColumns(QList<QStringList>(columns));
    refill();
}

// A bound narrows a wheel only while all larger units sit on that bound. With a minimum of 15
// March 2024, March 2024 offers days 15 to 31, but April offers 1 to 30.
void DatePickerSheet::refill()
{
    const QDateTime low = lowest();
    const QDateTime high = highest();
    const QDate day = value_.date();
    const QTime time = value_.time();
    const bool lowYear = day.year() == low.date().year();
    const bool highYear = day.year() == high.date().year();
    const bool lowMonth = lowYear && day.month() == low.date().month();
    const bool highMonth = highYear && day.month() == high.date().month();
    const bool lowDay = day == low.date();
    const bool highDay = day == high.date();
    const bool lowHour = lowDay && time.hour() == low.time().hour();
    const bool highHour = highDay && time.hour() == high.time().hour();

    values_ = {
        range(low.date().year(), high.date().year()),
        range(lowYear ? low.date().month() : 1, highYear ? high.date().month() : 12),
        range(lowMonth ? low.date().day() : 1, highMonth ? high.date().day() : day.daysInMonth()),
    };
    QList<QStringList> texts = {
        labels(values_[Year], QStringLiteral("%1年"), 0),
        labels(values_[Month], QStringLiteral("%1月"), 0),
        labels(values_[Day], QStringLiteral("%1日"), 0),
    };
    if (mode_ == Mode::DateAndTime) {
        // The low minute is already on a step, so counting from it by the interval stays on the
        // same grid as counting from 0.
        values_ << range(lowDay ? low.time().hour() : 0, highDay ? high.time().hour() : 23)
                << range(lowHour ? low.time().minute() : 0, highHour ? high.time().minute() : 59, interval_);
        texts << labels(values_[Hour], QStringLiteral("%1时"), 2) << labels(values_[Minute], QStringLiteral("%1分"), 2);
    }
    const QList<int> shown = {day.year(), day.month(), day.day(), time.hour(), time.minute()};
    for (int column = 0; column < values_.size(); ++column) {
        PickerWheel* target = pickerView()->wheel(column);
        const int row = int(values_[column].indexOf(shown[column]));
        // A wheel's rows are replaced only when its texts differ; otherwise just a wrong selection
        // is corrected, and a wheel already on the right row is left alone.
        if (target->rows() != texts[column])
            target->setRows(texts[column], row);
        else if (target->selectedRow() != row)
            target->selectRow(row, true);
    }
}

} // namespace platform
