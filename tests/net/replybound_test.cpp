#include "platform/HttpClient.h"
#include "support/DevServerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <iterator>
#include <map>

using devserver::Endpoint;
using devserver::Reply;

namespace {

constexpr int kRuns = 10;
// Requests at once, as a screen's start sends them.
constexpr int kRequests = 3;
constexpr qint64 kAllowedGrowthKilobytes = 50 * 1024;
// The forms the requests post, in turns, each for kRuns runs: a tiny one, and one near the server's bound
// for a form, whose body takes several turns to go out.
constexpr int kFormBytes[] = {0, 900 * 1024};

class ReplyBoundTest : public DevServerFixture
{
protected:
    // The child's lines "key value" by key, each key with its values in order.
    std::map<QByteArray, QList<QByteArray>> fetchInChild(int formBytes)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Under AddressSanitizer freed memory waits in a quarantine, which would count as held.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
        child.setProcessEnvironment(environment);
        child.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fetch_once")),
            {mainUrl().toString(), QString::number(kRequests), QString::number(20000), QString::number(formBytes)});
        // The local servers answer in this process: the event loop runs while the child reads.
        EXPECT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }, 15000));
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
        std::map<QByteArray, QList<QByteArray>> lines;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const qsizetype space = line.indexOf(' ');
            if (space > 0)
                lines[line.left(space)].append(line.mid(space + 1));
        }
        return lines;
    }
};

} // namespace

// A body that never ends, chunked or with no length, is refused once what arrived passes the bound,
// and the client's memory stays near its idle figure on the way, run after run, after a tiny form and
// after a large one.
TEST_F(ReplyBoundTest, EndlessReplyIsRefusedWithinBoundedMemory)
{
    for (const auto& [name, framing] :
         {std::pair{"chunked", Reply::Endless::Chunked}, std::pair{"no length", Reply::Endless::UntilClose}}) {
        SCOPED_TRACE(name);
        server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::endless(framing));
        for (int run = 0; run < kRuns * int(std::size(kFormBytes)); ++run) {
            SCOPED_TRACE(run);
            const int formBytes = kFormBytes[run % std::size(kFormBytes)];
            SCOPED_TRACE(formBytes);
            std::map<QByteArray, QList<QByteArray>> outcome = fetchInChild(formBytes);
            const QByteArray refusal = "reply larger than "
                + QByteArray::number(platform::HttpClient::kDefaultMaxReplyBytes) + " bytes";
            EXPECT_EQ(outcome["status"], QList<QByteArray>(kRequests, "0"));
            EXPECT_EQ(outcome["error"], QList<QByteArray>(kRequests, refusal));
            const qint64 idle = outcome["idle"].value(0).toLongLong();
            const qint64 peak = outcome["peak"].value(0).toLongLong();
            EXPECT_GT(idle, 0);
            EXPECT_LE(peak - idle, kAllowedGrowthKilobytes) << "idle " << idle << " kB, peak " << peak << " kB";
            std::printf("%s, form of %d bytes: idle %lld kB, peak %lld kB\n", name, formBytes, idle, peak);
        }
    }
}
