/*
 * Lays out an inspection report as table rows and counts its defects. Fixed tables of phases and
 * blocks give the rows, which are built once and do not depend on any report; values() walks the
 * same tables in the same order, so that its entry i belongs to row i, and mark() turns such a
 * pair into the shown result. The summary lines count failures straight from the report. A change
 * to a table therefore shifts rows and values together, but the summary totals are written out
 * separately and must be kept in step.
 */
#include "cardetail/InspectionReport.h"

#include <QVariantList>

#include <algorithm>

const QString InspectionReport::kFailedMark = QStringLiteral("未检查");
const QString InspectionReport::kPassedMark = QStringLiteral("通过");

namespace {

// A block of rows: its title row, its header row, then one row per item of its group.
struct Block
{
    QString title;
    // Key of the report's list for this block; element i of that list belongs to names[i].
    QString group;
    // The order is part of the report's format: inserting a name shifts the values of all names
    // after it.
    QStringList names;
    // Preset text put on each item row of the block, whatever the report says; empty where there
    // is none.
    QString result;
};

// One stage of the test drive, with a row for each of its systems.
struct Phase
{
    // Shown in the row and also used as a key into the report's "drive" list, so the spelling must
    // match the server's.
    QString name;
    QStringList systems;
};

const QList<Phase>& phases()
{
    // The position counts as well as the name: phase p is looked up in element p of "drive". The
    // phases have 2, 3, 3, 5 and 4 systems, together the 17 of the drive summary.
    static const QList<Phase> all = {
        {QStringLiteral("启动"), {QStringLiteral("发动机"), QStringLiteral("制动系统")}},
        {QStringLiteral("起步"), {QStringLiteral("发动机"), QStringLiteral("变速箱"), QStringLiteral("悬挂系统")}},
        {QStringLiteral("加速"), {QStringLiteral("发动机"), QStringLiteral("变速箱"), QStringLiteral("传动系统")}},
        {QStringLiteral("匀速"),
         {QStringLiteral("发动机"), QStringLiteral("变速箱"), QStringLiteral("悬挂系统"), QStringLiteral("转向系统"),
          QStringLiteral("制动系统")}},
        {QStringLiteral("减速制动"),
         {QStringLiteral("发动机"), QStringLiteral("变速箱"), QStringLiteral("悬挂系统"), QStringLiteral("传动系统")}},
    };
    return all;
}

// The outer index is the section, 0 to 3. The first section's blocks have 18, 2 and 11 names,
// which add up to the 31 of its summary line.
const QList<QList<Block>>& blocks()
{
    static const QList<QList<Block>> all = {
        {
            {QStringLiteral("1.排除重大事故"),
             QStringLiteral("collision"),
             {"左A柱", "右A柱", "左B柱", "左B柱", "左C柱", "右C柱", "左前纵梁", "右前纵梁", "左后纵梁", "右后纵梁",
              "左前减震悬挂部位", "右前减震悬挂部位", "左后减震悬挂部位", "右后减震悬挂部位", "车身左右对称性",
              "车身底板", "后备箱底板", "防火墙"},
             QString()},
            {QStringLiteral("2.排除火烧"),
             QStringLiteral("fire"),
             {"发动机线束及橡胶制品", "车辆覆盖及驾驶舱"},
             QStringLiteral("无火烧、无烟重")},
            {QStringLiteral("3.排除涉水事故"),
             QStringLiteral("water"),
             {"座椅滑轨", "右A柱", "左B柱", "左B柱", "左C柱", "右C柱", "左前纵梁", "右前纵梁", "左后纵梁", "右后纵梁",
              "左前减震悬挂部位"},
             QStringLiteral("无水印、无泥沙")},
        },
        {
            {QStringLiteral("1.发动机机舱"),
             QStringLiteral("engineCompartment"),
             {"软管、管路", "皮带", "涨紧轮", "转向助力泵", "刹车总泵和助力器", "发动机和变速箱", "发动机内壁",
              "发动机悬置", "节气门、进气道积碳", "火花塞", "缸内无积碳", "气缸压力", "发动机未拆卸", "隔音棉",
              "发动机舱封条"},
             QString()},
            {QStringLiteral("2.发动机油液"),
             QStringLiteral("engineOil"),
             {"发动机机油", "冷却液", "制动液", "动力转向油液", "风挡玻璃洗涤液", "散热器、散热片、冷凝器", "水泵",
              "制冷剂、传感器", "风扇"},
             QString()},
            {QStringLiteral("3.变速箱"),
             QStringLiteral("transmissionBox"),
             {"变速箱油液位及品质", "变速箱油封不泄漏", "转向机油液位及品质", "转向机油封不泄漏", "变速器驱动桥",
              "差速器和分动器", "球笼和驱动半轴"},
             QString()},
        },
        {
            {QStringLiteral("3.轮胎检测"),
             QStringLiteral("tire"),
             {"轮胎匹配", "轮胎花纹", "轮胎胎壁", "轮毂表面"},
             QString()},
        },
        {
            {QStringLiteral("1.安全系统检测"),
             QStringLiteral("safesystem"),
             {"安全带系统", "安全气囊系统", "ESP车身稳定系统", "轮胎胎压", "儿童座椅接口"},
             QString()},
            {QStringLiteral("2.刹车系统检测"),
             QStringLiteral("brakesystem"),
             {"刹车片", "制动盘(鼓)", "制动液", "刹车分泵", "ABS泵", "制动管路"},
             QString()},
            {QStringLiteral("3.电子设备检测"),
             QStringLiteral("electricsytem"),
             {"车灯系统", "仪表指示灯", "雨刮器", "空调系统", "多媒体系统", "电动车窗", "中控锁", "电动座椅"},
             QString()},
        },
    };
    return all;
}

// The blocks of a section; section 2 keeps its pictures ahead of its one block.
const QList<Block>& blocksOf(int section)
{
    static const QList<Block> none;
    if (section == InspectionReport::kPictureSection)
        return blocks().at(2);
    if (section == 3)
        return blocks().at(3);
    // Sections 2 and 3 are answered above, so only 0 and 1 are left here; a section without blocks
    // gets the shared empty list.
    return section >= 0 && section < 2 ? blocks().at(section) : none;
}

InspectionReport::Row titleRow(const QString& title)
{
    InspectionReport::Row row;
    row.kind = InspectionReport::RowKind::Title;
    row.title = title;
    return row;
}

// The values are positional and must follow the order of Row's members: kind, title, then the
// three column texts.
InspectionReport::Row headerRow()
{
    return {InspectionReport::RowKind::Header, QString(), QStringLiteral("编号"), QStringLiteral("检查项"),
            QStringLiteral("    结果")};
}

InspectionReport::Row pictureRow()
{
    InspectionReport::Row row;
    row.kind = InspectionReport::RowKind::Picture;
    return row;
}

// The picture section adds its own four rows and goes on to its block, while the drive section
// returns early because its rows come from the phases.
QList<InspectionReport::Row> buildRows(int section)
{
    QList<InspectionReport::Row> rows;
    // values() skips exactly these four rows before it reaches the block, so a change here needs
    // the same change there.
    if (section == InspectionReport::kPictureSection) {
        rows << titleRow(QStringLiteral("1.外观检测")) << pictureRow() << titleRow(QStringLiteral("2.内饰检测"))
             << pictureRow();
    }
    if (section == InspectionReport::kDriveSection) {
        rows << titleRow(QStringLiteral("1.驾驶检测")) << headerRow();
        for (const Phase& phase : phases()) {
            // Only the first row of a phase bears its name; phaseRows() tells how many rows belong
            // to it.
            for (int s = 0; s < phase.systems.size(); ++s)
                rows << InspectionReport::Row{InspectionReport::RowKind::Item, QString(),
                                              s == 0 ? phase.name : QString(), phase.systems.at(s), QString()};
        }
        return rows;
    }
    for (const Block& block : blocksOf(section)) {
        rows << titleRow(block.title) << headerRow();
        // Numbers shown start at 1 in each block, although the report's keys for these items start
        // at 0.
        for (int i = 0; i < block.names.size(); ++i)
            rows << InspectionReport::Row{InspectionReport::RowKind::Item, QString(), QString::number(i + 1),
                                          block.names.at(i), block.result};
    }
    return rows;
}

// The value of element i of a group under its key; none when there is no such element or key.
std::optional<QString> element(const QVariantMap& report, const QString& group, int i, int keyOffset)
{
    // A missing group, or one that is not a list, gives no value at all.
    const QVariant list = report.value(group);
    if (list.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList items = list.toList();
    if (i >= items.size())
        return std::nullopt;
    const QVariantMap item = items.at(i).toMap();
    // Each element is a map whose key is its own position plus the offset: element 3 is read under
    // "3" with offset 0 and under "4" with offset 1.
    const QString key = QString::number(i + keyOffset);
    if (!item.contains(key))
        return std::nullopt;
    // A key that is present with a null value gives an empty text, which callers treat differently
    // from no value.
    return item.value(key).toString();
}

// The value of a system in phase p of "drive"; none when it is not there.
std::optional<QString> driveValue(const QVariantMap& report, int p, const QString& system)
{
    const QVariantList drive = report.value(QStringLiteral("drive")).toList();
    if (p >= drive.size())
        return std::nullopt;
    // Goes from list element to phase name to system, for example drive[1]["起步"]["变速箱"]. A level
    // that is missing or of another type becomes an empty map, so the lookup ends in none.
    const QVariantMap systems = drive.at(p).toMap().value(phases().at(p).name).toMap();
    if (!systems.contains(system))
        return std::nullopt;
    return systems.value(system).toString();
}

struct Counted
{
    QString group;
    // Selects both the key offset and the meaning of "0". If true, keys start at 1 and "0" is the
    // one value without a defect; if false, keys start at 0 and "0" is the failure.
    bool graded;
};

struct SummaryLine
{
    QString format;
    // Also written inside format as the denominator, so the two must agree.
    int total;
    QList<Counted> groups;
};

const QList<SummaryLine>& summaryLines()
{
    static const QList<SummaryLine> lines = {
        {QStringLiteral("事故排查 (%1/31项):"), 31, {{"collision", false}, {"fire", false}, {"water", false}}},
        {QStringLiteral("外观检测 (%1/28项):"), 28, {{"appearance", true}, {"interior", true}, {"tire", false}}},
        {QStringLiteral("系统检测 (%1/19项):"),
         19,
         {{"safesystem", false}, {"electricsytem", false}, {"brakesystem", false}}},
        {QStringLiteral("部件检测 (%1/31项):"),
         31,
         {{"engineCompartment", false}, {"engineOil", false}, {"transmissionBox", false}}},
        {QStringLiteral("驾驶检测 (%1/17项):"), 17, {}},
    };
    return lines;
}

} // namespace

const QStringList& InspectionReport::sectionTitles()
{
    static const QStringList titles = {QStringLiteral("  事故排查"),     QStringLiteral("  主要部件检测"),
                                       QStringLiteral("  外观内饰检测"), QStringLiteral("  系统设备检测"),
                                       QStringLiteral("  驾驶检测"),     QString()};
    return titles;
}

const QStringList& InspectionReport::rowCounts()
{
    static const QStringList counts = [] {
        QStringList all;
        // A section without rows gets an empty text rather than "0"; the first gives "37", from
        // three blocks of two heading rows and 31 items.
        for (int s = 0; s < kSections; ++s)
            all << (rows(s).isEmpty() ? QString() : QString::number(rows(s).size()));
        return all;
    }();
    return counts;
}

// All sections are built on the first call and kept, so the returned references stay valid while
// the program runs. An index out of range gives an empty list.
const QList<InspectionReport::Row>& InspectionReport::rows(int section)
{
    static const QList<QList<Row>> all = [] {
        QList<QList<Row>> sections;
        for (int s = 0; s < kSections; ++s)
            sections << buildRows(s);
        return sections;
    }();
    static const QList<Row> none;
    return section >= 0 && section < kSections ? all.at(section) : none;
}

// Finds the phase whose span holds the row. For row 5 the first phase covers rows 2 and 3, the
// next starts at 4 with three rows, so the result is 4 and 3. The two heading rows and rows past
// the last phase give none.
std::optional<InspectionReport::PhaseRows> InspectionReport::phaseRows(int row)
{
    int first = 2; // after the title and header rows
    for (const Phase& phase : phases()) {
        const int count = int(phase.systems.size());
        if (row >= first && row < first + count)
            return PhaseRows{first, count};
        first += count;
    }
    return std::nullopt;
}

QList<std::optional<QString>> InspectionReport::values(const QVariantMap& report, int section)
{
    const QList<Row>& sectionRows = rows(section);
    // Starts with no value in each place, so title, header and picture rows simply keep that.
    QList<std::optional<QString>> found(sectionRows.size());
    if (section == kDriveSection) {
        // Skips the title and header rows, then follows the same nested loops as buildRows(); the
        // running index is right only while both keep that order.
        int r = 2;
        for (int p = 0; p < phases().size(); ++p) {
            for (const QString& system : phases().at(p).systems)
                found[r++] = driveValue(report, p, system);
        }
        return found;
    }
    // Each block's first item row follows its title and header rows, counted from the section's top.
    int r = section == kPictureSection ? 4 : 0;
    // In section 0 the items of the three blocks land on rows 2 to 19, 22 to 23 and 26 to 36. In
    // the picture section the tyre items land on rows 6 to 9.
    for (const Block& block : blocksOf(section)) {
        r += 2;
        for (int i = 0; i < block.names.size(); ++i)
            found[r + i] = element(report, block.group, i, 0);
        r += int(block.names.size());
    }
    return found;
}

// A header row gives an empty text, while other rows that are not items, and items without a
// value, give none. For an item only "0" earns the failed mark; any other text, even an empty one,
// counts as passed.
std::optional<QString> InspectionReport::mark(const Row& row, const std::optional<QString>& value)
{
    if (row.kind == RowKind::Header)
        return QString();
    if (row.kind != RowKind::Item || !value)
        return std::nullopt;
    return *value == QLatin1String("0") ? kFailedMark : kPassedMark;
}

QStringList InspectionReport::codes(const QVariantMap& report, const QString& group)
{
    // The blank first entry makes list positions equal the report's keys, which start at 1 here:
    // values "2" and "0" give "", "2", "0", and code 1 is at index 1.
    QStringList found{QString()};
    const QVariantList items = report.value(group).toList();
    // An element without its key still adds an empty text, so that later codes keep their
    // positions.
    for (int i = 0; i < items.size(); ++i)
        found << element(report, group, i, 1).value_or(QString());
    return found;
}

int InspectionReport::failures(const QVariantMap& checkinfo, int line)
{
    // The last summary line is the drive test. A system missing from the report compares unequal
    // to "0" and is not counted as failed.
    if (line == kSummaryLines - 1) {
        int failed = 0;
        for (int p = 0; p < phases().size(); ++p) {
            for (const QString& system : phases().at(p).systems)
                failed += driveValue(checkinfo, p, system) == QStringLiteral("0") ? 1 : 0;
        }
        return failed;
    }
    int failed = 0;
    // A line number outside the table has no groups here and counts 0, unlike summaryLine(), which
    // needs a valid one.
    for (const Counted& counted : summaryLines().value(line).groups) {
        // Every item the report holds counts, however many its group was meant to have.
        const QVariantList items = checkinfo.value(counted.group).toList();
        for (int i = 0; i < int(items.size()); ++i) {
            const std::optional<QString> value = element(checkinfo, counted.group, i, counted.graded ? 1 : 0);
            // A graded item without its value counts as a defect; a pass/fail item without one passed.
            failed += counted.graded ? (value != QStringLiteral("0") ? 1 : 0) : (value == QStringLiteral("0") ? 1 : 0);
        }
    }
    return failed;
}

QString InspectionReport::summaryLine(const QVariantMap& checkinfo, int line)
{
    const SummaryLine& summary = summaryLines().at(line);
    // Two failures in the first line give 31 - 2, shown as "(29/31项)". The lower bound is needed
    // because a report may hold more failed items than the fixed total.
    return summary.format.arg(std::max(0, summary.total - failures(checkinfo, line)));
}
