// The car detail page against the local servers in this process: opening it from a row of the
// market (the row's tap, the push, the overview's request and reply, the body built and the window
// painted), 50 times over the first page's cars, and the process's resident memory after rounds of
// 50 opens and closes, which must not grow from round to round.
#include "BenchSupport.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/PQTableView.h"
#include "devserver/DevServer.h"
#include "home/MCMarketViewController.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"

#include <QFile>

#include <cstdio>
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
    if (!page || !bench::waitUntil([page] { return page->hasOverview(); }))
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
    bench::waitUntil([] { return false; }, 30);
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
    bench::BenchApplication app(argc, argv);

    App detail;
    g_app = &detail;
    if (!bench::startLocalServers(detail.server))
        return 1;

    detail.market = new MCMarketViewController;
    detail.nav = new platform::NavigationController(detail.market);
    detail.window = std::make_unique<platform::Window>();
    detail.window->setRootViewController(detail.nav);
    detail.window->makeKeyAndVisible();
    if (!bench::waitUntil([] { return g_app->market->dataArray().size() == kPageSize; })) {
        std::fprintf(stderr, "the market's first page did not come\n");
        return 1;
    }

    if (const int failed = bench::runBenchmarks(argc, argv))
        return failed;

    detail.window.reset();
    delete detail.nav;
    return 0;
}
