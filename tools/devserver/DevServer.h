#pragma once

#include "devserver/ByteBudget.h"
#include "devserver/Endpoint.h"
#include "devserver/Ports.h"
#include "devserver/ReceivedRequest.h"
#include "devserver/Reply.h"
#include "devserver/RequestLog.h"
#include "devserver/WorkQueue.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace devserver {

class HttpListener;

// The four local servers in one object: the main service (form field "service" at
// /MingtuServer), vehicle data (form field "SERVICE" at /), image upload (multipart
// "fileToUpload…" at /, stored pictures at /carupload/client/<path>) and the forum
// (/forumweb/<operation>). A request is answered by, in this order: a test reply set with
// setReply, a registered handler, the sample reply kept under :/devserver/<main|vehicle|forum>/
// <key>.json, or a "bad request" reply code.
//
// Uploaded pictures are kept on disk, in a folder of this server's own that goes with it; each is
// decoded whole off the serving thread before it is kept.
class DevServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<Reply(const QVariantMap& form)>;

    static constexpr const char* kBadRequestCode = "100001";
    // What the request log holds in place of a password.
    static constexpr const char* kHiddenValue = RequestLog::kHiddenValue;
    // The largest picture the upload server takes, unless set otherwise.
    static constexpr qsizetype kMaxImageBytes = 8 * 1024 * 1024;
    // The most pixels a picture's header may announce for the upload server to take it: what a
    // decode takes within Qt's allocation limit (128 MB at four bytes a pixel).
    static constexpr qint64 kMaxImagePixels = 32 * 1000 * 1000;

    struct Settings
    {
        int requestLogSize = 1000; // the most recent requests kept
        qsizetype requestLogBytes = 64 * 1024 * 1024; // of their data, but the latest is always kept
        // A connection waiting this long on its client is dropped: for the rest of a request begun,
        // for its next request, or for it to read a reply.
        int incompleteRequestTimeoutMs = 30000;
        int maxConnections = 256; // open at once, per server; more wait to be taken
        // The largest body the servers other than the upload server take: a form's (the forum's
        // longest, six fields of 20,000 characters, percent-encoded twice, is well below it). The
        // upload server takes a picture's bound and a little for the form around it.
        qsizetype maxFormBytes = 1024 * 1024;
        // What the requests not yet complete of all four servers hold together; past it a request is
        // refused with 503.
        qsizetype unfinishedRequestBytes = 64 * 1024 * 1024;
        // A request not complete this long after its first byte is dropped (408) once a second passes
        // in which it brings fewer bytes than the floor; when the unfinished requests' bound is reached,
        // one that has brought nothing for a second makes room for the newcomer (503).
        int slowRequestGraceMs = 2000;
        qsizetype minRequestBytesPerSecond = 16 * 1024;
        // What the replies not yet taken by the system hold together (a body made for the reply, the
        // pieces waiting in the socket's buffer; a file is read as it goes); past it a reply is 503.
        qsizetype unsentReplyBytes = 64 * 1024 * 1024;
        // Of the pictures uploaded while the server runs; past it an upload is refused.
        qint64 uploadFolderBytes = 256 * 1024 * 1024;
        // Of the PBKDF2-HMAC-SHA256 password hashes, as OWASP recommends; tests lower it.
        int passwordHashIterations = 600000;
        // Password hashes waiting or being made; past it a check is answered "busy". Checks of phones
        // with wrong passwords counting take at most half.
        int hashQueue = 24;
        // Uploaded pictures waiting for their decode or being decoded; past it an upload is refused
        // with 503.
        int pictureQueue = 8;
        int codeLifetimeMs = 5 * 60 * 1000; // of a verification code
        // What one phone gets before it is refused for limitWindowSeconds after the last attempt: the
        // codes sent to it, the wrong codes tried for it, the wrong passwords (login, pay password) in
        // a row. On the accounts' clock, which tests move (AccountServices::setClock).
        int codesPerPhone = 5;
        int wrongCodesPerPhone = 10;
        int wrongPasswordsInARow = 5;
        int limitWindowSeconds = 30 * 60;
        // A session key unused this long stops working.
        int sessionIdleSeconds = 2 * 60 * 60;
    };

    // With every service of the catalog registered.
    explicit DevServer(QObject* parent = nullptr);
    explicit DevServer(const Settings& settings, QObject* parent = nullptr);
    ~DevServer() override;

    const Settings& settings() const { return m_settings; }
    // The time-out and the slow-request floor apply from the next start on.
    void setSettings(const Settings& settings);

    bool start(const Ports& ports = Ports{}, const QHostAddress& address = QHostAddress::LocalHost);
    void stop();
    bool isRunning() const;
    Ports ports() const; // the actual ports while running
    QString errorString() const;

    void registerMainService(const QString& code, Handler handler);
    void registerVehicleService(const QString& code, Handler handler);
    void registerForumOperation(const QString& operation, Handler handler);

    // key: a service code, a forum operation, an upload path, or "*" for every request of the endpoint.
    void setReply(Endpoint endpoint, const QString& key, const Reply& reply);
    void clearReplies();

    // True while a request has been read and its reply not yet written (a test reply with a delay).
    bool hasPendingReplies() const;

    // The most recent requests, oldest first, each with its passwords' values replaced by
    // kHiddenValue.
    QList<ReceivedRequest> receivedRequests() const;
    QList<ReceivedRequest> receivedRequests(Endpoint endpoint) const;
    void clearReceived();

    qsizetype maxImageBytes() const { return m_maxImageBytes; }
    void setMaxImageBytes(qsizetype bytes);
    // What the requests not yet complete hold now, of every server.
    qsizetype unfinishedRequestBytes() const { return m_unfinished.held(); }
    // What the replies not yet taken by the system hold now, of every server.
    qsizetype unsentReplyBytes() const { return m_unsent.held(); }

    // Pictures the upload server serves under /carupload/client/<relativePath>: the drawn samples
    // under "sample/", and what was uploaded or put. A path is words of letters, digits, '.', '-'
    // and '_' between slashes; put refuses any other.
    bool putImage(const QString& relativePath, const QByteArray& data);
    QByteArray image(const QString& relativePath) const;
    // The folder that holds the uploaded pictures while the server lives.
    QString imageFolder() const;

signals:
    // With the passwords' values replaced, as the log keeps it.
    void requestReceived(const devserver::ReceivedRequest& request);

private:
    Reply answer(Endpoint endpoint, ReceivedRequest& request);
    // Fill in the request's fields and key; a reply when the request cannot be served at all.
    std::optional<Reply> readServiceRequest(Endpoint endpoint, ReceivedRequest& request);
    std::optional<Reply> readUpload(ReceivedRequest& request);
    Reply answerService(Endpoint endpoint, ReceivedRequest& request);
    Reply answerUpload(ReceivedRequest& request);
    // Keeps a picture that decoded whole; the reply.
    Reply storeUpload(const QByteArray& data, const QString& fileName);
    const Reply* testReply(Endpoint endpoint, const QString& key) const;
    static Reply badRequest(Endpoint endpoint, const QString& why);
    static std::optional<Reply> sampleReply(Endpoint endpoint, const QString& key);

    void record(const ReceivedRequest& request);
    qsizetype maxBodyBytes(Endpoint endpoint) const;

    Settings m_settings;
    QHash<Endpoint, HttpListener*> m_listeners;
    QHash<Endpoint, QHash<QString, Handler>> m_handlers;
    QHash<Endpoint, QHash<QString, Reply>> m_replies;
    std::unique_ptr<QTemporaryDir> m_imageFolder;
    RequestLog m_log;
    QString m_error;
    qsizetype m_maxImageBytes = kMaxImageBytes;
    ByteBudget m_unfinished;
    ByteBudget m_unsent;
    qint64 m_uploadedBytes = 0; // of the files put into the image folder
    // Last, so that it waits for the decodes it runs before anything else goes.
    WorkQueue m_decoding;
};

} // namespace devserver
