// A main-service request through the app's client (form encoding, transport, JSON parsing,
// reply judging) against a bare QNetworkAccessManager POST of the same body, both to the local
// server in this process. Prints the ratio of the two mean times at the end.
#include "RatioReporter.h"
#include "devserver/DevServer.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "net/ZKHttpRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Set in main once the server has started; the benchmarks use it to empty the server's log.
devserver::DevServer* g_server = nullptr;

// Both benchmarks send these same parameters, which keeps their times comparable. The service
// number must be the one main sets a reply for.
const QVariantMap kParams{{QStringLiteral("service"), QStringLiteral("30005")},
                          {QStringLiteral("id"), QStringLiteral("0")},
                          {QStringLiteral("count"), QStringLiteral("10")}};

// Takes the flag by reference because a callback changes it while events are processed here. It
// returns after five seconds at the latest without saying which way it ended, so callers check
// their own result.
void waitFor(const bool& done)
{
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(5000);
    // WaitForMoreEvents sleeps until something happens instead of spinning. The guard's timeout is
    // itself an event, so it wakes the loop even when no reply comes.
    while (!done && guard.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void forgetRequests(benchmark::State& state)
{
    // The server records each request it receives. The log is emptied between iterations so that
    // it does not grow with their number, and with the clock stopped so that this is not measured.
    state.PauseTiming();
    g_server->clearReceived();
    state.ResumeTiming();
}

void BM_TRQHttpApiPost(benchmark::State& state)
{
    // Made once outside the loop, like the bare manager below, so neither time includes the
    // set-up.
    TRQHttpApi api;
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        // Each of the three callbacks sets done, but only the success one sets ok. A failure
        // therefore ends the wait at once instead of running into the five seconds.
        api.postWithApiPath(
            ServerConfig::mainApiPath(), kParams, {}, [&](const QVariantMap&) { ok = done = true; },
            [&](const QString&, const QString&) { done = true; }, {}, [&](const QString&) { done = true; });
        waitFor(done);
        if (!ok)
            state.SkipWithError("request did not succeed");
        forgetRequests(state);
    }
}
BENCHMARK(BM_TRQHttpApiPost)->Unit(benchmark::kMicrosecond);

void BM_BareNetworkAccessManagerPost(benchmark::State& state)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(ServerConfig::urlForApiPath(ServerConfig::mainApiPath()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Encoded ahead of the loop, so the bare time has no encoding in it, while the client is
    // handed the parameters anew in each iteration.
    const QByteArray body = ZKHttpRequest::formBody(kParams);
    for (auto _ : state) {
        bool done = false;
        QNetworkReply* reply = manager.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, [&done] { done = true; });
        waitFor(done);
        // A reply that has not finished also reports NoError, so a body is required as well.
        // Reading it here keeps the read inside the measured time.
        const bool ok = reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
        reply->deleteLater();
        if (!ok)
            state.SkipWithError("request did not succeed");
        forgetRequests(state);
    }
}
BENCHMARK(BM_BareNetworkAccessManagerPost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    devserver::DevServer server;
    if (!server.start(devserver::Ports::anyFree())) {
        std::fprintf(stderr, "cannot start the local servers: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    g_server = &server;
    // An empty list keeps the reply small, so the times show the cost of a request and not of
    // parsing rows.
    server.setReply(devserver::Endpoint::Main, QStringLiteral("30005"),
                    devserver::Reply::success({{QStringLiteral("datas"), QVariantList{}}}));
    // The port is known only after the start, as the server picks a free one. Both benchmarks take
    // their address from ServerConfig.
    ServerConfig::setHost(QStringLiteral("127.0.0.1"));
    ServerConfig::setMainPort(server.ports().main);

    benchmark::Initialize(&argc, argv);
    // The first two names must match the benchmark functions exactly, or the ratio is not printed.
    // Medians of 300 and 200 would print 1.50.
    RatioReporter reporter("BM_TRQHttpApiPost", "BM_BareNetworkAccessManagerPost", "request client / bare post");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
