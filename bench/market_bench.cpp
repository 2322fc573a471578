// The market tab against the local servers in this process: loading and showing pages of ten car
// sources one after another up to 1,000 rows (each page as a pull-up asks for it: request, reply,
// rows appended, list reloaded and painted), then scrolling the 1,000-row list a screen at a time
// with a paint of what shows.
#include "BenchSupport.h"
#include "common/PQTableView.h"
#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "home/MCMarketViewController.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooterView.h"
#include "platform/Window.h"

#include <memory>

namespace {

constexpr int kPages = 100;
constexpr int kPageSize = 10;
constexpr int kRows = kPages * kPageSize;

struct Market
{
    devserver::DevServer server;
    std::unique_ptr<platform::Window> window;
    MCMarketViewController* screen = nullptr;
};

Market* g_market = nullptr;

// A city with 1,000 cars: the sample market's rows again and again, each with a GUID of its own.
devserver::Reply thousandCars(const QVariantMap& form)
{
    static const QVariantList rows = [] {
        const QList<QVariantMap> cars = devserver::SampleMarket::carsOfCity(QStringLiteral("西安"));
        QVariantList all;
        for (int i = 0; i < kRows; ++i) {
            QVariantMap row = devserver::SampleMarket::row(cars.at(i % cars.size()));
            row.insert(QStringLiteral("guid"), QStringLiteral("bench-car-%1").arg(i));
            all.append(row);
        }
        return all;
    }();
    const int id = form.value(QStringLiteral("id")).toString().toInt();
    const int count = form.value(QStringLiteral("count")).toString().toInt();
    return devserver::Reply::success({{QStringLiteral("datas"), rows.mid(id, count)}});
}

PQTableView* list()
{
    return g_market->screen->listView();
}

// Back to one page shown at the top of the list.
bool showFirstPage()
{
    g_market->screen->queryListRequest(0, kPageSize, false);
    if (!bench::waitUntil([] { return g_market->screen->dataArray().size() == kPageSize; }))
        return false;
    list()->setContentOffset(QPointF(0, 0));
    return true;
}

bool loadNextPage()
{
    const qsizetype before = g_market->screen->dataArray().size();
    list()->refreshView_footer()->beginRefreshing();
    return bench::waitUntil([before] { return g_market->screen->dataArray().size() == before + kPageSize; });
}

void BM_Market_LoadAndShowPage(benchmark::State& state)
{
    if (!showFirstPage()) {
        state.SkipWithError("the first page did not come");
        return;
    }
    for (auto _ : state) {
        if (!loadNextPage()) {
            state.SkipWithError("a page did not come");
            return;
        }
        benchmark::DoNotOptimize(g_market->window->grab());
    }
    state.counters["rows"] = double(g_market->screen->dataArray().size());
}
// 99 more pages after the first make the 1,000 rows.
BENCHMARK(BM_Market_LoadAndShowPage)->Iterations(kPages - 1)->Unit(benchmark::kMillisecond);

void BM_Market_ScrollScreenAndPaint(benchmark::State& state)
{
    if (g_market->screen->dataArray().isEmpty() && !showFirstPage()) {
        state.SkipWithError("the first page did not come");
        return;
    }
    while (g_market->screen->dataArray().size() < kRows) {
        if (!loadNextPage()) {
            state.SkipWithError("the list did not fill");
            return;
        }
    }
    bench::scrollScreenAndPaint(state, list(), g_market->window.get());
}
BENCHMARK(BM_Market_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    bench::BenchApplication app(argc, argv);

    Market market;
    g_market = &market;
    market.server.registerMainService(QStringLiteral("30301"), thousandCars);
    if (!bench::startLocalServers(market.server))
        return 1;

    market.screen = new MCMarketViewController;
    auto* nav = new platform::NavigationController(market.screen);
    market.window = std::make_unique<platform::Window>();
    market.window->setRootViewController(nav);
    market.window->makeKeyAndVisible();

    if (const int failed = bench::runBenchmarks(argc, argv))
        return failed;

    market.window.reset();
    delete nav;
    return 0;
}
