#pragma once

#include "cardetail/MCCheYuanDetailView.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/MCNavBaseViewController.h"
#include "common/WNTips.h"
#include "devserver/AccountServices.h"
#include "devserver/CarDetailServices.h"
#include "devserver/SampleMarket.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A phone window whose navigation stack starts at a plain screen, against the local servers, with
// a fresh settings store and a signed-in user; helpers to open car detail pages and read what they
// asked the main server.
class CarDetailFixture : public DevServerFixture
{
protected:
    static constexpr const char* kProbe = "testProbe";

    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        ASSERT_TRUE(m_dir.isValid());
        platform::UserDefaults::setStoragePathForTesting(m_dir.filePath(QStringLiteral("defaults.ini")));
        signIn();
    }

    void TearDown() override
    {
        close();
        TestDriver::resetPlatform();
        DevServerFixture::TearDown();
    }

    // A window of the screen class with a first screen.
    void openWindow(const QString& screenClass = QStringLiteral("4.7"))
    {
        close();
        platform::Screen::setScreenClass(screenClass);
        nav = std::make_unique<platform::NavigationController>(new MCNavBaseViewController);
        window = std::make_unique<platform::Window>();
        window->setRootViewController(nav.get());
        window->makeKeyAndVisible();
        TestDriver::processEvents();
    }

    void close()
    {
        window.reset();
        nav.reset();
        TestDriver::processEvents();
    }

    // Pushes a detail page for the car and waits until its overview is shown.
    MCCheliangGaikuangCon* openCar(const QString& carGuid, const QString& readStr = {}, const QString& sugees = {})
    {
        if (!window)
            openWindow();
        auto* page = new MCCheliangGaikuangCon;
        page->setCarGUID(carGuid);
        if (!readStr.isNull())
            page->setReadStr(readStr);
        if (!sugees.isNull())
            page->setSugees(sugees);
        nav->pushViewController(page, false);
        EXPECT_TRUE(waitUntil([page] { return page->hasOverview(); }));
        settle();
        return page;
    }

    // The cars of Xi'an, as the market lists them.
    static QList<QVariantMap> xianCars() { return devserver::SampleMarket::carsOfCity(QStringLiteral("西安")); }

    // The first car of Xi'an whose overview passes the test.
    static QString carWhere(const std::function<bool(const QVariantMap& overview)>& test)
    {
        for (const QVariantMap& car : xianCars()) {
            const QString guid = car.value(QStringLiteral("guid")).toString();
            if (test(devserver::CarDetailServices::overviewOf(guid)))
                return guid;
        }
        return {};
    }

    // The app's main-server requests, in the order they arrived; the test's own left out.
    QList<devserver::ReceivedRequest> appRequests()
    {
        QList<devserver::ReceivedRequest> found;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(devserver::Endpoint::Main)) {
            if (!request.fields.contains(QString::fromLatin1(kProbe)))
                found.append(request);
        }
        return found;
    }

    QStringList servicesSent()
    {
        QStringList services;
        for (const devserver::ReceivedRequest& request : appRequests())
            services.append(request.key);
        return services;
    }

    QList<QVariantMap> requestsFor(const QString& service)
    {
        QList<QVariantMap> found;
        for (const devserver::ReceivedRequest& request : appRequests()) {
            if (request.key == service)
                found.append(request.fields);
        }
        return found;
    }

    // Lets the replies sent so far arrive and be shown.
    static void settle(int ms = 150)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            TestDriver::processEvents();
    }

    // Waits for the toasts of the moment to go, so that taps reach the screen again.
    static void waitForToasts() { settle(int(1000 * 0.8)); }

    QString tip() const
    {
        const auto alerts = driver.findAll<platform::AlertView>();
        return alerts.isEmpty() ? QString() : alerts.first()->message();
    }

    // Closes the tip alert, if any.
    void dismissTip() const
    {
        if (QWidget* button = driver.findText(QStringLiteral("知道了")))
            driver.tap(button);
        TestDriver::processEvents();
    }

    bool tapBack() const
    {
        for (platform::Button* button : driver.findAll<platform::Button>()) {
            if (button->mapTo(window.get(), QPoint(0, 0)) == QPoint(0, 20))
                return driver.tap(button);
        }
        return false;
    }

    // The reply of the local main server to a form, asked over HTTP as the test's own.
    QVariantMap answerTo(const QVariantMap& fields)
    {
        QByteArray body = QByteArray(kProbe) + "=1";
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            body += '&' + QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        return QJsonDocument::fromJson(postFormAndWait(mainUrl(), body).body).object().toVariantMap();
    }

    QString checkCode;
    QString userGUID;
    std::unique_ptr<platform::NavigationController> nav;
    std::unique_ptr<platform::Window> window;
    TestDriver driver;

private:
    // A user signed in as the login would leave the session keys.
    void signIn()
    {
        const QString phone = QStringLiteral("13900000009");
        devserver::AccountServices::of(server())->addAccount(phone, QStringLiteral("secret1"));
        const QVariantMap reply = answerTo(
            {{"service", "90001"}, {"user", phone}, {"password", "secret1"}, {"type", "0"}});
        checkCode = reply.value(QStringLiteral("checkCode")).toString();
        userGUID = reply.value(QStringLiteral("userGUID")).toString();
        WNTips::saveUserDefaults(checkCode, QStringLiteral("CHECKCODE"));
        WNTips::saveUserDefaults(userGUID, QStringLiteral("USERGUID"));
    }

    QTemporaryDir m_dir;
};
