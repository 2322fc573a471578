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

class ByteBudget;

// A small HTTP/1.1 server: Content-Length bodies, keep-alive or close, one request at a time
// per connection. It can answer late, drop the connection or pour an endless body, as a Reply asks.
//
// Whatever a client does, it holds little: a connection waiting on its client longer than the
// time-out is dropped (a request still incomplete that long after its first byte, no request that
// long after the last reply, a reply not read that long); a connection's next request is not read
// while its reply is still to come or waits unsent (the system's buffers take what the client has not
// read); a body announced past the listener's bound is refused with 413, and a request that would take
// the unfinished requests of every listener sharing the budget past it is refused with 503, each
// closing the connection; past the cap of open connections, new ones wait to be taken; when no
// descriptor is left to accept one, the listener tries again a moment later.
class HttpListener : public QObject
{
    Q_OBJECT
public:
    // Gets the request with the HTTP part filled in; may fill in the rest for the record.
    using Handler = std::function<Reply(ReceivedRequest&)>;

    // The budget, shared with other listeners, outlives this one.
    HttpListener(Endpoint endpoint, Handler handler, ByteBudget& unfinished, QObject* parent = nullptr);
    ~HttpListener() override;

    bool listen(const QHostAddress& address, quint16 port);
    void close();
    quint16 port() const;
    QString errorString() const;
    // Requests read whose reply is still to be written (a late reply waiting for its time).
    int pendingReplies() const;
    void setIncompleteRequestTimeout(int ms);
    void setMaxConnections(int count);
    void setMaxBodyBytes(qsizetype bytes);

    // Of what a connection's socket reads ahead of the requests taken from it.
    static constexpr qsizetype kReadAheadBytes = 256 * 1024;
    static constexpr int kAcceptRetryMs = 200;

private:
    struct Connection
    {
        QByteArray buffer;
        qsizetype held = 0; // of the buffer, taken from the budget
        bool busy = false; // a late reply is on its way
        bool closing = false; // its last reply written, it closes once the client has it
        QTimer* waiting = nullptr; // runs while the connection waits on its client
        Reply::Endless endless = Reply::Endless::No; // an endless body is being poured
        qint64 endlessLeft = 0;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly);
    void fail(QTcpSocket* socket, int status);
    // Brings what the budget counts for the connection to the size of its buffer; false when the
    // budget has no room for it.
    bool hold(Connection& connection);
    // Keeps an endless body a little ahead of the client, so it goes as fast as the client reads.
    void pour(QTcpSocket* socket);
    void drop(QTcpSocket* socket);
    // Forgets the connection, so that one waiting to be taken can come in.
    bool release(QTcpSocket* socket);

    Endpoint m_endpoint;
    Handler m_handler;
    ByteBudget& m_unfinished;
    QTcpServer* m_server;
    QTimer* m_acceptRetry;
    int m_incompleteTimeoutMs = 30000;
    int m_maxConnections = 256;
    qsizetype m_maxBodyBytes = 1024 * 1024;
    QHash<QTcpSocket*, Connection> m_connections;
};

} // namespace devserver
