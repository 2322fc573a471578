#include "support/DevServerFixture.h"

#include <QCoreApplication>
#include <QTest>

#include "net/ServerConfig.h"

void DevServerFixture::SetUp()
{
    m_server = std::make_unique<devserver::DevServer>();
    ASSERT_TRUE(m_server->start(devserver::Ports::anyFree())) << m_server->errorString().toStdString();
    const devserver::Ports ports = m_server->ports();
    ServerConfig::resetToDefaults();
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(ports.main);
    ServerConfig::setVehiclePort(ports.vehicle);
    ServerConfig::setUploadPort(ports.upload);
    ServerConfig::setForumPort(ports.forum);
}

void DevServerFixture::TearDown()
{
    if (m_server)
        m_server->stop();
    m_server.reset();
    ServerConfig::resetToDefaults();
    // Lets the closed listeners and sockets go before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool DevServerFixture::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool DevServerFixture::waitForRequests(devserver::Endpoint endpoint, int count, int timeoutMs)
{
    return waitUntil([&] { return m_server->receivedRequests(endpoint).size() >= count; }, timeoutMs);
}
