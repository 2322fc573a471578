#pragma once

#include "../account/AccountFixture.h"
#include "account/Session.h"
#include "platform/PayPasswordSheet.h"
#include "platform/TableView.h"
#include "wallet/MCMyWalletViewController.h"

#include <QJsonDocument>
#include <QUrlQuery>

// The app on its main screen with a signed-in user whose wallet the local server keeps.
class WalletFixture : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
        signIn();
    }

    // Logs in over the wire and keeps the keys as the login screen would.
    void signIn()
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("service"), QStringLiteral("90001"));
        form.addQueryItem(QStringLiteral("user"), phone());
        form.addQueryItem(QStringLiteral("password"), password());
        const platform::HttpResponse reply = postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8());
        const QVariantMap body = QJsonDocument::fromJson(reply.body).toVariant().toMap();
        ASSERT_FALSE(body.value(QStringLiteral("checkCode")).toString().isEmpty());
        Session::storeLogin(phone(), password(), body.value(QStringLiteral("checkCode")).toString(),
                            body.value(QStringLiteral("userGUID")).toString());
    }

    // The last request of a service the main server received.
    QVariantMap lastForm(const char* service)
    {
        QVariantMap form;
        for (const devserver::ReceivedRequest& request : server().receivedRequests()) {
            if (request.key == QLatin1String(service))
                form = request.fields;
        }
        return form;
    }

    // Pushes a screen on the home tab's navigation and lets it load.
    template <class T>
    T* open(T* screen)
    {
        if (!m_delegate)
            start();
        auto* tabs = qobject_cast<platform::TabBarController*>(m_delegate->tabbarVC());
        auto* nav = tabs ? qobject_cast<platform::NavigationController*>(tabs->selectedViewController()) : nullptr;
        EXPECT_NE(nav, nullptr);
        nav->pushViewController(screen, false);
        TestDriver::processEvents();
        return screen;
    }

    platform::PayPasswordSheet* sheet() const { return driver.find<platform::PayPasswordSheet>(); }
};
