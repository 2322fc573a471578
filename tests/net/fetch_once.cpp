// A child process for the reply-bound test: posts a form to one address a few times at once with the
// app's request client, as a screen's start does, and prints what the test reads, each on its own line:
//   "idle <kB>"   resident memory before the requests
//   "status <n>"  each reply's status (0 for a failure), "error <text>" its failure
//   "peak <kB>"   the process's peak resident memory once every outcome is in
// argv: url count [timeout ms [form bytes]]: a form of that many bytes (within the server's bound) takes
// the sending of its body several turns, so the reply's read bound must hold after the body is out.
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    int left = std::atoi(argv[2]);
    const int timeoutMs = argc > 3 ? std::atoi(argv[3]) : platform::HttpClient::kUseDefaultTimeout;
    QByteArray form = "service=30301";
    if (argc > 4)
        form += "&note=" + QByteArray(std::max(0, std::atoi(argv[4]) - int(form.size()) - 6), 'x');
    platform::HttpClient::networkAccessManager();
    std::printf("idle %lld\n", statusKilobytes("VmRSS:"));
    std::fflush(stdout);
    for (int i = 0; i < left; ++i) {
        platform::HttpClient::postForm(
            url, form, nullptr,
            [&left](const platform::HttpResponse& response) {
                std::printf("status %d\nerror %s\n", response.statusCode, qPrintable(response.errorString));
                if (--left == 0) {
                    std::printf("peak %lld\n", statusKilobytes("VmHWM:"));
                    QCoreApplication::quit();
                }
                std::fflush(stdout);
            },
            timeoutMs);
    }
    return QCoreApplication::exec();
}
