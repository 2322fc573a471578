/*
 * Declares the payment settings screen, which is its own table data source and delegate, and
 * answers the table's fixed layout questions inline. The section count here and the two-way
 * section tests in the .cpp file belong together: a third section would fall into the branch for
 * section 1.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

// "支付管理": changing the pay password, or setting a new one after forgetting it.
class MCPaymentMgtController : public MCNavBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCPaymentMgtController(QObject* parent = nullptr);

    void setButtonString() override;
    void viewDidLoad() override;

    int numberOfSections(platform::TableView*) override { return 2; }
    int numberOfRowsInSection(platform::TableView*, int) override { return 1; }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return 50; }
    // Headers of 20 and 10 plus two rows of 50 come to 130 points, as the footers add nothing.
    qreal heightForHeaderInSection(platform::TableView*, int section) override { return section == 0 ? 20 : 10; }
    qreal heightForFooterInSection(platform::TableView*, int) override { return 0; }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

    platform::TableView* table() const { return payTabV; }

private:
    // Null until viewDidLoad has run, and so is what table() returns.
    platform::TableView* payTabV = nullptr;
};
