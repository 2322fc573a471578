#pragma once

#include "common/MCNavBaseViewController.h"
#include "pickers/MCSelectBrandModel.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class MCSelectSeriesViewController;

namespace platform {
class TableView;
}

// "选择车型", the middle screen of the car-type chain: the series of one brand ("1027"). A series opens
// its model list, which ends the chain.
class MCSelectBrandViewController : public MCNavBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCSelectBrandViewController(QObject* parent = nullptr);

    QString brandString() const { return m_brandString; }
    void setBrandString(const QString& brand) { m_brandString = brand; }
    // Handed down by the brand picker and kept; the chain decides nothing by it here.
    bool buyCarFlag() const { return m_buyCarFlag; }
    void setBuyCarFlag(bool flag) { m_buyCarFlag = flag; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    void requestCarList();
    void addBrandsToArray(const QVariantMap& reply);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

private:
    void creatTableView();

    QString m_brandString;
    bool m_buyCarFlag = false;
    QList<MCSelectBrandModel> brandsListArray;
    platform::TableView* carListTableView = nullptr;
    QPointer<MCSelectSeriesViewController> selectBrandsVC;
};
