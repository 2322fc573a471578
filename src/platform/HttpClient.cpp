/*
 * Starts HTTP requests on one shared manager and gives each reply to an HttpExchange. The three
 * public request methods only prepare headers and body; send picks the verb, counts the reply,
 * settles the time-out and size bound, and wraps the exchange in a handle. The defaults are
 * process-wide and read at each send, so changing one affects later requests only.
 */
#include "platform/HttpClient.h"

#include "platform/HttpExchange.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUuid>

namespace platform {

namespace {

int g_defaultTimeoutMs = 30000;
qint64 g_defaultMaxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
int g_inFlight = 0;

// Percent-encodes quotes and line breaks so that a name cannot end the quoted string or the header
// line early: a"b becomes "a%22b", outer quotes included. A percent sign in the value stays as it
// is.
QByteArray quotedHeaderParameter(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

} // namespace

int HttpClient::defaultTimeoutMs()
{
    return g_defaultTimeoutMs;
}

void HttpClient::setDefaultTimeoutMs(int timeoutMs)
{
    // Other values are ignored and the old default stays, because send reads zero or less as "use
    // the default" and needs a positive number to fall back on.
    if (timeoutMs > 0)
        g_defaultTimeoutMs = timeoutMs;
}

qint64 HttpClient::defaultMaxReplyBytes()
{
    return g_defaultMaxReplyBytes;
}

void HttpClient::setDefaultMaxReplyBytes(qint64 bytes)
{
    if (bytes > 0)
        g_defaultMaxReplyBytes = bytes;
}

namespace {

// The QPointer turns null when the manager is deleted, which is how networkAccessManager() knows
// to build a new one.
QPointer<QNetworkAccessManager>& sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

// Runs first thing while the application object is destroyed: the manager's network thread stops
// while the event machinery it posts to still exists, and nothing of it outlives the application.
void destroyNetworkAccessManager()
{
    delete sharedManager().data();
}

} // namespace

QNetworkAccessManager* HttpClient::networkAccessManager()
{
    QPointer<QNetworkAccessManager>& manager = sharedManager();
    if (!manager) {
        Q_ASSERT(QCoreApplication::instance());
        manager = new QNetworkAccessManager;
        // The exchange deletes its reply with deleteLater after reading the outcome, so the
        // manager must leave it alone.
        manager->setAutoDeleteReplies(false);
        // A redirect reaches the exchange, which refuses it: none is followed, so a form never goes on
        // to wherever a server points.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        qAddPostRoutine(destroyNetworkAccessManager);
    }
    return manager;
}

int HttpClient::exchangesInFlight()
{
    return g_inFlight;
}

HttpRequestHandle HttpClient::get(const QUrl& url, QObject* context, Done done, int timeoutMs, qint64 maxReplyBytes)
{
    return send(QNetworkRequest(url), "GET", {}, context, std::move(done), {}, timeoutMs, maxReplyBytes);
}

HttpRequestHandle HttpClient::postForm(const QUrl& url, const QByteArray& body, QObject* context, Done done,
                                       int timeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return send(request, "POST", body, context, std::move(done), {}, timeoutMs);
}

HttpRequestHandle HttpClient::postMultipart(const QUrl& url, const QList<FormField>& fields,
                                            const QList<FilePart>& files, QObject* context, Done done,
                                            Progress progress, int timeoutMs)
{
    // A fresh random value for each request keeps the delimiter from turning up inside a field or
    // file. Id128 gives 32 hex digits without braces or hyphens.
    const QByteArray boundary = "MingchengBoundary" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=" + boundary));
    return send(request, "POST", multipartBody(boundary, fields, files), context, std::move(done), std::move(progress),
                timeoutMs);
}

// Each part is a delimiter line, its headers, a blank line and the raw content. With boundary B
// and one field a=1 the lines are: --B, the disposition with name="a", an empty line, 1, and
// --B--. Empty lists leave just the closing line.
QByteArray HttpClient::multipartBody(const QByteArray& boundary, const QList<FormField>& fields,
                                     const QList<FilePart>& files)
{
    QByteArray body;
    for (const FormField& field : fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedHeaderParameter(field.name) + "\r\n\r\n";
        body += field.value.toUtf8() + "\r\n";
    }
    for (const FilePart& file : files) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedHeaderParameter(file.name)
            + "; filename=" + quotedHeaderParameter(file.fileName) + "\r\n";
        const QString type = file.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : file.contentType;
        body += "Content-Type: " + type.toUtf8() + "\r\n\r\n";
        body += file.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

HttpRequestHandle HttpClient::send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                                   QObject* context, Done done, Progress progress, int timeoutMs, qint64 maxReplyBytes)
{
    QNetworkAccessManager* manager = networkAccessManager();
    // Any verb other than GET is sent as a POST; for GET the body is ignored.
    QNetworkReply* reply = verb == "GET" ? manager->get(request) : manager->post(request, body);
    ++g_inFlight;
    // Tied to the reply's destruction rather than to its finish, so finished, cancelled and
    // timed-out exchanges all give their count back in the same place.
    QObject::connect(reply, &QObject::destroyed, [] { --g_inFlight; });
    const int timeout = timeoutMs > 0 ? timeoutMs : g_defaultTimeoutMs;
    const qint64 maxBytes = maxReplyBytes > 0 ? maxReplyBytes : g_defaultMaxReplyBytes;
    return HttpRequestHandle(
        HttpExchange::start(reply, context, std::move(done), std::move(progress), timeout, maxBytes));
}

} // namespace platform
