#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "platform/AlertView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class MCSaleCarViewModel;
class MCSaleCarListTableViewCell;

namespace platform {
class RepeatingTimer;
}

// The seller's sale orders ("卖车记录"), ten a page, newest first: each with its state, a countdown that
// ticks every second while an order is open, cancel (open) or delete (closed) after a question, the
// hand-over and inspection codes, and a tap that opens the dealers' offers of the order. Every
// appearance reloads the first page. Back returns to the screen above the stack's root.
class MCSaleCarListViewController : public MCNavBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public platform::RefreshViewDelegate,
                                    public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static constexpr qreal kRowHeight = 216;

    explicit MCSaleCarListViewController(QObject* parent = nullptr);
    ~MCSaleCarListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // From the first page again, also after a failed further page.
    void retry() override;
    void backNavButton(platform::Button* sender) override;

    // id = rows held before the page, count = page size; increment appends.
    void queryListRequest(qint64 id, qint64 count, bool increment);

    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    // "重载" stops the pull-down control, "分页加载" the pull-up control.
    void loadingIsCompleteToRefreshView(const QString& refreshType);
    void tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType);

    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    PQTableView* tableView() const { return m_tableView; }
    QVariantList dataArray() const { return m_dataArray; }
    qint64 maxID() const { return m_maxID; }
    bool isTicking() const;

private:
    void showRetryButton(const QString& title);
    void askToChange(MCSaleCarListTableViewCell* cell);
    void showCode(const QString& title, const QString& code);
    void tick();

    platform::RepeatingTimer* dateTimer = nullptr;
    QString state;
    QString guidString;
    QVariantList m_dataArray;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    qint64 m_maxID = 0;
    QPointer<PQTableView> m_tableView;
    QPointer<platform::AlertView> m_changeAlert;
};
