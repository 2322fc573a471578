#pragma once

#include "../wallet/WalletFixture.h"
#include "account/MCLoginModel.h"
#include "common/AppState.h"
#include "platform/Screen.h"
#include "profile/MCMyInfoViewModel.h"

#include <QJsonDocument>

// The app on its main screen with a user signed in as the login screen leaves it: the keys and the
// password kept, the login record and the logged-in state set.
class ProfileFixture : public WalletFixture
{
protected:
    // Starts the app on a screen class ("4" 320 × 568, "4.7", "5.5" 414 × 736), the user signed in
    // or not.
    void launch(const char* screenClass = "4.7", bool loggedIn = true)
    {
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        start();
        if (loggedIn)
            markLoggedIn();
    }

    // Pushes a screen on the selected tab's navigation and lets it load.
    template <class T>
    T* openScreen(T* screen)
    {
        if (!m_delegate)
            launch();
        return open(screen);
    }

    void markLoggedIn()
    {
        auto model = std::make_shared<MCLoginModel>();
        model->imagePath = QStringLiteral("sample/car-2.png");
        model->userName = phone();
        m_delegate->state()->setLoginModel(model);
        m_delegate->state()->setLoginState(true);
    }

    // One main-service request straight to the server as the signed-in user, its reply's fields.
    QVariantMap call(const QString& service, const QVariantMap& fields = {})
    {
        QVariantMap all = MCMyInfoViewModel::requestParams(service);
        all.insert(fields);
        QByteArrayList pairs;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            pairs << it.key().toUtf8() + '=' + QUrl::toPercentEncoding(it.value().toString());
        const platform::HttpResponse reply = postFormAndWait(mainUrl(), pairs.join('&'));
        return QJsonDocument::fromJson(reply.body).toVariant().toMap();
    }

    // The back button of the screen on top, tapped.
    void tapBack() { ASSERT_TRUE(driver.tap(backButton())); }
};
