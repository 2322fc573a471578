// The market tab against the local servers in this process: loading and showing pages of ten car
// sources one after another up to 1,000 rows (each page as a pull-up asks for it: request, reply,
// rows appended, list reloaded and painted), then scrolling the 1,000-row list a screen at a time
// with a paint of what shows.
#include "common/PQTableView.h"
#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "home/MCMarketViewController.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooterView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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
    if (!waitUntil([] { return g_market->screen->dataArray().size() == kPageSize; }))
        return false;
    list()->setContentOffset(QPointF(0, 0));
    return true;
}

bool loadNextPage()
{
    const qsizetype before = g_market->screen->dataArray().size();
    list()->refreshView_footer()->beginRefreshing();
    return waitUntil([before] { return g_market->screen->dataArray().size() == before + kPageSize; });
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
    while (g_market->screen->dataArray().size() < kRows) {
        if (!loadNextPage()) {
            state.SkipWithError("the list did not fill");
            return;
        }
    }
    const qreal screenHeight = list()->boundsSize().height();
    const qreal end = list()->maximumContentOffset().y();
    qreal y = 0;
    list()->setContentOffset(QPointF(0, y));
    for (auto _ : state) {
        y = y + screenHeight > end ? 0 : y + screenHeight;
        list()->setContentOffset(QPointF(0, y));
        benchmark::DoNotOptimize(g_market->window->grab());
    }
    state.counters["rows"] = double(list()->numberOfSections());
}
BENCHMARK(BM_Market_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Animation::setEnabled(false);
    QTemporaryDir settings;
    platform::UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));

    Market market;
    g_market = &market;
    market.server.registerMainService(QStringLiteral("30301"), thousandCars);
    if (!market.server.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "local servers: %s\n", qPrintable(market.server.errorString()));
        return 1;
    }
    const devserver::Ports ports = market.server.ports();
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(ports.main);
    ServerConfig::setVehiclePort(ports.vehicle);
    ServerConfig::setUploadPort(ports.upload);
    ServerConfig::setForumPort(ports.forum);

    market.screen = new MCMarketViewController;
    auto* nav = new platform::NavigationController(market.screen);
    market.window = std::make_unique<platform::Window>();
    market.window->setRootViewController(nav);
    market.window->makeKeyAndVisible();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    market.window.reset();
    delete nav;
    return 0;
}
