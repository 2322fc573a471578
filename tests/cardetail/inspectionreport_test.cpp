/*
 * Checks how a car inspection report, held as a QVariantMap of groups, becomes table rows, pass
 * marks, summary lines and part pictures. The helpers build a report with its groups at full size,
 * and each case swaps in one odd group, so a shift in a neighbouring group's rows would show.
 * Marks are read by row position and summary lines by failure count, and the two treat missing or
 * surplus values differently. The picture tests first check the name tables alone, then build the
 * cells through a page. That last test depends on the global screen class, so it resets the
 * platform and sets the class before building anything.
 */
#include "cardetail/InspectionReport.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "cardetail/MCReportCell.h"
#include "cardetail/ReportPictures.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "support/TestDriver.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

using Row = InspectionReport::Row;
using Kind = InspectionReport::RowKind;

// Parallel to kSystems: phase p holds the systems at kSystems[p]. The sizes 2, 3, 3, 5 and 4 add
// up to the 17 driving items, which fill rows 2 to 18 of section 4 in this order.
const QStringList kPhases = {"启动", "起步", "加速", "匀速", "减速制动"};
const QList<QStringList> kSystems = {
    {"发动机", "制动系统"},
    {"发动机", "变速箱", "悬挂系统"},
    {"发动机", "变速箱", "传动系统"},
    {"发动机", "变速箱", "悬挂系统", "转向系统", "制动系统"},
    {"发动机", "变速箱", "悬挂系统", "传动系统"},
};

// A pass/fail group of n items, all passed but those listed as failed ("0").
QVariantList group(int n, const QList<int>& failed = {})
{
    QVariantList items;
    // Each element is a one-entry map whose key is its own index counted from 0, unlike the graded
    // groups of coded(), which count from 1. A value stored under another key is not found.
    for (int i = 0; i < n; ++i)
        items.append(QVariantMap{{QString::number(i), failed.contains(i) ? "0" : "1"}});
    return items;
}

// Codes keyed from 1.
QVariantList coded(const QStringList& codes)
{
    QVariantList items;
    for (int i = 0; i < codes.size(); ++i)
        items.append(QVariantMap{{QString::number(i + 1), codes.at(i)}});
    return items;
}

// Phases beyond the fifth repeat from the first, so drive(7) ends with a second 启动 and 起步. That
// gives a list longer than the table has room for.
QVariantList drive(int phases = 5, const QString& value = "1")
{
    QVariantList list;
    for (int p = 0; p < phases; ++p) {
        // A QVariantMap sorts by key, so the order of kSystems is lost here. Rows can therefore be
        // matched to systems only by name, not by position in the map.
        QVariantMap systems;
        for (const QString& system : kSystems.at(p % 5))
            systems.insert(system, value);
        list.append(QVariantMap{{kPhases.at(p % 5), systems}});
    }
    return list;
}

// A report with every group at its full size, all passed.
QVariantMap fullReport()
{
    // The keys are the exact names the report is read by, including the spelling "electricsytem";
    // changing one here would make its group count as missing.
    return {
        {"collision", group(18)},
        {"fire", group(2)},
        {"water", group(11)},
        {"engineCompartment", group(15)},
        {"engineOil", group(9)},
        {"transmissionBox", group(7)},
        {"appearance", coded(QStringList(17, "0"))},
        {"interior", coded(QStringList(5, "0"))},
        {"tire", group(4)},
        {"safesystem", group(5)},
        {"brakesystem", group(6)},
        {"electricsytem", group(8)},
        {"drive", drive()},
    };
}

// Returns a changed copy of the report. The default-constructed QVariant() is invalid and removes
// the key, which is how the cases express a missing group.
QVariantMap with(QVariantMap report, const QString& key, const QVariant& value)
{
    if (value.isValid())
        report.insert(key, value);
    else
        report.remove(key);
    return report;
}

// The mark each row of a section shows: "未检查", "通过", "" (a header), "-" (none).
QStringList marks(const QVariantMap& report, int section)
{
    const QList<Row>& rows = InspectionReport::rows(section);
    // Must hold an entry for each row, headers and titles included, since the loop below reads
    // both lists at the same index.
    const QList<std::optional<QString>> values = InspectionReport::values(report, section);
    QStringList found;
    // An absent mark and an empty mark are different results: a header gives "" even when its
    // group is missing, while a title row or an item without a value gives no mark and becomes
    // "-".
    for (int r = 0; r < rows.size(); ++r)
        found.append(InspectionReport::mark(rows.at(r), values.at(r)).value_or(QStringLiteral("-")));
    return found;
}

// The cast keeps both sides of the comparisons int, since count() returns the wider qsizetype in
// Qt 6.
int countOf(const QStringList& list, const QString& mark)
{
    return int(list.count(mark));
}

// Pins the fixed row positions that the other tests rely on. The sixth section has no rows, and
// its count is an empty string, not "0".
TEST(InspectionReportTest, TheTablesHaveTheirFixedRowsNumbersAndTexts)
{
    EXPECT_EQ(InspectionReport::rowCounts(), QStringList({"37", "37", "10", "25", "19", ""}));
    EXPECT_EQ(InspectionReport::sectionTitles().first(), QStringLiteral("  事故排查"));

    const QList<Row>& accident = InspectionReport::rows(0);
    EXPECT_EQ(accident.at(0).title, QStringLiteral("1.排除重大事故"));
    EXPECT_EQ(accident.at(1).kind, Kind::Header);
    EXPECT_EQ(accident.at(1).result, QStringLiteral("    结果"));
    // Item numbers start again in each block, after its title and header rows. Row 5 is the fourth
    // collision item, and row 36 is the eleventh water item because that block's items begin at
    // row 26.
    EXPECT_EQ(accident.at(5).number, QStringLiteral("4"));
    EXPECT_EQ(accident.at(5).name, QStringLiteral("左B柱"));
    EXPECT_EQ(accident.at(22).result, QStringLiteral("无火烧、无烟重"));
    EXPECT_EQ(accident.at(36).number, QStringLiteral("11"));
    EXPECT_EQ(accident.at(36).result, QStringLiteral("无水印、无泥沙"));
    EXPECT_EQ(InspectionReport::rows(2).at(1).kind, Kind::Picture);
    EXPECT_EQ(InspectionReport::rows(2).at(9).name, QStringLiteral("轮毂表面"));
    EXPECT_EQ(InspectionReport::rows(3).at(24).name, QStringLiteral("电动座椅"));
    const QList<Row>& driving = InspectionReport::rows(4);
    // The number column carries the phase name on the first row of a phase only. 匀速 starts at row
    // 2 + 2 + 3 + 3 = 10, so row 11 is blank, and 减速制动 follows five rows later at 15.
    EXPECT_EQ(driving.at(10).number, QStringLiteral("匀速"));
    EXPECT_EQ(driving.at(11).number, QString());
    EXPECT_EQ(driving.at(15).number, QStringLiteral("减速制动"));
    EXPECT_EQ(driving.at(18).name, QStringLiteral("传动系统"));
}

// Each group's values land on its own block's rows: a group missing, short, long, not a list, or
// with an element lacking its key leaves only its own rows without a mark.
TEST(InspectionReportTest, ValuesLandOnTheirOwnRowsWhateverTheOtherGroupsHold)
{
    const QString F = InspectionReport::kFailedMark;
    const QString P = InspectionReport::kPassedMark;
    // Element 4 holds its value under "9" instead of "4", so water row 26 + 4 = 30 gets no mark
    // while rows 29 and 31 keep theirs.
    QVariantList keyless = group(11);
    keyless[4] = QVariantMap{{"9", "1"}};
    // An item's row is its block's first item row plus its index. In section 0 collision starts at
    // 2, fire at 22 and water at 26, so failed collision item 3 shows at row 5. With 20 collision
    // items, the failed 18 and 19 would reach rows 20 and 21, but they are dropped and the fire
    // rows stay passed.
    const struct
    {
        const char* name;
        QVariantMap report;
        int section;
        // Only the rows listed are compared, chosen at the edges of the changed block and in its
        // neighbours.
        QList<std::pair<int, QString>> expected; // row, mark
    } cases[] = {
        {"full", fullReport(), 0, {{0, "-"}, {1, ""}, {2, P}, {19, P}, {21, ""}, {22, P}, {23, P}, {25, ""}, {36, P}}},
        {"a failed collision item", with(fullReport(), "collision", group(18, {3})), 0, {{4, P}, {5, F}, {6, P}}},
        {"any value but 0 passes",
         with(fullReport(), "collision", QVariantList{QVariantMap{{"0", "2"}}}),
         0,
         {{2, P}, {3, "-"}}},
        {"fire missing", with(fullReport(), "fire", QVariant()), 0, {{21, ""}, {22, "-"}, {23, "-"}, {26, P}, {36, P}}},
        {"collision short",
         with(fullReport(), "collision", group(16, {15})),
         0,
         {{17, F}, {18, "-"}, {19, "-"}, {22, P}}},
        {"collision long", with(fullReport(), "collision", group(20, {18, 19})), 0, {{19, P}, {22, P}, {23, P}}},
        {"fire not a list", with(fullReport(), "fire", "none"), 0, {{22, "-"}, {23, "-"}, {26, P}}},
        {"an element without its key", with(fullReport(), "water", keyless), 0, {{29, P}, {30, "-"}, {31, P}}},
        {"oil failed",
         with(fullReport(), "engineOil", group(9, {0, 8})),
         1,
         {{18, ""}, {19, F}, {20, P}, {27, F}, {30, P}}},
        {"tire",
         with(fullReport(), "tire", group(4, {1})),
         2,
         {{0, "-"}, {1, "-"}, {3, "-"}, {5, ""}, {6, P}, {7, F}, {9, P}}},
        {"brakes missing", with(fullReport(), "brakesystem", QVariant()), 3, {{6, P}, {9, "-"}, {14, "-"}, {17, P}}},
        {"drive", fullReport(), 4, {{1, ""}, {2, P}, {10, P}, {18, P}}},
        {"drive of two phases", with(fullReport(), "drive", drive(2)), 4, {{6, P}, {7, "-"}, {18, "-"}}},
        {"drive of seven phases", with(fullReport(), "drive", drive(7, "0")), 4, {{2, F}, {18, F}}},
        {"drive missing", with(fullReport(), "drive", QVariant()), 4, {{1, ""}, {2, "-"}, {18, "-"}}},
    };
    for (const auto& c : cases) {
        const QStringList shown = marks(c.report, c.section);
        for (const auto& [row, mark] : c.expected)
            EXPECT_EQ(shown.at(row), mark) << c.name << ", row " << row;
    }

    // A full report: every item row marked, every header row plain.
    const QList<int> items = {31, 31, 4, 19, 17};
    // Section 0 has 37 rows: 31 items, 3 headers and 3 others, such as the title at row 0, which
    // fall in neither count.
    const QList<int> headers = {3, 3, 1, 3, 1};
    for (int s = 0; s < 5; ++s) {
        const QStringList shown = marks(fullReport(), s);
        EXPECT_EQ(countOf(shown, P), items.at(s)) << s;
        EXPECT_EQ(countOf(shown, ""), headers.at(s)) << s;
    }
    EXPECT_TRUE(marks(fullReport(), 5).isEmpty());
}

// A phase holding only some systems marks only those.
TEST(InspectionReportTest, ADrivingPhaseMarksTheSystemsItHolds)
{
    QVariantList phases = drive();
    // Replaces the fourth phase, whose rows 10 to 14 are 发动机, 变速箱, 悬挂系统, 转向系统 and 制动系统. 转向系统 must
    // land on row 13 although it is only the second entry given.
    phases[3] = QVariantMap{{"匀速", QVariantMap{{"发动机", "0"}, {"转向系统", "1"}}}};
    const QStringList shown = marks(with(fullReport(), "drive", phases), 4);
    EXPECT_EQ(shown.at(10), InspectionReport::kFailedMark);
    EXPECT_EQ(shown.at(13), InspectionReport::kPassedMark);
    for (int row : {11, 12, 14})
        EXPECT_EQ(shown.at(row), QStringLiteral("-")) << row;
    // The rows just before and after the phase belong to its neighbours and must not move when it
    // holds fewer systems.
    EXPECT_EQ(shown.at(9), InspectionReport::kPassedMark);
    EXPECT_EQ(shown.at(15), InspectionReport::kPassedMark);
}

// The overview's five lines count what passed: pass/fail items fail on "0", graded items on
// anything else, a missing graded value included.
TEST(InspectionReportTest, TheSummaryLinesCountWhatPassed)
{
    // The totals are fixed and failures are subtracted from them, so an empty report reads as
    // fully passed. Surplus items that get no row still count here: failed collision items 18 and
    // 19 give 31 - 2 = 29. The result stops at 0, as 33 failures against 31 show.
    const struct
    {
        const char* name;
        QVariantMap checkinfo;
        QStringList lines;
    } cases[] = {
        {"nothing inspected",
         {},
         {"事故排查 (31/31项):", "外观检测 (28/28项):", "系统检测 (19/19项):", "部件检测 (31/31项):",
          "驾驶检测 (17/17项):"}},
        {"one collision",
         {{"collision", QVariantList{QVariantMap{{"0", "1"}}, QVariantMap{{"1", "0"}}, QVariantMap{{"2", "1"}}}}},
         {"事故排查 (30/31项):"}},
        {"one graded defect",
         {{"appearance", QVariantList{QVariantMap{{"1", "0"}}, QVariantMap{{"2", "2"}}}}},
         {"", "外观检测 (27/28项):"}},
        {"a graded value under the wrong key",
         {{"interior", QVariantList{QVariantMap{{"0", "0"}}}}},
         {"", "外观检测 (27/28项):"}},
        {"a pass/fail item without its value passed",
         {{"fire", QVariantList{QVariantMap{{"7", "0"}}}}},
         {"事故排查 (31/31项):"}},
        {"a driving failure",
         {{"drive",
           [] {
               // The last phase keeps one failed system out of four. The three left out are not
               // failures, so the line reads 17 - 1 = 16.
               QVariantList d = drive();
               d[4] = QVariantMap{{"减速制动", QVariantMap{{"变速箱", "0"}}}};
               return d;
           }()}},
         {"", "", "", "", "驾驶检测 (16/17项):"}},
        {"system failures only",
         {{"safesystem", group(5, {0, 1})}, {"electricsytem", group(8, {7})}},
         {"事故排查 (31/31项):", "外观检测 (28/28项):", "系统检测 (16/19项):", "部件检测 (31/31项):"}},
        {"failures past a group's usual length count",
         {{"collision", group(20, {18, 19})}, {"tire", group(6, {5})}, {"engineOil", group(12, {0, 11})}},
         {"事故排查 (29/31项):", "外观检测 (27/28项):", "系统检测 (19/19项):", "部件检测 (29/31项):"}},
        {"more failures than the line's total",
         {{"collision", group(40, QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32})}},
         {"事故排查 (0/31项):"}},
    };
    for (const auto& c : cases) {
        for (int line = 0; line < c.lines.size(); ++line) {
            if (!c.lines.at(line).isEmpty()) {
                EXPECT_EQ(InspectionReport::summaryLine(c.checkinfo, line), c.lines.at(line))
                    << c.name << ", line " << line;
            }
        }
    }
    EXPECT_EQ(InspectionReport::failures({{"appearance", coded({"0", "3", "", "1"})}}, 1), 3);
    EXPECT_EQ(InspectionReport::failures(fullReport(), 4), 0);
}

// A part's or seat's picture by its code; a code outside the states shows none (part 3 keeps its
// bare picture). Every name made is a picture of the app.
TEST(ReportPicturesTest, EachCodeNamesThePictureOfItsState)
{
    // Codes are matched as exact text, so "01" names nothing although its number is 1. Part
    // numbers run from 1 to 17, and 0 and 18 give an empty name.
    const struct
    {
        int n;
        const char* code;
        const char* body;
    } parts[] = {
        {1, "2", "前保漆面"},
        {2, "3", "左前叶子板钣金"},
        {3, "0", "前机盖"},
        {5, "1", "左侧挡泥板划痕"},
        {11, "4", "左侧挡泥板更换"},
        {17, "0", "后保"},
        {9, "2", "上挡风漆面"},
        {3, "5", ""},
        {4, "", ""},
        {6, "01", ""},
        {0, "1", ""},
        {18, "1", ""},
    };
    for (const auto& c : parts)
        EXPECT_EQ(ReportPictures::bodyPartImageName(c.n, QString::fromLatin1(c.code)), QString::fromUtf8(c.body))
            << c.n << " " << c.code;
    // The bare picture of part 3 comes from this separate lookup; bodyPartImageName itself returns
    // an empty name for part 3 with the unknown code "5".
    EXPECT_EQ(ReportPictures::bodyPartStartImage(3), QStringLiteral("前机盖"));
    EXPECT_TRUE(ReportPictures::bodyPartStartImage(4).isEmpty());

    const struct
    {
        int n;
        const char* code;
        const char* seat;
    } seats[] = {
        {1, "0", "前座－原厂"},
        {2, "1", "前座－破损"},
        {3, "2", "左后座－污渍"},
        {4, "3", "中后座－更换"},
        {5, "1", "右后座－破损"},
        {5, "4", ""},
        {6, "0", ""},
    };
    for (const auto& c : seats)
        EXPECT_EQ(ReportPictures::seatImageName(c.n, QString::fromLatin1(c.code)), QString::fromUtf8(c.seat))
            << c.n << " " << c.code;

    // Parts have five states, 0 to 4, and seats four, 0 to 3, hence the different loop limits.
    for (int n = 1; n <= ReportPictures::kBodyParts; ++n) {
        for (int code = 0; code <= 4; ++code)
            EXPECT_TRUE(platform::Image::exists(ReportPictures::bodyPartImageName(n, QString::number(code))))
                << n << code;
    }
    for (int n = 1; n <= ReportPictures::kSeats; ++n) {
        for (int code = 0; code <= 3; ++code)
            EXPECT_TRUE(platform::Image::exists(ReportPictures::seatImageName(n, QString::number(code)))) << n << code;
    }
    EXPECT_TRUE(platform::Image::exists(ReportPictures::interiorImageName()));
}

// The pictures built into a report row: the parts and seats in their states at the frames of the
// screen class; the parts without a code show nothing, part 3 its bare picture.
TEST(ReportPicturesTest, TheRowsShowEachPartAndSeatInItsStateAtItsFrame)
{
    TestDriver::resetPlatform();
    struct Case
    {
        const char* screenClass;
        ReportPictures::ScreenClass expected;
        qreal rowHeight;
    };
    for (const Case& c :
         {Case{"4", ReportPictures::ScreenClass::FourInch, 568},
          Case{"4.7", ReportPictures::ScreenClass::FourSevenInch, 667},
          Case{"5.5", ReportPictures::ScreenClass::Other, 736}, Case{"3.5", ReportPictures::ScreenClass::Other, 736}}) {
        // The screen class is global platform state. Both "5.5" and "3.5" fall to Other and share
        // the 736 row height.
        platform::Screen::setScreenClass(QString::fromLatin1(c.screenClass));
        EXPECT_EQ(ReportPictures::screenClass(), c.expected) << c.screenClass;
        EXPECT_EQ(ReportPictures::pictureRowHeight(ReportPictures::screenClass()), c.rowHeight);
        // A frame reaching below the row height would lie outside the row that shows it.
        for (int n = 1; n <= ReportPictures::kBodyParts; ++n)
            EXPECT_LE(ReportPictures::bodyPartFrame(n, c.expected).bottom(), c.rowHeight) << n;
    }
    // The loop leaves the class at "3.5", while the geometries expected below are those of the 4.7
    // layout.
    platform::Screen::setScreenClass(QStringLiteral("4.7"));

    MCCheliangGaikuangCon page;
    MCReportCell cell;
    // Covers a plain part, two damaged ones, a replaced one and the unknown code "9" on part 3.
    // Parts 6 to 17 have no code at all.
    const QVariantMap report = {{"appearance", coded({"0", "3", "9", "1", "4"})}, {"interior", QVariantList()}};
    page.createWanguaiWithCell(&cell, InspectionReport::codes(report, "appearance"));
    const QList<platform::ImageView*> parts = page.bodyPartViews();
    // Stops the test on a wrong count, since the checks below index this list up to 16.
    ASSERT_EQ(parts.size(), 17);
    // The page keeps codes as given, so the unknown "9" stays, and a part past the end of the list
    // gets an empty code.
    EXPECT_EQ(page.bodyPartCodes().mid(0, 6), QStringList({"0", "3", "9", "1", "4", ""}));
    const QStringList expected = {"前保", "左前叶子板钣金", "前机盖", "右前叶子板划痕", "左侧挡泥板更换", ""};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parts.at(i)->objectName(), expected.at(i)) << i;
        EXPECT_EQ(parts.at(i)->image().isNull(), expected.at(i).isEmpty()) << i;
    }
    EXPECT_EQ(parts.at(16)->geometry(), QRect(121, 583, 136, 50));
    EXPECT_TRUE(cell.lable1->isHidden());

    MCReportCell interior;
    page.createNeishiWithCell(&interior, InspectionReport::codes(report, "interior"));
    EXPECT_EQ(page.interiorView()->objectName(), QStringLiteral("车总"));
    EXPECT_EQ(page.interiorView()->geometry(), QRect(0, 236, 375, 181));
    // With an empty interior list the overall picture is still shown, but the seats have no image.
    for (platform::ImageView* seat : page.seatViews())
        EXPECT_TRUE(seat->image().isNull());

    MCReportCell seated;
    // Building a second interior cell on the same page makes seatViews() return the new cell's
    // five seats, not ten. The unknown code "x" leaves the fifth without a picture name.
    page.createNeishiWithCell(&seated,
                              InspectionReport::codes({{"interior", coded({"0", "2", "1", "3", "x"})}}, "interior"));
    QStringList names;
    for (platform::ImageView* seat : page.seatViews())
        names.append(seat->objectName());
    EXPECT_EQ(names, QStringList({"前座－原厂", "前座－污渍", "左后座－破损", "中后座－更换", ""}));
    EXPECT_EQ(page.seatViews().at(2)->geometry(), QRect(81, 263, 78, 44));
}

} // namespace
