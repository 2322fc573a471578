#pragma once

#include "appraisal/MCEstimateHeaderView.h"
#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QString>

class MCEstimateViewModel;

namespace platform {
class TableView;
}

// One appraisal report ("评估报告"): the header with the car, the condition prices as tabs and the
// maker's prices; under it the five-year price trend of the marked condition and the model's stock
// by half-month, each drawn as its reply arrives. "现在卖车" opens the sell form prefilled from the
// report. A failed report load offers the retry button.
class MCEstimateReportViewController : public MCNavBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCEstimateReportViewController(QObject* parent = nullptr);

    // Before the push.
    void setReportGUID(const QString& guid) { m_reportGUID = guid; }
    QString reportGUID() const { return m_reportGUID; }

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void retry() override;

    // The report, then its trend and stock side by side.
    void request();

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    platform::TableView* tableView() const { return m_tableView; }
    MCEstimateHeaderView* headerView() const { return m_headerView; }
    MCEstimateViewModel* estimateViewModel() const { return m_estimateViewModel; }
    // The condition the trend shows: 0 poor, 1 average, 2 good.
    int type() const { return m_type; }

private:
    void creatTableView();
    void sellNow();

    QString m_reportGUID;
    MCEstimateViewModel* m_estimateViewModel = nullptr;
    QPointer<platform::TableView> m_tableView;
    QPointer<MCEstimateHeaderView> m_headerView;
    QPointer<MCBottomButtonView> m_sellBar;
    int m_type = 1;
};
