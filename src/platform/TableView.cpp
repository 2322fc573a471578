#include "platform/TableView.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TableViewHeaderFooterView.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace platform {

namespace {

const QColor plainBackground(Qt::white);
const QColor groupedBackground(239, 239, 244);
const QColor plainHeaderBackground(247, 247, 247);
const QColor groupedTitleColor(109, 109, 114);

constexpr qreal plainTitleHeight = 22;
constexpr qreal groupedTitleHeight = 38;
constexpr qreal groupedGap = 18;
constexpr int swipeSettleMs = 200;

// Whole pixels for a span, so neighbouring rows meet without gaps or overlaps.
QRect pixelRect(const QRectF& r)
{
    const int top = qRound(r.top());
    const int left = qRound(r.left());
    return QRect(left, top, qRound(r.right()) - left, qRound(r.bottom()) - top);
}

} // namespace

TableView::TableView(QWidget* parent)
    : ScrollView(parent)
{
    init(Style::Plain);
}

TableView::TableView(Style style, QWidget* parent)
    : ScrollView(parent)
{
    init(style);
}

void TableView::init(Style style)
{
    m_style = style;
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == Style::Plain ? plainBackground : groupedBackground);
    connect(this, &ScrollView::draggingStarted, this, [this] { closeSwipe(true); });
}

TableView::~TableView()
{
    for (QWidget* view : {m_tableHeaderView.data(), m_tableFooterView.data()}) {
        if (view)
            view->removeEventFilter(this);
    }
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    m_needsReload = true;
    layoutContent();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
    m_needsReload = true;
    layoutContent();
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
    m_needsReload = true;
    layoutContent();
}

void TableView::ensureLoaded()
{
    if (m_needsReload)
        reloadData();
}

void TableView::reloadData()
{
    m_needsReload = false;
    recycleAllCells();
    const QList<SupplementaryKey> keys = m_supplementary.keys();
    for (const SupplementaryKey& key : keys)
        dropSupplementary(key);
    m_selected.reset();
    m_multipleSelected.clear();

    m_sections.clear();
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    m_sections.reserve(sections);
    for (int s = 0; s < sections; ++s)
        m_sections.append(loadSection(s));
    updateSectionTops();
    layoutContent();
}

void TableView::reloadSections(const QList<int>& sections)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    for (int s : sections) {
        if (s < 0 || s >= m_sections.size())
            continue;
        recycleSection(s);
        if (m_selected && m_selected->section == s)
            m_selected.reset();
        m_multipleSelected.removeIf([s](const IndexPath& indexPath) { return indexPath.section == s; });
        m_sections[s] = loadSection(s);
    }
    updateSectionTops();
    layoutContent();
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    for (const IndexPath& indexPath : indexPaths) {
        if (!validIndexPath(indexPath))
            continue;
        if (TableViewCell* cell = m_visibleCells.take(indexPath))
            recycleCell(cell);
        const qreal height = resolveRowHeight(indexPath);
        QVector<qreal>& tops = m_sections[indexPath.section].rowTops;
        const qreal change = height - (tops[indexPath.row + 1] - tops[indexPath.row]);
        for (int r = indexPath.row + 1; r < tops.size(); ++r)
            tops[r] += change;
    }
    updateSectionTops();
    layoutContent();
}

TableView::SectionLayout TableView::loadSection(int section)
{
    SectionLayout layout;
    const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, section));
    layout.headerTitle = m_dataSource->titleForHeaderInSection(this, section);
    layout.footerTitle = m_dataSource->titleForFooterInSection(this, section);
    layout.headerHeight = resolveHeaderHeight(section, layout.headerTitle);
    layout.footerHeight = resolveFooterHeight(section, layout.footerTitle);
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
qreal TableView::resolveRowHeight(const IndexPath& indexPath)
{
    const qreal height = m_delegate ? m_delegate->heightForRowAtIndexPath(this, indexPath)
                                    : TableViewDelegate::automaticDimension;
    return height < 0 ? m_rowHeight : height;
}

// Without a height from the delegate: a title gets a title's room, a grouped section a gap.
qreal TableView::resolveHeaderHeight(int section, const QString& title)
{
    const qreal height = m_delegate ? m_delegate->heightForHeaderInSection(this, section)
                                    : TableViewDelegate::automaticDimension;
    if (height >= 0)
        return height;
    if (!title.isEmpty())
        return m_style == Style::Plain ? plainTitleHeight : groupedTitleHeight;
    return m_style == Style::Plain ? 0 : groupedGap;
}

qreal TableView::resolveFooterHeight(int section, const QString& title)
{
    const qreal height = m_delegate ? m_delegate->heightForFooterInSection(this, section)
                                    : TableViewDelegate::automaticDimension;
    if (height >= 0)
        return height;
    if (!title.isEmpty())
        return m_style == Style::Plain ? plainTitleHeight : groupedTitleHeight;
    return m_style == Style::Plain ? 0 : groupedGap;
}

void TableView::updateSectionTops()
{
    const qreal width = boundsSize().width();
    qreal y = 0;
    if (m_tableHeaderView) {
        m_tableHeaderView->setGeometry(0, 0, qRound(width), m_tableHeaderView->height());
        y = m_tableHeaderView->height();
    }
    m_sectionsTop = y;
    for (SectionLayout& section : m_sections) {
        section.top = y;
        y += section.height();
    }
    if (m_tableFooterView) {
        m_tableFooterView->setGeometry(0, qRound(y), qRound(width), m_tableFooterView->height());
        y += m_tableFooterView->height();
    }
    const bool wasInLayout = m_inLayout;
    m_inLayout = true;
    setContentSize(QSizeF(width, y));
    m_inLayout = wasInLayout;
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return 0;
    return m_sections[section].rows();
}

bool TableView::validIndexPath(const IndexPath& indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < m_sections.size() && indexPath.row >= 0
        && indexPath.row < m_sections[indexPath.section].rows();
}

QRectF TableView::rowRect(const IndexPath& indexPath) const
{
    const SectionLayout& section = m_sections[indexPath.section];
    const qreal top = section.rowsTop() + section.rowTops[indexPath.row];
    return QRectF(0, top, boundsSize().width(), section.rowTops[indexPath.row + 1] - section.rowTops[indexPath.row]);
}

QRectF TableView::headerRect(int section) const
{
    const SectionLayout& layout = m_sections[section];
    return QRectF(0, layout.top, boundsSize().width(), layout.headerHeight);
}

QRectF TableView::footerRect(int section) const
{
    const SectionLayout& layout = m_sections[section];
    return QRectF(0, layout.rowsTop() + layout.rowTops.last(), boundsSize().width(), layout.footerHeight);
}

// Plain headers stay pinned at the top of the visible area while their section passes under it.
QRectF TableView::floatingHeaderRect(int section, const QRectF& visible) const
{
    QRectF rect = headerRect(section);
    if (m_style != Style::Plain)
        return rect;
    const SectionLayout& layout = m_sections[section];
    const qreal pinnedTop = visible.top() + contentInset().top();
    const qreal lastTop = layout.top + layout.height() - layout.footerHeight - layout.headerHeight;
    rect.moveTop(qMax(layout.top, qMin(pinnedTop, lastTop)));
    return rect;
}

QRectF TableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    return QRectF(0, m_sections[section].top, boundsSize().width(), m_sections[section].height());
}

QRectF TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    return headerRect(section);
}

QRectF TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    return footerRect(section);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath)
{
    ensureLoaded();
    if (!validIndexPath(indexPath))
        return {};
    return rowRect(indexPath);
}

int TableView::firstSectionAt(qreal y) const
{
    auto it = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                               [](qreal value, const SectionLayout& section) { return value < section.top; });
    return qMax(0, int(it - m_sections.begin()) - 1);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point)
{
    ensureLoaded();
    if (m_sections.isEmpty())
        return std::nullopt;
    const int s = firstSectionAt(point.y());
    const SectionLayout& section = m_sections[s];
    const qreal y = point.y() - section.rowsTop();
    if (y < 0 || y >= section.rowTops.last())
        return std::nullopt;
    auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y);
    const int row = int(it - section.rowTops.begin()) - 1;
    if (row < 0 || row >= section.rows())
        return std::nullopt;
    return IndexPath{s, row};
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_visibleCells.value(indexPath, nullptr);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<TableViewCell*> TableView::visibleCells() const
{
    return m_visibleCells.values();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_visibleCells.keys();
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    return dequeueReusableCellOfKind(identifier, TableViewCell::staticMetaObject);
}

TableViewCell* TableView::dequeueReusableCellOfKind(const QString& identifier, const QMetaObject& kind)
{
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end())
        return nullptr;
    for (qsizetype i = it->size() - 1; i >= 0; --i) {
        TableViewCell* cell = it->at(i);
        if (cell->metaObject()->inherits(&kind)) {
            it->removeAt(i);
            cell->prepareForReuse();
            return cell;
        }
    }
    return nullptr;
}

TableViewHeaderFooterView* TableView::dequeueReusableHeaderFooterViewWithIdentifier(const QString& identifier)
{
    auto it = m_headerFooterPool.find(identifier);
    if (it == m_headerFooterPool.end() || it->isEmpty())
        return nullptr;
    return it->takeLast();
}

void TableView::recycleCell(TableViewCell* cell)
{
    if (cell == m_highlightedCell)
        m_highlightedCell = nullptr;
    if (cell == m_swipeCell) {
        if (m_swipeAnimation)
            m_swipeAnimation->stop();
        m_swipeCell = nullptr;
    }
    cell->setSwipeOffset(0);
    cell->hide();
    cell->setHighlighted(false);
    if (cell->reuseIdentifier().isEmpty())
        discardView(cell);
    else
        m_reusePool[cell->reuseIdentifier()].append(cell);
}

void TableView::recycleAllCells()
{
    const QList<TableViewCell*> cells = m_visibleCells.values();
    m_visibleCells.clear();
    for (TableViewCell* cell : cells)
        recycleCell(cell);
}

void TableView::recycleSection(int section)
{
    auto it = m_visibleCells.lowerBound(IndexPath{section, 0});
    while (it != m_visibleCells.end() && it.key().section == section) {
        recycleCell(it.value());
        it = m_visibleCells.erase(it);
    }
    dropSupplementary(SupplementaryKey{section, true});
    dropSupplementary(SupplementaryKey{section, false});
}

void TableView::dropSupplementary(const SupplementaryKey& key)
{
    auto it = m_supplementary.find(key);
    if (it == m_supplementary.end())
        return;
    if (QWidget* view = it.value()) {
        auto* reusable = qobject_cast<TableViewHeaderFooterView*>(view);
        if (reusable && !reusable->reuseIdentifier().isEmpty()) {
            reusable->hide();
            m_headerFooterPool[reusable->reuseIdentifier()].append(reusable);
        } else {
            discardView(view);
        }
    }
    m_supplementary.erase(it);
}

QWidget* TableView::makeSupplementary(const SupplementaryKey& key)
{
    QWidget* view = nullptr;
    if (m_delegate)
        view = key.header ? m_delegate->viewForHeaderInSection(this, key.section)
                          : m_delegate->viewForFooterInSection(this, key.section);
    const SectionLayout& section = m_sections[key.section];
    const QString title = key.header ? section.headerTitle : section.footerTitle;
    if (!view && !title.isEmpty()) {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setText(title);
        QPalette palette = label->palette();
        if (m_style == Style::Plain) {
            label->setFont(Font::boldSystem(14));
            label->setContentsMargins(15, 0, 15, 0);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            palette.setColor(QPalette::Window, plainHeaderBackground);
            label->setAutoFillBackground(true);
        } else {
            label->setFont(Font::system(13));
            label->setContentsMargins(15, 6, 15, 6);
            label->setAlignment(Qt::AlignLeft | (key.header ? Qt::AlignBottom : Qt::AlignTop));
            palette.setColor(QPalette::WindowText, groupedTitleColor);
        }
        label->setPalette(palette);
        view = label;
    }
    if (view) {
        if (view->parentWidget() != contentView())
            view->setParent(contentView());
        view->show();
    }
    return view;
}

void TableView::configureCell(TableViewCell* cell, const IndexPath& indexPath)
{
    if (cell->parentWidget() != contentView())
        cell->setParent(contentView());
    cell->setGeometry(pixelRect(rowRect(indexPath)));
    cell->setSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor, m_separatorInset);
    cell->setSelected(isRowSelected(indexPath));
    cell->setEditing(rowShowsSelectionMark(indexPath));
    cell->layoutSubviews();
}

void TableView::layoutContent()
{
    if (m_inLayout || (m_needsReload && !isVisible()))
        return;
    m_inLayout = true;
    ensureLoaded();
    const qreal width = boundsSize().width();
    if (contentSize().width() != width)
        updateSectionTops();

    const QRectF visible(contentOffset(), boundsSize());
    QList<IndexPath> wanted;
    QList<SupplementaryKey> wantedSupplementary;
    if (!m_sections.isEmpty() && visible.height() > 0) {
        for (int s = firstSectionAt(visible.top()); s < m_sections.size(); ++s) {
            const SectionLayout& section = m_sections[s];
            if (section.top >= visible.bottom())
                break;
            if (section.top + section.height() <= visible.top())
                continue;
            if (section.headerHeight > 0)
                wantedSupplementary.append({s, true});
            if (section.footerHeight > 0 && footerRect(s).intersects(visible))
                wantedSupplementary.append({s, false});
            const qreal from = visible.top() - section.rowsTop();
            const qreal to = visible.bottom() - section.rowsTop();
            auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), from);
            for (int r = qMax(0, int(first - section.rowTops.begin()) - 1); r < section.rows(); ++r) {
                if (section.rowTops[r] >= to)
                    break;
                if (section.rowTops[r + 1] > section.rowTops[r] && section.rowTops[r + 1] > from)
                    wanted.append(IndexPath{s, r});
            }
        }
    }

    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!std::binary_search(wanted.cbegin(), wanted.cend(), it.key())) {
            recycleCell(it.value());
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    const QList<SupplementaryKey> shown = m_supplementary.keys();
    for (const SupplementaryKey& key : shown) {
        if (!wantedSupplementary.contains(key))
            dropSupplementary(key);
    }

    for (const IndexPath& indexPath : wanted) {
        if (TableViewCell* cell = m_visibleCells.value(indexPath, nullptr)) {
            cell->setGeometry(pixelRect(rowRect(indexPath)));
            continue;
        }
        TableViewCell* cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
        if (!cell)
            continue;
        configureCell(cell, indexPath);
        m_visibleCells.insert(indexPath, cell);
        if (m_delegate)
            m_delegate->willDisplayCell(this, cell, indexPath);
        cell->show();
    }

    for (const SupplementaryKey& key : wantedSupplementary) {
        auto it = m_supplementary.find(key);
        if (it == m_supplementary.end())
            it = m_supplementary.insert(key, makeSupplementary(key));
        if (QWidget* view = it.value()) {
            view->setGeometry(
                pixelRect(key.header ? floatingHeaderRect(key.section, visible) : footerRect(key.section)));
            view->raise();
        }
    }
    m_inLayout = false;
}

QPointF TableView::offsetForRect(const QRectF& rect, ScrollPosition position) const
{
    const QMarginsF inset = contentInset();
    const qreal visibleHeight = boundsSize().height() - inset.top() - inset.bottom();
    const qreal top = contentOffset().y() + inset.top();
    qreal y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = rect.top() - inset.top();
        break;
    case ScrollPosition::Middle:
        y = rect.center().y() - visibleHeight / 2 - inset.top();
        break;
    case ScrollPosition::Bottom:
        y = rect.bottom() - visibleHeight - inset.top();
        break;
    case ScrollPosition::None:
        if (rect.top() < top)
            y = rect.top() - inset.top();
        else if (rect.bottom() > top + visibleHeight)
            y = rect.bottom() - visibleHeight - inset.top();
        break;
    }
    const qreal low = minimumContentOffset().y();
    const qreal high = maximumContentOffset().y();
    return QPointF(contentOffset().x(), qBound(low, y, high));
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!validIndexPath(indexPath))
        return;
    QRectF target = rowRect(indexPath);
    // A plain list's header stays pinned above its section's rows: a row brought into view from
    // above goes just below it, not under it.
    if (m_style == Style::Plain)
        target.setTop(target.top() - m_sections[indexPath.section].headerHeight);
    setContentOffset(offsetForRect(target, position), animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    if (!validIndexPath(indexPath))
        return;
    if (multipleSelecting()) {
        if (!m_multipleSelected.contains(indexPath)) {
            m_multipleSelected.append(indexPath);
            std::sort(m_multipleSelected.begin(), m_multipleSelected.end());
        }
        if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
            cell->setSelected(true, animated);
        if (position != ScrollPosition::None)
            scrollToRowAtIndexPath(indexPath, position, animated);
        return;
    }
    if (m_selected && *m_selected != indexPath)
        deselectRowAtIndexPath(*m_selected, animated);
    m_selected = indexPath;
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    if (multipleSelecting()) {
        if (m_multipleSelected.removeAll(indexPath) == 0)
            return;
        if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
            cell->setSelected(false, animated);
        return;
    }
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_selected)
        deselectRowAtIndexPath(*m_selected, false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (multipleSelecting())
        return m_multipleSelected.isEmpty() ? std::nullopt : std::optional(m_multipleSelected.first());
    return m_selected;
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    if (multipleSelecting())
        return m_multipleSelected;
    return m_selected ? QList<IndexPath>{*m_selected} : QList<IndexPath>{};
}

bool TableView::isRowSelected(const IndexPath& indexPath) const
{
    return multipleSelecting() ? m_multipleSelected.contains(indexPath) : m_selected == indexPath;
}

bool TableView::editableRow(const IndexPath& indexPath)
{
    return m_dataSource && m_dataSource->canEditRowAtIndexPath(this, indexPath);
}

bool TableView::rowShowsSelectionMark(const IndexPath& indexPath)
{
    return multipleSelecting() && editableRow(indexPath);
}

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    closeSwipe(false);
    m_selected.reset();
    m_multipleSelected.clear();
    m_editing = editing;
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it) {
        it.value()->setSelected(false);
        it.value()->setEditing(rowShowsSelectionMark(it.key()), animated);
    }
}

void TableView::setAllowsMultipleSelectionDuringEditing(bool allows)
{
    if (allows == m_allowsMultipleSelectionDuringEditing)
        return;
    m_allowsMultipleSelectionDuringEditing = allows;
    if (!m_editing)
        return;
    m_multipleSelected.clear();
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it) {
        it.value()->setSelected(false);
        it.value()->setEditing(rowShowsSelectionMark(it.key()));
    }
}

void TableView::toggleMultipleSelection(const IndexPath& indexPath)
{
    const bool selecting = !m_multipleSelected.contains(indexPath);
    if (selecting) {
        m_multipleSelected.append(indexPath);
        std::sort(m_multipleSelected.begin(), m_multipleSelected.end());
    } else {
        m_multipleSelected.removeAll(indexPath);
    }
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(selecting);
    if (!m_delegate)
        return;
    if (selecting)
        m_delegate->didSelectRowAtIndexPath(this, indexPath);
    else
        m_delegate->didDeselectRowAtIndexPath(this, indexPath);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    closeSwipe(false);
    QMap<int, QList<int>> deleted;
    for (const IndexPath& indexPath : indexPaths) {
        if (validIndexPath(indexPath) && !deleted[indexPath.section].contains(indexPath.row))
            deleted[indexPath.section].append(indexPath.row);
    }
    for (auto it = deleted.cbegin(); it != deleted.cend(); ++it) {
        const int section = it.key();
        const QList<int>& rows = it.value();
        const int before = m_sections[section].rows();
        recycleSection(section);
        m_sections[section] = loadSection(section);
        const bool matches = m_sections[section].rows() == before - rows.size();
        // A selected row moves up by the deleted rows above it; a deleted one leaves the selection.
        const auto follow = [&](const IndexPath& indexPath) -> std::optional<IndexPath> {
            if (indexPath.section != section)
                return indexPath;
            if (!matches || rows.contains(indexPath.row))
                return std::nullopt;
            const auto above = std::count_if(rows.cbegin(), rows.cend(), [&](int row) { return row < indexPath.row; });
            return IndexPath{section, indexPath.row - int(above)};
        };
        if (m_selected)
            m_selected = follow(*m_selected);
        QList<IndexPath> kept;
        for (const IndexPath& indexPath : std::as_const(m_multipleSelected)) {
            if (const std::optional<IndexPath> moved = follow(indexPath))
                kept.append(*moved);
        }
        m_multipleSelected = kept;
    }
    updateSectionTops();
    if (!isDragging()) {
        const QPointF offset = contentOffset();
        const qreal highest = std::max(minimumContentOffset().y(), maximumContentOffset().y());
        if (offset.y() > highest)
            setContentOffset(QPointF(offset.x(), highest));
    }
    layoutContent();
}

std::optional<IndexPath> TableView::indexPathForSwipedRow() const
{
    if (!m_swipeCell || m_swipeCell->swipeOffset() <= 0)
        return std::nullopt;
    return indexPathForCell(m_swipeCell);
}

bool TableView::canSwipe(const IndexPath& indexPath)
{
    return !m_editing && m_delegate && editableRow(indexPath)
        && m_delegate->editingStyleForRowAtIndexPath(this, indexPath) == TableViewCell::EditingStyle::Delete;
}

// Moves the swiped row's content to an offset, gliding there when asked; at 0 the row is closed.
void TableView::settleSwipe(qreal offset, bool animated)
{
    QPointer<TableViewCell> cell = m_swipeCell;
    if (!cell)
        return;
    if (m_swipeAnimation)
        m_swipeAnimation->stop();
    if (offset <= 0)
        m_swipeCell = nullptr;
    if (!animated || !Animation::enabled()) {
        cell->setSwipeOffset(offset);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(cell->swipeOffset());
    animation->setEndValue(offset);
    animation->setDuration(swipeSettleMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [cell](const QVariant& value) {
        if (cell)
            cell->setSwipeOffset(value.toReal());
    });
    m_swipeAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TableView::closeSwipe(bool animated)
{
    settleSwipe(0, animated);
}

void TableView::commitDelete(TableViewCell* cell)
{
    const std::optional<IndexPath> indexPath = cell ? indexPathForCell(cell) : std::nullopt;
    if (!indexPath)
        return;
    closeSwipe(false);
    if (m_dataSource)
        m_dataSource->commitEditingStyle(this, TableViewCell::EditingStyle::Delete, *indexPath);
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    m_swallowTap = false;
    m_swiping = false;
    m_swipeCandidate.reset();
    if (event->button() == Qt::LeftButton) {
        m_swipePressPos = event->position();
        const std::optional<IndexPath> pressed = indexPathForRowAtPoint(event->position() + contentOffset());
        if (m_swipeCell) {
            // A touch on an open row may drag it; a touch anywhere only closes what is open.
            m_swallowTap = true;
            if (pressed && pressed == indexPathForCell(m_swipeCell))
                m_swipeCandidate = pressed;
            else
                closeSwipe(true);
        } else if (pressed && canSwipe(*pressed)) {
            m_swipeCandidate = pressed;
        }
    }
    ScrollView::mousePressEvent(event);
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF moved = event->position() - m_swipePressPos;
    if (m_swiping) {
        if (m_swipeCell) {
            const qreal most = m_swipeCell->deleteButtonWidth();
            m_swipeCell->setSwipeOffset(std::clamp(m_swipeStartOffset - moved.x(), 0.0, most));
        }
        event->accept();
        return;
    }
    if (m_swipeCandidate && !isDragging()) {
        const int threshold = QApplication::startDragDistance();
        TableViewCell* cell = cellForRowAtIndexPath(*m_swipeCandidate);
        if (cell && std::abs(moved.x()) >= threshold && std::abs(moved.x()) > std::abs(moved.y())
            && (moved.x() < 0 || cell == m_swipeCell)) {
            cancelTouch();
            m_swiping = true;
            m_swallowTap = true;
            m_swipeCell = cell;
            Button* button = cell->deleteButton();
            button->setTitle(m_delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, *m_swipeCandidate));
            button->disconnect(this);
            connect(button, &QAbstractButton::clicked, this,
                    [this, target = QPointer<TableViewCell>(cell)] { commitDelete(target); });
            if (m_swipeAnimation)
                m_swipeAnimation->stop();
            m_swipeStartOffset = cell->swipeOffset();
            cell->setSwipeOffset(std::clamp(m_swipeStartOffset - moved.x(), 0.0, cell->deleteButtonWidth()));
            event->accept();
            return;
        }
    }
    ScrollView::mouseMoveEvent(event);
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    m_swipeCandidate.reset();
    if (m_swiping) {
        m_swiping = false;
        event->accept();
        if (m_swipeCell) {
            const qreal width = m_swipeCell->deleteButtonWidth();
            settleSwipe(m_swipeCell->swipeOffset() >= width / 2 ? width : 0, true);
        }
        return;
    }
    ScrollView::mouseReleaseEvent(event);
}

void TableView::wheelEvent(QWheelEvent* event)
{
    closeSwipe(true);
    ScrollView::wheelEvent(event);
}

void TableView::setTableHeaderView(QWidget* view)
{
    replaceTableEdgeView(m_tableHeaderView, view);
}

void TableView::setTableFooterView(QWidget* view)
{
    replaceTableEdgeView(m_tableFooterView, view);
}

void TableView::replaceTableEdgeView(QPointer<QWidget>& slot, QWidget* view)
{
    if (view == slot)
        return;
    if (slot) {
        slot->removeEventFilter(this);
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        view->setParent(contentView());
        view->installEventFilter(this);
        view->show();
    }
    if (!m_needsReload) {
        updateSectionTops();
        layoutContent();
    }
}

bool TableView::eventFilter(QObject* watched, QEvent* event)
{
    // A table header or footer that changes its height moves the rows.
    if (event->type() == QEvent::Resize && !m_inLayout && !m_needsReload
        && (watched == m_tableHeaderView || watched == m_tableFooterView)) {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().height() != resize->oldSize().height()) {
            updateSectionTops();
            layoutContent();
        }
    }
    return ScrollView::eventFilter(watched, event);
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (TableViewCell* cell : std::as_const(m_visibleCells))
        cell->setSeparator(style == SeparatorStyle::SingleLine, m_separatorColor, m_separatorInset);
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(qreal left)
{
    m_separatorInset = left;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::touchBegan(QPoint viewportPos)
{
    if (!m_allowsSelection || m_swallowTap)
        return;
    const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(QPointF(viewportPos) + contentOffset());
    if (!indexPath || (m_editing && !rowShowsSelectionMark(*indexPath)))
        return;
    if (TableViewCell* cell = cellForRowAtIndexPath(*indexPath)) {
        cell->setHighlighted(true);
        m_highlightedCell = cell;
    }
}

void TableView::touchEnded()
{
    if (m_highlightedCell)
        m_highlightedCell->setHighlighted(false);
    m_highlightedCell = nullptr;
}

void TableView::tapAt(QPoint viewportPos)
{
    if (std::exchange(m_swallowTap, false)) {
        closeSwipe(true);
        return;
    }
    if (!m_allowsSelection)
        return;
    const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(QPointF(viewportPos) + contentOffset());
    if (!indexPath)
        return;
    if (m_editing) {
        if (rowShowsSelectionMark(*indexPath))
            toggleMultipleSelection(*indexPath);
        return;
    }
    QPointer<TableView> self(this);
    if (m_selected && *m_selected != *indexPath) {
        const IndexPath previous = *m_selected;
        deselectRowAtIndexPath(previous, false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(this, previous);
        if (!self)
            return;
    }
    m_selected = indexPath;
    if (TableViewCell* cell = cellForRowAtIndexPath(*indexPath))
        cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *indexPath);
}

void TableView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    layoutContent();
}

} // namespace platform
