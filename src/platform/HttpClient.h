#pragma once

#include "platform/HttpRequestHandle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;
class QObject;

namespace platform {

// The outcome of one exchange. statusCode is the HTTP status whatever its value; 0 means no
// usable reply arrived (refused, dropped, timed out, larger than allowed, redirected).
struct HttpResponse
{
    int statusCode = 0;
    QByteArray body;
    QString contentType;
    bool timedOut = false;
    bool cancelled = false;
    QString errorString;
};

struct FormField
{
    QString name;
    QString value;
};

struct FilePart
{
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// The app's HTTP transport over one shared QNetworkAccessManager on the main thread.
// `done` runs once on the main thread, never from inside the call that started the exchange,
// and not at all after cancel() or once `context` is destroyed (a null context means "no owner").
// Bodies and parameters are never logged.
//
// A server is not trusted to behave: the time-out bounds the whole exchange, a reply body larger
// than its bound is cut off, and a redirect is never followed (a form would go to wherever it
// points). Each ends as a failure with status 0. The manager goes before the application object.
class HttpClient
{
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    // timeoutMs <= 0 takes the default; it counts from the start to the last byte of the reply.
    static constexpr int kUseDefaultTimeout = -1;
    // maxReplyBytes <= 0 takes the default bound on a reply's body.
    static constexpr qint64 kUseDefaultMaxReplyBytes = -1;
    static constexpr qint64 kDefaultMaxReplyBytes = 4 * 1024 * 1024;

    static int defaultTimeoutMs();
    static void setDefaultTimeoutMs(int timeoutMs);
    static qint64 defaultMaxReplyBytes();
    static void setDefaultMaxReplyBytes(qint64 bytes);

    static HttpRequestHandle get(const QUrl& url, QObject* context, Done done, int timeoutMs = kUseDefaultTimeout,
                                 qint64 maxReplyBytes = kUseDefaultMaxReplyBytes);

    // The body is sent as given (the caller encodes it) under application/x-www-form-urlencoded.
    static HttpRequestHandle postForm(const QUrl& url, const QByteArray& body, QObject* context, Done done,
                                      int timeoutMs = kUseDefaultTimeout);

    // multipart/form-data: the fields first, then the file parts, each in list order.
    static HttpRequestHandle postMultipart(const QUrl& url, const QList<FormField>& fields,
                                           const QList<FilePart>& files, QObject* context, Done done,
                                           Progress progress = {}, int timeoutMs = kUseDefaultTimeout);

    // The multipart body exactly as postMultipart sends it with this boundary.
    static QByteArray multipartBody(const QByteArray& boundary, const QList<FormField>& fields,
                                    const QList<FilePart>& files);

    static QNetworkAccessManager* networkAccessManager();

    // Exchanges started and not yet released: a finished or cancelled one counts until its reply
    // is deleted on a later turn of the event loop. 0 means no exchange can still call back.
    static int exchangesInFlight();

private:
    static HttpRequestHandle send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                                  QObject* context, Done done, Progress progress, int timeoutMs,
                                  qint64 maxReplyBytes = kUseDefaultMaxReplyBytes);
};

} // namespace platform
