#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The inspection report's fixed tables and how a report's values land on them: six sections of
// title, header, item and picture rows, the value and mark of each row, the body and seat codes of
// the two pictures, and the five summary lines the car's overview counts.
//
// A report (or the overview's "checkinfo") holds thirteen item groups. A pass/fail group is a list
// whose element i holds its value under the key "i"; "appearance" and "interior" hold codes under
// the key "i + 1"; "drive" holds one element per driving phase, each under the phase's name a
// dictionary from system to value. Each group's values go to its own block of rows, by position:
// a group that is missing, short, or not a list leaves its own rows without a value and moves no
// other row.
class InspectionReport
{
public:
    enum class RowKind { Title, Header, Item, Picture };

    struct Row
    {
        RowKind kind = RowKind::Title;
        QString title; // title rows
        QString number; // number column (section 4: the phase name on a phase's first row)
        QString name; // item name
        QString result; // result text
    };

    static constexpr int kSections = 6;
    static constexpr int kDriveSection = 4;
    static constexpr int kPictureSection = 2;
    static constexpr int kAppearanceRow = 1;
    static constexpr int kInteriorRow = 3;

    static const QString kFailedMark; // "未检查"
    static const QString kPassedMark; // "通过"

    // The section titles ("  事故排查" …, none for the spacer section 5).
    static const QStringList& sectionTitles();
    // Row counts of the sections unfolded, as texts ("37", "37", "10", "25", "19", "").
    static const QStringList& rowCounts();
    static const QList<Row>& rows(int section);

    // The rows of the driving phase a driving-section row belongs to; none for its title and header.
    struct PhaseRows
    {
        int first = 0;
        int count = 0;
    };
    static std::optional<PhaseRows> phaseRows(int row);

    // The value of each row of the section; none where the row has no value.
    static QList<std::optional<QString>> values(const QVariantMap& report, int section);
    // The mark image of a row with that value: "未检查" for an item valued "0", "通过" for any other
    // item value, "" (no image) for a header row; none for title, picture and valueless item rows.
    static std::optional<QString> mark(const Row& row, const std::optional<QString>& value);

    // The codes of "appearance" or "interior": entry n holds the code under the key n (entry 0 and
    // entries whose element lacks its key are empty); as many entries as the group has elements, plus one.
    static QStringList codes(const QVariantMap& report, const QString& group);

    // The overview's five summary lines: "事故排查 (%d/31项):" and so on.
    static constexpr int kSummaryLines = 5;
    static QString summaryLine(const QVariantMap& checkinfo, int line);
    static int failures(const QVariantMap& checkinfo, int line);
};
