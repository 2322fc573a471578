/*
 * Declares the wallet page, which is data source and delegate of its own table. Its members come
 * to life in stages: the row data in viewDidLoad, the view model with the first request, the table
 * with the first successful summary, and the gate with the first tap that needs it.
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "wallet/MMMyWalletViewString.h"

#include <memory>

class MCMyWalletViewModel;
class MCPayPasswordGate;
class MMWalletModel;

namespace platform {
class TableView;
}

// "我的钱包": the wallet summary, loaded on every appearance, and the entries to the wallet's pages;
// the card and payment entries pass the pay-password gate first.
class MCMyWalletViewController : public MCNavBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCMyWalletViewController(QObject* parent = nullptr);
    ~MCMyWalletViewController() override;

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void retry() override;

    void request();
    void creatTableView();
    // Takes over screen, which may be null; then the gate still runs but nothing is pushed
    // afterwards.
    void requestYesOrNoHavePwd(platform::ViewController* screen);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    platform::TableView* table() const { return tableView; }
    // Dereferences without a check, so it may be called only after viewDidLoad.
    const MMMyWalletViewString& rows() const { return *myWalletViewString; }
    // Null until a card or payment row has been tapped.
    MCPayPasswordGate* gate() const { return m_gate; }

private:
    // Null until a summary has loaded; request relies on this to decide whether a failure needs
    // the retry button.
    platform::TableView* tableView = nullptr;
    std::unique_ptr<MMMyWalletViewString> myWalletViewString;
    // Shared with the view model, so the summary on display survives when the view model replaces
    // its own pointer.
    std::shared_ptr<MMWalletModel> walletModel;
    MCMyWalletViewModel* myWalletViewModel = nullptr;
    MCPayPasswordGate* m_gate = nullptr;
};
