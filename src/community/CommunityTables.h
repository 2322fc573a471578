#pragma once

#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CommunityFeed;
class MCFamilyGroupCellDelegate;
class MCTCCellDelegate;
class PQTableView;

// The community tab's four tables over the feed, one shown at a time: each list's own rows under a
// 200-pt cover, the topics' cover made by the screen, and pulls for the lists that page.
class CommunityTables : public QObject,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate,
                        public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    CommunityTables(CommunityFeed& feed, MCFamilyGroupCellDelegate* topicRows, MCTCCellDelegate* complaintRows,
                    std::function<QWidget*()> topicsCover);
    ~CommunityTables() override;

    // The list shown, shared by every instance for the whole run.
    static int shownList();
    // Shows the list's table, reloaded.
    void show(int list);
    // New tables in the host, below its bars; only the shown one is visible.
    void create(QWidget* host);
    void tearDown();
    PQTableView* listAt(int index) const;

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;
    void refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView) override;

private:
    int listOf(platform::TableView* tableView) const;
    void reload(int list);
    void reloadTopic(int index);
    void loadEnded(int list, bool firstPage);
    void detach();

    CommunityFeed& m_feed;
    MCFamilyGroupCellDelegate* m_topicRows;
    MCTCCellDelegate* m_complaintRows;
    std::function<QWidget*()> m_topicsCover;
    QPointer<PQTableView> m_lists[4];
};
