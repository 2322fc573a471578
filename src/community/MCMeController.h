/*
 * Declares a screen that is its own table's data source, delegate and refresh delegate. m_messages
 * is the shared state: requestMessages replaces it and the table callbacks read it by section.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/PQTableView.h"
#include "community/MCMeModelFrame.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

#include <memory>

// A forward declaration is enough for the unique_ptr member as long as the destructor is defined
// where the type is complete, in the source file.
class TRQHttpApi;

// "与我相关": the forum's messages about the user (replies and likes on the user's topics),
// loaded on every appearance and by pulling either way.
class MCMeController : public MCNavBaseViewController,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public platform::RefreshViewDelegate
{
    Q_OBJECT

public:
    explicit MCMeController(QObject* parent = nullptr);
    ~MCMeController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Can be called before the view is loaded, since the handlers check m_list; the messages are
    // then kept until the table asks for them.
    void requestMessages();

    const QList<MCMeModelFrame>& messages() const { return m_messages; }
    PQTableView* list() const { return m_list; }

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView) override;

private:
    void endRefreshing();

    QList<MCMeModelFrame> m_messages;
    // Clears itself when the view deletes the list, so replies and the destructor can test it.
    QPointer<PQTableView> m_list;
    std::unique_ptr<TRQHttpApi> m_api;
};
