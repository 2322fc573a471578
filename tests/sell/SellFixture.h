#pragma once

#include "account/AccountFixture.h"
#include "account/Session.h"
#include "devserver/SellServices.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMSaleCarInfoModel.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>

// The local servers with a signed-in seller: the account exists, its session keys are stored as a login
// stores them. Screen tests also start the app (start()) and push the screen on the home stack.
class SellFixture : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        sell = devserver::SellServices::of(server());
        ASSERT_NE(sell, nullptr);
        ASSERT_TRUE(m_accounts->addAccount(phone(), password()));
        signIn();
        server().clearReceived();
    }

    // Logs in over HTTP as the login screen would, and keeps the keys.
    void signIn()
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("service"), QStringLiteral("90001"));
        form.addQueryItem(QStringLiteral("user"), phone());
        form.addQueryItem(QStringLiteral("password"), password());
        form.addQueryItem(QStringLiteral("type"), QStringLiteral("0"));
        const QJsonObject reply = QJsonDocument::fromJson(
                                      postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8()).body)
                                      .object();
        ASSERT_EQ(reply.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
        Session::storeLogin(phone(), password(), reply.value(QStringLiteral("checkCode")).toString(),
                            reply.value(QStringLiteral("userGUID")).toString());
    }

    // The requests of one service the main server received, oldest first.
    QList<devserver::ReceivedRequest> sent(const QString& service)
    {
        QList<devserver::ReceivedRequest> found;
        for (const devserver::ReceivedRequest& request : server().receivedRequests(devserver::Endpoint::Main))
            if (request.key == service)
                found.append(request);
        return found;
    }

    static QString shanghaiTime(qint64 secondsAgo)
    {
        return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - secondsAgo,
                                             QTimeZone("Asia/Shanghai"))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    static QImage picture(const QColor& colour, QSize size = QSize(60, 40))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Runs one view-model call and waits for its completion text.
    static QString completed(const std::function<void(MCSaleCarViewModel::Completion)>& call, int timeoutMs = 5000)
    {
        std::optional<QString> result;
        call([&result](const QString& text) { result = text; });
        waitUntil([&] { return result.has_value(); }, timeoutMs);
        return result.value_or(QStringLiteral("<no completion>"));
    }

    // A form answered in full, as the vehicle form would submit it.
    static MMSaleCarInfoModel filledForm()
    {
        MMSaleCarInfoModel info;
        info.setVehicleString(QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
        info.setVehicleID(QStringLiteral("M-1"));
        info.setCityString(QStringLiteral("陕西 西安"));
        info.setLicTimeString(QStringLiteral("2015-06-18"));
        info.setKilometerString(QStringLiteral("3.2"));
        info.setTransferString(QStringLiteral("1"));
        info.setEffluentString(QStringLiteral("国5"));
        info.setMessageArray({"0", "0", "1", "1", "1"});
        info.setForceInsString(QStringLiteral("2017-06-18"));
        info.setInsuranceString(QStringLiteral("2017-06-18"));
        info.setCheckString(QStringLiteral("2017-06-18"));
        return info;
    }

    // A submitted car still waiting for its photos; its order GUID.
    QString unfinishedOrder()
    {
        MCSaleCarViewModel model;
        EXPECT_EQ(completed([&](auto done) { model.submitSaleCarInfo(filledForm(), done); }), QStringLiteral("YES"));
        return model.orderGUID();
    }

    devserver::SellServices* sell = nullptr;
};
