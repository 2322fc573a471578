/*
 * Takes connections, cuts requests out of what they send, passes them to the handler and writes
 * the replies, all driven by socket and timer signals. Bytes go from readFrom through the request
 * reader to the handler, then respond starts the reply and feed or pour moves it on whenever the
 * socket reports bytes written. When a kept connection's reply is out, feed calls readFrom again
 * for the next request. The connection table is the shared state: an entry can vanish inside a
 * call that closes its socket, so code looks it up again instead of keeping a pointer. Bytes taken
 * from the two budgets are recorded per connection and given back from that record.
 */
#include "devserver/HttpListener.h"

#include "devserver/ByteBudget.h"
#include "devserver/HttpRequestReader.h"

#include <QFile>
#include <QFuture>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace devserver {

namespace {

// A status outside the list still gets a phrase, "Status", so the status line keeps its three
// parts.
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
    case 408:
        return "Request Timeout";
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

bool isServed(const QByteArray& method)
{
    return method == "GET" || method == "HEAD" || method == "POST";
}

// Methods HTTP names that these servers do not serve: 405 rather than 501.
bool isKnown(const QByteArray& method)
{
    static const QByteArrayList known = {"PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return isServed(method) || known.contains(method);
}

} // namespace

HttpListener::HttpListener(Endpoint endpoint, Handler handler, ByteBudget& unfinished, ByteBudget& unsent,
                           QObject* parent)
    : QObject(parent)
    , m_endpoint(endpoint)
    , m_handler(std::move(handler))
    , m_unfinished(unfinished)
    , m_unsent(unsent)
    , m_server(new QTcpServer(this))
    , m_acceptRetry(new QTimer(this))
    , m_pace(new QTimer(this))
{
    // Times kept in the table are milliseconds of this one clock, so they compare only with each
    // other.
    m_clock.start();
    connect(m_server, &QTcpServer::newConnection, this, &HttpListener::accept);
    // Out of descriptors, the server stops accepting; it tries again while connections come and go.
    m_acceptRetry->setSingleShot(true);
    connect(m_acceptRetry, &QTimer::timeout, m_server, &QTcpServer::resumeAccepting);
    // Errors that come while a retry is already pending are swallowed, which keeps the warning to
    // one per retry.
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        if (m_acceptRetry->isActive())
            return;
        qWarning().noquote() << QStringLiteral("%1 server cannot accept a connection (%2); trying again")
                                    .arg(endpointName(m_endpoint), m_server->errorString());
        m_acceptRetry->start(kAcceptRetryMs);
    });
    connect(m_pace, &QTimer::timeout, this, &HttpListener::dropSlowRequests);
}

HttpListener::~HttpListener()
{
    close();
}

bool HttpListener::listen(const QHostAddress& address, quint16 port)
{
    if (!m_server->listen(address, port))
        return false;
    // The pace timer runs only after a successful listen, and close reads it as the sign that the
    // give-way callback is registered. Start and registration must therefore stay together.
    m_pace->start(kPaceMs);
    m_unfinished.addGiveWay(this, [this] { return giveWayToNewRequest(); });
    return true;
}

void HttpListener::close()
{
    m_acceptRetry->stop();
    // Once only: a closed listener may outlive the budgets.
    if (m_pace->isActive())
        m_unfinished.removeGiveWay(this);
    m_pace->stop();
    m_server->close();
    // The table is emptied before any socket is touched, so code that runs during the shutdown
    // finds no connection. Signals are cut before abort, which would otherwise call the
    // disconnected handler, and deletion is deferred because close may be running inside a signal
    // of one of these sockets.
    const std::unordered_map<QTcpSocket*, Connection> connections = std::exchange(m_connections, {});
    for (const auto& [socket, connection] : connections) {
        m_unfinished.giveBack(connection.held);
        m_unsent.giveBack(connection.unsentHeld);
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
    // Counts connections, not requests: one has at most one late reply, since nothing more is read
    // from it while busy is set.
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const auto& entry) { return entry.second.busy; }));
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

void HttpListener::setSlowRequestFloor(int graceMs, qsizetype bytesPerSecond)
{
    m_slowGraceMs = graceMs;
    m_minBytesPerSecond = bytesPerSecond;
}

// Runs on a new connection, and again from the event loop when release or feed sees one still
// pending. At the cap with nobody to give way it simply stops, and the rest stay queued in the
// server until one of those calls it again.
void HttpListener::accept()
{
    while (m_server->hasPendingConnections()) {
        if (qsizetype(m_connections.size()) >= m_maxConnections && !makeRoomForNewcomer())
            break;
        QTcpSocket* socket = m_server->nextPendingConnection();
        // Unread requests wait in the system's buffers, not in ours.
        socket->setReadBufferSize(kReadAheadBytes);
        Connection& connection = m_connections[socket];
        connection.idleSince = m_clock.elapsed();
        // The timer is a child of the socket and dies with it, so it cannot fire for a deleted
        // connection.
        connection.waiting = new QTimer(socket);
        connection.waiting->setSingleShot(true);
        connect(connection.waiting, &QTimer::timeout, this, [this, socket] { drop(socket); });
        connection.waiting->start(m_incompleteTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Progress in writing drives the reply on: an endless one is topped up by pour, an
        // ordinary one gets its next pieces, or its end, from feed.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            const Connection* written = find(socket);
            if (written && written->endless != Reply::Endless::No)
                return pour(socket);
            feed(socket);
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

bool HttpListener::makeRoomForNewcomer()
{
    QTcpSocket* oldest = nullptr;
    qint64 since = 0;
    for (const auto& [socket, connection] : m_connections) {
        // A blank line in the buffer means a whole request header has arrived, which protects the
        // connection. A partial header does not, so a client that has sent only half of one can
        // still be displaced.
        const bool underWay = connection.busy || connection.closing || replying(connection, socket)
            || connection.buffer.contains("\r\n\r\n");
        if (!underWay && (!oldest || connection.idleSince < since)) {
            oldest = socket;
            since = connection.idleSince;
        }
    }
    if (!oldest)
        return false;
    // Closed, not reset: an idle client may still have its last reply to read.
    release(oldest);
    // Cut off first, because the entry is already released and the disconnected handler has
    // nothing left to do. Nothing is lost in closing now, since a connection with bytes still to
    // write was not chosen.
    oldest->disconnect(this);
    oldest->disconnectFromHost();
    oldest->deleteLater();
    return true;
}

// Called through the unfinished budget. The connection asking for room is not its own victim,
// because readFrom stamps lastByteAt just before it asks.
bool HttpListener::giveWayToNewRequest()
{
    const qint64 stalledBefore = m_clock.elapsed() - kPaceMs;
    QTcpSocket* stalled = nullptr;
    // Starting at the limit makes one comparison do both jobs, old enough and oldest so far. With
    // the clock at 5000 the limit is 4000: a last byte at 4200 is passed over, 3500 is taken, and
    // 2800 then replaces it.
    qint64 lastByteAt = stalledBefore;
    for (const auto& [socket, connection] : m_connections) {
        const bool underWay = connection.held > 0 && connection.requestSince >= 0 && !connection.busy
            && !connection.closing && !replying(connection, socket);
        if (underWay && connection.lastByteAt <= lastByteAt) {
            stalled = socket;
            lastByteAt = connection.lastByteAt;
        }
    }
    if (!stalled)
        return false;
    // Failing the request empties its buffer, and that gives its bytes back to the budget before
    // true is returned.
    fail(stalled, 503);
    return true;
}

void HttpListener::dropSlowRequests()
{
    const qint64 now = m_clock.elapsed();
    // The floor per second is turned into a floor per measuring interval: by default 16384 * 1000
    // / 1000 = 16384 bytes.
    const qsizetype floor = m_minBytesPerSecond * kPaceMs / 1000;
    // Slow ones are gathered first and failed after the loop, because closing a connection can
    // erase its entry from the table being walked.
    QList<QTcpSocket*> slow;
    for (auto& [socket, connection] : m_connections) {
        const bool pastGrace = connection.requestSince >= 0 && now - connection.requestSince >= m_slowGraceMs;
        if (pastGrace && !connection.busy && !connection.closing && !replying(connection, socket)
            && connection.bytesThisPace < floor)
            slow.append(socket);
        // Reset for every connection, judged or not, so the next round counts only what arrives
        // from here on.
        connection.bytesThisPace = 0;
    }
    for (QTcpSocket* socket : std::as_const(slow))
        fail(socket, 408);
}

HttpListener::Connection* HttpListener::find(QTcpSocket* socket)
{
    const auto found = m_connections.find(socket);
    return found == m_connections.end() ? nullptr : &found->second;
}

bool HttpListener::replying(const Connection& connection, const QTcpSocket* socket)
{
    // The three tests cover different replies. The budget share stays set until the system has
    // taken an ordinary reply with a body, while a reply to HEAD or an endless one takes no share
    // and shows only in the bytes waiting in the socket.
    return connection.unsentHeld > 0 || connection.bodySent < connection.bodySize || socket->bytesToWrite() > 0;
}

void HttpListener::readFrom(QTcpSocket* socket)
{
    Connection* connection = find(socket);
    // While a reply waits to be taken, the requests after it wait unread.
    if (!connection || connection->busy || connection->closing || replying(*connection, socket))
        return;
    // This may be empty: feed also calls here to go on with requests already in the buffer. The
    // request clock and the counters are then left as feed set them.
    const QByteArray read = socket->readAll();
    if (!read.isEmpty()) {
        const qint64 now = m_clock.elapsed();
        // The clock runs from the first byte of the request, not from the latest one: a request sent
        // a byte at a time must not hold its connection for ever.
        if (connection->buffer.isEmpty()) {
            connection->requestSince = now;
            connection->bytesThisPace = 0;
            connection->waiting->start(m_incompleteTimeoutMs);
        }
        connection->lastByteAt = now;
        connection->bytesThisPace += read.size();
        connection->buffer += read;
    }
    // Only newly read bytes can need more room, so a refusal here concerns the data just added.
    // The request is then answered 503 and the connection closes.
    if (!hold(*connection))
        return fail(socket, 503);

    while (true) {
        // Looked up again each round, since the handler or the reply may have ended the
        // connection. After most replies the loop stops here with bytes still to write, and feed
        // resumes it later.
        connection = find(socket);
        if (!connection || connection->busy || connection->closing || replying(*connection, socket))
            return;
        ReceivedRequest request;
        request.endpoint = m_endpoint;
        const HttpRequestReader::Outcome outcome = HttpRequestReader::take(connection->buffer, request, m_maxBodyBytes);
        // The result needs no check: taking a request only shrinks the buffer, so this can only
        // give bytes back.
        hold(*connection);
        if (outcome.kind == HttpRequestReader::Outcome::Incomplete)
            return;
        if (outcome.kind == HttpRequestReader::Outcome::Refused)
            return fail(socket, outcome.status);
        // What follows in the buffer is the next request, measured from now on.
        connection->requestSince = connection->buffer.isEmpty() ? -1 : m_clock.elapsed();
        if (!isServed(request.method)) {
            respond(socket, Reply::status(isKnown(request.method) ? 405 : 501), outcome.keepAlive, false);
            continue;
        }
        const Reply reply = m_handler(request);
        respond(socket, reply, outcome.keepAlive, request.method == "HEAD");
    }
}

// A reply passes through up to three stages, each calling this method again: wait for a future,
// wait out a delay, then write. During the first two, busy keeps further requests unread and feed
// idle, and the time-out is stopped because the wait is not the client's doing.
void HttpListener::respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly)
{
    if (reply.isToCome()) {
        Connection& waiting = m_connections[socket];
        waiting.busy = true;
        waiting.waiting->stop();
        const int delayMs = reply.delayMs();
        // With the socket as context: a connection gone by then gets nothing.
        QFuture<Reply> toCome = reply.toCome();
        // The delay is carried over to the finished reply, so it starts counting only once the
        // work is done.
        toCome.then(socket, [this, socket, delayMs, keepAlive, headOnly](Reply worked) {
            Connection* connection = find(socket);
            if (!connection)
                return;
            connection->busy = false;
            respond(socket, worked.withDelay(delayMs), keepAlive, headOnly);
        });
        return;
    }
    if (reply.delayMs() > 0) {
        Connection& late = m_connections[socket];
        late.busy = true;
        late.waiting->stop();
        Reply now = reply;
        // Without clearing the delay in the copy, the second call would take this branch again and
        // never write.
        now.withDelay(0);
        QTimer::singleShot(reply.delayMs(), socket, [this, socket, now, keepAlive, headOnly] {
            Connection* connection = find(socket);
            if (!connection)
                return;
            connection->busy = false;
            respond(socket, now, keepAlive, headOnly);
        });
        return;
    }
    Connection& connection = m_connections[socket];
    if (reply.dropsConnection()) {
        // Set before disconnecting, so that bytes still arriving are not read as another request.
        connection.closing = true;
        socket->disconnectFromHost();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.statusCode()) + ' ' + reasonPhrase(reply.statusCode())
        + "\r\n";
    if (!reply.contentType().isEmpty())
        head += "Content-Type: " + reply.contentType() + "\r\n";
    if (reply.statusCode() == 405)
        head += "Allow: GET, HEAD, POST\r\n";
    if (reply.endless() != Reply::Endless::No) {
        if (reply.endless() == Reply::Endless::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        // No length can be announced, so the end of the connection ends the body, and closing is
        // set at once to keep later requests unread.
        socket->write(head + "Connection: close\r\n\r\n");
        connection.endless = reply.endless();
        connection.endlessLeft = Reply::kEndlessCapBytes;
        connection.closing = true;
        pour(socket);
        return;
    }
    const qint64 size = reply.file() ? reply.file()->size() : reply.body().size();
    const qint64 sent = headOnly ? 0 : size;
    // Held until the system has taken it all: a body in memory, and the pieces in the socket's buffer.
    const qint64 needed = (reply.file() ? 0 : sent) + std::min<qint64>(sent, 2 * kWritePieceBytes);
    if (!m_unsent.take(needed))
        return respond(socket, Reply::status(503), false, false);
    connection.unsentHeld = needed;
    // HEAD announces the full size although bodySize, set below, is 0 and no body follows.
    head += "Content-Length: " + QByteArray::number(size) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    if (!headOnly) {
        connection.body = reply.body();
        connection.file = reply.file();
    }
    connection.bodySize = sent;
    connection.bodySent = 0;
    connection.closing = !keepAlive;
    feed(socket);
}

// Called once by respond and then on every bytesWritten. It tops the socket up, and acts on the
// end of the reply in two steps: when the last piece is in the socket, and when the socket has
// passed it all on.
void HttpListener::feed(QTcpSocket* socket)
{
    Connection* connection = find(socket);
    if (!connection || connection->busy)
        return;
    // Now the client is to read the reply; one that keeps reading keeps its connection.
    connection->waiting->start(m_incompleteTimeoutMs);
    while (connection->bodySent < connection->bodySize && socket->bytesToWrite() < kWritePieceBytes) {
        const qint64 piece = std::min<qint64>(connection->bodySize - connection->bodySent, kWritePieceBytes);
        // The position is set before each read and not remembered in the file, since another reply
        // may have moved it in between.
        if (connection->file) {
            // Other replies may read the same file.
            const QByteArray read = connection->file->seek(connection->bodySent) ? connection->file->read(piece)
                                                                                 : QByteArray();
            if (read.size() != piece)
                return drop(socket); // the file shrank: the length announced cannot be kept
            socket->write(read);
        } else {
            socket->write(connection->body.constData() + connection->bodySent, piece);
        }
        connection->bodySent += piece;
    }
    if (connection->bodySent < connection->bodySize)
        return;
    connection->body.clear();
    connection->file.reset();
    // The budget share is not given back here. release does that when the disconnected signal
    // arrives, after the remaining bytes have gone.
    if (connection->closing) {
        // Once: it closes when the system has taken the rest.
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();
        return;
    }
    if (socket->bytesToWrite() > 0)
        return;
    // The system has the whole reply: the next request is read, or awaited afresh.
    m_unsent.giveBack(std::exchange(connection->unsentHeld, 0));
    connection->bodySize = 0;
    connection->bodySent = 0;
    connection->idleSince = m_clock.elapsed();
    // Bytes of a next request may have waited here while the reply was written. Its clock restarts
    // now, so that wait does not count as slowness of the client.
    if (!connection->buffer.isEmpty()) {
        connection->requestSince = connection->idleSince;
        connection->bytesThisPace = 0;
    }
    // Idle now, it may give way to a connection waiting to be taken.
    if (m_server->hasPendingConnections())
        QMetaObject::invokeMethod(this, &HttpListener::accept, Qt::QueuedConnection);
    // Called directly because data the socket already holds may bring no further readyRead.
    readFrom(socket);
}

void HttpListener::pour(QTcpSocket* socket)
{
    static const QByteArray piece(64 * 1024, ' ');
    // A chunk starts with its size in hexadecimal: 65536 bytes give "10000".
    static const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    constexpr qint64 kAhead = 1024 * 1024;
    Connection* connection = find(socket);
    if (!connection)
        return;
    // A client that reads on keeps the connection; one that stops is dropped after the time-out.
    connection->waiting->start(m_incompleteTimeoutMs);
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kAhead) {
        if (connection->endlessLeft <= 0) {
            // From here bytesWritten leads to feed, which, with closing set and no body, only
            // restarts the time-out while the rest drains.
            connection->endless = Reply::Endless::No;
            socket->disconnectFromHost();
            return;
        }
        socket->write(connection->endless == Reply::Endless::Chunked ? chunk : piece);
        // Only body bytes count towards the cap, not the chunk framing.
        connection->endlessLeft -= piece.size();
    }
}

void HttpListener::fail(QTcpSocket* socket, int status)
{
    // What was read of the request goes at once; the rest of it is never read.
    Connection& connection = m_connections[socket];
    connection.buffer.clear();
    // With no request marked as under way, neither the pace check nor the give-way search picks
    // this connection again.
    connection.requestSince = -1;
    hold(connection);
    respond(socket, Reply::status(status), false, false);
}

bool HttpListener::hold(Connection& connection)
{
    // Only the difference is moved. With 300 held and 500 in the buffer, 200 more are taken; if
    // the buffer then shrinks to 100, 400 go back. On a refusal held stays as it was, so a later
    // release returns exactly what was taken.
    const qsizetype more = connection.buffer.size() - connection.held;
    if (more > 0 && !m_unfinished.take(more))
        return false;
    if (more < 0)
        m_unfinished.giveBack(-more);
    connection.held = connection.buffer.size();
    return true;
}

// Closes at once and discards unsent bytes. Signals are cut before abort so that its disconnected
// signal does not come back here, and the socket is deleted later because it may be the one now
// emitting.
void HttpListener::drop(QTcpSocket* socket)
{
    release(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// Gives back both budget shares and erases the entry, but leaves the socket to the caller. A
// second call for the same socket returns false and gives nothing back twice. Pointers to the
// entry are invalid afterwards.
bool HttpListener::release(QTcpSocket* socket)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return false;
    m_unfinished.giveBack(found->second.held);
    m_unsent.giveBack(found->second.unsentHeld);
    m_connections.erase(found);
    // Later, not while the caller may still hold a connection of the table.
    if (m_server->hasPendingConnections())
        QMetaObject::invokeMethod(this, &HttpListener::accept, Qt::QueuedConnection);
    return true;
}

} // namespace devserver
