#pragma once

#include "devserver/ReceivedRequest.h"
#include "devserver/Reply.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace devserver {

// A small HTTP/1.1 server: Content-Length bodies, keep-alive or close, one request at a time
// per connection. It can answer late or drop the connection, as a Reply asks. A request that is
// still incomplete when the time-out has passed since its first byte loses its connection.
class HttpListener : public QObject
{
    Q_OBJECT
public:
    // Gets the request with the HTTP part filled in; may fill in the rest for the record.
    using Handler = std::function<Reply(ReceivedRequest&)>;

    HttpListener(Endpoint endpoint, Handler handler, QObject* parent = nullptr);
    ~HttpListener() override;

    bool listen(const QHostAddress& address, quint16 port);
    void close();
    quint16 port() const;
    QString errorString() const;
    // Requests read whose reply is still to be written (a late reply waiting for its time).
    int pendingReplies() const;
    void setIncompleteRequestTimeout(int ms);

    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 32 * 1024 * 1024;

private:
    struct Connection
    {
        QByteArray buffer;
        bool busy = false;
        QTimer* incomplete = nullptr; // runs while the buffer holds part of a request
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly);
    void fail(QTcpSocket* socket, int status);
    void drop(QTcpSocket* socket);

    Endpoint m_endpoint;
    Handler m_handler;
    QTcpServer* m_server;
    int m_incompleteTimeoutMs = 30000;
    QHash<QTcpSocket*, Connection> m_connections;
};

} // namespace devserver
