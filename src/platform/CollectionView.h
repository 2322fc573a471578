#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollView.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

#include <optional>

namespace platform {

class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;

// Items of one fixed size laid out in lines: rows that fill the width when scrolling vertically,
// columns that fill the height when scrolling horizontally; each section starts a new line. With
// items the size of the view, horizontal direction and paging on, it is a pager: one item a page,
// swipes snap to pages. Items are asked of the data source only as they come into view and queued
// for reuse as they leave. The data source and the delegate are not owned.
class CollectionView : public ScrollView
{
    Q_OBJECT

public:
    enum class ScrollDirection { Vertical, Horizontal };

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDataSource* dataSource() const { return m_dataSource; }
    void setDelegate(CollectionViewDelegate* delegate);
    CollectionViewDelegate* delegate() const { return m_delegate; }

    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction);
    // An empty size (the default) means the size of the view.
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);
    // Between lines, and at least between items of one line (spare room is spread evenly).
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing);
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing);
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset);

    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);

    // In content coordinates.
    QRectF rectForItemAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(const QPointF& point);

    CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    CollectionViewCell* dequeueReusableCellWithReuseIdentifier(const QString& identifier);

    void scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // Pages are the view's size along the scroll direction.
    int numberOfPages();
    int currentPage() const;
    void scrollToPage(int page, bool animated);

signals:
    // The page nearest to the offset changed (while scrolling too).
    void pageChanged(int page);

protected:
    void layoutContent() override;
    void tapAt(QPoint viewportPos) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SectionLayout
    {
        qreal start = 0; // along the scroll direction, where the section's inset begins
        qreal length = 0;
        int items = 0;
        int perLine = 1;
        int lines = 0;
        qreal crossSpacing = 0;
    };

    void ensureLoaded();
    void computeLayout();
    // Along (main) and across (cross) the scroll direction.
    qreal mainOf(const QPointF& p) const;
    QPointF fromMainCross(qreal main, qreal cross) const;
    QSizeF resolvedItemSize() const;
    QRectF itemRect(const IndexPath& indexPath) const;
    qreal pageLength() const;
    void recycleCell(CollectionViewCell* cell);
    void recycleAllCells();
    void invalidateLayout();
    void updateCurrentPage();

    CollectionViewDataSource* m_dataSource = nullptr;
    CollectionViewDelegate* m_delegate = nullptr;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QSizeF m_itemSize;
    qreal m_lineSpacing = 0;
    qreal m_interitemSpacing = 0;
    QMarginsF m_sectionInset;

    bool m_needsReload = true;
    QVector<SectionLayout> m_sections;

    QMap<IndexPath, CollectionViewCell*> m_visibleCells;
    QHash<QString, QList<CollectionViewCell*>> m_reusePool;
    QSizeF m_layoutBounds;
    bool m_inLayout = false;
    int m_lastPage = 0;
};

} // namespace platform
