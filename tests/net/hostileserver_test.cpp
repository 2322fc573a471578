/*
 * Runs the app's request client and image loader against a loopback server that answers too much,
 * too slowly or with a redirect, and checks how the exchange ends. SetUp narrows the time-out and
 * size limits so that a case finishes within seconds. A case builds a HostileServer with a body of
 * known size, starts one load or post, and waits for a callback to fill outcome. The server shares
 * the test's thread, so it answers while qWaitFor spins the event loop. Afterwards the outcome,
 * elapsed time, bytes written and stray connections are compared with the case.
 */
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/ImageLoader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Also sets the drip interval (a quarter of it, 250 ms) and the test's own wait (2 s more, so 3
// s).
constexpr int kTimeoutSeconds = 1;
constexpr int kMaxReplyKilobytes = 64;
constexpr int kMaxImageKilobytes = 128;

enum class Misbehaviour {
    None, // answers the body it was given
    Endless, // a 200 without a length whose body never ends
    Dripping, // one byte of the body at a time, each well inside the time-out
    Redirect, // a 307 to a server at another origin
};

// A loopback HTTP server that misbehaves on purpose. It answers once the request is in, counts what
// it managed to write, and a second server stands at the origin a redirect points to.
class HostileServer
{
public:
    HostileServer(Misbehaviour misbehaviour, QByteArray body, QByteArray contentType)
        : m_misbehaviour(misbehaviour)
        , m_body(std::move(body))
        , m_contentType(std::move(contentType))
    {
        // No port is given, so the system picks a free one; origin() and the Location header read
        // it back, which works only once listening has begun.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        EXPECT_TRUE(m_elsewhere.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // drained until it yields null.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
        QObject::connect(&m_elsewhere, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_elsewhere.nextPendingConnection()) {
                // Counts the connection itself, before any request is read: reaching this port at
                // all already means that the redirect was followed.
                ++m_elsewhereConnections;
                socket->close();
                socket->deleteLater();
            }
        });
    }

    QString origin() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    qint64 bytesWritten() const { return m_written; }
    int elsewhereConnections() const { return m_elsewhereConnections; }

private:
    void accept(QTcpSocket* socket)
    {
        // State of one connection. The readyRead handler holds it by shared pointer, so it lives
        // as long as that connection between signal and slot.
        struct Request
        {
            QByteArray bytes;
            bool answered = false;
        };
        auto request = std::make_shared<Request>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Drives the endless body: when the socket has passed bytes on, pour tops the buffer up
        // again, which leads to the next bytesWritten. A client that stops reading stalls this
        // cycle, and m_written stops growing with it.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 bytes) {
            m_written += bytes;
            if (m_misbehaviour == Misbehaviour::Endless)
                pour(socket);
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->bytes.append(socket->readAll());
            // A request may arrive in pieces, so nothing is answered until the blank line and the
            // whole body are in. With the blank line found at 120 and a length of 30, that takes
            // 120 + 4 + 30 = 154 bytes.
            const qsizetype end = request->bytes.indexOf("\r\n\r\n");
            if (request->answered || end < 0
                || request->bytes.size() < end + 4 + contentLength(request->bytes.left(end)))
                return;
            request->answered = true;
            answer(socket);
        });
    }

    static qint64 contentLength(const QByteArray& head)
    {
        // Splitting at the line feed leaves a carriage return on the line, which trimmed() removes
        // before the number is parsed; 15 is the length of "content-length:".
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        // A request without the header, such as a plain GET for a picture, counts as complete at
        // its blank line.
        return 0;
    }

    void answer(QTcpSocket* socket)
    {
        switch (m_misbehaviour) {
        case Misbehaviour::None:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
            // Closes after the pending bytes are written, so a large body is not cut short here.
            socket->disconnectFromHost();
            break;
        case Misbehaviour::Endless:
            // With no length announced, the body lasts until the connection closes. The client
            // cannot refuse it from the header and has to count what arrives.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\nConnection: close\r\n\r\n");
            pour(socket);
            break;
        case Misbehaviour::Dripping: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType
                          + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n");
            // Owned by the socket, so the dripping ends when the socket is deleted. The position
            // sent lives in the lambda, which is mutable for that reason.
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [this, socket, sent = qsizetype(0)]() mutable {
                if (sent < m_body.size())
                    socket->write(m_body.mid(sent++, 1));
            });
            // Four bytes a second: a body of 1000 bytes would need 250 s. Since data keeps coming
            // every 250 ms, a limit on silence alone would not end the exchange; it takes a limit
            // on the whole.
            drip->start(kTimeoutSeconds * 1000 / 4);
            break;
        }
        case Misbehaviour::Redirect:
            socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:"
                          + QByteArray::number(m_elsewhere.serverPort())
                          + "/MingtuServer\r\nContent-Length: 0\r\n\r\n");
            break;
        }
    }

    // Keeps a megabyte on its way, for as long as the client reads.
    void pour(QTcpSocket* socket)
    {
        static const QByteArray chunk(64 * 1024, ' ');
        // From an empty buffer this queues sixteen chunks of 64 KB and stops. The bound on
        // bytesToWrite keeps the test's own memory flat, and the state check stops the loop once
        // the client has hung up.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024)
            socket->write(chunk);
    }

    Misbehaviour m_misbehaviour;
    QByteArray m_body;
    QByteArray m_contentType;
    QTcpServer m_server;
    QTcpServer m_elsewhere;
    qint64 m_written = 0;
    int m_elsewhereConnections = 0;
};

// Gives valid JSON of exactly the wanted size, so a case can sit right on the limit. The opening
// takes 26 bytes and the end 2, so 65536 leaves 65508 for the padding. A positive size must be at
// least 28.
QByteArray jsonOfSize(qint64 size)
{
    if (size <= 0)
        return "{}";
    QByteArray json = R"({"result":"100000","pad":")";
    const QByteArray end = "\"}";
    json += QByteArray(size - json.size() - end.size(), 'x') + end;
    return json;
}

QByteArray pngOfSize(qint64 size)
{
    // Noise does not compress: a picture of about the wanted size, padded up with trailing bytes
    // that decoders ignore.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y) % 256, (x ^ y) * 5 % 256));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The size is a minimum: a picture that already encodes to more is returned whole, not cut.
    if (png.size() < size)
        png += QByteArray(size - png.size(), '\0');
    return png;
}

enum class Client { Request, Image };

struct Case
{
    const char* name;
    Client client;
    Misbehaviour misbehaviour;
    qint64 bodyBytes;
    bool succeeds;
    // When false the elapsed time is not compared with the time-out; the case must still end
    // within the test's wait.
    bool endsBeforeTheTimeOut;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class HostileServerTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        // These settings are static and outlast the test, so they are reset on both sides: before
        // narrowing them here, and in TearDown for the tests that follow.
        ServerConfig::resetToDefaults();
        ServerConfig::setTimeoutSeconds(kTimeoutSeconds);
        ServerConfig::setMaxReplyKilobytes(kMaxReplyKilobytes);
        ServerConfig::setMaxImageKilobytes(kMaxImageKilobytes);
    }
    void TearDown() override { ServerConfig::resetToDefaults(); }
};

} // namespace

// Each misbehaviour ends as a network failure ("0" to the request client's callers, a null picture
// from the image loader), soon and without the app's memory following the server.
TEST_P(HostileServerTest, EndsAsANetworkFailureInBoundedTimeAndMemory)
{
    const Case& c = GetParam();
    const bool image = c.client == Client::Image;
    HostileServer server(c.misbehaviour, image ? pngOfSize(c.bodyBytes) : jsonOfSize(c.bodyBytes),
                         image ? "image/png" : "application/json");

    // Written by reference from the callbacks, and declared ahead of context and loader so that it
    // is destroyed after them. Empty means that no callback has run.
    std::optional<QString> outcome;
    QObject context;
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    platform::ImageLoader loader(cache.path());
    if (image) {
        loader.load(QUrl(QStringLiteral("http://%1/car.png").arg(server.origin())), &context,
                    [&](const QPixmap& pixmap) {
                        outcome = pixmap.isNull() ? QStringLiteral("no picture") : QStringLiteral("success");
                    });
    } else {
        // This object is gone before the wait below begins, so the outcome has to arrive without
        // it.
        TRQHttpApi api;
        api.postWithApiPath(
            server.origin() + QStringLiteral("/MingtuServer"),
            {{QStringLiteral("service"), QStringLiteral("90001")},
             {QStringLiteral("password"), QStringLiteral("secret123")}},
            {}, [&](const QVariantMap&) { outcome = QStringLiteral("success"); },
            [&](const QString& message, const QString&) { outcome = QStringLiteral("failed: ") + message; }, {},
            [&](const QString& status) { outcome = QStringLiteral("network error ") + status; }, &context);
    }
    const int timeoutMs = kTimeoutSeconds * 1000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, timeoutMs + 2000))
        << "no outcome after " << clock.elapsed() << " ms";
    const qint64 elapsed = clock.elapsed();

    const QString failure = image ? QStringLiteral("no picture") : QStringLiteral("network error 0");
    EXPECT_EQ(*outcome, c.succeeds ? QStringLiteral("success") : failure);
    if (c.endsBeforeTheTimeOut) {
        EXPECT_LT(elapsed, timeoutMs) << "ended by the time-out, not by the bound";
    }
    // Once refused, the client reads no further: the server could not push much past the bound.
    EXPECT_LT(server.bytesWritten(), 32 * 1024 * 1024);
    EXPECT_EQ(server.elsewhereConnections(), 0) << "a redirect was followed";
}

// The limit is inclusive: 65536 bytes succeed and 65537 fail. The endless and redirect cases give
// a size of 0 because their answers do not use the body. Case names become test names, so they
// hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Replies, HostileServerTest,
    ::testing::Values(
        Case{"RequestFitsTheBound", Client::Request, Misbehaviour::None, kMaxReplyKilobytes * 1024, true, true},
        Case{"RequestOversized", Client::Request, Misbehaviour::None, kMaxReplyKilobytes * 1024 + 1, false, true},
        Case{"RequestEndless", Client::Request, Misbehaviour::Endless, 0, false, true},
        Case{"RequestDripping", Client::Request, Misbehaviour::Dripping, 1000, false, false},
        Case{"RequestRedirectedElsewhere", Client::Request, Misbehaviour::Redirect, 0, false, true},
        Case{"ImageFitsTheBound", Client::Image, Misbehaviour::None, kMaxImageKilobytes * 1024, true, true},
        Case{"ImageOversized", Client::Image, Misbehaviour::None, 8 * 1024 * 1024, false, true},
        Case{"ImageEndless", Client::Image, Misbehaviour::Endless, 0, false, true},
        Case{"ImageDripping", Client::Image, Misbehaviour::Dripping, 1000, false, false},
        Case{"ImageRedirectedElsewhere", Client::Image, Misbehaviour::Redirect, 0, false, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
