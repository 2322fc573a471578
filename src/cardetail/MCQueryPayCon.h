/*
 * Declares a page that is its own table's data source and delegate. setPayGuid has to come before
 * the page appears, viewDidLoad builds the table, and requestInfoFQ then fills m_infoDict, from
 * which the cells are drawn. requestInfoFQ needs viewDidLoad to have run, because its success
 * handler reloads the table.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class TRQHttpApi;

namespace platform {
class TableView;
}

// An older, plainer instalment page ("分期付款"): down payment, loan, terms, monthly payment and
// interest of a car (service 30325) in five rows, asked for on every appearance.
class MCQueryPayCon : public MCNavBaseViewController,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCQueryPayCon(QObject* parent = nullptr);
    // Defined in the source file, since the unique_ptr in m_httpApi needs the complete TRQHttpApi
    // to delete it.
    ~MCQueryPayCon() override;

    QString PayGuid() const { return m_payGuid; }
    void setPayGuid(const QString& payGuid) { m_payGuid = payGuid; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;

    void requestInfoFQ();
    // Empty until a request succeeds; a failed one keeps the last reply.
    const QVariantMap& infoDict() const { return m_infoDict; }
    platform::TableView* tablePG() const { return m_tablePG; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;

private:
    void createUI();

    QString m_payGuid;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_infoDict;
    QStringList m_titleArr;
    // Null until viewDidLoad has run.
    platform::TableView* m_tablePG = nullptr;
};
