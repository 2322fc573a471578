/*
 * Declares a coupon list screen that acts as its own table data source, table delegate and refresh
 * delegate, so row counts, cells, heights and refresh pulls all come back to this one object.
 * couponType picks which list is wanted, and queryListRequest takes a maximum id and an increment
 * flag for each fetch. dataArray and maxID carry the list state between those calls.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/RefreshViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QVariantList>

class MCMyWalletViewModel;
class PQTableView;

// The user's coupons: couponType "0" the usable ones ("我的优惠券"), "1" the expired ones
// ("过期优惠券"). Set couponType before the screen is shown.
class MCCouponViewController : public MCNavBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::RefreshViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString couponType READ couponType WRITE setCouponType NOTIFY couponTypeChanged)

public:
    static constexpr int kPageSize = 100;

    explicit MCCouponViewController(QObject* parent = nullptr);

    QString couponType() const { return m_couponType; }
    void setCouponType(const QString& type);

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void rightBarButton(platform::Button* sender) override;
    void viewDidLoad() override;
    void retry() override;
    void queryListRequest(qint64 maxId, bool increment);

    int numberOfRowsInSection(platform::TableView*, int) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return 160; }
    void refreshViewBeginRefreshing(platform::RefreshBaseView* control) override;

    PQTableView* table() const { return tableView; }
    platform::Button* retryButton() const { return failedButton; }
    // Reports maxID and not dataArray.size(), so code that changes the array has to keep maxID in
    // step.
    qint64 rowsHeld() const { return maxID; }

signals:
    void couponTypeChanged(const QString& type);

private:
    // An exact match on "0": an empty or unknown type counts as not usable, just like "1".
    bool isUsable() const { return m_couponType == QLatin1String("0"); }

    // Starts as "0", so a screen shown without a type is the usable list.
    QString m_couponType = QStringLiteral("0");
    // Null on a fresh object, so table() can return null.
    PQTableView* tableView = nullptr;
    QVariantList dataArray;
    qint64 maxID = 0;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
};
