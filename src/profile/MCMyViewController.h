#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "profile/MMMyIndexViewModel.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
class TableView;
} // namespace platform

// "我的", the fourth tab's root: the user's head image and name (or "点击头像登录") over the wallet
// and settings entries. Every entry needs a signed-in user and asks for a login first; the head
// image does too, on this tab's own stack. It sends no request: it shows what the session holds.
class MCMyViewController : public MCNavBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kHeaderTag = 5100;

    explicit MCMyViewController(QObject* parent = nullptr);
    ~MCMyViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // The tap on the head image.
    void myViewAction();

    platform::TableView* table() const { return tableView; }
    const MMMyIndexViewModel& rows() const { return *myIndexViewModel; }

private:
    void creatTableView();
    QWidget* creatHeaderView();
    void loadHeadImage();

    platform::TableView* tableView = nullptr;
    std::unique_ptr<MMMyIndexViewModel> myIndexViewModel;
    platform::Label* myNameLabel = nullptr;
    platform::ImageView* myHeader = nullptr;
};
