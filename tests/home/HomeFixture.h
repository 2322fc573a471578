#pragma once

#include "account/AccountFixture.h"
#include "home/MCIndexViewController.h"
#include "platform/LocationManager.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

// The app on its main screen against the local servers, with the home list loaded.
class HomeFixture : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        platform::LocationManager::resetAuthorization();
        platform::LocationManager::setSimulatedLocation(std::nullopt);
    }

    void TearDown() override
    {
        platform::LocationManager::setSimulatedLocation(std::nullopt);
        AccountFixture::TearDown();
    }

    // Starts the app and waits for the home list.
    MCIndexViewController* startHome()
    {
        start();
        MCIndexViewController* screen = home();
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(waitUntil([screen] { return screen && screen->tableView(); }));
        TestDriver::processEvents();
        return screen;
    }

    platform::NavigationController* homeNav() const
    {
        return qobject_cast<platform::NavigationController*>(
            m_delegate->fbTabbarController()->viewControllers().value(0));
    }

    MCIndexViewController* home() const
    {
        platform::NavigationController* nav = homeNav();
        return nav ? qobject_cast<MCIndexViewController*>(nav->viewControllers().value(0)) : nullptr;
    }

    // Scrolls the row to the top of the list (as far as the list goes) and returns its cell.
    platform::TableViewCell* showRow(int row)
    {
        platform::TableView* table = home()->tableView();
        table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                      platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0));
    }

    bool tapRow(int row) { return driver.tap(showRow(row)); }

    // Taps the tab bar's tab (0 home, 1 market).
    bool tapTab(int index) { return driver.tapTag(ZKTabBarController::kButtonTag + index); }

    int selectedTab() const { return m_delegate->fbTabbarController()->selectedIndex(); }

    QList<devserver::ReceivedRequest> requestsFor(const QString& service)
    {
        QList<devserver::ReceivedRequest> found;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(devserver::Endpoint::Main))
            if (request.key == service)
                found.append(request);
        return found;
    }
};
