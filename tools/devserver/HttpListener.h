#pragma once

#include "devserver/ReceivedRequest.h"
#include "devserver/Reply.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>

class QFile;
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
// long after the last reply, a reply not read that long); a request still incomplete after a grace
// time is dropped with 408 once a second brings it fewer bytes than a floor; a connection's next
// request is not read while its reply is still to come or waits unsent; a reply goes into the socket a
// piece at a time as the system takes it (a file's read from disk as it goes), and the replies of every
// listener sharing the unsent budget hold no more than it, past which a reply is 503; a body announced
// past the listener's bound is refused with 413, and a request that would take the unfinished requests
// of every listener sharing the budget past it is refused with 503, each closing the connection,
// unless a request that has brought nothing for a second gives way to it; at the cap of open
// connections, the one that has waited longest without a request under way gives way to a new one,
// and without one new ones wait to be taken; when no descriptor is left to accept one, the listener
// tries again a moment later. Methods other than GET, HEAD and POST are answered 405 when HTTP names
// them, else 501.
class HttpListener : public QObject
{
    Q_OBJECT
public:
    // Gets the request with the HTTP part filled in; may fill in the rest for the record.
    using Handler = std::function<Reply(ReceivedRequest&)>;

    // The budgets, shared with other listeners, outlive this one.
    HttpListener(Endpoint endpoint, Handler handler, ByteBudget& unfinished, ByteBudget& unsent,
                 QObject* parent = nullptr);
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
    void setSlowRequestFloor(int graceMs, qsizetype bytesPerSecond);

    // Of what a connection's socket reads ahead of the requests taken from it.
    static constexpr qsizetype kReadAheadBytes = 256 * 1024;
    static constexpr int kAcceptRetryMs = 200;
    // What a reply puts into the socket's buffer at a time, while less than this waits there.
    static constexpr qsizetype kWritePieceBytes = 16 * 1024;
    // How often requests under way are measured against the floor; also how long one that brings
    // nothing has stalled, for giving way.
    static constexpr int kPaceMs = 1000;

private:
    struct Connection
    {
        QByteArray buffer;
        qsizetype held = 0; // of the buffer, taken from the unfinished budget
        bool busy = false; // a late reply is on its way
        bool closing = false; // its last reply written, it closes once the client has it
        QTimer* waiting = nullptr; // runs while the connection waits on its client
        qint64 idleSince = 0; // since it was taken or its last reply went
        qint64 requestSince = -1; // the first byte of a request under way; -1 when none is
        qint64 lastByteAt = 0;
        qsizetype bytesThisPace = 0; // of the request under way, since the last measure
        // The reply being written: the rest of its body, from memory or from the file.
        QByteArray body;
        std::shared_ptr<QFile> file;
        qint64 bodySize = 0;
        qint64 bodySent = 0;
        qsizetype unsentHeld = 0; // taken from the unsent budget
        Reply::Endless endless = Reply::Endless::No; // an endless body is being poured
        qint64 endlessLeft = 0;
    };

    void accept();
    // Closes the connection that has waited longest with no request under way; false when none has.
    bool makeRoomForNewcomer();
    // Fails the request under way that has brought nothing for longest, at least kPaceMs; false when none.
    bool giveWayToNewRequest();
    void dropSlowRequests();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly);
    // Puts the next pieces of the reply into the socket as it takes them; once the system has the
    // whole reply, the connection's next request is read.
    void feed(QTcpSocket* socket);
    void fail(QTcpSocket* socket, int status);
    // Brings what the budget counts for the connection to the size of its buffer; false when the
    // budget has no room for it.
    bool hold(Connection& connection);
    // Keeps an endless body a little ahead of the client, so it goes as fast as the client reads.
    void pour(QTcpSocket* socket);
    void drop(QTcpSocket* socket);
    // Forgets the connection, so that one waiting to be taken can come in.
    bool release(QTcpSocket* socket);
    Connection* find(QTcpSocket* socket);
    static bool replying(const Connection& connection, const QTcpSocket* socket);

    Endpoint m_endpoint;
    Handler m_handler;
    ByteBudget& m_unfinished;
    ByteBudget& m_unsent;
    QTcpServer* m_server;
    QTimer* m_acceptRetry;
    QTimer* m_pace;
    QElapsedTimer m_clock;
    int m_incompleteTimeoutMs = 30000;
    int m_maxConnections = 256;
    qsizetype m_maxBodyBytes = 1024 * 1024;
    int m_slowGraceMs = 2000;
    qsizetype m_minBytesPerSecond = 16 * 1024;
    // Node-based: a connection stays where it is while others come and go (one may be closed while
    // another's request is read).
    std::unordered_map<QTcpSocket*, Connection> m_connections;
};

} // namespace devserver
