#pragma once

#include "devserver/DevServer.h"
#include "platform/HttpClient.h"

#include <QByteArray>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Starts the four local servers on free loopback ports for each test and points ServerConfig
// at them; afterwards stops them and puts ServerConfig back to its defaults.
class DevServerFixture : public ::testing::Test
{
public:
    // Runs the event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

    // One exchange over the transport, waited for; a response with errorString "no answer in
    // time" when the callback did not come.
    static platform::HttpResponse postFormAndWait(const QUrl& url, const QByteArray& body, int timeoutMs = 5000);
    static platform::HttpResponse getAndWait(const QUrl& url, int timeoutMs = 5000);

    // The servers' addresses as ServerConfig gives them.
    static QUrl mainUrl();
    static QUrl vehicleUrl();
    static QUrl forumUrl(const QString& operation);
    static QUrl uploadUrl();

protected:
    void SetUp() override;
    void TearDown() override;

    devserver::DevServer& server() { return *m_server; }
    bool waitForRequests(devserver::Endpoint endpoint, int count, int timeoutMs = 5000);
    // Waits until the servers have written every reply they owe and the app's HTTP client has no
    // exchange left that could still call back, for a few turns of the event loop: what the replies
    // would do has been done. The wait that shows nothing happens.
    bool waitUntilSettled(int timeoutMs = 5000);

private:
    std::unique_ptr<devserver::DevServer> m_server;
};
