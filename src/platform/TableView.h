#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollView.h"
#include "platform/TableViewLayout.h"
#include "platform/TableViewReusePool.h"
#include "platform/TableViewSelection.h"
#include "platform/TableViewSupplementaryViews.h"
#include "platform/TableViewSwipeToDelete.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>

namespace platform {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class TableViewHeaderFooterView;

// A sectioned list of rows in plain or grouped style. Rows are real widgets (TableViewCell), asked of
// the data source only while they are in view; rows that leave the view go to a reuse queue (or are
// dropped when they have no reuse identifier), and so do section headers and footers that are
// TableViewHeaderFooterViews, so a long list costs what a screenful costs. A tap on
// a row selects it. The data source and the delegate are not owned.
//
// Edit mode (setEditing) with allowsMultipleSelectionDuringEditing: every row the data source lets
// edit shows a round selection mark at its left, its content moved right; a tap toggles the row's
// selection and tells the delegate (didSelect / didDeselect); indexPathsForSelectedRows() lists them.
// Without multiple selection, rows are not selectable in edit mode. Entering or leaving edit mode
// clears the selection.
//
// Swipe-to-delete: outside edit mode, a row whose delegate style is Delete follows a drag to the left
// and uncovers a red button (titled by the delegate, "删除" by default). A tap on it closes the row
// and hands the row to the data source's commitEditingStyle; a drag back to the right, a tap
// anywhere else in the list or scrolling it closes the row without deleting.
class TableView : public ScrollView
{
    Q_OBJECT

public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(QWidget* parent = nullptr);
    explicit TableView(Style style, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }

    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* delegate() const { return m_delegate; }

    // Height of rows whose delegate gives none (44).
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);

    // Asks the data source again for everything, drops the selection.
    void reloadData();
    // Asks again for the rows, heights and cells of these sections only.
    void reloadSections(const QList<int>& sections);
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths);

    int numberOfSections();
    int numberOfRowsInSection(int section);

    // Rectangles in content coordinates.
    QRectF rectForSection(int section);
    QRectF rectForHeaderInSection(int section);
    QRectF rectForFooterInSection(int section);
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath);
    // The row under a point in content coordinates (viewport point + contentOffset()).
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point);

    // The cell of a row in view, else nullptr.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;

    // A queued cell with this identifier, prepared for reuse, or nullptr.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    // The same, taking only a cell of class Cell: rows of several classes may share one identifier, and
    // a cell of another class stays queued instead of being lost to the list.
    template <typename Cell>
    Cell* dequeueReusableCell(const QString& identifier)
    {
        return static_cast<Cell*>(dequeueReusableCellOfKind(identifier, Cell::staticMetaObject));
    }
    // A queued section header or footer view with this identifier, or nullptr.
    TableViewHeaderFooterView* dequeueReusableHeaderFooterViewWithIdentifier(const QString& identifier);
    // A plain section header or footer (a gap between sections): a queued one, else a new one.
    TableViewHeaderFooterView* plainHeaderFooterView(const QString& identifier);

    // In a plain list the row lands below its section's pinned header.
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

    // Selection by code tells the delegate nothing.
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    // The selected row; in edit mode with multiple selection the first of them.
    std::optional<IndexPath> indexPathForSelectedRow() const;
    // In order of section and row.
    QList<IndexPath> indexPathsForSelectedRows() const;
    bool allowsSelection() const { return m_selection.allowsSelection(); }
    void setAllowsSelection(bool allows);

    bool isEditing() const { return m_selection.isEditing(); }
    void setEditing(bool editing, bool animated = false);
    bool allowsMultipleSelectionDuringEditing() const { return m_selection.allowsMultipleSelectionDuringEditing(); }
    void setAllowsMultipleSelectionDuringEditing(bool allows);

    // After the data source removed these rows: the rows below move up, the selection follows its
    // rows, and the deleted rows' cells go. A section whose new count does not match is reloaded.
    void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths);

    // The row whose delete button shows, if any.
    std::optional<IndexPath> indexPathForSwipedRow() const;

    // Widgets above the first section and below the last, as high as they are; the table owns them
    // and deletes the one it held before.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    // Distance of the separator line from the row's left edge (15).
    qreal separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(qreal left);

protected:
    void layoutContent() override;
    void touchBegan(QPoint viewportPos) override;
    void touchEnded() override;
    void tapAt(QPoint viewportPos) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool claimsTouch(QPointF pressed, QPointF moved) const override;

private:
    void init(Style style);
    void ensureLoaded();
    void updateSectionTops();
    TableViewCell* dequeueReusableCellOfKind(const QString& identifier, const QMetaObject& kind);
    void recycleCell(TableViewCell* cell);
    void recycleAllCells();
    void recycleSection(int section);
    void configureCell(TableViewCell* cell, const IndexPath& indexPath);
    QPointF offsetForRect(const QRectF& rect, ScrollPosition position) const;
    // Puts view (or nothing) in the table header's or footer's place, deleting the one it replaces.
    void replaceTableEdgeView(QPointer<QWidget>& slot, QWidget* view);

    Style m_style;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    qreal m_rowHeight = 44;

    bool m_needsReload = true;
    TableViewLayout m_layout{*this};

    QMap<IndexPath, TableViewCell*> m_visibleCells;
    TableViewReusePool m_reusePool;
    TableViewSupplementaryViews m_supplementary{*this, m_layout, m_reusePool,
                                                [this](QWidget* view) { discardView(view); }};

    TableViewSelection m_selection{*this};

    TableViewSwipeToDelete m_swipe{*this};

    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;

    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(200, 199, 204);
    qreal m_separatorInset = 15;

    bool m_inLayout = false;
};

} // namespace platform
