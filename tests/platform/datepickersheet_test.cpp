#include "OverlayTest.h"
#include "SheetGestures.h"
#include "platform/DatePickerSheet.h"
#include "platform/PickerToolbar.h"
#include "platform/PickerWheel.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using platform::DatePickerSheet;
using Mode = platform::DatePickerSheet::Mode;

namespace {

QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class DatePickerSheetTest : public OverlayTest
{
protected:
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(DatePickerSheetTest, TheValueStaysWithinTheBoundsAndOnTheMinuteSteps)
{
    const struct
    {
        const char* name;
        Mode mode;
        int interval;
        const char* minimum;
        const char* maximum;
        const char* opening;
        const char* shown;
        QStringList lastRows; // the last row of each wheel
    } cases[] = {
        {"date, no bounds",
         Mode::Date,
         5,
         "",
         "",
         "2024-05-17 10:07:00",
         "2024-05-17 00:00:00",
         {"2100年", "12月", "31日"}},
        {"date, not before now: today stays",
         Mode::Date,
         5,
         "2024-05-17 14:30:00",
         "",
         "2024-05-17 00:00:00",
         "2024-05-17 00:00:00",
         {"2100年", "12月", "31日"}},
        {"date, earlier opening clamped up",
         Mode::Date,
         5,
         "2024-05-17 14:30:00",
         "",
         "2024-05-01 00:00:00",
         "2024-05-17 00:00:00",
         {"2100年", "12月", "31日"}},
        {"date, today as latest",
         Mode::Date,
         1,
         "",
         "2024-05-17 09:00:00",
         "2024-06-01 00:00:00",
         "2024-05-17 00:00:00",
         {"2024年", "5月", "17日"}},
        {"time, minute brought down to the step",
         Mode::DateAndTime,
         5,
         "",
         "",
         "2024-05-17 10:07:42",
         "2024-05-17 10:05:00",
         {"2100年", "12月", "31日", "23时", "55分"}},
        {"time, minimum rounds up to a step",
         Mode::DateAndTime,
         5,
         "2024-05-17 10:07:30",
         "",
         "2024-05-17 09:00:00",
         "2024-05-17 10:10:00",
         {"2100年", "12月", "31日", "23时", "55分"}},
        {"time, maximum rounds down to a step",
         Mode::DateAndTime,
         15,
         "",
         "2024-05-17 10:50:00",
         "2024-05-17 12:00:00",
         "2024-05-17 10:45:00",
         {"2024年", "5月", "17日", "10时", "45分"}},
        {"time, an interval not dividing 60 is ignored",
         Mode::DateAndTime,
         7,
         "",
         "",
         "2024-05-17 10:07:00",
         "2024-05-17 10:07:00",
         {"2100年", "12月", "31日", "23时", "59分"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sheet = new DatePickerSheet(c.mode);
        sheet->setMinuteInterval(c.interval);
        sheet->setMinimumDate(at(c.minimum));
        sheet->setMaximumDate(at(c.maximum));
        sheet->setDate(at(c.opening));
        EXPECT_EQ(sheet->date(), at(c.shown));
        QStringList lastRows;
        for (int column = 0; column < c.lastRows.size(); ++column)
            lastRows << sheet->wheel(DatePickerSheet::Column(column))->rows().constLast();
        EXPECT_EQ(lastRows, c.lastRows);
        EXPECT_EQ(sheet->wheel(DatePickerSheet::Hour) != nullptr, c.mode == Mode::DateAndTime);
        delete sheet;
    }
}

TEST_F(DatePickerSheetTest, TurningTheWheelsKeepsAValidDayAndReportsItOnConfirm)
{
    QList<QDateTime> reported;
    int cancels = 0;
    QPointer<DatePickerSheet> sheet = new DatePickerSheet(Mode::Date);
    sheet->setMaximumDate(at("2024-05-17 09:00:00"));
    sheet->setDate(QDate(2024, 3, 31));
    sheet->setDoneHandler([&](const QDateTime& date) { reported << date; });
    sheet->setCancelHandler([&] { ++cancels; });
    sheet->show(&host);
    EXPECT_EQ(sheet->wheel(DatePickerSheet::Day)->selectedText(), QStringLiteral("31日"));

    sheetgestures::turn(sheet->wheel(DatePickerSheet::Month), 1); // March → February of a leap year
    EXPECT_EQ(sheet->date().date(), QDate(2024, 2, 29));
    EXPECT_EQ(sheet->wheel(DatePickerSheet::Day)->count(), 29);

    sheetgestures::turn(sheet->wheel(DatePickerSheet::Month), -5); // past May, the latest month
    EXPECT_EQ(sheet->date().date(), QDate(2024, 5, 17));
    EXPECT_EQ(sheet->wheel(DatePickerSheet::Day)->rows().constLast(), QStringLiteral("17日"));

    sheetgestures::clickRow(sheet->wheel(DatePickerSheet::Year), -1); // 2023: the whole year is open
    EXPECT_EQ(sheet->date().date(), QDate(2023, 5, 17));
    EXPECT_EQ(sheet->wheel(DatePickerSheet::Month)->count(), 12);

    gestures::tap(sheet->toolbar()->doneButton());
    EXPECT_EQ(reported, QList<QDateTime>{at("2023-05-17 00:00:00")});
    EXPECT_EQ(cancels, 0);
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(DatePickerSheetTest, ABackdropTapCancels)
{
    int reported = 0;
    int cancels = 0;
    QPointer<DatePickerSheet> sheet = new DatePickerSheet(Mode::DateAndTime);
    sheet->setDoneHandler([&](const QDateTime&) { ++reported; });
    sheet->setCancelHandler([&] { ++cancels; });
    sheet->show(&host);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(187, 60));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(reported, 0);
    flushDeletes();
    EXPECT_TRUE(sheet.isNull());
}

} // namespace
