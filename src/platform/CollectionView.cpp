/*
 * Lays out fixed-size items in lines and keeps cells just for the lines that cross the viewport.
 * Work runs in stages: ensureLoaded() takes the counts from the data source, computeLayout() turns
 * them into section positions, and layoutContent() compares the visible range with the live cells,
 * recycling some and requesting others. Clearing m_layoutBounds marks the geometry stale and
 * m_needsReload marks the counts stale, so queries bring both up to date before they answer. Most
 * arithmetic is done along the scroll direction (main) and across it (cross), which lets one set
 * of formulas serve both directions.
 */
#include "platform/CollectionView.h"

#include "platform/CollectionViewCell.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"

#include <QShowEvent>

#include <cmath>

namespace platform {

CollectionView::CollectionView(QWidget* parent)
    : ScrollView(parent)
{
}

CollectionView::~CollectionView() = default;

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // While the view is hidden, the layout call below returns early, so the new source is not
    // asked for anything until the view is shown or a query needs the counts.
    m_needsReload = true;
    layoutContent();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    m_delegate = delegate;
    // The base class keeps its own pointer for scroll events, so both must be set to the same
    // object.
    ScrollView::setDelegate(delegate);
}

void CollectionView::setScrollDirection(ScrollDirection direction)
{
    m_direction = direction;
    invalidateLayout();
}

void CollectionView::setItemSize(const QSizeF& size)
{
    m_itemSize = size;
    invalidateLayout();
}

void CollectionView::setMinimumLineSpacing(qreal spacing)
{
    m_lineSpacing = spacing;
    invalidateLayout();
}

void CollectionView::setMinimumInteritemSpacing(qreal spacing)
{
    m_interitemSpacing = spacing;
    invalidateLayout();
}

void CollectionView::setSectionInset(const QMarginsF& inset)
{
    m_sectionInset = inset;
    invalidateLayout();
}

void CollectionView::invalidateLayout()
{
    // A default QSizeF is -1 by -1, which differs from the size of a real view, so the next
    // comparison with boundsSize() forces computeLayout().
    m_layoutBounds = QSizeF();
    layoutContent();
}

void CollectionView::ensureLoaded()
{
    if (!m_needsReload)
        return;
    // Cleared before the data source is called, so a count query made from inside its callbacks
    // does not start a second load.
    m_needsReload = false;
    recycleAllCells();
    m_sections.clear();
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSections(this)) : 0;
    for (int s = 0; s < sections; ++s) {
        SectionLayout section;
        section.items = qMax(0, m_dataSource->numberOfItemsInSection(this, s));
        m_sections.append(section);
    }
    // Counts changed, so positions must be recomputed even if the view kept its size.
    m_layoutBounds = QSizeF();
}

void CollectionView::reloadData()
{
    m_needsReload = true;
    // Loads the counts even in a hidden view. That also clears m_needsReload, so the layout that
    // follows is not put off.
    ensureLoaded();
    layoutContent();
}

int CollectionView::numberOfSections()
{
    ensureLoaded();
    return int(m_sections.size());
}

int CollectionView::numberOfItemsInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return 0;
    return m_sections[section].items;
}

QSizeF CollectionView::resolvedItemSize() const
{
    // QSizeF counts as empty when either side is zero or less, so a size with just one side set
    // also falls back to the whole view.
    return m_itemSize.isEmpty() ? boundsSize() : m_itemSize;
}

qreal CollectionView::mainOf(const QPointF& p) const
{
    return m_direction == ScrollDirection::Vertical ? p.y() : p.x();
}

QPointF CollectionView::fromMainCross(qreal main, qreal cross) const
{
    return m_direction == ScrollDirection::Vertical ? QPointF(cross, main) : QPointF(main, cross);
}

// Walks the sections in order, giving each its start and length along the scroll direction. Needs
// loaded counts. The insets apply to every section, so one without items still takes up its
// leading and trailing inset.
void CollectionView::computeLayout()
{
    const bool vertical = m_direction == ScrollDirection::Vertical;
    const QSizeF bounds = boundsSize();
    const QSizeF item = resolvedItemSize();
    const qreal itemMain = vertical ? item.height() : item.width();
    const qreal itemCross = vertical ? item.width() : item.height();
    const qreal leadMain = vertical ? m_sectionInset.top() : m_sectionInset.left();
    const qreal trailMain = vertical ? m_sectionInset.bottom() : m_sectionInset.right();
    const qreal crossRoom = vertical ? bounds.width() - m_sectionInset.left() - m_sectionInset.right()
                                     : bounds.height() - m_sectionInset.top() - m_sectionInset.bottom();

    qreal position = 0;
    for (SectionLayout& section : m_sections) {
        section.start = position;
        const qreal stride = itemCross + m_interitemSpacing;
        // The extra spacing in the numerator makes up for the last item of a line having no gap
        // after it. With room 350, items 100 wide and spacing 10, that is 360 / 110, so 3 fit. At
        // least 1 is kept even when an item is wider than the room, which also keeps the divisions
        // by perLine valid.
        section.perLine = stride > 0 ? qMax(1, int(std::floor((crossRoom + m_interitemSpacing) / stride))) : 1;
        section.crossSpacing = m_interitemSpacing;
        // Spare room goes evenly between the items of a line.
        if (section.perLine > 1)
            section.crossSpacing = qMax(m_interitemSpacing,
                                        (crossRoom - section.perLine * itemCross) / (section.perLine - 1));
        // Rounds up: 7 items at 3 per line give (7 + 2) / 3 = 3 lines, the last one holding a
        // single item.
        section.lines = (section.items + section.perLine - 1) / section.perLine;
        // Line spacing goes between lines, not after the last: 3 lines of 50 with spacing 8 and
        // insets of 5 and 5 give 10 + 150 + 16 = 176.
        section.length = leadMain + trailMain + section.lines * itemMain + qMax(0, section.lines - 1) * m_lineSpacing;
        position += section.length;
    }
    // Recorded before the content size is set, so a layout started from that call would find the
    // geometry up to date.
    m_layoutBounds = bounds;
    setContentSize(vertical ? QSizeF(bounds.width(), position) : QSizeF(position, bounds.height()));
}

QRectF CollectionView::itemRect(const IndexPath& indexPath) const
{
    const bool vertical = m_direction == ScrollDirection::Vertical;
    const SectionLayout& section = m_sections[indexPath.section];
    const QSizeF item = resolvedItemSize();
    const qreal itemMain = vertical ? item.height() : item.width();
    const qreal itemCross = vertical ? item.width() : item.height();
    const int line = indexPath.row / section.perLine;
    const int place = indexPath.row % section.perLine;
    const qreal main = section.start + (vertical ? m_sectionInset.top() : m_sectionInset.left())
        + line * (itemMain + m_lineSpacing);
    const qreal cross = (vertical ? m_sectionInset.left() : m_sectionInset.top())
        + place * (itemCross + section.crossSpacing);
    return QRectF(fromMainCross(main, cross), item);
}

QRectF CollectionView::rectForItemAtIndexPath(const IndexPath& indexPath)
{
    // Loading comes first because it may mark the geometry stale, which the next check then
    // repairs.
    ensureLoaded();
    if (m_layoutBounds != boundsSize())
        computeLayout();
    if (indexPath.section < 0 || indexPath.section >= m_sections.size() || indexPath.row < 0
        || indexPath.row >= m_sections[indexPath.section].items)
        return {};
    return itemRect(indexPath);
}

// Finds the section by its main range, then the line by division, and tests just that line's
// items. A point in an inset or in a gap between items gives no path.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPointF& point)
{
    ensureLoaded();
    if (m_layoutBounds != boundsSize())
        computeLayout();
    const bool vertical = m_direction == ScrollDirection::Vertical;
    const QSizeF item = resolvedItemSize();
    const qreal itemMain = vertical ? item.height() : item.width();
    const qreal lead = vertical ? m_sectionInset.top() : m_sectionInset.left();
    const qreal main = mainOf(point);
    for (int s = 0; s < m_sections.size(); ++s) {
        const SectionLayout& section = m_sections[s];
        if (main < section.start || main >= section.start + section.length)
            continue;
        const qreal stride = itemMain + m_lineSpacing;
        if (stride <= 0)
            return std::nullopt;
        const int line = int(std::floor((main - section.start - lead) / stride));
        for (int place = 0; place < section.perLine; ++place) {
            const IndexPath indexPath{s, line * section.perLine + place};
            if (line >= 0 && indexPath.row < section.items && itemRect(indexPath).contains(point))
                return indexPath;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const
{
    return m_visibleCells.value(indexPath, nullptr);
}

QList<CollectionViewCell*> CollectionView::visibleCells() const
{
    return m_visibleCells.values();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return m_visibleCells.keys();
}

// The cell leaves the pool here, so a caller that does not return it from cellForItemAtIndexPath()
// has taken it out of the collection's bookkeeping. It comes back deselected but still hidden.
CollectionViewCell* CollectionView::dequeueReusableCellWithReuseIdentifier(const QString& identifier)
{
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end() || it->isEmpty())
        return nullptr;
    CollectionViewCell* cell = it->takeLast();
    cell->setSelected(false);
    cell->prepareForReuse();
    return cell;
}

void CollectionView::recycleCell(CollectionViewCell* cell)
{
    cell->hide();
    // Without an identifier no dequeue call would look for the cell, so it is not pooled.
    if (cell->reuseIdentifier().isEmpty())
        discardView(cell);
    else
        m_reusePool[cell->reuseIdentifier()].append(cell);
}

// Used on reload. The map is emptied before the cells are recycled, and the delegate gets no
// didEndDisplayingCell() for them.
void CollectionView::recycleAllCells()
{
    const QList<CollectionViewCell*> cells = m_visibleCells.values();
    m_visibleCells.clear();
    for (CollectionViewCell* cell : cells)
        recycleCell(cell);
}

void CollectionView::layoutContent()
{
    // Calls made from the data source or delegate during a layout return here instead of nesting.
    // A hidden view whose counts are stale waits for showEvent().
    if (m_inLayout || (m_needsReload && !isVisible()))
        return;
    m_inLayout = true;
    ensureLoaded();
    if (m_layoutBounds != boundsSize())
        computeLayout();

    const bool vertical = m_direction == ScrollDirection::Vertical;
    const QSizeF bounds = boundsSize();
    const QSizeF item = resolvedItemSize();
    const qreal itemMain = vertical ? item.height() : item.width();
    const qreal lead = vertical ? m_sectionInset.top() : m_sectionInset.left();
    const qreal from = mainOf(contentOffset());
    const qreal to = from + (vertical ? bounds.height() : bounds.width());
    const qreal stride = itemMain + m_lineSpacing;

    // Filled section by section and row by row. The binary search below needs this order, so
    // IndexPath must compare by section first, then row.
    QList<IndexPath> wanted;
    if (stride > 0 && itemMain > 0 && to > from) {
        for (int s = 0; s < m_sections.size(); ++s) {
            const SectionLayout& section = m_sections[s];
            // Skips sections entirely before or after the visible range; one that merely touches
            // its edge counts as outside.
            if (section.start >= to || section.start + section.length <= from || section.lines == 0)
                continue;
            const int firstLine = qMax(0, int(std::floor((from - section.start - lead) / stride)));
            for (int line = firstLine; line < section.lines; ++line) {
                const qreal lineStart = section.start + lead + line * stride;
                if (lineStart >= to)
                    break;
                if (lineStart + itemMain <= from)
                    continue;
                for (int place = 0; place < section.perLine; ++place) {
                    const int row = line * section.perLine + place;
                    // The last line of a section may be partly filled.
                    if (row >= section.items)
                        break;
                    wanted.append(IndexPath{s, row});
                }
            }
        }
    }

    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (!std::binary_search(wanted.cbegin(), wanted.cend(), it.key())) {
            CollectionViewCell* cell = it.value();
            const IndexPath left = it.key();
            it = m_visibleCells.erase(it);
            recycleCell(cell);
            if (m_delegate)
                m_delegate->didEndDisplayingCell(this, cell, left);
        } else {
            ++it;
        }
    }
    for (const IndexPath& indexPath : wanted) {
        const QRect frame = itemRect(indexPath).toRect();
        // An item that stays visible keeps its cell and is not asked of the data source again; it
        // is just moved in case the layout changed.
        if (CollectionViewCell* cell = m_visibleCells.value(indexPath, nullptr)) {
            cell->setGeometry(frame);
            continue;
        }
        // Without a data source there are no sections, so nothing is wanted and this pointer is
        // not used.
        CollectionViewCell* cell = m_dataSource->cellForItemAtIndexPath(this, indexPath);
        if (!cell)
            continue;
        if (cell->parentWidget() != contentView())
            cell->setParent(contentView());
        cell->setGeometry(frame);
        cell->layoutSubviews();
        // Registered before the delegate hears of it, so cellForItemAtIndexPath() already finds
        // the cell during willDisplayCell().
        m_visibleCells.insert(indexPath, cell);
        if (m_delegate)
            m_delegate->willDisplayCell(this, cell, indexPath);
        // Needed for pooled cells, which were hidden on recycling, and for reparented ones, since
        // setParent() hides a widget.
        cell->show();
    }
    m_inLayout = false;
    // Runs after the guard is released, so a pageChanged handler may cause a new layout.
    updateCurrentPage();
}

qreal CollectionView::pageLength() const
{
    const QSizeF bounds = boundsSize();
    return m_direction == ScrollDirection::Vertical ? bounds.height() : bounds.width();
}

int CollectionView::numberOfPages()
{
    ensureLoaded();
    if (m_layoutBounds != boundsSize())
        computeLayout();
    const qreal page = pageLength();
    const qreal content = mainOf(QPointF(contentSize().width(), contentSize().height()));
    if (page <= 0 || content <= 0)
        return 0;
    // The small deduction absorbs rounding noise: content a hair over 3 pages long stays at 3
    // pages, while 1000 over pages of 320 gives 3.125 and so 4.
    return int(std::ceil(content / page - 1e-6));
}

int CollectionView::currentPage() const
{
    const qreal page = pageLength();
    if (page <= 0)
        return 0;
    // Rounds to the nearest page: with pages of 320, offset 470 is page 1 and 490 is page 2.
    // Offsets pulled before the start count as page 0.
    return qMax(0, int(std::round(mainOf(contentOffset()) / page)));
}

void CollectionView::updateCurrentPage()
{
    const int page = currentPage();
    // m_lastPage starts at 0, so a view that opens on page 0 emits nothing.
    if (page == m_lastPage)
        return;
    m_lastPage = page;
    emit pageChanged(page);
}

void CollectionView::scrollToPage(int page, bool animated)
{
    const int pages = numberOfPages();
    if (pages == 0)
        return;
    page = qBound(0, page, pages - 1);
    const QPointF target = fromMainCross(page * pageLength(), 0);
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    // A partly filled last page can start beyond the furthest offset allowed, so the target is
    // held within the scroll limits.
    setContentOffset(QPointF(qBound(low.x(), target.x(), high.x()), qBound(low.y(), target.y(), high.y())), animated);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated)
{
    const QRectF rect = rectForItemAtIndexPath(indexPath);
    // An unknown path yields a null rectangle and the request is ignored.
    if (rect.isNull())
        return;
    scrollRectToVisible(rect, animated);
}

void CollectionView::tapAt(QPoint viewportPos)
{
    if (!m_delegate)
        return;
    // Taps arrive in viewport coordinates; adding the offset turns them into content coordinates.
    const std::optional<IndexPath> indexPath = indexPathForItemAtPoint(QPointF(viewportPos) + contentOffset());
    if (indexPath)
        m_delegate->didSelectItemAtIndexPath(this, *indexPath);
}

void CollectionView::showEvent(QShowEvent* event)
{
    ScrollView::showEvent(event);
    // Catches up on the layout that was put off while the view was hidden.
    layoutContent();
}

} // namespace platform
