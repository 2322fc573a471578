#pragma once

#include "cardetail/CarDetailFixture.h"
#include "buy/MCBuyCarViewModel.h"
#include "devserver/BuyServices.h"
#include "platform/ProgressHUD.h"
#include "platform/TableView.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// A signed-in buyer against the local servers, whose buy services run on a clock the test holds.
class BuyFixture : public CarDetailFixture
{
protected:
    static constexpr const char* kBuyer = "13900000009";

    void SetUp() override
    {
        CarDetailFixture::SetUp();
        buy = devserver::BuyServices::of(server());
        ASSERT_NE(buy, nullptr);
        buy->setClock([this] { return m_now; });
        server().clearReceived();
    }

    static QString buyer() { return QString::fromLatin1(kBuyer); }

    // The held clock's time, and Shanghai's clock text of a moment this long before it.
    qint64 now() const { return m_now; }
    void moveClock(qint64 seconds) { m_now += seconds; }
    QString shanghaiTime(qint64 secondsAgo) const
    {
        return QDateTime::fromSecsSinceEpoch(m_now - secondsAgo, QTimeZone("Asia/Shanghai"))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // A buy request of the signed-in buyer made this long ago; its GUID.
    QString addRequest(qint64 secondsAgo = 60, const QVariantMap& more = {})
    {
        QVariantMap row = more;
        if (!row.contains(QStringLiteral("addTime")))
            row.insert(QStringLiteral("addTime"), shanghaiTime(secondsAgo));
        return buy->addRequest(buyer(), row);
    }

    // Runs one view-model call and waits for its completion text.
    static QString completed(const std::function<void(MCBuyCarViewModel::Completion)>& call)
    {
        std::optional<QString> result;
        call([&result](const QString& text) { result = text; });
        waitUntil([&] { return result.has_value(); });
        return result.value_or(QStringLiteral("<no completion>"));
    }

    // The fields of the last request of a service the app sent.
    QVariantMap lastSent(const QString& service)
    {
        const QList<QVariantMap> all = requestsFor(service);
        return all.isEmpty() ? QVariantMap() : all.last();
    }

    // The screen on top of the stack.
    platform::ViewController* top() const { return nav->topViewController(); }

    template <class T>
    T* push(T* screen, const QString& screenClass = QStringLiteral("4.7"))
    {
        openWindow(screenClass);
        nav->pushViewController(screen, false);
        TestDriver::processEvents();
        return screen;
    }

    bool busy() const
    {
        for (auto* hud : driver.findAll<platform::ProgressHUD>())
            if (hud->isVisible())
                return true;
        return false;
    }

    devserver::BuyServices* buy = nullptr;

private:
    qint64 m_now = QDateTime::currentSecsSinceEpoch();
};
