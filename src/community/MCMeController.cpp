/*
 * Lists the forum's messages about the user, one table section for each. viewDidLoad builds the
 * list with its header and footer refresh views, and viewWillAppear or a pull starts
 * requestMessages. A reply with rows replaces m_messages and reloads the table, which then reads
 * the row count, heights and cells back from that list. Success and failure both finish in
 * endRefreshing, so a pull does not stay in its refreshing state.
 */
#include "community/MCMeController.h"

#include "common/PQTableView.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "community/ForumProtocol.h"
#include "community/MCMeCell.h"
#include "net/TRQHttpApi.h"
#include "platform/Screen.h"
#include "platform/View.h"

namespace {

// Initialising this constant registers the class under its name at program start; the value itself
// is not read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMeController>("MCMeController");

} // namespace

MCMeController::MCMeController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMeController::~MCMeController()
{
    // The list belongs to the view and may already be gone. If it is still there, it holds plain
    // pointers to this controller, which must be cleared before the controller is destroyed.
    if (m_list) {
        m_list->freeRefreshView();
        m_list->setDataSource(nullptr);
        m_list->setDelegate(nullptr);
    }
}

void MCMeController::setButtonString()
{
    titleString = QStringLiteral("与我相关");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCMeController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    m_list = new PQTableView(platform::TableView::Style::Grouped, view());
    // Starts below the 64 high bar: on a screen 667 high the list gets 603.
    m_list->setGeometry(QRectF(0, 64, W, H - 64).toRect());
    // Asks for both a header and a footer and makes this controller their delegate, so either pull
    // reaches refreshViewBeginRefreshing.
    m_list->hasRefreshViewWithHeader(true, true, this);
    m_list->setDataSource(this);
    m_list->setDelegate(this);
    m_list->show();
}

void MCMeController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestMessages();
}

// The forum always answers the first ten; each reply stands for the whole list, so a second
// load never shows a message twice.
void MCMeController::requestMessages()
{
    // Made on the first request and kept for later ones.
    if (!m_api)
        m_api = std::make_unique<TRQHttpApi>();
    ForumProtocol::post(
        *m_api, QStringLiteral("getMyMessage"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this](const QVariantMap& reply) {
            const QVariantList rows = reply.value(QStringLiteral("datas")).toList();
            if (rows.isEmpty()) {
                // An empty reply only shows the notice; messages from an earlier load stay in the
                // list.
                ProgressToast::showError(QStringLiteral("暂无消息"));
            } else {
                m_messages.clear();
                for (const QVariant& row : rows) {
                    MCMeModelFrame frame;
                    // Layout is computed once here, so heightForRowAtIndexPath only has to read
                    // the stored height.
                    frame.setModel(MCMeModel(row.toMap()));
                    m_messages.append(frame);
                }
            }
            // The reply can arrive when the list no longer exists, or before viewDidLoad has made
            // it.
            if (m_list)
                m_list->reloadData();
            endRefreshing();
        },
        [this](const QString&, const QString&) { endRefreshing(); }, [this](const QString&) { endRefreshing(); }, this);
}

void MCMeController::endRefreshing()
{
    if (!m_list)
        return;
    // Which end was pulled is not recorded, and a load on appearance has none, so both are told.
    m_list->isRefresh(true, m_list->refreshView_header());
    m_list->isRefresh(true, m_list->refreshView_footer());
}

void MCMeController::refreshViewBeginRefreshing(platform::RefreshBaseView*)
{
    // Header and footer do the same: the footer fetches the list again and does not add older
    // messages.
    requestMessages();
}

int MCMeController::numberOfSections(platform::TableView*)
{
    // The section index is the message index, and each section has a single row.
    return int(m_messages.size());
}

int MCMeController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* MCMeController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                               const platform::IndexPath& indexPath)
{
    MCMeCell* cell = MCMeCell::cellWithTableView(tableView);
    // m_messages is indexed only within its bounds; for a section past the end the cell goes back
    // unfilled, and heightForRowAtIndexPath gives that section 0.
    if (indexPath.section < m_messages.size())
        cell->setMeModelFrame(m_messages[indexPath.section]);
    return cell;
}

qreal MCMeController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return indexPath.section < m_messages.size() ? m_messages[indexPath.section].cellHeigh : 0;
}
