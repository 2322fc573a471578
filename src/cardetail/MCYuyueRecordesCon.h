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

namespace platform {
class RepeatingTimer;
}

// The user's viewing appointments ("预约记录"), ten a page, one per section: each shows the car, its
// dealer and the booked time, with "删除订单" (after a question), "收车码" and "看车码", as its state
// allows. Opened by name from the viewing-appointment screen.
class MCYuyueRecordesCon : public MCNavBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public platform::RefreshViewDelegate,
                           public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static constexpr qreal kRowHeight = 226;

    explicit MCYuyueRecordesCon(QObject* parent = nullptr);
    ~MCYuyueRecordesCon() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // From the first page again, also after a failed further page.
    void retry() override;

    void queryListRequest(qint64 id, qint64 count, bool increment);

    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    // "重载" stops the pull-down control, "分页加载" the pull-up control.
    void loadingIsCompleteToRefreshView(const QString& refreshType);

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    PQTableView* tableView() const { return m_tableView; }
    QVariantList dataArray() const { return m_dataArray; }
    qint64 maxID() const { return m_maxID; }
    bool isTicking() const;

private:
    void showRetryButton(const QString& title);
    QVariantMap rowOf(platform::TableViewCell* cell) const;
    void tick();

    QPointer<PQTableView> m_tableView;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QVariantList m_dataArray;
    qint64 m_maxID = 0;
    QString guidString;
    platform::RepeatingTimer* dateTimer = nullptr;
    QPointer<platform::AlertView> m_deleteAlert;
};
