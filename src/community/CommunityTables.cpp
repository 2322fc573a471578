/*
 * Shows the feed's four lists as four grouped tables and turns pulls into page requests. A list's
 * number is also its table's index in m_lists, so listOf() and listAt() lead from a table to its
 * list and back. The feed's signals arrive in reload(), reloadTopic() and loadEnded(), and the
 * tables then read the rows through the data source methods. create() puts the tables in a host,
 * and detach() cuts them off again before they or this object go.
 */
#include "community/CommunityTables.h"

#include "common/PQTableView.h"
#include "common/ZKNavComponentFactory.h"
#include "community/CommunityFeed.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCGLCell.h"
#include "community/MCHDCell.h"
#include "community/MCTCCell.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableViewHeaderFooterView.h"

namespace {

int g_shownList = 0;
const QString kGapIdentifier = QStringLiteral("TopicGap");

} // namespace

// The feed is kept by reference and the two row delegates as plain pointers. None of them is
// deleted here, so they must stay valid while the tables ask for rows.
CommunityTables::CommunityTables(CommunityFeed& feed, MCFamilyGroupCellDelegate* topicRows,
                                 MCTCCellDelegate* complaintRows, std::function<QWidget*()> topicsCover)
    : m_feed(feed)
    , m_topicRows(topicRows)
    , m_complaintRows(complaintRows)
    , m_topicsCover(std::move(topicsCover))
{
    connect(&m_feed, &CommunityFeed::listChanged, this, &CommunityTables::reload);
    connect(&m_feed, &CommunityFeed::loadEnded, this, &CommunityTables::loadEnded);
    connect(&m_feed, &CommunityFeed::topicChanged, this, &CommunityTables::reloadTopic);
}

CommunityTables::~CommunityTables()
{
    detach();
}

int CommunityTables::shownList()
{
    return g_shownList;
}

// Gives null for an index outside 0 to 3, before create(), and after the host has deleted the
// table, since m_lists holds QPointers. Callers test the result for this reason.
PQTableView* CommunityTables::listAt(int index) const
{
    return index >= 0 && index < 4 ? m_lists[index].data() : nullptr;
}

int CommunityTables::listOf(platform::TableView* tableView) const
{
    for (int i = 0; i < 4; ++i) {
        if (tableView == listAt(i))
            return i;
    }
    return -1;
}

// The tables belong to the host and can outlive this object, so their links to it are cut here.
// Tables already deleted read as null and are skipped.
void CommunityTables::detach()
{
    for (auto& list : m_lists) {
        if (list) {
            list->freeRefreshView();
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
        }
    }
}

// deleteLater() leaves a table alive until the event loop runs again. It is therefore detached
// first, and its slot is cleared at once so that a late feed signal finds no table.
void CommunityTables::tearDown()
{
    detach();
    for (auto& list : m_lists) {
        if (list)
            list->deleteLater();
        list = nullptr;
    }
}

void CommunityTables::create(QWidget* host)
{
    tearDown();
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    for (int i = 0; i < 4; ++i) {
        auto* list = new PQTableView(platform::TableView::Style::Grouped, host);
        // With a screen height of 667 the table is 559 high and spans y 64 to 623.
        list->setGeometry(QRectF(0, 64, W, H - 108).toRect());
        ZKNavComponentFactory::insetAboveTabbar(list);
        list->setDataSource(this);
        list->setDelegate(this);
        list->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        if (i != CommunityFeed::Events)
            list->hasRefreshViewWithHeader(true, true, this);
        // The number outlives each instance, so a new set of tables opens on the list shown last.
        list->setVisible(i == g_shownList);
        m_lists[i] = list;
    }
}

// Works before create() too: with no tables only the number is stored, and create() reads it.
void CommunityTables::show(int list)
{
    for (int i = 0; i < 4; ++i) {
        if (m_lists[i])
            m_lists[i]->setVisible(i == list);
    }
    reload(list);
    g_shownList = list;
}

void CommunityTables::reload(int list)
{
    if (PQTableView* table = listAt(list))
        table->reloadData();
}

// Each topic is a section of its own, so its index in the feed is the section to reload.
void CommunityTables::reloadTopic(int index)
{
    if (PQTableView* table = listAt(CommunityFeed::CarsSay))
        table->reloadSections({index});
}

// Ends the control of the list the request was for, whatever list is shown now.
void CommunityTables::loadEnded(int list, bool firstPage)
{
    PQTableView* table = listAt(list);
    if (!table)
        return;
    platform::RefreshBaseView* control = firstPage
        ? static_cast<platform::RefreshBaseView*>(table->refreshView_header())
        : static_cast<platform::RefreshBaseView*>(table->refreshView_footer());
    table->isRefresh(true, control);
}

// A hidden table can't be pulled, so the shown list is the one meant. The header control asks for
// the first page, the footer control for the next.
void CommunityTables::refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView)
{
    const int list = g_shownList;
    PQTableView* table = listAt(list);
    if (!table)
        return;
    m_feed.requestPage(list, refreshView == table->refreshView_header());
}

int CommunityTables::numberOfSections(platform::TableView* tableView)
{
    // An empty list still gets one section, because the cover is the header of section 0. Three
    // topics give three sections of one row each.
    return qMax(m_feed.count(listOf(tableView)), 1);
}

int CommunityTables::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* CommunityTables::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                const platform::IndexPath& indexPath)
{
    const int section = indexPath.section;
    switch (listOf(tableView)) {
    case CommunityFeed::CarsSay: {
        MCFamilyGroupCell* cell = MCFamilyGroupCell::cellWithTableView(tableView);
        // In an empty list the one section has no entry behind it, and the cell goes out unfilled.
        if (section < m_feed.topics().size()) {
            // A reused cell may carry the tag of another topic, so it is set again with the frame.
            cell->setTag(section);
            cell->setDelegate(m_topicRows);
            cell->setFamilyGroupFrame(m_feed.topics()[section]);
        }
        return cell;
    }
    case CommunityFeed::Guides: {
        MCGLCell* cell = MCGLCell::cellWithTableView(tableView);
        if (section < m_feed.guides().size())
            cell->setGlModelFrame(m_feed.guides()[section]);
        return cell;
    }
    case CommunityFeed::Events: {
        MCHDCell* cell = MCHDCell::cellWithTableView(tableView);
        if (section < m_feed.events().size())
            cell->setHdModelFrame(m_feed.events()[section]);
        return cell;
    }
    default: {
        MCTCCell* cell = MCTCCell::cellWithTableView(tableView, indexPath);
        if (section < m_feed.complaints().size()) {
            cell->setTag(section);
            cell->setDelegate(m_complaintRows);
            cell->setTcModelFrame(m_feed.complaints()[section]);
        }
        return cell;
    }
    }
}

qreal CommunityTables::heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    const int section = indexPath.section;
    const int list = listOf(tableView);
    // The blank row of an empty list gets a height of 1, and the frames below are not indexed out
    // of range.
    if (section >= m_feed.count(list))
        return 1;
    switch (list) {
    case CommunityFeed::CarsSay:
        return m_feed.topics()[section].cellHeigh;
    case CommunityFeed::Guides:
        return m_feed.guides()[section].cellHight;
    case CommunityFeed::Events:
        return m_feed.events()[section].cellHight;
    default:
        return m_feed.complaints()[section].cellHight;
    }
}

qreal CommunityTables::heightForHeaderInSection(platform::TableView*, int section)
{
    // 200 matches the height the image covers are resized to. Between two rows a footer of 10 and
    // a header of 10 make a gap of 20.
    return section == 0 ? 200 : 10;
}

qreal CommunityTables::heightForFooterInSection(platform::TableView*, int)
{
    return 10;
}

QWidget* CommunityTables::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    // Every row is a section between two gaps, queued for reuse as the rows are.
    if (section != 0)
        return tableView->plainHeaderFooterView(kGapIdentifier);
    const int list = listOf(tableView);
    if (list == CommunityFeed::CarsSay)
        return m_topicsCover();
    const QString image = list == CommunityFeed::Guides ? QStringLiteral("背景")
        : list == CommunityFeed::Events                 ? QStringLiteral("背景1")
                                                        : QStringLiteral("背景2");
    auto* cover = new platform::ImageView(platform::Image::named(image));
    cover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    cover->resize(int(platform::Screen::main().width()), 200);
    return cover;
}

QWidget* CommunityTables::viewForFooterInSection(platform::TableView* tableView, int)
{
    return tableView->plainHeaderFooterView(kGapIdentifier);
}
