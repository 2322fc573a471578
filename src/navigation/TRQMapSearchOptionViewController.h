#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/MapPoiInfo.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QVariantList>

namespace platform {
class TableView;
}

// The dealer map ("选择目的地"). For now it lists the dealers it is handed, one row each with the
// name, the address and the number of cars on sale, in the order given.
class TRQMapSearchOptionViewController : public MCNavBaseViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kRowHeight = 60;

    explicit TRQMapSearchOptionViewController(QObject* parent = nullptr);

    // The dealers' places, in the map kit's datum; never empty.
    QList<platform::MapPoiInfo> searchArray() const { return m_searchArray; }
    void setSearchArray(const QList<platform::MapPoiInfo>& searchArray) { m_searchArray = searchArray; }
    // The dealers' 30315 rows, row i belonging to place i.
    QVariantList cheyuanArr() const { return m_cheyuanArr; }
    void setCheyuanArr(const QVariantList& cheyuanArr) { m_cheyuanArr = cheyuanArr; }

    void viewDidLoad() override;
    void setButtonString() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

private:
    QList<platform::MapPoiInfo> m_searchArray;
    QVariantList m_cheyuanArr;
    platform::TableView* m_tableView = nullptr;
};
