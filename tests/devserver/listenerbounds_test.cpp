/*
 * Puts limits of the development servers under pressure from raw sockets: idle connections, unread
 * replies, the request log, the connection cap and a lack of descriptors. A test usually changes
 * the settings, opens sockets through the fixture, then watches replies, socket states or the
 * memory of the process. Servers and clients live in the same process, so memory and descriptor
 * figures cover both sides. Settings that need a restart go through restartWith, which has to run
 * before the test connects; others are set on the running server.
 */
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using devserver::DevServer;
using devserver::Endpoint;
using devserver::Reply;

namespace {

// The 13 bytes announced are exactly "service=30106". Tests that cut off the last five characters
// rely on this: the server then has 8 of 13 bytes and must go on waiting.
const QByteArray kRequest = "POST /MingtuServer HTTP/1.1\r\nHost: x\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: 13\r\n\r\nservice=30106";

// What a client does to the servers' memory and descriptors, over raw sockets.
class ListenerBoundsTest : public DevServerFixture
{
protected:
    // Takes effect on the restart it makes.
    void restartWith(const std::function<void(DevServer::Settings&)>& change)
    {
        // Starts from the current settings, so whatever the change leaves alone is kept. The
        // restart asks for any free ports, so a port read earlier may no longer be right.
        DevServer::Settings settings = server().settings();
        change(settings);
        server().setSettings(settings);
        ASSERT_TRUE(server().start(devserver::Ports::anyFree()));
    }

    // The caller owns the socket. A failed connection is reported but does not end the test, and
    // the socket is returned all the same.
    std::unique_ptr<QTcpSocket> connectToMain()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server().ports().main);
        EXPECT_TRUE(socket->waitForConnected(3000));
        return socket;
    }

    static bool closed(QTcpSocket& socket, int timeoutMs)
    {
        // Any state but connected counts, so a socket that is still closing passes, as would one
        // that never connected.
        return waitUntil([&] { return socket.state() != QAbstractSocket::ConnectedState; }, timeoutMs);
    }

    // Reads until the socket has had `count` replies to 30106.
    static bool readReplies(QTcpSocket& socket, int count, QByteArray* read, int timeoutMs = 5000)
    {
        // New bytes are appended to the caller's buffer and status lines are counted over all of
        // it, so count is a running total, not the number of further replies. It can return before
        // the last body has fully arrived.
        return waitUntil(
            [&] {
                *read += socket.readAll();
                return read->count("HTTP/1.1 200 OK") >= count;
            },
            timeoutMs);
    }
};

TEST_F(ListenerBoundsTest, AConnectionThatKeepsTheServerWaitingIsClosed)
{
    // Scaled for slow runs, as are the tolerances below that depend on it.
    const int timeoutMs = 250 * TestDriver::waitScale();
    restartWith([&](DevServer::Settings& settings) { settings.incompleteRequestTimeoutMs = timeoutMs; });
    const struct
    {
        const char* why;
        QByteArray sent; // before the server waits
        bool answered;
    } cases[] = {
        {"sends nothing", {}, false},
        {"sends nothing after its reply", kRequest, true},
        {"part of a request after a reply", kRequest + "POST /Ming", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<QTcpSocket> socket = connectToMain();
        QElapsedTimer clock;
        clock.start();
        socket->write(c.sent);
        QByteArray read;
        if (c.answered) {
            ASSERT_TRUE(readReplies(*socket, 1, &read));
        }
        // Measures from the reply where there is one, otherwise from just after the connection was
        // made.
        clock.restart();
        // At a scale of 1 the close must come no sooner than 200 ms and within 3250 ms of the
        // restart of the clock.
        EXPECT_TRUE(closed(*socket, 3000 + timeoutMs));
        // The server's wait starts a moment before the test sees the reply, longer on a slow run.
        EXPECT_GE(clock.elapsed(), timeoutMs - 50 * TestDriver::waitScale()) << "not long before the time-out";
    }

    // A connection in use is kept for longer than the time-out.
    const std::unique_ptr<QTcpSocket> socket = connectToMain();
    QByteArray read;
    // The rounds outlast the time-out whatever the scale: 250 ms gives 250 / 100 + 2 = 4 rounds,
    // at least 400 ms in all, with pauses well below the limit between requests.
    for (int round = 1; round <= timeoutMs / 100 + 2; ++round) {
        // The condition is never true, so this is a plain pause of 100 ms.
        waitUntil([] { return false; }, 100);
        socket->write(kRequest);
        ASSERT_TRUE(readReplies(*socket, round, &read)) << round;
    }
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
}

TEST_F(ListenerBoundsTest, RepliesNotReadHoldBackTheRequestsAfterThem)
{
    // Forty replies of 4 MB make 160 MB, far more than the socket buffers between the two ends can
    // take in.
    const QByteArray big(4 * 1024 * 1024, 'x');
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::raw(big));
    constexpr int kPipelined = 40;
    const std::unique_ptr<QTcpSocket> socket = connectToMain();
    // With a bounded read buffer Qt stops taking data from the system once it is full, so the
    // pressure reaches the server. Without a bound the client would swallow the replies in the
    // background.
    socket->setReadBufferSize(64 * 1024); // the client reads nothing for now
    QByteArray requests;
    for (int i = 0; i < kPipelined; ++i)
        requests += kRequest;
    socket->write(requests);
    waitUntil([] { return false; }, 1000);
    // Requests the server has taken so far. A server that read ahead regardless of unsent replies
    // would be near 40 here.
    const qsizetype taken = server().receivedRequests().size();
    EXPECT_GE(taken, 1);
    EXPECT_LE(taken, 8) << "a few replies fill the system's buffers; the rest wait unread";

    // Zero lifts the bound, so the replies flow again and the held-back requests get their turn.
    socket->setReadBufferSize(0);
    qint64 bytes = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            bytes += socket->readAll().size();
            // Headers are counted too, so this can turn true slightly before the last body is
            // complete; the request count below is what matters.
            return bytes >= qint64(kPipelined) * big.size();
        },
        20000));
    EXPECT_EQ(server().receivedRequests().size(), kPipelined) << "every request is answered once read";
}

// Of this process, which runs the servers.
qint64 residentKilobytes()
{
    // The kernel reports the resident size in a line such as "VmRSS:   51234 kB", from which 51234
    // is returned. The result is -1 if the file cannot be opened or has no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

TEST_F(ListenerBoundsTest, RepliesNobodyReadsHoldLittleAndStillArriveWhole)
{
    QByteArray picture(4 * 1024 * 1024, Qt::Uninitialized);
    // The values change from byte to byte (0, 2, 4, 7, 9 and so on), so lost or swapped pieces
    // show up in the final comparison where a uniform fill would hide them.
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7 / 3);
    ASSERT_TRUE(server().putImage(QStringLiteral("upload/big.png"), picture));
    const QByteArray request = "GET /carupload/client/upload/big.png HTTP/1.1\r\nHost: x\r\n\r\n";
    // Taken after the picture is stored, so its own 4 MB is not counted against the replies.
    const qint64 before = residentKilobytes();
    std::vector<std::unique_ptr<QTcpSocket>> readers;
    for (int i = 0; i < 24; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->setReadBufferSize(4096);
        socket->connectToHost(QHostAddress::LocalHost, server().ports().upload);
        // Qt queues what is written while the connection is still being made, so there is no need
        // to wait for it here.
        socket->write(request);
        readers.push_back(std::move(socket));
    }
    waitUntil([] { return false; }, 1000);
    // Whole, they would be 96 MB.
    EXPECT_LT(residentKilobytes() - before, 24 * 1024) << "KB taken by 24 unread replies";

    // A reply that would take the unsent replies past their bound is refused.
    DevServer::Settings settings = server().settings();
    // Leaves 1 MB of room above what is unsent now, so the 2 MB reply set below cannot fit,
    // whatever the readers hold at this moment.
    settings.unsentReplyBytes = server().unsentReplyBytes() + 1024 * 1024;
    server().setSettings(settings);
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::raw(QByteArray(2 * 1024 * 1024, 'x')));
    const std::unique_ptr<QTcpSocket> refused = connectToMain();
    refused->write(kRequest);
    // Peeking leaves the bytes in place, so the check can be repeated from the start of the reply
    // if the status line arrives in pieces.
    EXPECT_TRUE(waitUntil([&] { return refused->peek(64).startsWith("HTTP/1.1 503"); }));

    for (const auto& socket : readers) {
        // The readers were served before the bound was tightened, and must still get their replies
        // in full.
        socket->setReadBufferSize(0);
        QByteArray read;
        ASSERT_TRUE(waitUntil(
            [&] {
                read += socket->readAll();
                // The size test comes first and spares the search and the copy while little has
                // arrived. The header's end must be present before its position is used, as
                // indexOf gives -1 without it.
                return read.size() >= picture.size() && read.contains("\r\n\r\n")
                    && read.mid(read.indexOf("\r\n\r\n") + 4).size() >= picture.size();
            },
            10000));
        EXPECT_TRUE(read.startsWith("HTTP/1.1 200"));
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of picture.
        EXPECT_TRUE(read.mid(read.indexOf("\r\n\r\n") + 4) == picture) << "every byte, in order";
    }
}

TEST_F(ListenerBoundsTest, TheLogsBoundHoldsForRequestsOfManyTinyFields)
{
    constexpr qsizetype kLogBytes = 8 * 1024 * 1024;
    DevServer::Settings settings = server().settings();
    settings.requestLogBytes = kLogBytes;
    server().setSettings(settings);
    // The body is about 149 KB but splits into 20001 fields, so what is kept for a field can far
    // outweigh its few characters.
    QByteArray body = "service=30106";
    for (int i = 0; i < 20000; ++i)
        body += "&f" + QByteArray::number(i) + '=';
    const qint64 before = residentKilobytes();
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(postFormAndWait(mainUrl(), body).statusCode, 200);
    // Counted by their bytes alone, some 20 of them would be kept, 60 MB and more.
    EXPECT_LT(residentKilobytes() - before, 3 * kLogBytes / 1024);
}

TEST_F(ListenerBoundsTest, AtTheCapAConnectionWithoutARequestGivesWay)
{
    restartWith([](DevServer::Settings& settings) {
        // underWay and idle fill both places, so the next connection can get in only if one of
        // them goes. The minute of grace is far longer than the waits in this test.
        settings.maxConnections = 2;
        settings.slowRequestGraceMs = 60000;
    });
    const std::unique_ptr<QTcpSocket> underWay = connectToMain();
    underWay->write(kRequest.chopped(5));
    const std::unique_ptr<QTcpSocket> idle = connectToMain();
    // The server must have read the partial request before a third client arrives; until then
    // underWay looks just as idle as the other.
    ASSERT_TRUE(waitUntil([&] { return server().unfinishedRequestBytes() > 0; }));

    const std::unique_ptr<QTcpSocket> first = connectToMain();
    first->write(kRequest);
    QByteArray read;
    EXPECT_TRUE(readReplies(*first, 1, &read, 1000)) << "taken at once";
    EXPECT_TRUE(closed(*idle, 1000)) << "the idle one gave way";
    EXPECT_EQ(underWay->state(), QAbstractSocket::ConnectedState) << "a request under way keeps its place";

    // Both under way: one sent part of its request, the other waits for a late reply.
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::delay(600));
    first->write(kRequest);
    // Without this wait the connection of first might still count as idle, and would give way to
    // the next one.
    ASSERT_TRUE(waitUntil([&] { return server().hasPendingReplies(); }));
    const std::unique_ptr<QTcpSocket> waiting = connectToMain();
    waiting->write(kRequest);
    QByteArray waited;
    // Watched for 300 ms, half the delay of the reply, so first is still waiting for its own
    // answer throughout.
    EXPECT_FALSE(readReplies(*waiting, 1, &waited, 300)) << "no connection is idle";
    server().clearReplies();
    // The five characters cut off above, which bring the body to its announced 13 bytes.
    underWay->write(kRequest.right(5));
    QByteArray answered;
    EXPECT_TRUE(readReplies(*underWay, 1, &answered));
    EXPECT_TRUE(readReplies(*waiting, 1, &waited)) << "taken once one is idle";
}

// Opens /dev/null until no descriptor is left under a lowered limit; gives them all back after.
class DescriptorShortage
{
public:
    DescriptorShortage()
    {
        getrlimit(RLIMIT_NOFILE, &m_limit);
        // The highest descriptor in use decides how far the limit can drop. Sockets and pipes show
        // up as links to no real file, which the System filter includes.
        int highest = 0;
        for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, entry.toInt());
        rlimit lowered = m_limit;
        // The limit is one more than the highest number that can be opened: if 20 is the highest
        // in use, the limit is 28 and 21 to 27 are left, plus any gaps below. That keeps the loop
        // short. The hard limit is untouched, so the soft one can be raised again later.
        lowered.rlim_cur = rlim_t(highest + 8);
        setrlimit(RLIMIT_NOFILE, &lowered);
        while (true) {
            // open takes the lowest free number, so gaps are filled as well before it fails.
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            m_held.push_back(fd);
        }
    }
    ~DescriptorShortage()
    {
        giveBack(m_held.size());
        setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    // A copy would close the same descriptors a second time, by then perhaps in use for something
    // else.
    DescriptorShortage(const DescriptorShortage&) = delete;
    DescriptorShortage& operator=(const DescriptorShortage&) = delete;

    void giveBack(size_t count)
    {
        // Asking for more than is held just closes what there is.
        for (; count > 0 && !m_held.empty(); --count) {
            ::close(m_held.back());
            m_held.pop_back();
        }
    }
    size_t held() const { return m_held.size(); }

private:
    // The limits as they were found, put back by the destructor.
    rlimit m_limit{};
    std::vector<int> m_held;
};

TEST_F(ListenerBoundsTest, TheListenerAcceptsAgainOnceDescriptorsAreFree)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need descriptors too (a pipe to probe memory); with none left they
    // report faults that are not there.
    GTEST_SKIP() << "needs descriptors the sanitizer runtime would lack";
#endif
    QByteArray read;
    {
        // The inner scope ends the shortage before the last check. The client is declared after it
        // and so is destroyed first.
        DescriptorShortage shortage;
        ASSERT_GT(shortage.held(), 0u);
        // One for the client's socket, none for the server's side of it.
        shortage.giveBack(1);
        // This succeeds although the server cannot accept: the system completes the connection and
        // queues it for the listener. The client's socket uses up the one free descriptor.
        const std::unique_ptr<QTcpSocket> client = connectToMain();
        client->write(kRequest);
        EXPECT_FALSE(readReplies(*client, 1, &read, 600)) << "nothing to accept it with";
        // No new connection arrives to wake the listener, so it has to come back to the queued one
        // by itself.
        shortage.giveBack(shortage.held());
        EXPECT_TRUE(readReplies(*client, 1, &read)) << "accepted once a descriptor is free";
    }
    const std::unique_ptr<QTcpSocket> later = connectToMain();
    later->write(kRequest);
    // readReplies counts over the whole buffer, so the earlier reply would satisfy it at once.
    read.clear();
    EXPECT_TRUE(readReplies(*later, 1, &read));
}

} // namespace
