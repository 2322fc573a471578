/*
 * Declares a list screen that acts as data source, delegate and refresh delegate of its own table,
 * so table events come back through the overrides. The request methods fill the private maps and
 * the topic list, and the accessors expose that state and the current widgets. The list and the
 * button are null before viewDidLoad, and the header's widgets until the table has asked for the
 * header.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "community/MCButtonTheDay.h"
#include "community/MCFamilyGroupCellDelegate.h"
#include "community/MCFamilyGroupFrame.h"
#include "platform/ImageView.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class PQTableView;
class TRQHttpApi;

// "我的动态": the user's forum profile with the visit counters, and the user's own topics, reloaded
// by pulling down and paged by pulling up. Its "发表" opens the topic composer.
class MCMySayController : public MCNavBaseViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public platform::RefreshViewDelegate,
                          public MCFamilyGroupCellDelegate
{
    Q_OBJECT

public:
    explicit MCMySayController(QObject* parent = nullptr);
    // Defined in the .cpp, where TRQHttpApi is complete: unique_ptr cannot delete a type that is
    // only forward-declared.
    ~MCMySayController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestOnlyInfo();
    void requestCarsSay(const QString& idText);
    void requestTheDayIfo();
    void changeToPublishController();

    const QList<MCFamilyGroupFrame>& replyArr() const { return m_replyArr; }
    QString moreID() const { return m_moreID; }
    PQTableView* list() const { return m_myringView; }
    platform::Button* publishButton() const { return m_publishBtn; }
    // This and the next two point into the current header. A reload can replace that header, so
    // fetch them again rather than keep the pointers.
    MCButtonTheDay* theDay() const { return m_theDay; }
    QLabel* nameLbl() const { return m_nameLbl; }
    QLabel* moodLbl() const { return m_lbl; }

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
    void createTableView();
    // Returns a new widget without a parent, which the caller has to take over.
    QWidget* createHeader();
    QWidget* gap(platform::TableView* tableView);
    // Expects the id the page was requested with, not the current m_moreID.
    void endRefreshing(const QString& idText);
    TRQHttpApi& api();

    QVariantMap m_infoDict;
    QVariantMap m_broseDict;
    QList<MCFamilyGroupFrame> m_replyArr;
    // Starts at "0", the id of the first page, until a page has been taken.
    QString m_moreID = QStringLiteral("0");
    // The widgets belong to the view tree and can be deleted before the controller, so QPointers
    // are used and tested before use.
    QPointer<PQTableView> m_myringView;
    QPointer<platform::Button> m_publishBtn;
    std::unique_ptr<TRQHttpApi> m_api;
    QPointer<platform::ImageView> m_imgV;
    QPointer<platform::ImageView> m_btn;
    QPointer<QLabel> m_nameLbl;
    QPointer<QLabel> m_lbl;
    QPointer<MCButtonTheDay> m_theDay;
};
