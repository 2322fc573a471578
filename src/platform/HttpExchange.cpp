#include "platform/HttpExchange.h"

#include <QNetworkReply>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// How much Qt's network thread may hold for a reply before the main thread has read it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

bool redirects(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && status != 304 && reply->hasRawHeader("Location");
}

// Without a bound Qt's network thread reads an endless reply into memory as fast as it comes. The
// bound reaches that thread only once the request has started there: a get starts at once, a post
// only after its body was buffered, a turn of the event loop later that queues the start for the
// next. So the bound is set now, after those two turns, and once more when the request is out.
void holdReadBuffer(QNetworkReply* reply, qint64 bytes)
{
    const auto set = [reply, bytes] { reply->setReadBufferSize(bytes); };
    set();
    QMetaObject::invokeMethod(
        reply, [reply, set] { QMetaObject::invokeMethod(reply, set, Qt::QueuedConnection); }, Qt::QueuedConnection);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, set);
}

} // namespace

HttpExchange::HttpExchange(QNetworkReply* reply, QObject* context, HttpClient::Done done, HttpClient::Progress progress,
                           qint64 maxReplyBytes)
    : m_reply(reply)
    , m_context(context)
    , m_hasContext(context != nullptr)
    , m_done(std::move(done))
    , m_progress(std::move(progress))
    , m_maxReplyBytes(maxReplyBytes)
{
}

std::shared_ptr<HttpExchange> HttpExchange::start(QNetworkReply* reply, QObject* context, HttpClient::Done done,
                                                  HttpClient::Progress progress, int timeoutMs, qint64 maxReplyBytes)
{
    auto exchange = std::make_shared<HttpExchange>(reply, context, std::move(done), std::move(progress), maxReplyBytes);

    holdReadBuffer(reply, std::min(kReadBufferBytes, maxReplyBytes + 1));

    // The reply's connections hold the exchange alive until the reply is deleted. The timer is not
    // restarted by arriving bytes: a reply that drips must still end in time.
    exchange->m_timer = new QTimer(reply);
    exchange->m_timer->setSingleShot(true);
    exchange->m_timer->setInterval(timeoutMs);
    QObject::connect(exchange->m_timer, &QTimer::timeout, reply, [exchange] { exchange->timeOut(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [exchange] { exchange->headersArrived(); });
    QObject::connect(reply, &QIODevice::readyRead, reply, [exchange] { exchange->readBody(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange] { exchange->finish(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [exchange](qint64 sent, qint64 total) {
        if (exchange->m_running && exchange->m_progress && !exchange->contextGone() && total > 0)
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

void HttpExchange::refuse(const QString& reason)
{
    if (!m_running || !m_reply || !m_refusal.isEmpty())
        return;
    m_refusal = reason;
    m_body.clear();
    m_reply->abort();
}

void HttpExchange::headersArrived()
{
    if (!m_reply)
        return;
    if (redirects(m_reply)) {
        refuse(QStringLiteral("redirect refused"));
        return;
    }
    bool known = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > m_maxReplyBytes)
        refuse(QStringLiteral("reply larger than %1 bytes").arg(m_maxReplyBytes));
}

void HttpExchange::readBody()
{
    if (!m_running || !m_reply || !m_reply->isOpen() || !m_refusal.isEmpty())
        return;
    // One byte past the bound is enough to know it is exceeded.
    const qint64 room = m_maxReplyBytes + 1 - m_body.size();
    m_body += m_reply->read(std::max<qint64>(room, 0));
    if (m_body.size() > m_maxReplyBytes)
        refuse(QStringLiteral("reply larger than %1 bytes").arg(m_maxReplyBytes));
}

void HttpExchange::finish()
{
    if (!m_running || !m_reply)
        return;
    readBody();
    if (m_refusal.isEmpty() && redirects(m_reply))
        m_refusal = QStringLiteral("redirect refused");
    m_running = false;
    m_timer->stop();

    HttpResponse response;
    QNetworkReply* reply = m_reply;
    response.timedOut = m_timedOut;
    if (!m_refusal.isEmpty()) {
        response.errorString = m_refusal;
    } else if (!m_timedOut) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = std::move(m_body);
        response.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    }
    if (m_refusal.isEmpty() && reply->error() != QNetworkReply::NoError)
        response.errorString = m_timedOut ? QStringLiteral("timed out") : reply->errorString();
    response.cancelled = !m_timedOut && m_refusal.isEmpty() && reply->error() == QNetworkReply::OperationCanceledError;
    reply->deleteLater();

    HttpClient::Done done = std::move(m_done);
    m_done = nullptr;
    m_progress = nullptr;
    if (done && !contextGone())
        done(response);
}

} // namespace platform
