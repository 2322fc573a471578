#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "platform/AlertView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class MCBuyCarViewModel;

namespace platform {
class Label;
class RepeatingTimer;
} // namespace platform

// The user's buy requests ("买车记录"), ten a page in the server's order, each with a state text that
// counts its validity down every second; a tap opens the request's recommendations. "编辑" turns on
// selection marks: "删除选中" deletes the marked requests and "清除" all of them, each after a question.
class MCBuyCarListViewController : public MCNavBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::RefreshViewDelegate,
                                   public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;
    static constexpr qreal kRowHeight = 132.5;
    static constexpr qreal kGapHeight = 19;

    explicit MCBuyCarListViewController(QObject* parent = nullptr);
    ~MCBuyCarListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // From the first page again, also after a failed further page.
    void retry() override;
    // In edit mode: asks to clear all requests.
    void backNavButton(platform::Button* sender) override;
    // Enters or leaves edit mode.
    void rightBarButton(platform::Button* sender) override;

    void request();
    // id = rows held before the page, count = page size; increment appends.
    void queryListRequest(qint64 id, qint64 count, bool increment);
    void setDel(bool editing);
    // "0" all requests, "1" the selected ones.
    void delReport(const QString& type);

    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;
    // "重载" stops the pull-down control, "分页加载" the pull-up control.
    void loadingIsCompleteToRefreshView(const QString& refreshType);
    void tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType);

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForFooterInSection(platform::TableView* table, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    PQTableView* tableView() const { return m_tableView; }
    QVariantList dataArray() const { return m_dataArray; }
    QStringList selectArray() const { return m_selectArray; }
    qint64 maxID() const { return m_maxID; }
    bool isEditing() const { return m_editing; }
    bool isTicking() const;

private:
    void showRetryButton(const QString& title);
    void showAlertView();
    void startTimer();
    void leaveEditing();
    QString buyGUIDAt(int section) const;

    platform::RepeatingTimer* dateTimer = nullptr;
    platform::Label* rightLabel = nullptr;
    platform::Label* leftLabel = nullptr;
    QStringList m_selectArray;
    QString clearType;
    MCBuyCarViewModel* buyCarViewModel = nullptr;
    QVariantList m_dataArray;
    qint64 m_maxID = 0;
    QPointer<PQTableView> m_tableView;
    MCBottomButtonView* m_deleteBar = nullptr;
    QPointer<platform::AlertView> m_confirmAlert;
    bool m_editing = false;
};
