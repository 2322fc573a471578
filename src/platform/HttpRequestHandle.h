#pragma once

#include <memory>

namespace platform {

class HttpExchange;

// Refers to one running exchange. Copies refer to the same exchange; a default handle refers
// to none. Dropping every handle does not stop the exchange.
class HttpRequestHandle
{
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<HttpExchange> exchange);

    // Stops the exchange; its `done` does not run afterwards. Does nothing once it has finished.
    void cancel();
    bool isRunning() const;

private:
    std::shared_ptr<HttpExchange> m_exchange;
};

} // namespace platform
