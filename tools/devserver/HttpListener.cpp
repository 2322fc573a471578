#include "devserver/HttpListener.h"

#include "devserver/ByteBudget.h"
#include "devserver/HttpRequestReader.h"

#include <QFuture>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

namespace devserver {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 507:
        return "Insufficient Storage";
    default:
        return "Status";
    }
}

} // namespace

HttpListener::HttpListener(Endpoint endpoint, Handler handler, ByteBudget& unfinished, QObject* parent)
    : QObject(parent)
    , m_endpoint(endpoint)
    , m_handler(std::move(handler))
    , m_unfinished(unfinished)
    , m_server(new QTcpServer(this))
    , m_acceptRetry(new QTimer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpListener::accept);
    // Out of descriptors, the server stops accepting; it tries again while connections come and go.
    m_acceptRetry->setSingleShot(true);
    connect(m_acceptRetry, &QTimer::timeout, m_server, &QTcpServer::resumeAccepting);
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        if (m_acceptRetry->isActive())
            return;
        qWarning().noquote() << QStringLiteral("%1 server cannot accept a connection (%2); trying again")
                                    .arg(endpointName(m_endpoint), m_server->errorString());
        m_acceptRetry->start(kAcceptRetryMs);
    });
}

HttpListener::~HttpListener()
{
    close();
}

bool HttpListener::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

void HttpListener::close()
{
    m_acceptRetry->stop();
    m_server->close();
    const QList<QTcpSocket*> sockets = m_connections.keys();
    for (const Connection& connection : std::as_const(m_connections))
        m_unfinished.giveBack(connection.held);
    m_connections.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

quint16 HttpListener::port() const
{
    return m_server->serverPort();
}

QString HttpListener::errorString() const
{
    return m_server->errorString();
}

int HttpListener::pendingReplies() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const Connection& connection) { return connection.busy; }));
}

void HttpListener::setIncompleteRequestTimeout(int ms)
{
    m_incompleteTimeoutMs = ms;
}

void HttpListener::setMaxConnections(int count)
{
    m_maxConnections = count;
}

void HttpListener::setMaxBodyBytes(qsizetype bytes)
{
    m_maxBodyBytes = bytes;
}

void HttpListener::accept()
{
    while (m_connections.size() < m_maxConnections) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        // Unread requests wait in the system's buffers, not in ours.
        socket->setReadBufferSize(kReadAheadBytes);
        Connection connection;
        connection.waiting = new QTimer(socket);
        connection.waiting->setSingleShot(true);
        connect(connection.waiting, &QTimer::timeout, this, [this, socket] { drop(socket); });
        connection.waiting->start(m_incompleteTimeoutMs);
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            const auto found = m_connections.constFind(socket);
            if (found != m_connections.constEnd() && found->endless != Reply::Endless::No)
                return pour(socket);
            if (found == m_connections.constEnd() || found->closing || socket->bytesToWrite() > 0)
                return;
            // The client has read the reply: its next request is now read, or awaited afresh.
            if (found->buffer.isEmpty() && !found->busy)
                found->waiting->start(m_incompleteTimeoutMs);
            readFrom(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            release(socket);
            socket->deleteLater();
        });
        // A connection that waited to be taken may have sent its request already.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void HttpListener::readFrom(QTcpSocket* socket)
{
    const auto found = m_connections.find(socket);
    // While a reply waits to be read, the requests after it wait unread.
    if (found == m_connections.end() || found->busy || found->closing || socket->bytesToWrite() > 0)
        return;
    const bool wasEmpty = found->buffer.isEmpty();
    found->buffer += socket->readAll();
    if (!hold(*found))
        return fail(socket, 503);
    // The clock runs from the first byte of the request, not from the latest one: a request sent
    // a byte at a time must not hold its connection for ever.
    if (wasEmpty && !found->buffer.isEmpty())
        found->waiting->start(m_incompleteTimeoutMs);

    while (true) {
        const auto connection = m_connections.find(socket);
        if (connection == m_connections.end() || connection->busy || connection->closing || socket->bytesToWrite() > 0)
            return;
        ReceivedRequest request;
        request.endpoint = m_endpoint;
        const HttpRequestReader::Outcome outcome = HttpRequestReader::take(connection->buffer, request, m_maxBodyBytes);
        hold(*connection);
        if (outcome.kind == HttpRequestReader::Outcome::Incomplete)
            return;
        if (outcome.kind == HttpRequestReader::Outcome::Refused)
            return fail(socket, outcome.status);
        const Reply reply = m_handler(request);
        respond(socket, reply, outcome.keepAlive, request.method == "HEAD");
    }
}

void HttpListener::respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly)
{
    if (reply.isToCome()) {
        Connection& waiting = m_connections[socket];
        waiting.busy = true;
        waiting.waiting->stop();
        const int delayMs = reply.delayMs();
        // With the socket as context: a connection gone by then gets nothing.
        QFuture<Reply> toCome = reply.toCome();
        toCome.then(socket, [this, socket, delayMs, keepAlive, headOnly](Reply worked) {
            if (!m_connections.contains(socket))
                return;
            m_connections[socket].busy = false;
            respond(socket, worked.withDelay(delayMs), keepAlive, headOnly);
        });
        return;
    }
    if (reply.delayMs() > 0) {
        Connection& late = m_connections[socket];
        late.busy = true;
        late.waiting->stop();
        Reply now = reply;
        now.withDelay(0);
        QTimer::singleShot(reply.delayMs(), socket, [this, socket, now, keepAlive, headOnly] {
            if (!m_connections.contains(socket))
                return;
            m_connections[socket].busy = false;
            respond(socket, now, keepAlive, headOnly);
        });
        return;
    }
    Connection& connection = m_connections[socket];
    if (reply.dropsConnection()) {
        connection.closing = true;
        socket->disconnectFromHost();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.statusCode()) + ' ' + reasonPhrase(reply.statusCode())
        + "\r\n";
    if (!reply.contentType().isEmpty())
        head += "Content-Type: " + reply.contentType() + "\r\n";
    if (reply.endless() != Reply::Endless::No) {
        if (reply.endless() == Reply::Endless::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        socket->write(head + "Connection: close\r\n\r\n");
        connection.endless = reply.endless();
        connection.endlessLeft = Reply::kEndlessCapBytes;
        connection.closing = true;
        pour(socket);
        return;
    }
    head += "Content-Length: " + QByteArray::number(reply.body().size()) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    if (!headOnly)
        socket->write(reply.body());
    // Now the client is to read the reply; a closing connection counts until it has.
    connection.waiting->start(m_incompleteTimeoutMs);
    if (!keepAlive) {
        connection.closing = true;
        socket->disconnectFromHost();
    }
}

void HttpListener::pour(QTcpSocket* socket)
{
    static const QByteArray piece(64 * 1024, ' ');
    static const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    constexpr qint64 kAhead = 1024 * 1024;
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    // A client that reads on keeps the connection; one that stops is dropped after the time-out.
    connection->waiting->start(m_incompleteTimeoutMs);
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kAhead) {
        if (connection->endlessLeft <= 0) {
            connection->endless = Reply::Endless::No;
            socket->disconnectFromHost();
            return;
        }
        socket->write(connection->endless == Reply::Endless::Chunked ? chunk : piece);
        connection->endlessLeft -= piece.size();
    }
}

void HttpListener::fail(QTcpSocket* socket, int status)
{
    // What was read of the request goes at once; the rest of it is never read.
    Connection& connection = m_connections[socket];
    connection.buffer.clear();
    hold(connection);
    respond(socket, Reply::status(status), false, false);
}

bool HttpListener::hold(Connection& connection)
{
    const qsizetype more = connection.buffer.size() - connection.held;
    if (more > 0 && !m_unfinished.take(more))
        return false;
    if (more < 0)
        m_unfinished.giveBack(-more);
    connection.held = connection.buffer.size();
    return true;
}

void HttpListener::drop(QTcpSocket* socket)
{
    release(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool HttpListener::release(QTcpSocket* socket)
{
    const auto found = m_connections.constFind(socket);
    if (found == m_connections.constEnd())
        return false;
    m_unfinished.giveBack(found->held);
    m_connections.erase(found);
    // Later, not while the caller may still hold a connection of the table.
    if (m_server->hasPendingConnections())
        QMetaObject::invokeMethod(this, &HttpListener::accept, Qt::QueuedConnection);
    return true;
}

} // namespace devserver
