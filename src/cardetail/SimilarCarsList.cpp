/*
 * Feeds a non-scrolling table from one list of cars and answers as both its data source and its
 * delegate. The section number is the car's index in the list, and each section has a single row.
 * Only merge() changes the list, and it ends with a reload so that the table's counts, heights and
 * cells follow. A tap leads back from the section to the car, whose guid goes to the callback
 * given at construction.
 */
#include "cardetail/SimilarCarsList.h"

#include "cardetail/MCRecerveRecordesCell.h"
#include "common/ComponentFactory.h"
#include "common/MCCheGTab.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <algorithm>

namespace {

// The 1-point header above each car's row.
constexpr qreal kHeaderHeight = 1;

qreal screenWidth()
{
    return platform::Screen::main().bounds().width();
}

} // namespace

SimilarCarsList::SimilarCarsList(QWidget* parent, std::function<void(const QString& carGUID)> onOpen)
    : m_onOpen(std::move(onOpen))
{
    m_table = new MCCheGTab(platform::TableView::Style::Plain, parent);
    m_table->setBackgroundColor(Qt::transparent);
    m_table->setScrollEnabled(false);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_table->show();
}

SimilarCarsList::~SimilarCarsList()
{
    // The table was made on the parent and may be gone already, in which case the guarded pointer
    // is null. If it lives on, it must not call back into this destroyed object.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

platform::TableView* SimilarCarsList::table() const
{
    return m_table;
}

void SimilarCarsList::merge(const QVariant& datas, const QString& ownGUID)
{
    // A text in place of the rows means there are none.
    if (datas.typeId() == QMetaType::QVariantList) {
        for (const QVariant& row : datas.toList()) {
            const MCSameCarResorceModel model(row.toMap());
            // Looks through the cars kept so far, including those added earlier in this loop, so a
            // guid repeated within one reply is added once. The first copy stays and later data
            // for the same guid is ignored.
            const bool listed = std::any_of(m_cars.cbegin(), m_cars.cend(), [&model](const MCSameCarResorceFrame& f) {
                return f.model().guid == model.guid;
            });
            if (listed)
                continue;
            MCSameCarResorceFrame frame;
            frame.setModel(model);
            m_cars.append(frame);
        }
    }
    // Runs over the whole list, even when the reply was a text, so a car kept by an earlier merge
    // also goes if its guid is the ownGUID given now.
    m_cars.removeIf([&ownGUID](const MCSameCarResorceFrame& f) { return f.model().guid == ownGUID; });
    m_table->reloadData();
}

int SimilarCarsList::numberOfSections(platform::TableView*)
{
    // A section for each car gives each its own header: three cars take the height of their rows
    // plus 3 points.
    return int(m_cars.size());
}

int SimilarCarsList::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* SimilarCarsList::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath)
{
    MCRecerveRecordesCell* cell = MCRecerveRecordesCell::tgViewWithTableView(tableView);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Blue);
    // An index past the list leaves the cell unfilled instead of reading out of bounds; the height
    // for such an index is 0.
    if (indexPath.section < m_cars.size())
        cell->setSameCarResorceModel(m_cars.at(indexPath.section));
    return cell;
}

qreal SimilarCarsList::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return indexPath.section < m_cars.size() ? m_cars.at(indexPath.section).cellHight() : 0;
}

qreal SimilarCarsList::heightForHeaderInSection(platform::TableView*, int)
{
    return kHeaderHeight;
}

qreal SimilarCarsList::heightForFooterInSection(platform::TableView*, int)
{
    return 0;
}

QWidget* SimilarCarsList::viewForHeaderInSection(platform::TableView*, int)
{
    return ComponentFactory::viewWithFrame(QRectF(0, 0, screenWidth(), kHeaderHeight), nullptr);
}

QWidget* SimilarCarsList::viewForFooterInSection(platform::TableView*, int)
{
    return ComponentFactory::viewWithFrame(QRectF(0, 0, screenWidth(), 1), nullptr);
}

void SimilarCarsList::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    if (indexPath.section >= m_cars.size())
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The callback is called without a test, so the constructor must be given a callable one.
    m_onOpen(m_cars.at(indexPath.section).model().guid);
}
