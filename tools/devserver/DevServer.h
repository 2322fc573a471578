#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "devserver/Endpoint.h"
#include "devserver/Ports.h"
#include "devserver/ReceivedRequest.h"
#include "devserver/Reply.h"

namespace devserver {

class HttpListener;

// The four local servers in one object: the main service (form field "service" at
// /MingtuServer), vehicle data (form field "SERVICE" at /), image upload (multipart
// "fileToUpload…" at /, stored pictures at /carupload/client/<path>) and the forum
// (/forumweb/<operation>). A request is answered by, in this order: a test reply set with
// setReply, a registered handler, the sample reply kept under :/devserver/<main|vehicle|forum>/
// <key>.json, or a "bad request" reply code.
class DevServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<Reply(const QVariantMap& form)>;

    static constexpr const char* kBadRequestCode = "100001";

    explicit DevServer(QObject* parent = nullptr);  // with every service of the catalog registered
    ~DevServer() override;

    bool start(const Ports& ports = Ports{}, const QHostAddress& address = QHostAddress::LocalHost);
    void stop();
    bool isRunning() const;
    Ports ports() const;  // the actual ports while running
    QString errorString() const;

    void registerMainService(const QString& code, Handler handler);
    void registerVehicleService(const QString& code, Handler handler);
    void registerForumOperation(const QString& operation, Handler handler);

    // key: a service code, a forum operation, an upload path, or "*" for every request of the endpoint.
    void setReply(Endpoint endpoint, const QString& key, const Reply& reply);
    void clearReplies();

    // True while a request has been read and its reply not yet written (a test reply with a delay).
    bool hasPendingReplies() const;

    QList<ReceivedRequest> receivedRequests() const;
    QList<ReceivedRequest> receivedRequests(Endpoint endpoint) const;
    void clearReceived();

    // Pictures the upload server serves under /carupload/client/<relativePath>.
    void putImage(const QString& relativePath, const QByteArray& data);
    QByteArray image(const QString& relativePath) const;

signals:
    void requestReceived(const devserver::ReceivedRequest& request);

private:
    Reply answer(Endpoint endpoint, ReceivedRequest& request);
    // Fill in the request's fields and key; a reply when the request cannot be served at all.
    std::optional<Reply> readServiceRequest(Endpoint endpoint, ReceivedRequest& request);
    std::optional<Reply> readUpload(ReceivedRequest& request);
    Reply answerService(Endpoint endpoint, ReceivedRequest& request);
    Reply answerUpload(ReceivedRequest& request);
    const Reply* testReply(Endpoint endpoint, const QString& key) const;
    static Reply badRequest(Endpoint endpoint, const QString& why);
    static std::optional<Reply> sampleReply(Endpoint endpoint, const QString& key);

    QHash<Endpoint, HttpListener*> m_listeners;
    QHash<Endpoint, QHash<QString, Handler>> m_handlers;
    QHash<Endpoint, QHash<QString, Reply>> m_replies;
    QHash<QString, QByteArray> m_images;
    QList<ReceivedRequest> m_received;
    QString m_error;
};

}  // namespace devserver
