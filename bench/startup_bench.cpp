// Cold start to the first painted frame, process against process: the app (against the local
// servers) and a bare Qt window of the same size, each started afresh and timed from the launch to
// the frame it reports. Prints the ratio of the medians.
#include "RatioReporter.h"
#include "devserver/DevServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;
constexpr int kFrameTimeoutMs = 10000;
constexpr int kLaunches = 30;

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

void timeLaunches(benchmark::State& state, const Launch& launch, const QProcessEnvironment& environment)
{
    for (auto _ : state) {
        const double ms = timeToFirstFrame(launch, environment);
        if (ms < 0) {
            state.SkipWithError("no frame reported");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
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
    const Launch bare{besideThis("bare_window"), {QString::number(kWidth), QString::number(kHeight)}};

    // The first start stores the version and shows the new-feature pages; the benchmark times the
    // starts after it, which show the main screen, as a person's every later start does.
    if (timeToFirstFrame(app, environment) < 0) {
        std::fprintf(stderr, "%s showed no frame\n", qPrintable(app.program));
        return 1;
    }

    for (const auto& [name, launch] : {std::pair{"BM_AppProcessToFirstFrame", app},
                                       std::pair{"BM_BareWindowProcessToFirstFrame", bare}}) {
        benchmark::RegisterBenchmark(name, [&environment, launch = launch](benchmark::State& state) {
            timeLaunches(state, launch, environment);
        })
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kLaunches)
            ->DisplayAggregatesOnly()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_AppProcessToFirstFrame", "BM_BareWindowProcessToFirstFrame", "start-up / bare window");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
