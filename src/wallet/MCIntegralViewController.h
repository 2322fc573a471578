/*
 * Declares the points screen, which is data source, delegate and refresh delegate of its own
 * table. The table therefore calls back into this object for rows, heights and footer pulls, and
 * these answers come from the members the requests fill.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QVariantList>

class MCIntegralView;
class MCMyWalletViewModel;
class PQTableView;

// "我的积分": the current points, the points collected in all and the records, ten at a time.
class MCIntegralViewController : public MCNavBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    // Passed as the count for the first page and for each footer pull.
    static constexpr int kPageSize = 10;

    explicit MCIntegralViewController(QObject* parent = nullptr);

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void retry() override;
    void request();
    // maxId is a row offset, not a record's id: callers pass 0 or the number of rows held.
    void queryListRequest(qint64 maxId, qint64 count, bool increment);
    void event();

    int numberOfRowsInSection(platform::TableView*, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return 60; }
    qreal heightForHeaderInSection(platform::TableView*, int) override { return 32.5; }
    QWidget* viewForHeaderInSection(platform::TableView*, int) override;
    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;

    PQTableView* table() const { return tableView; }
    MCIntegralView* header() const { return integralView; }
    platform::Button* emptyButton() const { return noBtn; }
    platform::Button* retryButton() const { return failedButton; }
    qint64 rowsHeld() const { return maxID; }

private:
    void creatTableView();

    PQTableView* tableView = nullptr;
    QString integralString;
    QString historyIntegralString;
    // Created by whichever request runs first, with this controller as parent, and then shared by
    // both.
    MCMyWalletViewModel* myWalletViewModel = nullptr;
    MCIntegralView* integralView = nullptr;
    // Equals the size of dataArray after each successful list reply; retry sets it to 0 before
    // asking anew.
    qint64 maxID = 0;
    QVariantList dataArray;
    platform::Button* noBtn = nullptr;
};
