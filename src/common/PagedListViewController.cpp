/*
 * Drives a paged list between the refresh controls, the subclass's request and its reply. A pull
 * or a retry calls queryListRequest(), and the subclass hands the outcome to showListReply(),
 * which stores the rows and sets m_maxID, the start of the next page. creatListTable() has to run
 * before a pull or a "YES" reply is handled, as both use the list without a null check.
 */
#include "common/PagedListViewController.h"

#include "common/ComponentFactory.h"
#include "platform/RefreshBaseView.h"
#include "platform/RepeatingTimer.h"

#include <algorithm>

const QString PagedListViewController::kFailedTitle = QStringLiteral("联网失败，点击重试");

PagedListViewController::PagedListViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , dateTimer(new platform::RepeatingTimer(this))
{
}

PagedListViewController::~PagedListViewController()
{
    // This screen is the controls' delegate, so they are detached before it goes. The list may
    // never have been made, or may already have been destroyed.
    if (m_tableView)
        m_tableView->freeRefreshView();
}

void PagedListViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // Nothing here starts it again: a screen that comes back and still redraws has to start it
    // itself.
    dateTimer->stop();
}

bool PagedListViewController::isTicking() const
{
    return dateTimer->isActive();
}

void PagedListViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
    leftButton->setEnabled(true);
}

void PagedListViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
    leftButton->show();
}

void PagedListViewController::retry()
{
    showHUDWithState(QString());
    m_maxID = 0;
    queryListRequest(0, kPageSize, false);
}

void PagedListViewController::creatListTable(platform::TableView::Style style, const QRectF& frame)
{
    m_tableView = new PQTableView(style);
    ComponentFactory::place(m_tableView, frame, view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->hasRefreshViewWithHeader(true, true, this);
}

void PagedListViewController::showRetryButton(const QString& title)
{
    failedButton->setTitle(title);
    failedButton->show();
    failedButton->raise();
    // A list made only with its first rows may not be there yet.
    if (m_tableView)
        m_tableView->hide();
}

void PagedListViewController::showListReply(const QString& result, const QVariantList& rows, const QString& emptyTitle)
{
    if (result == QLatin1String("YES")) {
        // The rows replace those held, so after a further page the subclass passes old and new
        // together: 10 held and 7 loaded means 17 rows, and the next page is asked for with id 17.
        m_dataArray = rows;
        m_maxID = m_dataArray.size();
        m_tableView->reloadData();
        if (m_dataArray.isEmpty()) {
            showRetryButton(emptyTitle);
        } else {
            m_tableView->show();
            failedButton->hide();
        }
    } else {
        // The rows held and m_maxID stay as they were; the passed rows are ignored.
        showRetryButton(kFailedTitle);
    }
    hideHUD(true, 0);
}

void PagedListViewController::reloadHeldRows()
{
    // The held count becomes the page size, so one request covers the pages loaded so far: 30 rows
    // held asks for id 0, count 30. An empty list still asks for one row.
    const qint64 held = m_dataArray.size();
    m_maxID = 0;
    showHUDWithState(QStringLiteral("正在更新数据..."));
    HUD->setUserInteractionEnabled(true);
    queryListRequest(0, std::max<qint64>(held, 1), false);
}

void PagedListViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    if (control == m_tableView->refreshView_header()) {
        m_maxID = 0;
        queryListRequest(0, kPageSize, false);
    } else if (control == m_tableView->refreshView_footer()) {
        queryListRequest(m_maxID, kPageSize, true);
    } else {
        return;
    }
    // The list does not wait for the answer.
    tableViewStopandIsRefresh(true, control);
}

void PagedListViewController::loadingIsCompleteToRefreshView(const QString& refreshType)
{
    if (refreshType == QLatin1String("重载"))
        tableViewStopandIsRefresh(true, m_tableView->refreshView_header());
    else if (refreshType == QLatin1String("分页加载"))
        tableViewStopandIsRefresh(true, m_tableView->refreshView_footer());
}

void PagedListViewController::tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType)
{
    // No error code is passed, so this path does not switch the footer's more-pages off.
    m_tableView->isRefresh(isRefresh, refreshType);
}
