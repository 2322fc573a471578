// Cold start to the first painted frame, process against process: the app (against the local
// servers), a bare Qt window of the same size, and the floor (that window showing one label of
// Chinese text in the app's face), each started afresh and timed from the launch to the frame it
// reports. The three take turns in an order that rotates from round to round, so that a drift in the
// machine's load falls on each alike. Reports each one's median and the app's ratios to both.
#include "devserver/DevServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr int kFrameTimeoutMs = 10000;
constexpr int kRounds = 30;

struct Launch
{
    QString program;
    QStringList arguments;
};

QProcessEnvironment offscreenEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The app's settings and folders go to a scratch home, not the user's.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return environment;
}

// Milliseconds from the launch to the "first frame" line; negative when none came. The event loop
// runs meanwhile, so that the local servers in this process answer the app.
double timeToFirstFrame(const Launch& launch, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    double elapsed = -1;
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        while (process.canReadLine()) {
            if (process.readLine().startsWith("first frame")) {
                elapsed = double(clock.nsecsElapsed()) / 1e6;
                loop.quit();
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    process.start(launch.program, launch.arguments);
    loop.exec();
    process.kill();
    process.waitForFinished();
    return elapsed;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

QString besideThis(const char* program)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication qtApp(argc, argv);
    devserver::DevServer servers;
    if (!servers.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "local servers: %s\n", qPrintable(servers.errorString()));
        return 1;
    }
    const devserver::Ports ports = servers.ports();
    QTemporaryDir home;
    const QProcessEnvironment environment = offscreenEnvironment(home.path());
    const Launch app{besideThis("mingcheng"),
                     {QStringLiteral("--report-first-frame"), QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("--main-port"), QString::number(ports.main), QStringLiteral("--vehicle-port"),
                      QString::number(ports.vehicle), QStringLiteral("--upload-port"), QString::number(ports.upload),
                      QStringLiteral("--forum-port"), QString::number(ports.forum)}};
    const QStringList size{QString::number(kWidth), QString::number(kHeight)};
    const Launch bare{besideThis("bare_window"), size};
    const Launch floor{besideThis("floor_window"), size};

    // The first start stores the version and shows the new-feature pages; the benchmark times the
    // starts after it, which show the main screen, as a person's every later start does.
    if (timeToFirstFrame(app, environment) < 0) {
        std::fprintf(stderr, "%s showed no frame\n", qPrintable(app.program));
        return 1;
    }

    const std::array<Launch, 3> launches{app, bare, floor};
    benchmark::RegisterBenchmark("BM_ProcessToFirstFrame", [&launches, &environment](benchmark::State& state) {
        std::array<std::vector<double>, 3> times;
        int round = 0;
        for (auto _ : state) {
            for (int turn = 0; turn < int(launches.size()); ++turn) {
                const std::size_t which = std::size_t(round + turn) % launches.size();
                const double ms = timeToFirstFrame(launches[which], environment);
                if (ms < 0) {
                    state.SkipWithError("no frame reported");
                    return;
                }
                times[which].push_back(ms);
            }
            ++round;
        }
        const double appMs = median(times[0]);
        const double bareMs = median(times[1]);
        const double floorMs = median(times[2]);
        state.counters["app_ms"] = appMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["floor_ms"] = floorMs;
        state.counters["app/bare"] = appMs / bareMs;
        state.counters["app/floor"] = appMs / floorMs;
    })
        ->Iterations(kRounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
