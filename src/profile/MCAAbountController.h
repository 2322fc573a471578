#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "profile/MCModelGrope.h"

#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class TRQHttpApi;

namespace platform {
class TableView;
}

// "关于鸣骋": the app's picture and version over the website and the service hotline, sharing and
// rating, and the terms. The addresses and the number dialled come from 30719; the rows show once it
// has answered.
class MCAAbountController : public MCNavBaseViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static const QString kVersionText;

    // The hotline the row and the call alert show.
    static const QString kServiceHotline;

    // Digits and "+" only, as a "tel:" address takes them.
    static QString sanitisedNumber(const QString& number);
    // Where the rating row sends the user; settings "about/storeUrl".
    static QUrl storeUrl();

    explicit MCAAbountController(QObject* parent = nullptr);
    ~MCAAbountController() override;

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    void requesInfomation();
    void evaluate();

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForFooterInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    platform::TableView* aboutTableview() const { return m_aboutTableview; }
    const QList<MCModelGrope>& groupArr() const { return m_groupArr; }
    // What "呼叫" dials: the server's number, else the hotline.
    QString dialled() const { return m_dialled; }

private:
    void setGrope2();
    void setGrope3();
    void setGrope4();
    void call();
    // Hands a web address to the browser; without one, a tip says so and shows the address.
    static void openInBrowser(const QUrl& address);

    platform::TableView* m_aboutTableview = nullptr;
    std::unique_ptr<TRQHttpApi> m_httpApi;
    QVariantMap m_dict;
    QList<MCModelGrope> m_groupArr;
    QString m_dialled;
};
