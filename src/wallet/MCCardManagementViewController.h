/*
 * Declares the card list screen, which acts as data source and delegate of its own table. The row
 * methods read the same dataArray that request() fills, so the row count and the cells agree as
 * long as the table is reloaded after each change to it.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QVariantList>

class MCMyWalletViewModel;

// "我的银行卡": the user's cards as card faces, a swipe deletes one, the last row adds a card.
// Reloads whenever it is shown.
class MCCardManagementViewController : public MCNavBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCCardManagementViewController(QObject* parent = nullptr);
    ~MCCardManagementViewController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Fetches like request(), but puts the progress display up first.
    void retry() override;
    void request();

    // The extra one is the add row, so an empty list still has one row.
    int numberOfRowsInSection(platform::TableView*, int) override { return int(dataArray.size()) + 1; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    platform::TableViewCell::EditingStyle editingStyleForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath& indexPath) override;
    void commitEditingStyle(platform::TableView*, platform::TableViewCell::EditingStyle style,
                            const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    platform::TableView* table() const { return tableView; }
    // Counts cards without the add row, so it is one less than the number of rows.
    int cardCount() const { return int(dataArray.size()); }

private:
    void creatTableView();

    // Null until the first request().
    MCMyWalletViewModel* myWalletViewModel = nullptr;
    platform::TableView* tableView = nullptr;
    // One dictionary per card, in row order; empty until the first successful reply.
    QVariantList dataArray;
};
