// The car detail page against the local servers in this process: opening it from a row of the
// market (the row's tap, the push, the overview's request and reply, the body built and the window
// painted), 50 times over the first page's cars, and the process's resident memory after rounds of
// 50 opens and closes, which must not grow from round to round.
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/PQTableView.h"
#include "devserver/DevServer.h"
#include "home/MCMarketViewController.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kOpens = 50;
constexpr int kPageSize = 10;

struct App
{
    devserver::DevServer server;
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* nav = nullptr;
    MCMarketViewController* market = nullptr;
};

App* g_app = nullptr;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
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

// The heap the process holds in use, in MiB.
double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Resident memory of the process in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Taps row i of the market list as a user would and waits until the car's overview is drawn.
MCCheliangGaikuangCon* openRow(int i)
{
    PQTableView* list = g_app->market->listView();
    g_app->market->didSelectRowAtIndexPath(list, {i % kPageSize, 0});
    auto* page = qobject_cast<MCCheliangGaikuangCon*>(g_app->nav->topViewController());
    if (!page || !waitUntil([page] { return page->hasOverview(); }))
        return nullptr;
    benchmark::DoNotOptimize(g_app->window->grab());
    return page;
}

// Back to the market, with the page and its replies gone.
void close()
{
    g_app->nav->popToRootViewControllerAnimated(false);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The similar cars asked after the overview arrive for a page that is gone.
    waitUntil([] { return false; }, 30);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The server's log of requests is the server's memory, not the app's.
    g_app->server.clearReceived();
}

void BM_CarDetail_OpenFromMarketRow(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        if (!openRow(i++)) {
            state.SkipWithError("the overview did not come");
            return;
        }
        state.PauseTiming();
        close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CarDetail_OpenFromMarketRow)->Iterations(kOpens)->Unit(benchmark::kMillisecond);

// Rounds of 50 opens and closes: the heap in use and the resident memory after each round, and
// what stays behind an open from the first round's end to the last's.
void BM_CarDetail_MemoryAfterOpensAndCloses(benchmark::State& state)
{
    const double startRss = residentMiB();
    QList<double> heap;
    QList<double> rss;
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            if (!openRow(i)) {
                state.SkipWithError("the overview did not come");
                return;
            }
            close();
        }
        heap.append(heapMiB());
        rss.append(residentMiB());
    }
    const double laterOpens = double(kOpens * (heap.size() - 1));
    state.counters["rss_start_MiB"] = startRss;
    state.counters["rss_round1_MiB"] = rss.first();
    state.counters["rss_last_MiB"] = rss.last();
    state.counters["heap_round1_MiB"] = heap.first();
    state.counters["heap_last_MiB"] = heap.last();
    state.counters["heap_growth_per_open_B"] = laterOpens > 0 ? (heap.last() - heap.first()) * 1024 * 1024 / laterOpens
                                                              : 0;
}
BENCHMARK(BM_CarDetail_MemoryAfterOpensAndCloses)->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Animation::setEnabled(false);
    QTemporaryDir settings;
    platform::UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));

    App detail;
    g_app = &detail;
    if (!detail.server.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "local servers: %s\n", qPrintable(detail.server.errorString()));
        return 1;
    }
    const devserver::Ports ports = detail.server.ports();
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(ports.main);
    ServerConfig::setVehiclePort(ports.vehicle);
    ServerConfig::setUploadPort(ports.upload);
    ServerConfig::setForumPort(ports.forum);

    detail.market = new MCMarketViewController;
    detail.nav = new platform::NavigationController(detail.market);
    detail.window = std::make_unique<platform::Window>();
    detail.window->setRootViewController(detail.nav);
    detail.window->makeKeyAndVisible();
    if (!waitUntil([] { return g_app->market->dataArray().size() == kPageSize; })) {
        std::fprintf(stderr, "the market's first page did not come\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    detail.window.reset();
    delete detail.nav;
    return 0;
}
