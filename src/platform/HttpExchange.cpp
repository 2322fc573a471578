#include "platform/HttpExchange.h"

#include <QNetworkReply>
#include <QTimer>

namespace platform {

HttpExchange::HttpExchange(QNetworkReply* reply, QObject* context, HttpClient::Done done,
                           HttpClient::Progress progress)
    : m_reply(reply),
      m_context(context),
      m_hasContext(context != nullptr),
      m_done(std::move(done)),
      m_progress(std::move(progress))
{
}

std::shared_ptr<HttpExchange> HttpExchange::start(QNetworkReply* reply, QObject* context,
                                                  HttpClient::Done done,
                                                  HttpClient::Progress progress, int timeoutMs)
{
    auto exchange = std::make_shared<HttpExchange>(reply, context, std::move(done), std::move(progress));

    // The reply's connections hold the exchange alive until the reply is deleted.
    exchange->m_timer = new QTimer(reply);
    exchange->m_timer->setSingleShot(true);
    exchange->m_timer->setInterval(timeoutMs);
    QObject::connect(exchange->m_timer, &QTimer::timeout, reply, [exchange] { exchange->timeOut(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] { exchange->finish(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [exchange] { exchange->moved(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [exchange](qint64 sent, qint64 total) {
                         exchange->moved();
                         if (exchange->m_running && exchange->m_progress && !exchange->contextGone()
                             && total > 0)
                             exchange->m_progress(sent, total);
                     });
    if (context)
        QObject::connect(context, &QObject::destroyed, reply, [exchange] { exchange->cancel(); });
    exchange->m_timer->start();
    return exchange;
}

void HttpExchange::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_done = nullptr;
    m_progress = nullptr;
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpExchange::timeOut()
{
    if (!m_running || !m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();
}

void HttpExchange::moved()
{
    if (m_running && m_timer)
        m_timer->start();
}

void HttpExchange::finish()
{
    if (!m_running || !m_reply)
        return;
    m_running = false;
    m_timer->stop();

    HttpResponse response;
    QNetworkReply* reply = m_reply;
    response.timedOut = m_timedOut;
    if (!m_timedOut) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        response.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    }
    if (reply->error() != QNetworkReply::NoError)
        response.errorString = m_timedOut ? QStringLiteral("timed out") : reply->errorString();
    response.cancelled = !m_timedOut && reply->error() == QNetworkReply::OperationCanceledError;
    reply->deleteLater();

    HttpClient::Done done = std::move(m_done);
    m_done = nullptr;
    m_progress = nullptr;
    if (done && !contextGone())
        done(response);
}

}  // namespace platform
