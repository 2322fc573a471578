/*
 * Forwards cancel and the running query to the shared exchange; a handle without one ignores the
 * first and answers false.
 */
#include "platform/HttpRequestHandle.h"

#include "platform/HttpExchange.h"

namespace platform {

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<HttpExchange> exchange)
    : m_exchange(std::move(exchange))
{
}

void HttpRequestHandle::cancel()
{
    if (m_exchange)
        m_exchange->cancel();
}

bool HttpRequestHandle::isRunning() const
{
    return m_exchange && m_exchange->isRunning();
}

} // namespace platform
