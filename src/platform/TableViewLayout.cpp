/*
 * Turns the data source's row counts and titles and the delegate's heights into running sums, then
 * answers position queries from them by binary search. Row tops are kept relative to the end of
 * their section's header, so moving a section changes just its top. load(), reloadSection() and
 * reloadRowHeight() leave section tops out of date, so stack() has to run after them before a
 * rectangle or hit query. The rectangle methods index without a check; test a doubtful path with
 * contains() first.
 */
#include "platform/TableViewLayout.h"

#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <algorithm>

namespace platform {

namespace {

constexpr qreal plainTitleHeight = 22;
constexpr qreal groupedTitleHeight = 38;
constexpr qreal groupedGap = 18;

} // namespace

TableViewLayout::TableViewLayout(TableView& table)
    : m_table(table)
{
}

// Rounds the edges, not the size, so two rows that share an edge round it alike. Rows of height
// 10.4 from 0 have edges 0, 10.4 and 20.8, which become 0, 10 and 21: heights of 10 and 11 with no
// gap.
QRect TableViewLayout::pixelRect(const QRectF& rect)
{
    const int top = qRound(rect.top());
    const int left = qRound(rect.left());
    return QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
}

void TableViewLayout::load()
{
    TableViewDataSource* dataSource = m_table.dataSource();
    m_sections.clear();
    // Without a data source there are zero sections, which is why loadSection() can use the
    // pointer untested. A negative count is taken as zero.
    const int sections = dataSource ? qMax(0, dataSource->numberOfSections(&m_table)) : 0;
    m_sections.reserve(sections);
    for (int s = 0; s < sections; ++s)
        m_sections.append(loadSection(s));
}

void TableViewLayout::reloadSection(int section)
{
    m_sections[section] = loadSection(section);
}

// Shifts each later top by the change in height, the closing end entry included. With tops 0, 44,
// 88 and row 0 growing to 60, the change is 16 and the tops become 0, 60, 104. Sections below keep
// their old top until stack() runs.
void TableViewLayout::reloadRowHeight(const IndexPath& indexPath)
{
    const qreal height = resolveRowHeight(indexPath);
    QVector<qreal>& tops = m_sections[indexPath.section].rowTops;
    const qreal change = height - (tops[indexPath.row + 1] - tops[indexPath.row]);
    for (int r = indexPath.row + 1; r < tops.size(); ++r)
        tops[r] += change;
}

TableViewLayout::Section TableViewLayout::loadSection(int section)
{
    TableViewDataSource* dataSource = m_table.dataSource();
    Section layout;
    const int rows = qMax(0, dataSource->numberOfRowsInSection(&m_table, section));
    layout.headerTitle = dataSource->titleForHeaderInSection(&m_table, section);
    layout.footerTitle = dataSource->titleForFooterInSection(&m_table, section);
    layout.headerHeight = resolveHeaderHeight(section, layout.headerTitle);
    layout.footerHeight = resolveFooterHeight(section, layout.footerTitle);
    // The extra entry makes a row's height the difference of two neighbours, and keeps last()
    // valid for a section without rows, where it is 0.
    layout.rowTops.resize(rows + 1);
    qreal y = 0;
    for (int r = 0; r < rows; ++r) {
        layout.rowTops[r] = y;
        y += resolveRowHeight(IndexPath{section, r});
    }
    layout.rowTops[rows] = y;
    return layout;
}

// Without a height from the delegate, the table's row height.
qreal TableViewLayout::resolveRowHeight(const IndexPath& indexPath)
{
    TableViewDelegate* delegate = m_table.delegate();
    const qreal height = delegate ? delegate->heightForRowAtIndexPath(&m_table, indexPath)
                                  : TableViewDelegate::automaticDimension;
    // Any negative height means the default; zero is kept and gives a row that takes no room.
    return height < 0 ? m_table.rowHeight() : height;
}

// Without a height from the delegate: a title gets a title's room, a grouped section a gap.
qreal TableViewLayout::resolveHeaderHeight(int section, const QString& title)
{
    TableViewDelegate* delegate = m_table.delegate();
    const qreal height = delegate ? delegate->heightForHeaderInSection(&m_table, section)
                                  : TableViewDelegate::automaticDimension;
    // The delegate's zero wins over the title, so it removes the header even when the data source
    // names one.
    if (height >= 0)
        return height;
    const bool plain = m_table.style() == TableView::Style::Plain;
    if (!title.isEmpty())
        return plain ? plainTitleHeight : groupedTitleHeight;
    return plain ? 0 : groupedGap;
}

qreal TableViewLayout::resolveFooterHeight(int section, const QString& title)
{
    TableViewDelegate* delegate = m_table.delegate();
    const qreal height = delegate ? delegate->heightForFooterInSection(&m_table, section)
                                  : TableViewDelegate::automaticDimension;
    if (height >= 0)
        return height;
    const bool plain = m_table.style() == TableView::Style::Plain;
    if (!title.isEmpty())
        return plain ? plainTitleHeight : groupedTitleHeight;
    return plain ? 0 : groupedGap;
}

// Needs loaded sections, as height() reads the last row top. From top 50, sections of height 100
// and 80 land at 50 and 150, and the result is 230.
qreal TableViewLayout::stack(qreal top)
{
    qreal y = top;
    for (Section& section : m_sections) {
        section.top = y;
        y += section.height();
    }
    return y;
}

bool TableViewLayout::contains(const IndexPath& indexPath) const
{
    return containsSection(indexPath.section) && indexPath.row >= 0
        && indexPath.row < m_sections[indexPath.section].rows();
}

qreal TableViewLayout::width() const
{
    return m_table.boundsSize().width();
}

QRectF TableViewLayout::sectionRect(int section) const
{
    return QRectF(0, m_sections[section].top, width(), m_sections[section].height());
}

QRectF TableViewLayout::rowRect(const IndexPath& indexPath) const
{
    const Section& section = m_sections[indexPath.section];
    const qreal top = section.rowsTop() + section.rowTops[indexPath.row];
    return QRectF(0, top, width(), section.rowTops[indexPath.row + 1] - section.rowTops[indexPath.row]);
}

QRectF TableViewLayout::headerRect(int section) const
{
    const Section& layout = m_sections[section];
    return QRectF(0, layout.top, width(), layout.headerHeight);
}

QRectF TableViewLayout::footerRect(int section) const
{
    const Section& layout = m_sections[section];
    // The last row top is the height of all rows together, so the footer starts right below them.
    return QRectF(0, layout.rowsTop() + layout.rowTops.last(), width(), layout.footerHeight);
}

// Plain headers stay pinned at the top of the visible area while their section passes under it.
QRectF TableViewLayout::floatingHeaderRect(int section, const QRectF& visible) const
{
    QRectF rect = headerRect(section);
    if (m_table.style() != TableView::Style::Plain)
        return rect;
    const Section& layout = m_sections[section];
    const qreal pinnedTop = visible.top() + m_table.contentInset().top();
    // The lowest place for the header, where its bottom meets the end of the rows. For a section
    // at 100 with a 22 header, 88 of rows and no footer this is 188: a pinned top of 150 is used
    // as it is, 200 is held at 188, and 60 is raised to 100.
    const qreal lastTop = layout.top + layout.height() - layout.footerHeight - layout.headerHeight;
    rect.moveTop(qMax(layout.top, qMin(pinnedTop, lastTop)));
    return rect;
}

int TableViewLayout::firstSectionAt(qreal y) const
{
    // Finds the first section starting below y and steps back one, giving the last that starts at
    // or above y; of sections sharing a top because some are empty, the last wins. A y above the
    // first section gives 0, and so does an empty list, so callers check for that beforehand.
    auto it = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                               [](qreal value, const Section& section) { return value < section.top; });
    return qMax(0, int(it - m_sections.begin()) - 1);
}

std::optional<IndexPath> TableViewLayout::rowAt(const QPointF& point) const
{
    if (m_sections.isEmpty())
        return std::nullopt;
    const int s = firstSectionAt(point.y());
    const Section& section = m_sections[s];
    const qreal y = point.y() - section.rowsTop();
    // A point on the header gives a negative y and one on the footer a y past the rows; neither is
    // a row.
    if (y < 0 || y >= section.rowTops.last())
        return std::nullopt;
    // Taking the last top not greater than y passes over rows without height: with tops 0, 44, 44,
    // 88 and y 44 the search stops at index 3, which gives row 2, not the empty row 1.
    auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
    const int row = int(it - section.rowTops.begin()) - 1;
    if (row < 0 || row >= section.rows())
        return std::nullopt;
    return IndexPath{s, row};
}

void TableViewLayout::itemsIn(const QRectF& visible, QList<IndexPath>& rows, QList<SupplementaryKey>& views) const
{
    if (m_sections.isEmpty() || visible.height() <= 0)
        return;
    for (int s = firstSectionAt(visible.top()); s < m_sections.size(); ++s) {
        const Section& section = m_sections[s];
        if (section.top >= visible.bottom())
            break;
        // The starting section may already end above the view, for instance when scrolled past the
        // last one.
        if (section.top + section.height() <= visible.top())
            continue;
        // Added without testing its own rectangle, because a plain header can float into view
        // after its resting place has scrolled out.
        if (section.headerHeight > 0)
            views.append({s, true});
        if (section.footerHeight > 0 && footerRect(s).intersects(visible))
            views.append({s, false});
        // Brings the view's edges into the coordinates of rowTops. While the header is still in
        // view, from is negative, the search returns the first entry, and qMax turns the resulting
        // -1 into row 0.
        const qreal from = visible.top() - section.rowsTop();
        const qreal to = visible.bottom() - section.rowsTop();
        auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), from);
        for (int r = qMax(0, int(first - section.rowTops.begin()) - 1); r < section.rows(); ++r) {
            if (section.rowTops[r] >= to)
                break;
            // Leaves out rows of zero height and a row that ends exactly at the upper edge.
            if (section.rowTops[r + 1] > section.rowTops[r] && section.rowTops[r + 1] > from)
                rows.append(IndexPath{s, r});
        }
    }
}

} // namespace platform
