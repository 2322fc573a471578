#include "devserver/HttpListener.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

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
    default:
        return "Status";
    }
}

} // namespace

HttpListener::HttpListener(Endpoint endpoint, Handler handler, QObject* parent)
    : QObject(parent)
    , m_endpoint(endpoint)
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpListener::accept);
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
    m_server->close();
    const QList<QTcpSocket*> sockets = m_connections.keys();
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

void HttpListener::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        Connection connection;
        connection.incomplete = new QTimer(socket);
        connection.incomplete->setSingleShot(true);
        connect(connection.incomplete, &QTimer::timeout, this, [this, socket] { drop(socket); });
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpListener::readFrom(QTcpSocket* socket)
{
    if (!m_connections.contains(socket))
        return;
    m_connections[socket].buffer += socket->readAll();

    while (m_connections.contains(socket) && !m_connections[socket].busy) {
        QByteArray& buffer = m_connections[socket].buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > kMaxHeaderBytes)
                return fail(socket, 431);
            break;
        }
        if (headerEnd > kMaxHeaderBytes)
            return fail(socket, 431);

        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return fail(socket, 400);

        ReceivedRequest request;
        request.endpoint = m_endpoint;
        request.method = requestLine[0];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return fail(socket, 400);
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        if (!request.header("Transfer-Encoding").isEmpty())
            return fail(socket, 501);
        qint64 length = 0;
        if (const QByteArray value = request.header("Content-Length"); !value.isEmpty()) {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok || length < 0)
                return fail(socket, 400);
        }
        if (length > kMaxBodyBytes)
            return fail(socket, 413);
        const qsizetype total = headerEnd + 4 + length;
        if (buffer.size() < total)
            break;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, total);
        m_connections[socket].incomplete->stop();

        const QByteArray target = requestLine[1];
        const qsizetype question = target.indexOf('?');
        request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
        request.query = question < 0 ? QByteArray() : target.mid(question + 1);

        const QByteArray connection = request.header("Connection").toLower();
        const bool keepAlive = requestLine[2] == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
        const Reply reply = m_handler(request);
        respond(socket, reply, keepAlive, request.method == "HEAD");
    }
    // The clock runs from the first byte of the request, not from the latest one: a request sent
    // a byte at a time must not hold its connection for ever.
    const auto connection = m_connections.constFind(socket);
    if (connection != m_connections.constEnd() && !connection->busy && !connection->buffer.isEmpty()
        && !connection->incomplete->isActive())
        connection->incomplete->start(m_incompleteTimeoutMs);
}

void HttpListener::respond(QTcpSocket* socket, const Reply& reply, bool keepAlive, bool headOnly)
{
    if (reply.delayMs() > 0) {
        m_connections[socket].busy = true;
        Reply now = reply;
        now.withDelay(0);
        QTimer::singleShot(reply.delayMs(), socket, [this, socket, now, keepAlive, headOnly] {
            if (!m_connections.contains(socket))
                return;
            m_connections[socket].busy = false;
            respond(socket, now, keepAlive, headOnly);
            if (keepAlive && m_connections.contains(socket))
                readFrom(socket);
        });
        return;
    }
    if (reply.dropsConnection()) {
        m_connections.remove(socket);
        socket->disconnectFromHost();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.statusCode()) + ' ' + reasonPhrase(reply.statusCode())
        + "\r\n";
    if (!reply.contentType().isEmpty())
        head += "Content-Type: " + reply.contentType() + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body().size()) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    if (!headOnly)
        socket->write(reply.body());
    if (!keepAlive) {
        m_connections.remove(socket);
        socket->disconnectFromHost();
    }
}

void HttpListener::fail(QTcpSocket* socket, int status)
{
    respond(socket, Reply::status(status), false, false);
}

void HttpListener::drop(QTcpSocket* socket)
{
    if (!m_connections.remove(socket))
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace devserver
