#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>

namespace platform {
class RepeatingTimer;
}

// The base of the record lists that page through the server ten rows at a time: the pull-down control
// reloads the first page, the pull-up control asks for the page after the rows held, and the retry
// button (a failure or an empty list) starts again from the first page. The bar offers back only.
// Screens that redraw every second start dateTimer; it stops whenever the screen goes away.
class PagedListViewController : public MCNavBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    explicit PagedListViewController(QObject* parent = nullptr);
    ~PagedListViewController() override;

    void viewWillDisappear(bool animated) override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // From the first page again, also after a failed further page.
    void retry() override;

    // id = rows held before the page, count = page size; increment appends.
    virtual void queryListRequest(qint64 id, qint64 count, bool increment) = 0;

    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    // "重载" stops the pull-down control, "分页加载" the pull-up control.
    void loadingIsCompleteToRefreshView(const QString& refreshType);
    void tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType);

    PQTableView* tableView() const { return m_tableView; }
    QVariantList dataArray() const { return m_dataArray; }
    qint64 maxID() const { return m_maxID; }
    bool isTicking() const;

protected:
    static const QString kFailedTitle;

    // The list on the view at the frame, without scroll indicators or separators, with both controls.
    void creatListTable(platform::TableView::Style style, const QRectF& frame);
    // The retry button with the title, in place of the list.
    void showRetryButton(const QString& title);
    // A page's reply: on "YES" the rows held so far are shown (or the retry button with emptyTitle
    // when there are none), otherwise the retry button; the busy overlay goes.
    void showListReply(const QString& result, const QVariantList& rows, const QString& emptyTitle);
    // After a row changed on the server, the same part of the list comes back under a busy overlay.
    void reloadHeldRows();

    QPointer<PQTableView> m_tableView;
    QVariantList m_dataArray;
    qint64 m_maxID = 0;
    platform::RepeatingTimer* dateTimer = nullptr;
};
