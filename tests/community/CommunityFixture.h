#pragma once

#include "../account/AccountFixture.h"
#include "common/AppState.h"
#include "community/ForumProtocol.h"
#include "devserver/ForumServices.h"
#include "platform/ViewController.h"

#include <QJsonDocument>
#include <QUrlQuery>

// A signed-in user against the local servers, with a window whose navigation stack starts at a
// plain screen, for pushing community screens onto.
class CommunityFixture : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        m_state = std::make_unique<AppState>();
        ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("service"), QStringLiteral("90001"));
        form.addQueryItem(QStringLiteral("user"), phone());
        form.addQueryItem(QStringLiteral("password"), password());
        form.addQueryItem(QStringLiteral("type"), QStringLiteral("0"));
        const QVariantMap login = QJsonDocument::fromJson(
                                      postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8()).body)
                                      .toVariant()
                                      .toMap();
        Session::storeLogin(phone(), password(), login.value(QStringLiteral("checkCode")).toString(),
                            login.value(QStringLiteral("userGUID")).toString());
        m_state->setLoginState(true);
    }

    void TearDown() override
    {
        closeWindow();
        m_state.reset();
        AccountFixture::TearDown();
    }

    // The forum account exists and the copy is stored, as after a visit to the community tab.
    void linkForum()
    {
        ASSERT_TRUE(devserver::ForumServices::of(server())->addAccount(phone(), password()));
        ForumProtocol::storeForumCopy();
    }

    // Shows the window on a plain root screen and pushes the screen.
    template <class T>
    T* push(T* screen)
    {
        m_root = new platform::ViewController;
        showStack(m_root);
        m_nav->setNavigationBarHidden(true);
        m_nav->pushViewController(screen, false);
        TestDriver::processEvents();
        return screen;
    }

    // Shows the window with the screen at the root of its stack, as a tab shows it.
    template <class T>
    T* showAsRoot(T* screen)
    {
        showStack(screen);
        TestDriver::processEvents();
        return screen;
    }

    // The window and its stack go, as when the app quits; the stack's screens go with it.
    void closeWindow()
    {
        m_window.reset();
        m_nav.reset();
    }

    // The forum requests of an operation, oldest first.
    QList<devserver::ReceivedRequest> forumRequests(const QString& operation)
    {
        QList<devserver::ReceivedRequest> found;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(devserver::Endpoint::Forum)) {
            if (request.key == operation)
                found.append(request);
        }
        return found;
    }
    int uploads() { return int(server().receivedRequests(devserver::Endpoint::Upload).size()); }

private:
    void showStack(platform::ViewController* root)
    {
        closeWindow();
        m_window = std::make_unique<platform::Window>();
        m_nav = std::make_unique<platform::NavigationController>(root);
        m_window->setRootViewController(m_nav.get());
        m_window->makeKeyAndVisible();
    }

protected:
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<platform::Window> m_window;
    platform::ViewController* m_root = nullptr;
    std::unique_ptr<platform::NavigationController> m_nav;
};
