#pragma once

#include "platform/IndexPath.h"

#include <QHashFunctions>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

namespace platform {

class TableView;

// Where a table's sections, rows, headers and footers lie in content coordinates, as asked of its data
// source and delegate. Rectangles are as wide as the table.
class TableViewLayout
{
public:
    struct Section
    {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        QString headerTitle;
        QString footerTitle;
        QVector<qreal> rowTops; // one more than rows: the last is the end of the rows
        int rows() const { return int(rowTops.size()) - 1; }
        qreal rowsTop() const { return top + headerHeight; }
        qreal height() const { return headerHeight + rowTops.last() + footerHeight; }
    };

    // A section's header (or footer) view.
    struct SupplementaryKey
    {
        int section;
        bool header;
        friend bool operator==(const SupplementaryKey&, const SupplementaryKey&) = default;
        friend size_t qHash(const SupplementaryKey& key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.section, key.header);
        }
    };

    explicit TableViewLayout(TableView& table);

    // Whole pixels for a span, so neighbouring rows meet without gaps or overlaps.
    static QRect pixelRect(const QRectF& rect);

    // Asks for every section again.
    void load();
    // Asks again for one section's rows, titles and heights.
    void reloadSection(int section);
    // Asks again for a row's height; the rows below it move.
    void reloadRowHeight(const IndexPath& indexPath);
    // Places the sections one below the other from top; returns where the last one ends.
    qreal stack(qreal top);

    int sectionCount() const { return int(m_sections.size()); }
    const Section& section(int section) const { return m_sections[section]; }
    bool containsSection(int section) const { return section >= 0 && section < m_sections.size(); }
    bool contains(const IndexPath& indexPath) const;

    QRectF sectionRect(int section) const;
    QRectF rowRect(const IndexPath& indexPath) const;
    QRectF headerRect(int section) const;
    QRectF footerRect(int section) const;
    // Where the header shows with this part of the content in view.
    QRectF floatingHeaderRect(int section, const QRectF& visible) const;

    // The row under a point in content coordinates.
    std::optional<IndexPath> rowAt(const QPointF& point) const;
    // The rows, and the headers and footers, that reach into the visible rectangle, in order.
    void itemsIn(const QRectF& visible, QList<IndexPath>& rows, QList<SupplementaryKey>& views) const;

private:
    Section loadSection(int section);
    qreal resolveRowHeight(const IndexPath& indexPath);
    qreal resolveHeaderHeight(int section, const QString& title);
    qreal resolveFooterHeight(int section, const QString& title);
    int firstSectionAt(qreal y) const;
    qreal width() const;

    TableView& m_table;
    QVector<Section> m_sections;
};

} // namespace platform
