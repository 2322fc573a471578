#pragma once

// What the benchmarks of the app's screens share: the app offscreen with settings of its own, the
// local servers in this process, waiting on the event loop, a screenful of scrolling and the run.
#include "common/PQTableView.h"
#include "devserver/DevServer.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace bench {

// Offscreen unless a platform is set; a base, so that it comes before the application reads it.
struct OffscreenUnlessSet
{
    OffscreenUnlessSet()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

// The app as a benchmark runs it: without animations, and with its user defaults in a folder that
// goes with it.
class BenchApplication : private OffscreenUnlessSet
{
public:
    BenchApplication(int& argc, char** argv)
        : m_app(argc, argv)
    {
        platform::Animation::setEnabled(false);
        platform::UserDefaults::setStoragePathForTesting(m_settings.filePath(QStringLiteral("defaults.ini")));
    }

private:
    QApplication m_app;
    QTemporaryDir m_settings;
};

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Starts the servers on free ports and points the app at them; false, said on stderr, when they fail.
inline bool startLocalServers(devserver::DevServer& server)
{
    if (!server.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "local servers: %s\n", qPrintable(server.errorString()));
        return false;
    }
    const devserver::Ports ports = server.ports();
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(ports.main);
    ServerConfig::setVehiclePort(ports.vehicle);
    ServerConfig::setUploadPort(ports.upload);
    ServerConfig::setForumPort(ports.forum);
    return true;
}

// A memory figure of the process from /proc/self/status ("VmRSS:" resident now, "VmHWM:" its peak), in MB.
inline double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Each iteration scrolls the list on by a screen (back to the top past its end), paints the window and
// runs what the event loop runs between frames: arrived pictures, and the views dropped on the way go.
inline void scrollScreenAndPaint(benchmark::State& state, PQTableView* list, QWidget* window)
{
    const qreal screenHeight = list->boundsSize().height();
    const qreal end = list->maximumContentOffset().y();
    qreal y = 0;
    list->setContentOffset(QPointF(0, y));
    for (auto _ : state) {
        y = y + screenHeight > end ? 0 : y + screenHeight;
        list->setContentOffset(QPointF(0, y));
        benchmark::DoNotOptimize(window->grab());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = double(list->numberOfSections());
    state.counters["widgets"] = double(window->findChildren<QWidget*>().size());
    state.counters["resident_MB"] = statusMegabytes("VmRSS:");
}

// Runs the benchmarks the command line picks; 1 on an argument it does not know.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
