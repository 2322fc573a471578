/*
 * Gives each test servers of its own and turns HTTP calls that answer through a callback into
 * calls that return the response. The URL helpers read ServerConfig at each call, so they lead to
 * the local servers only between SetUp and TearDown. Waiting goes through TestDriver::waitUntil,
 * which keeps events running so that callbacks can arrive.
 */
#include "support/DevServerFixture.h"

#include "net/ServerConfig.h"
#include "support/TestDriver.h"

#include <QCoreApplication>

#include <optional>

void DevServerFixture::SetUp()
{
    devserver::DevServer::Settings settings;
    // The recommended count costs most of a second a hash; the tests need no strength.
    settings.passwordHashIterations = 1000;
    m_server = std::make_unique<devserver::DevServer>(settings);
    // A failure here ends SetUp and GoogleTest skips the test's body, but TearDown still runs.
    ASSERT_TRUE(m_server->start(devserver::Ports::anyFree())) << m_server->errorString().toStdString();
    // Read after the start, because the free ports are known only then.
    const devserver::Ports ports = m_server->ports();
    // ServerConfig is shared by the whole process, so it starts from its defaults before the local
    // values go in.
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
    return TestDriver::waitUntil(condition, timeoutMs);
}

bool DevServerFixture::waitForRequests(devserver::Endpoint endpoint, int count, int timeoutMs)
{
    // Counts from the start of the test: with 2 requests already in, waiting for 2 returns at
    // once, and waiting for one more takes a count of 3.
    return waitUntil([&] { return m_server->receivedRequests(endpoint).size() >= count; }, timeoutMs);
}

bool DevServerFixture::waitUntilSettled(int timeoutMs)
{
    // Quiet over a few turns of the event loop, so that a request that deferred calls were about to
    // start has had its turns to show.
    int quietTurns = 0;
    return waitUntil(
        [&] {
            // Both sides must be quiet, since a reply the server has written may not have reached
            // its callback in the client yet.
            const bool quiet = !m_server->hasPendingReplies() && platform::HttpClient::exchangesInFlight() == 0;
            // A busy turn starts the count again: quiet, quiet, busy, quiet gives 1, 2, 0, 1, and
            // two more quiet turns are needed.
            quietTurns = quiet ? quietTurns + 1 : 0;
            return quietTurns >= 3;
        },
        timeoutMs);
}

namespace {

platform::HttpResponse waitFor(const std::function<void(QObject*, platform::HttpClient::Done)>& start, int timeoutMs)
{
    QObject context; // no callback after this function has returned
    std::optional<platform::HttpResponse> response;
    start(&context, [&response](const platform::HttpResponse& r) { response = r; });
    // Tests whether an answer came, not whether it was good: a response reporting an error also
    // ends the wait and is returned as it is.
    if (!DevServerFixture::waitUntil([&] { return response.has_value(); }, timeoutMs)) {
        platform::HttpResponse none;
        none.errorString = QStringLiteral("no answer in time");
        return none;
    }
    return *response;
}

} // namespace

platform::HttpResponse DevServerFixture::postFormAndWait(const QUrl& url, const QByteArray& body, int timeoutMs)
{
    return waitFor(
        [&](QObject* context, platform::HttpClient::Done done) {
            platform::HttpClient::postForm(url, body, context, std::move(done));
        },
        timeoutMs);
}

platform::HttpResponse DevServerFixture::getAndWait(const QUrl& url, int timeoutMs)
{
    return waitFor([&](QObject* context,
                       platform::HttpClient::Done done) { platform::HttpClient::get(url, context, std::move(done)); },
                   timeoutMs);
}

QUrl DevServerFixture::mainUrl()
{
    return ServerConfig::urlForApiPath(ServerConfig::mainApiPath());
}

QUrl DevServerFixture::vehicleUrl()
{
    return ServerConfig::urlForApiPath(ServerConfig::vehicleApiPath());
}

QUrl DevServerFixture::forumUrl(const QString& operation)
{
    return ServerConfig::urlForApiPath(ServerConfig::forumApiPath(operation));
}

QUrl DevServerFixture::uploadUrl()
{
    return QUrl(ServerConfig::uploadUrl());
}
