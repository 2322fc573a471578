#include "platform/HttpClient.h"
#include "support/DevServerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <map>

using devserver::Endpoint;
using devserver::Reply;

namespace {

constexpr int kRuns = 10;
// Requests at once, as a screen's start sends them.
constexpr int kRequests = 3;
constexpr qint64 kAllowedGrowthKilobytes = 50 * 1024;
// Each request's form: near the server's bound for a form, so its body goes out over several turns.
constexpr int kFormBytes = 900 * 1024;

class ReplyBoundTest : public DevServerFixture
{
protected:
    // The child's lines "key value" by key, each key with its values in order.
    std::map<QByteArray, QList<QByteArray>> fetchInChild()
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
            {mainUrl().toString(), QString::number(kRequests), QString::number(20000), QString::number(kFormBytes)});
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
// and the client's memory stays near its idle figure on the way, run after run, also after a large
// form went out first.
TEST_F(ReplyBoundTest, EndlessReplyIsRefusedWithinBoundedMemory)
{
    for (const auto& [name, framing] :
         {std::pair{"chunked", Reply::Endless::Chunked}, std::pair{"no length", Reply::Endless::UntilClose}}) {
        SCOPED_TRACE(name);
        server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::endless(framing));
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(run);
            std::map<QByteArray, QList<QByteArray>> outcome = fetchInChild();
            const QByteArray refusal = "reply larger than "
                + QByteArray::number(platform::HttpClient::kDefaultMaxReplyBytes) + " bytes";
            EXPECT_EQ(outcome["status"], QList<QByteArray>(kRequests, "0"));
            EXPECT_EQ(outcome["error"], QList<QByteArray>(kRequests, refusal));
            const qint64 idle = outcome["idle"].value(0).toLongLong();
            const qint64 peak = outcome["peak"].value(0).toLongLong();
            EXPECT_GT(idle, 0);
            EXPECT_LE(peak - idle, kAllowedGrowthKilobytes) << "idle " << idle << " kB, peak " << peak << " kB";
            std::printf("%s: idle %lld kB, peak %lld kB\n", name, idle, peak);
        }
    }
}
