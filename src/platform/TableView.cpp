/*
 * Keeps a scrolling list filled with cells for the rows in view. Loading fills m_layout,
 * updateSectionTops stacks its sections and sets the content size, and layoutContent compares the
 * rows inside the viewport with m_visibleCells: departed cells are recycled, missing ones come
 * from the data source. m_needsReload puts off loading until the table is visible or asked a
 * question, and m_inLayout keeps a layout pass from starting inside another. Mouse events are
 * offered to m_swipe before ScrollView, while touches and taps that reach the rows end in
 * m_selection.
 */
#include "platform/TableView.h"

#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TableViewHeaderFooterView.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

namespace platform {

namespace {

const QColor plainBackground(Qt::white);
const QColor groupedBackground(239, 239, 244);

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
    connect(this, &ScrollView::draggingStarted, this, [this] { m_swipe.close(true); });
}

TableView::~TableView()
{
    // These views can outlive this body, since they are children of the content view. The filter
    // comes off first so that their late events do not reach a table that is being destroyed. A
    // view deleted elsewhere reads as null through its QPointer.
    for (QWidget* view : {m_tableHeaderView.data(), m_tableFooterView.data()}) {
        if (view)
            view->removeEventFilter(this);
    }
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // A visible table loads within the layoutContent call below. A hidden one keeps the flag until
    // showEvent or the first query that runs ensureLoaded, so several setters in a row cost one
    // load.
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

// Queries call this first, so a table that has not been shown yet still answers from loaded data.
void TableView::ensureLoaded()
{
    if (m_needsReload)
        reloadData();
}

void TableView::reloadData()
{
    // Cleared before the work starts: an ensureLoaded call made on the way would otherwise begin a
    // second reload.
    m_needsReload = false;
    // Cells go before the layout is loaded again, because their index paths belong to the old
    // data.
    recycleAllCells();
    m_supplementary.dropAll();
    m_selection.clear();
    m_layout.load();
    updateSectionTops();
    layoutContent();
}

void TableView::reloadSections(const QList<int>& sections)
{
    // A pending full reload covers these sections too, and m_layout may not hold them yet.
    if (m_needsReload) {
        reloadData();
        return;
    }
    for (int s : sections) {
        if (!m_layout.containsSection(s))
            continue;
        recycleSection(s);
        m_selection.clearSection(s);
        m_layout.reloadSection(s);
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
        if (!m_layout.contains(indexPath))
            continue;
        // Taking the cell out of the map makes the row look missing, so the layoutContent call at
        // the end asks the data source for a new cell. A row out of view has just its height read
        // again.
        if (TableViewCell* cell = m_visibleCells.take(indexPath))
            recycleCell(cell);
        m_layout.reloadRowHeight(indexPath);
    }
    updateSectionTops();
    layoutContent();
}

// Stacks table header, sections and table footer from the top. With a header 60 high, sections
// adding up to 400 and a footer 20 high, the sections start at 60, the footer at 460, and the
// content is 480 high. Callers run layoutContent afterwards to move the cells.
void TableView::updateSectionTops()
{
    const qreal width = boundsSize().width();
    qreal y = 0;
    if (m_tableHeaderView) {
        m_tableHeaderView->setGeometry(0, 0, qRound(width), m_tableHeaderView->height());
        y = m_tableHeaderView->height();
    }
    y = m_layout.stack(y);
    if (m_tableFooterView) {
        m_tableFooterView->setGeometry(0, qRound(y), qRound(width), m_tableFooterView->height());
        y += m_tableFooterView->height();
    }
    // While the flag is set, a layoutContent call that comes out of setContentSize returns at
    // once. The old value is restored rather than false, because layoutContent itself calls this
    // method and still needs its guard afterwards.
    const bool wasInLayout = m_inLayout;
    m_inLayout = true;
    setContentSize(QSizeF(width, y));
    m_inLayout = wasInLayout;
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return m_layout.sectionCount();
}

// An unknown section counts as empty instead of failing; the rect methods below answer with a null
// rectangle in the same way.
int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return m_layout.containsSection(section) ? m_layout.section(section).rows() : 0;
}

QRectF TableView::rectForSection(int section)
{
    ensureLoaded();
    return m_layout.containsSection(section) ? m_layout.sectionRect(section) : QRectF();
}

QRectF TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    return m_layout.containsSection(section) ? m_layout.headerRect(section) : QRectF();
}

QRectF TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    return m_layout.containsSection(section) ? m_layout.footerRect(section) : QRectF();
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath)
{
    ensureLoaded();
    return m_layout.contains(indexPath) ? m_layout.rowRect(indexPath) : QRectF();
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point)
{
    ensureLoaded();
    return m_layout.rowAt(point);
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_visibleCells.value(indexPath, nullptr);
}

// Searches the map by value, which is cheap as it holds just the cells in use. A cell that has
// been recycled is no longer found.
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

// The map is sorted by key, so the paths ascend and match visibleCells() position by position.
QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_visibleCells.keys();
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    return dequeueReusableCellOfKind(identifier, TableViewCell::staticMetaObject);
}

// The template in the header casts the result to the requested class without a check, so the pool
// must hand out nothing but cells of that kind.
TableViewCell* TableView::dequeueReusableCellOfKind(const QString& identifier, const QMetaObject& kind)
{
    return m_reusePool.dequeueCell(identifier, kind);
}

TableViewHeaderFooterView* TableView::dequeueReusableHeaderFooterViewWithIdentifier(const QString& identifier)
{
    return m_reusePool.dequeueHeaderFooterView(identifier);
}

TableViewHeaderFooterView* TableView::plainHeaderFooterView(const QString& identifier)
{
    if (TableViewHeaderFooterView* queued = dequeueReusableHeaderFooterViewWithIdentifier(identifier))
        return queued;
    return new TableViewHeaderFooterView(identifier);
}

// Leaves m_visibleCells alone: the caller removes the entry. Selection and swipe drop the cell
// first, since a cell without an identifier cannot be found in a queue again and is discarded
// here.
void TableView::recycleCell(TableViewCell* cell)
{
    m_selection.forget(cell);
    m_swipe.forget(cell);
    cell->hide();
    cell->setHighlighted(false);
    if (cell->reuseIdentifier().isEmpty())
        discardView(cell);
    else
        m_reusePool.enqueue(cell);
}

void TableView::recycleAllCells()
{
    const QList<TableViewCell*> cells = m_visibleCells.values();
    // Emptied before the cells are recycled, so a lookup made meanwhile cannot return a cell that
    // is already queued.
    m_visibleCells.clear();
    for (TableViewCell* cell : cells)
        recycleCell(cell);
}

void TableView::recycleSection(int section)
{
    // Relies on paths being ordered by section, then row, which keeps a section's cells together.
    // With keys (0,3), (1,0), (1,2), (2,0), section 1 starts at (1,0) and the loop stops at (2,0).
    auto it = m_visibleCells.lowerBound(IndexPath{section, 0});
    while (it != m_visibleCells.end() && it.key().section == section) {
        recycleCell(it.value());
        it = m_visibleCells.erase(it);
    }
    m_supplementary.dropSection(section);
}

// A reused cell still carries the state of its former row, so geometry, separator, selection and
// editing are set again from the table's own state.
void TableView::configureCell(TableViewCell* cell, const IndexPath& indexPath)
{
    if (cell->parentWidget() != contentView())
        cell->setParent(contentView());
    cell->setGeometry(TableViewLayout::pixelRect(m_layout.rowRect(indexPath)));
    cell->setSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor, m_separatorInset);
    cell->setSelected(m_selection.contains(indexPath));
    cell->setEditing(m_selection.showsSelectionMark(indexPath));
    // Qt holds back the resize event of a hidden widget until it is shown. Laying out here gives
    // willDisplayCell a finished cell, and picks up an image or text the data source has just set.
    cell->layoutSubviews();
}

void TableView::layoutContent()
{
    // A hidden table with a pending reload waits for showEvent; a hidden one that is already
    // loaded still lays out.
    if (m_inLayout || (m_needsReload && !isVisible()))
        return;
    m_inLayout = true;
    // If this reloads, the layoutContent call at the end of reloadData returns at once because the
    // flag is set, and the rest of this pass does that work.
    ensureLoaded();
    const qreal width = boundsSize().width();
    if (contentSize().width() != width)
        updateSectionTops();

    const QRectF visible(contentOffset(), boundsSize());
    QList<IndexPath> wanted;
    QList<TableViewSupplementaryViews::Key> wantedSupplementary;
    m_layout.itemsIn(visible, wanted, wantedSupplementary);

    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        // The binary search needs wanted in ascending path order, so itemsIn must deliver it that
        // way.
        if (!std::binary_search(wanted.cbegin(), wanted.cend(), it.key())) {
            // Departed cells are queued before new ones are requested: when row 0 leaves as row 10
            // arrives, row 10 can take over row 0's cell.
            recycleCell(it.value());
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    m_supplementary.keepOnly(wantedSupplementary);

    for (const IndexPath& indexPath : wanted) {
        if (TableViewCell* cell = m_visibleCells.value(indexPath, nullptr)) {
            // A row that stays in view may have moved, for instance after a height above it
            // changed.
            cell->setGeometry(TableViewLayout::pixelRect(m_layout.rowRect(indexPath)));
            continue;
        }
        TableViewCell* cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
        // The row stays blank and out of the map, so the next pass asks for it again.
        if (!cell)
            continue;
        configureCell(cell, indexPath);
        // Inserted before the delegate is told, so that the delegate can find the cell through
        // cellForRowAtIndexPath. Showing comes last, after the delegate's changes.
        m_visibleCells.insert(indexPath, cell);
        if (m_delegate)
            m_delegate->willDisplayCell(this, cell, indexPath);
        cell->show();
    }

    m_supplementary.show(wantedSupplementary, visible);
    m_inLayout = false;
}

// Works out the offset that places rect within the part of the viewport the insets leave free.
// With a viewport 480 high, a top inset of 64 and a rect from 1000 to 1044, 416 stays free: Top
// gives 936, Middle 750 and Bottom 564.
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
    // Moves as little as possible: a rect already in the free area keeps the offset. The upper
    // edge is tested first, so it wins when both edges stick out.
    case ScrollPosition::None:
        if (rect.top() < top)
            y = rect.top() - inset.top();
        else if (rect.bottom() > top + visibleHeight)
            y = rect.bottom() - visibleHeight - inset.top();
        break;
    }
    // Near the ends of the list the wanted position may lie outside the scroll range; the row then
    // stops short of it.
    const qreal low = minimumContentOffset().y();
    const qreal high = maximumContentOffset().y();
    return QPointF(contentOffset().x(), qBound(low, y, high));
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!m_layout.contains(indexPath))
        return;
    QRectF target = m_layout.rowRect(indexPath);
    // A plain list's header stays pinned above its section's rows: a row brought into view from
    // above goes just below it, not under it.
    if (m_style == Style::Plain)
        target.setTop(target.top() - m_layout.section(indexPath.section).headerHeight);
    // In a plain list with a header 28 high and a row from 500 to 544, target runs from 472 to
    // 544. Top puts 472 at the upper edge, leaving those 28 for the header.
    setContentOffset(offsetForRect(target, position), animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    if (!m_layout.contains(indexPath))
        return;
    m_selection.select(indexPath, animated);
    // None means no scrolling at all here, while scrollToRowAtIndexPath takes it as the shortest
    // move that shows the row.
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    m_selection.deselect(indexPath, animated);
}

void TableView::setAllowsSelection(bool allows)
{
    m_selection.setAllowsSelection(allows);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    return m_selection.first();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return m_selection.rows();
}

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_selection.isEditing())
        return;
    m_swipe.close(false);
    m_selection.setEditing(editing, animated);
}

void TableView::setAllowsMultipleSelectionDuringEditing(bool allows)
{
    m_selection.setAllowsMultipleSelectionDuringEditing(allows);
}

// The data source has already dropped the rows, but m_layout still holds the old counts, so the
// paths are checked against the old numbering.
void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths)
{
    if (m_needsReload) {
        reloadData();
        return;
    }
    m_swipe.close(false);
    QMap<int, QList<int>> deleted;
    for (const IndexPath& indexPath : indexPaths) {
        // Duplicates are dropped because the number of rows is compared with the change in the
        // count. Paths 2, 2 and 5 in a section of 10 become two rows, and a new count of 8
        // matches.
        if (m_layout.contains(indexPath) && !deleted[indexPath.section].contains(indexPath.row))
            deleted[indexPath.section].append(indexPath.row);
    }
    for (auto it = deleted.cbegin(); it != deleted.cend(); ++it) {
        const int section = it.key();
        const QList<int>& rows = it.value();
        // Must be read before reloadSection replaces the count.
        const int before = m_layout.section(section).rows();
        recycleSection(section);
        m_layout.reloadSection(section);
        m_selection.followDeletedRows(section, rows, m_layout.section(section).rows() == before - rows.size());
    }
    updateSectionTops();
    // Fewer rows can leave the offset beyond the new end. During a drag the offset is left alone.
    // The larger of the two limits is used, so a maximum below the minimum does not pull the list
    // past its start.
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
    return m_swipe.openRow();
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    m_swipe.press(*event);
    ScrollView::mousePressEvent(event);
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_swipe.isSwiping()) {
        m_swipe.follow(event->position());
        event->accept();
        return;
    }
    if (m_swipe.startsAt(event->position())) {
        // ScrollView has seen the press as well, so its touch is cancelled before the swipe takes
        // over the drag.
        cancelTouch();
        m_swipe.begin(event->position());
        event->accept();
        return;
    }
    ScrollView::mouseMoveEvent(event);
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swipe.release()) {
        event->accept();
        return;
    }
    ScrollView::mouseReleaseEvent(event);
}

bool TableView::claimsTouch(QPointF pressed, QPointF moved) const
{
    return m_swipe.wouldStart(pressed, moved);
}

void TableView::wheelEvent(QWheelEvent* event)
{
    m_swipe.close(true);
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

// Works on either slot through the reference. The old view loses its filter before it is hidden,
// and goes by deleteLater so that it may be replaced from within its own event handler.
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
    // With a reload pending, the new view gets its place when reloadData runs updateSectionTops.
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
        // updateSectionTops sets the width of these views itself, so a change of width alone must
        // not start another round.
        if (resize->size().height() != resize->oldSize().height()) {
            updateSectionTops();
            layoutContent();
        }
    }
    return ScrollView::eventFilter(watched, event);
}

// Updates the cells in use; queued ones get the current values in configureCell. The colour and
// inset setters call this with the unchanged style to pass their value on.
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
    if (!allowsSelection() || m_swipe.swallowsTap())
        return;
    // Adding the offset turns a viewport point into a content point: y 30 at offset 88 is 118,
    // which is row 2 when rows 44 high start at 0.
    if (const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(QPointF(viewportPos) + contentOffset()))
        m_selection.highlight(*indexPath);
}

void TableView::touchEnded()
{
    m_selection.unhighlight();
}

void TableView::tapAt(QPoint viewportPos)
{
    // takeTap stands first so that the swipe gets its tap even when selection is switched off.
    if (m_swipe.takeTap() || !allowsSelection())
        return;
    if (const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(QPointF(viewportPos) + contentOffset()))
        m_selection.tap(*indexPath);
}

void TableView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    // Catches up on the pass that layoutContent skipped while the table was hidden.
    layoutContent();
}

} // namespace platform
