#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

class MCMyWalletViewModel;
class MMCashListModel;
class MCPayPasswordGate;

// "我的零钱": the change balance and its records, the balance questions, and "提现" behind the
// pay-password gate. Reloads the balance and the first page each time it is shown.
class MCMyMoneryViewController : public MCNavBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 100;
    // The records' row when no record could be loaded: a failure, not an empty history.
    static constexpr const char* kRecordsFailed = "余额明细加载失败，点击重试";

    explicit MCMyMoneryViewController(QObject* parent = nullptr);
    ~MCMyMoneryViewController() override;

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void rightBarButton(platform::Button* sender) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void request();
    void queryListRequest(qint64 maxId, qint64 count, bool increment);
    void tixianrequest();
    void event();

    int numberOfSections(platform::TableView*) override { return 2; }
    int numberOfRowsInSection(platform::TableView*, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView*, int section) override;
    qreal heightForFooterInSection(platform::TableView*, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView*, int section) override;
    QWidget* viewForFooterInSection(platform::TableView*, int section) override;
    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;

    PQTableView* table() const { return tableView; }
    qint64 rowsHeld() const { return maxID; }
    MCPayPasswordGate* gate() const { return m_gate; }

private:
    // The balance and the first page of records, as on every appearance.
    void reload();
    // The balance's row and a record's row, queued for reuse.
    platform::TableViewCell* balanceRow(platform::TableView* table);
    platform::TableViewCell* recordRow(platform::TableView* table, const MMCashListModel& model);

    QPointer<PQTableView> tableView;
    QVariantList dataArray;
    qint64 maxID = 0;
    // The last request for the first records failed while none were held.
    bool m_recordsFailed = false;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
    MCPayPasswordGate* m_gate = nullptr;
};
