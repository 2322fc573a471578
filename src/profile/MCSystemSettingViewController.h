#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "profile/MMSettingString.h"

#include <memory>

namespace platform {
class TableView;
}

// "设置": the entries to the personal information, the car, the push setting (not open yet), the
// login password and the about page, and "退出登录", which logs out at once without asking.
class MCSystemSettingViewController : public MCNavBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCSystemSettingViewController(QObject* parent = nullptr);
    ~MCSystemSettingViewController() override;

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Forgets the session and puts a login screen without a back button in the window.
    static void logout();

    platform::TableView* table() const { return tableView; }
    const MMSettingString& rows() const { return *settingString; }

private:
    void creatTableView();
    void setUI();

    platform::TableView* tableView = nullptr;
    std::unique_ptr<MMSettingString> settingString;
};
