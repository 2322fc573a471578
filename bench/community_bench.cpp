// The community tab's 车友圈 list of 500 topics with pictures against the local servers in this
// process, scrolled a screen at a time with a paint of what shows.
#include "BenchSupport.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/WNTips.h"
#include "community/MCFriendViewController.h"
#include "devserver/DevServer.h"
#include "devserver/ForumServices.h"
#include "platform/NavigationController.h"
#include "platform/SecureStore.h"
#include "platform/Window.h"

#include <cstdio>
#include <memory>

namespace {

// main waits until the screen's replyArr has exactly this many entries, so the served list and
// this number must stay equal or the run ends before it measures anything.
constexpr int kTopics = 500;

// Members are destroyed in reverse order, so the window goes before the server that its screens
// talk to.
struct Community
{
    devserver::DevServer server;
    std::unique_ptr<platform::Window> window;
    MCFriendViewController* screen = nullptr;
};

// A benchmark function receives only its State, so it reaches the screen and window through this
// pointer. main sets it to a local that outlives the run.
Community* g_community = nullptr;

// 500 topics, each with one to nine pictures and up to three comments.
devserver::Reply fiveHundredTopics(const QVariantMap&)
{
    // Built on the first request and reused after that. The request's parameters are ignored, so
    // whichever page is asked for, the reply holds all 500 topics at once.
    static const QVariantList rows = [] {
        QVariantList all;
        for (int i = 0; i < kTopics; ++i) {
            QStringList pictures;
            // The bound is inclusive, so topic 0 gets one picture, topic 8 nine and topic 9 one
            // again. The file number repeats after four: p = 4 gives car-1 once more.
            for (int p = 0; p <= i % 9; ++p)
                pictures.append(QStringLiteral("ok:sample/car-%1.png").arg(p % 4 + 1));
            QVariantList comments;
            // Exclusive here, so topics 0 and 4 have no comment and topic 3 has three.
            for (int c = 0; c < i % 4; ++c)
                comments.append(QVariantMap{{QStringLiteral("user"), QStringLiteral("%E8%BD%A6%E5%8F%8B")},
                                            {QStringLiteral("comment"), QStringLiteral("%E5%A5%BD")}});
            // The images field is one string and not a list: topic 1 sends
            // [ok:sample/car-1.png,ok:sample/car-2.png], without quotes. Numbers such as id and
            // agree are sent as strings too.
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
    bench::scrollScreenAndPaint(state, g_community->screen->listAt(0), g_community->window.get());
}
BENCHMARK(BM_Community_ScrollScreenAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    bench::BenchApplication app(argc, argv);
    platform::SecureStore::forceMemoryFallbackForTesting();

    Community community;
    g_community = &community;
    // Registered before the server starts and before the screen exists, so the screen's first
    // request already gets the 500 topics.
    community.server.registerForumOperation(QStringLiteral("getFriendTopic"), fiveHundredTopics);
    if (!bench::startLocalServers(community.server))
        return 1;

    const QString phone = QStringLiteral("13800138000");
    const QString password = QStringLiteral("bench-pw");
    // The server's account, the session and the user defaults all get the same phone and password;
    // change them together.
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
    // Twice the usual wait, as all 500 topics must arrive and be parsed in one reply.
    if (!bench::waitUntil([&] { return community.screen->replyArr().size() == kTopics; }, 10000)) {
        std::fprintf(stderr, "the topics did not come\n");
        return 1;
    }

    if (const int failed = bench::runBenchmarks(argc, argv))
        return failed;

    // The window goes first, while its root controller still exists; the controller is deleted
    // after it.
    community.window.reset();
    delete nav;
    return 0;
}
