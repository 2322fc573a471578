// The community tab's 车友圈 list of 500 topics with pictures against the local servers in this
// process, scrolled a screen at a time with a paint of what shows.
#include "account/Session.h"
#include "common/AppState.h"
#include "common/PQTableView.h"
#include "common/WNTips.h"
#include "community/MCFriendViewController.h"
#include "devserver/DevServer.h"
#include "devserver/ForumServices.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/NavigationController.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kTopics = 500;

struct Community
{
    devserver::DevServer server;
    std::unique_ptr<platform::Window> window;
    MCFriendViewController* screen = nullptr;
};

Community* g_community = nullptr;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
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

// 500 topics, each with one to nine pictures and up to three comments.
devserver::Reply fiveHundredTopics(const QVariantMap&)
{
    static const QVariantList rows = [] {
        QVariantList all;
        for (int i = 0; i < kTopics; ++i) {
            QStringList pictures;
            for (int p = 0; p <= i % 9; ++p)
                pictures.append(QStringLiteral("ok:sample/car-%1.png").arg(p % 4 + 1));
            QVariantList comments;
            for (int c = 0; c < i % 4; ++c)
                comments.append(QVariantMap{{QStringLiteral("user"), QStringLiteral("%E8%BD%A6%E5%8F%8B")},
                                            {QStringLiteral("comment"), QStringLiteral("%E5%A5%BD")}});
            all.append(QVariantMap{
                {QStringLiteral("id"), QString::number(i + 1)},
                {QStringLiteral("user"), QStringLiteral("%E8%BD%A6%E5%8F%8B")},
                {QStringLiteral("content"), QStringLiteral("%E4%BB%8A%E5%A4%A9%E6%B4%97%E8%BD%A6%E4%BA%86")},
                {QStringLiteral("createDate"), QStringLiteral("2026-12-01 10:00:00")},
                {QStringLiteral("images"), QLatin1Char('[') + pictures.join(QLatin1Char(',')) + QLatin1Char(']')},
                {QStringLiteral("agree"), QString::number(i % 30)},
                {QStringLiteral("comments"), comments}});
        }
        return all;
    }();
    return devserver::Reply::success({{QStringLiteral("datas"), rows}});
}

void BM_Community_ScrollScreenAndPaint(benchmark::State& state)
{
    PQTableView* list = g_community->screen->listAt(0);
    const qreal screenHeight = list->boundsSize().height();
    const qreal end = list->maximumContentOffset().y();
    qreal y = 0;
    list->setContentOffset(QPointF(0, y));
    for (auto _ : state) {
        y = y + screenHeight > end ? 0 : y + screenHeight;
        list->setContentOffset(QPointF(0, y));
        benchmark::DoNotOptimize(g_community->window->grab());
    }
    state.counters["rows"] = double(list->numberOfSections());
}
BENCHMARK(BM_Community_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Animation::setEnabled(false);
    QTemporaryDir settings;
    platform::UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));
    platform::SecureStore::forceMemoryFallbackForTesting();

    Community community;
    g_community = &community;
    community.server.registerForumOperation(QStringLiteral("getFriendTopic"), fiveHundredTopics);
    if (!community.server.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "local servers: %s\n", qPrintable(community.server.errorString()));
        return 1;
    }
    const devserver::Ports ports = community.server.ports();
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(ports.main);
    ServerConfig::setVehiclePort(ports.vehicle);
    ServerConfig::setUploadPort(ports.upload);
    ServerConfig::setForumPort(ports.forum);

    const QString phone = QStringLiteral("13800138000");
    const QString password = QStringLiteral("bench-pw");
    devserver::ForumServices::of(community.server)->addAccount(phone, password);
    Session::storeCredentials(phone, password);
    WNTips::saveUserDefaults(phone, QStringLiteral("ciecleName"));
    WNTips::saveUserDefaults(password, QStringLiteral("circlePwd"));
    AppState state;
    state.setLoginState(true);

    community.screen = new MCFriendViewController;
    auto* nav = new platform::NavigationController(community.screen);
    community.window = std::make_unique<platform::Window>();
    community.window->setRootViewController(nav);
    community.window->makeKeyAndVisible();
    if (!waitUntil([&] { return community.screen->replyArr().size() == kTopics; })) {
        std::fprintf(stderr, "the topics did not come\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    community.window.reset();
    delete nav;
    return 0;
}
