#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "devserver/DevServer.h"

// Starts the four local servers on free loopback ports for each test and points ServerConfig
// at them; afterwards stops them and puts ServerConfig back to its defaults.
class DevServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    devserver::DevServer& server() { return *m_server; }

    // Runs the event loop until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    bool waitForRequests(devserver::Endpoint endpoint, int count, int timeoutMs = 5000);

private:
    std::unique_ptr<devserver::DevServer> m_server;
};
