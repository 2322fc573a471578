/*
 * Posts forms through TRQHttpApi to a local server with prepared replies and records which blocks
 * the caller's side gets, in which order. A post reports "sending" first and then one outcome:
 * success, failed or networkError; after a cancel or the loss of its context it reports nothing
 * more. The tests go from judging replies, through lifetimes and overlays, to the exact bytes of
 * the form. Each sets the server's reply or the settings before it posts, waits for the outcome,
 * and often waits until the traffic settles so that a stray second report would show.
 */
#include "common/ProgressToast.h"
#include "net/ServerConfig.h"
#include "net/SessionEvents.h"
#include "net/TRQHttpApi.h"
#include "platform/Delay.h"
#include "platform/ProgressHUD.h"
#include "platform/StatusHUD.h"
#include "platform/Window.h"
#include "support/DevServerFixture.h"
#include "support/QtPrinters.h"
#include "support/TestDriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>

#include <memory>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Sent as the form's "service" value; the local server finds the prepared reply by it.
const QString kService = QStringLiteral("30005");

// What one post reported, in order.
struct Report
{
    // Kept as a list, not as flags, so that comparing it whole also catches a wrong order, a
    // repeated block or an outcome too many.
    QStringList events;
    QVariantMap reply;
    QString message; // as the failed block got it, null or not
    QString code;
    QString statusText;

    // "cancelled" does not count as an outcome, so a post that reported only that would keep a
    // wait on finished() going until its time limit.
    bool finished() const
    {
        return events.contains(QStringLiteral("success")) || events.contains(QStringLiteral("failed"))
            || events.contains(QStringLiteral("networkError"));
    }
};

// The blocks hold report by reference, and they may run after this call and even after api is
// gone. The report must therefore outlive the request, or the request must be stopped first.
void post(TRQHttpApi& api, Report& report, const QVariantMap& params, QObject* context = nullptr)
{
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, [&report] { report.events << QStringLiteral("sending"); },
        [&report](const QVariantMap& reply) {
            report.events << QStringLiteral("success");
            report.reply = reply;
        },
        [&report](const QString& message, const QString& code) {
            report.events << QStringLiteral("failed");
            report.message = message;
            report.code = code;
        },
        [&report] { report.events << QStringLiteral("cancelled"); },
        [&report](const QString& statusText) {
            report.events << QStringLiteral("networkError");
            report.statusText = statusText;
        },
        context);
}

quint16 closedPort()
{
    QTcpServer probe;
    // With no port given, the system picks a free one. Closing the probe then leaves a port number
    // on which nothing listens, so a connection to it is refused.
    probe.listen(QHostAddress::LocalHost);
    // Must be read before close(), since a server that is not listening reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

const QVariantMap kParams{{QStringLiteral("service"), kService}};

class TRQHttpApiTest : public DevServerFixture
{
protected:
    void TearDown() override
    {
        DevServerFixture::TearDown();
        TestDriver::resetPlatform();
    }

    // A wait that runs out marks the test as failed but still returns the report, so callers
    // assert on the events before they read the other fields.
    Report postAndWait(const QVariantMap& params = kParams, int timeoutMs = 5000)
    {
        TRQHttpApi api;
        Report report;
        post(api, report, params);
        EXPECT_TRUE(waitUntil([&] { return report.finished(); }, timeoutMs)) << "no outcome";
        EXPECT_TRUE(waitUntilSettled()); // a second outcome would show by now
        return report;
    }

    // The full list expected from an ordinary post: "sending", then the one outcome and nothing
    // after it.
    static QStringList outcome(const char* block) { return {QStringLiteral("sending"), QLatin1String(block)}; }
};

// --- Judging: one reply from the server, one outcome for the caller. -----------------------------

enum class Kind { Success, Failed, NetworkError };

struct JudgingCase
{
    const char* name;
    Reply reply;
    Kind kind;
    QString text; // failed: the message (null: none); networkError: the status text
    QString code; // failed: the reply's code as the caller gets it
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the bytes of the struct.
void PrintTo(const JudgingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each parameter runs as a test of its own with a fresh fixture, so a reply set for one case is
// not there for the next.
class ReplyJudging : public TRQHttpApiTest, public ::testing::WithParamInterface<JudgingCase>
{};

TEST_P(ReplyJudging, TellsTheCallerWhatTheReplyMeans)
{
    const JudgingCase& c = GetParam();
    server().setReply(Endpoint::Main, kService, c.reply);
    const Report report = postAndWait();

    switch (c.kind) {
    case Kind::Success:
        ASSERT_EQ(report.events, outcome("success"));
        // The expected map is parsed anew from the body sent, so fields that judging does not
        // need, such as "datas", must reach the caller too.
        EXPECT_EQ(report.reply, QJsonDocument::fromJson(c.reply.body()).object().toVariantMap())
            << "success gets the whole reply";
        break;
    case Kind::Failed:
        ASSERT_EQ(report.events, outcome("failed"));
        EXPECT_EQ(report.message, c.text);
        // QString compares null and empty as equal, so the line above cannot tell them apart;
        // nullness needs its own check.
        EXPECT_EQ(report.message.isNull(), c.text.isNull()) << "a missing message must stay null";
        EXPECT_EQ(report.code, c.code);
        break;
    case Kind::NetworkError:
        ASSERT_EQ(report.events, outcome("networkError"));
        EXPECT_EQ(report.statusText, c.text);
        break;
    }
}

// Adds a row of data next to the result code, so that a success has more to hand over than the
// code itself.
QVariantMap withData(const QVariantMap& reply)
{
    QVariantMap out = reply;
    out.insert(QStringLiteral("datas"), QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("7")}}});
    return out;
}

// Both 100 and 100000 mean success, under "result" or "RESULT", and " 100000 ok" passes because
// leading digits count. A failure's text is looked up by "result" alone: 100001 under "RESULT"
// still gives its code but a null message. An empty code is a table entry with its own text, while
// a reply that is no JSON object fails with neither message nor code. The HTTP status comes before
// the body: a 500 carrying a success code is a network error with text "500", and a dropped
// connection gives "0".
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyJudging,
    ::testing::Values(
        JudgingCase{"NumberHundred", Reply::json(withData({{"result", 100}})), Kind::Success, {}, {}},
        JudgingCase{"TextCodeUnderUpperCaseKey", Reply::json(QVariantMap{{"RESULT", "100000"}}), Kind::Success, {}, {}},
        JudgingCase{"EitherKeyMaySucceed",
                    Reply::json(QVariantMap{{"result", "100001"}, {"RESULT", 100}}),
                    Kind::Success,
                    {},
                    {}},
        JudgingCase{"LeadingDigitsCount", Reply::json(QVariantMap{{"result", " 100000 ok"}}), Kind::Success, {}, {}},
        JudgingCase{"TableCodeAsText", Reply::result("100001"), Kind::Failed, QStringLiteral("参数名称错误"), "100001"},
        JudgingCase{"TableCodeAsNumber", Reply::json(QVariantMap{{"result", 100707}}), Kind::Failed,
                    QStringLiteral("支付密码错误"), "100707"},
        JudgingCase{"PayPasswordLocked", Reply::result("100716"), Kind::Failed,
                    QStringLiteral("支付密码错误次数过多，已锁定，请稍后再试"), "100716"},
        JudgingCase{"TooManyCodes", Reply::result("100713"), Kind::Failed,
                    QStringLiteral("验证码发送次数过多，请稍后再试"), "100713"},
        JudgingCase{"ThreeDigitCode", Reply::result("103"), Kind::Failed, QStringLiteral("用户已存在"), "103"},
        JudgingCase{"EmptyCodeHasItsOwnText", Reply::result(""), Kind::Failed, QStringLiteral("推荐人不存在"), ""},
        JudgingCase{"CodeOutsideTheTable", Reply::result("123456"), Kind::Failed, QString(), "123456"},
        JudgingCase{"OnlyUpperCaseFailureHasNoText", Reply::json(QVariantMap{{"RESULT", "100001"}}), Kind::Failed,
                    QString(), "100001"},
        JudgingCase{"NullCodeHasNoText", Reply::json(QJsonObject{{"result", QJsonValue::Null}}), Kind::Failed,
                    QString(), "<null>"},
        JudgingCase{"PlainTextIsNoObject", Reply::raw("ok:upload/a.png"), Kind::Failed, QString(), {}},
        JudgingCase{"EmptyBodyIsNoObject", Reply::raw({}, "application/json"), Kind::Failed, QString(), {}},
        JudgingCase{
            "ArrayIsNoObject", Reply::json(QJsonArray{QJsonObject{{"result", 100000}}}), Kind::Failed, QString(), {}},
        JudgingCase{"BareNumberIsNoObject", Reply::raw("100000", "application/json"), Kind::Failed, QString(), {}},
        JudgingCase{"ServerError",
                    Reply::raw(R"({"result":"100000"})", "application/json", 500),
                    Kind::NetworkError,
                    QStringLiteral("500"),
                    {}},
        JudgingCase{"NotFound", Reply::status(404), Kind::NetworkError, QStringLiteral("404"), {}},
        JudgingCase{"DroppedConnection", Reply::drop(), Kind::NetworkError, QStringLiteral("0"), {}}),
    [](const ::testing::TestParamInfo<JudgingCase>& info) { return std::string(info.param.name); });

TEST_F(TRQHttpApiTest, NoServerListeningIsNetworkErrorZero)
{
    // Changed after the fixture has set up its addresses, so this post alone goes to a port where
    // nobody answers.
    ServerConfig::setMainPort(closedPort());
    const Report report = postAndWait();
    ASSERT_EQ(report.events, outcome("networkError"));
    EXPECT_EQ(report.statusText, QStringLiteral("0"));
}

TEST_F(TRQHttpApiTest, SilentServerTimesOutAsNetworkErrorZero)
{
    ServerConfig::setTimeoutSeconds(1);
    // The three times depend on each other: the client gives up after 1 second, the test waits at
    // most 3, and the server answers after 4. An outcome within the wait can thus come only from
    // the timeout, not from the late reply.
    server().setReply(Endpoint::Main, kService, Reply::success().withDelay(4000));
    const Report report = postAndWait(kParams, 3000);
    ASSERT_EQ(report.events, outcome("networkError"));
    EXPECT_EQ(report.statusText, QStringLiteral("0"));
}

TEST_F(TRQHttpApiTest, SchemeComesFromTheSettings)
{
    // The local server speaks plain HTTP only: a TLS client never gets a reply from it.
    ServerConfig::setScheme(QStringLiteral("https"));
    // The two sides may wait for each other during the handshake, so a short timeout bounds the
    // test.
    ServerConfig::setTimeoutSeconds(1);
    const Report report = postAndWait(kParams, 3000);
    ASSERT_EQ(report.events, outcome("networkError"));
    EXPECT_EQ(report.statusText, QStringLiteral("0"));
    // The failed handshake may leave some trace at the server, so the check is not for an empty
    // list but for no request carrying the form's service.
    for (const devserver::ReceivedRequest& request : server().receivedRequests(Endpoint::Main))
        EXPECT_NE(request.key, kService) << "the form went out in the clear";
}

TEST_F(TRQHttpApiTest, NotLoggedInFailsFirstThenAsksForLogin)
{
    server().setReply(Endpoint::Main, kService, Reply::result("100004"));
    // The failed block and the signal write to the same list, which makes their order relative to
    // each other visible.
    QStringList order;
    QObject listener;
    QObject::connect(SessionEvents::instance(), &SessionEvents::loginRequired, &listener,
                     [&order] { order << QStringLiteral("loginRequired"); });

    TRQHttpApi api;
    // A caller may leave out blocks it does not follow: the sending, cancelled and network error
    // blocks are empty here, though the sending step is passed on every post.
    api.postWithApiPath(
        ServerConfig::mainApiPath(), kParams, {}, [&order](const QVariantMap&) { order << QStringLiteral("success"); },
        [&order](const QString& message, const QString&) { order << QStringLiteral("failed:") + message; }, {}, {});
    ASSERT_TRUE(waitUntil([&] { return order.size() >= 2; }));
    EXPECT_EQ(order, (QStringList{QStringLiteral("failed:未登录"), QStringLiteral("loginRequired")}));

    // Other failures leave the session alone.
    server().setReply(Endpoint::Main, kService, Reply::result("100001"));
    // Created after the first exchange, so the signal already raised for 100004 is not counted.
    QSignalSpy spy(SessionEvents::instance(), &SessionEvents::loginRequired);
    postAndWait();
    EXPECT_EQ(spy.count(), 0);
}

// --- Lifetimes -----------------------------------------------------------------------------------

TEST_F(TRQHttpApiTest, PostGoesOnWhenTheClientIsDropped)
{
    server().setReply(Endpoint::Main, kService, Reply::success());
    Report report;
    {
        // The client is destroyed at the end of this block, right after posting and before the
        // event loop has run for the reply. The report stands outside because the blocks still
        // write to it later.
        TRQHttpApi api;
        post(api, report, kParams);
    }
    ASSERT_TRUE(waitUntil([&] { return report.finished(); }));
    EXPECT_EQ(report.events, outcome("success"));
}

TEST_F(TRQHttpApiTest, NoBlockRunsAfterCancelOrOnceTheContextIsGone)
{
    const struct
    {
        const char* name;
        // Takes both the client and the owning pointer, by reference, so that one case can cancel
        // and the other can destroy the context in the caller's hands.
        std::function<void(TRQHttpApi&, std::unique_ptr<QObject>&)> stop;
    } cases[] = {
        {"context destroyed", [](TRQHttpApi&, std::unique_ptr<QObject>& context) { context.reset(); }},
        {"cancelNet", [](TRQHttpApi& api, std::unique_ptr<QObject>&) { api.cancelNet(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReceived();
        // The delay keeps the request open long enough to be stopped between its arrival and its
        // reply.
        server().setReply(Endpoint::Main, kService, Reply::success().withDelay(200));
        TRQHttpApi api;
        Report report;
        auto context = std::make_unique<QObject>();
        post(api, report, kParams, context.get());
        // Stopping only once the server has the form makes this a test of a reply on its way;
        // without the wait the request might never have been sent.
        ASSERT_TRUE(waitForRequests(Endpoint::Main, 1));
        c.stop(api, context);
        ASSERT_TRUE(waitUntilSettled()); // the late reply has been sent and had its chance
        // Not even "cancelled" is reported: cancelNet() ends the request without running that
        // block, so a caller must tidy up after its own cancel.
        EXPECT_EQ(report.events, QStringList{QStringLiteral("sending")});
    }
}

// The client owns no overlay: judging replies restyles none, and a cancel takes none away.
TEST_F(TRQHttpApiTest, RepliesAndCancelsLeaveTheOverlaysShowingAlone)
{
    platform::Delay::setScale(10); // the status stays seconds, well past the exchanges
    platform::Window window;
    window.makeKeyAndVisible();
    // A QPointer becomes null when its object is deleted, so the later assertions notice an
    // overlay that was taken away without touching freed memory.
    const QPointer<platform::ProgressHUD> busy = ProgressToast::showMessage(QStringLiteral("请求中..."));
    platform::StatusHUD::showErrorWithStatus(QStringLiteral("服务器异常"));
    TestDriver driver(&window);
    const QPointer<platform::ProgressHUD> status = driver.find<platform::ProgressHUD>();
    ASSERT_TRUE(busy);
    ASSERT_TRUE(status);
    // Guards the set-up: had the search returned the busy overlay, both pointers would watch the
    // same one and the status would go unchecked.
    ASSERT_NE(status, busy);

    server().setReply(Endpoint::Main, kService, Reply::success().withDelay(100));
    // One client is cancelled before its reply and another gets a failure judged, which covers
    // both ways an exchange could disturb the overlays.
    TRQHttpApi cancelled;
    Report cancelledReport;
    post(cancelled, cancelledReport, kParams);
    cancelled.cancelNet();
    // A second service code lets this reply be set without replacing the delayed one for the
    // cancelled post.
    server().setReply(Endpoint::Main, QStringLiteral("30006"), Reply::result("100002"));
    TRQHttpApi judged;
    Report judgedReport;
    post(judged, judgedReport, {{QStringLiteral("service"), QStringLiteral("30006")}});
    ASSERT_TRUE(waitUntil([&] { return judgedReport.finished(); }));
    ASSERT_TRUE(waitUntilSettled());

    ASSERT_TRUE(busy);
    ASSERT_TRUE(status);
    EXPECT_TRUE(busy->isShowing());
    EXPECT_TRUE(status->isShowing());
    // Compared with a newly built overlay, so the test follows the default colour whatever it is;
    // the status keeps its own white.
    EXPECT_EQ(busy->bezelColor(), platform::ProgressHUD(nullptr).bezelColor());
    EXPECT_EQ(status->bezelColor(), QColor(Qt::white));
    EXPECT_EQ(cancelledReport.events, QStringList{QStringLiteral("sending")});
}

// The hook sees every reply, parsed, before the caller hears of it.
class RecordingApi : public TRQHttpApi
{
public:
    explicit RecordingApi(QStringList& events)
        : m_events(events)
    {
    }
    // Runs for failures as well as successes, with the service code of the form that was posted.
    // It only records: the outcome still reaches the caller after it.
    void processResponseData(const QVariant& reply, const QString& service) override
    {
        m_events << QStringLiteral("hook %1 %2").arg(service, reply.toMap().value(QStringLiteral("result")).toString());
    }

private:
    // Shared with the caller's blocks so that hook and blocks land in one order; the list must
    // outlive this object.
    QStringList& m_events;
};

TEST_F(TRQHttpApiTest, HookRunsBetweenReplyAndOutcome)
{
    server().setReply(Endpoint::Main, kService, Reply::result("100001"));
    QStringList events;
    RecordingApi api(events);
    api.postWithApiPath(
        ServerConfig::mainApiPath(), kParams, [&events] { events << QStringLiteral("sending"); }, {},
        [&events](const QString&, const QString&) { events << QStringLiteral("failed"); }, {}, {});
    EXPECT_EQ(events, QStringList{QStringLiteral("sending")}) << "sending runs before the call returns";
    // Three entries are expected: sending, hook and failed. The success block is left empty, since
    // 100001 is a failure.
    ASSERT_TRUE(waitUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("sending"), QStringLiteral("hook 30005 100001"), QStringLiteral("failed")}));
}

// --- The form on the wire ------------------------------------------------------------------------

struct WireCase
{
    // Names the case in the trace, because all cases run within one test.
    const char* name;
    QVariantMap params;
    QByteArray body;
};

TEST_F(TRQHttpApiTest, FormBodyOnTheWire)
{
    // Expected bodies follow from four rules. Keys are sorted, upper case first. Values are
    // percent-encoded as UTF-8, a space as %20 and a plus sign as %2B. Brackets and dots stay as
    // they are in keys but not in values, so "a[b].c" with "[x].y" gives a[b].c=%5Bx%5D.y. Nested
    // values are flattened into such keys: the list l of p and q becomes l[]=p&l[]=q in its own
    // order, and the map m becomes m[x]=2&m[y]=1 in key order.
    const WireCase cases[] = {
        {"keys ascending", {{"service", "30005"}, {"id", "0"}, {"count", "10"}}, "count=10&id=0&service=30005"},
        {"reserved characters escaped",
         {{"q", ":/?&=;+!@#$()',*"}},
         "q=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A"},
        {"brackets and dots stay in keys only", {{"a[b].c", "[x].y"}}, "a[b].c=%5Bx%5D.y"},
        {"reserved characters in keys", {{"k&=", "v"}}, "k%26%3D=v"},
        {"text as UTF-8, unreserved kept", {{"name", "鸣骋 a~b-c_d.e%"}}, "name=%E9%B8%A3%E9%AA%8B%20a~b-c_d.e%25"},
        {"numbers as decimal text",
         {{"service", "30317"}, {"price", 12.5}, {"count", 3}, {"big", 10000000000LL}},
         "big=10000000000&count=3&price=12.5&service=30317"},
        {"upper case sorts first", {{"b", "1"}, {"B", "2"}, {"a", "3"}}, "B=2&a=3&b=1"},
        {"lists and dictionaries nest",
         {{"m", QVariantMap{{"y", "1"}, {"x", "2"}}}, {"l", QVariantList{"p", "q"}}},
         "l[]=p&l[]=q&m[x]=2&m[y]=1"},
        {"empty value", {{"checkCode", ""}, {"service", "30001"}}, "checkCode=&service=30001"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the requests of earlier cases would still be listed and the count of one
        // below would not hold.
        server().clearReceived();
        // The report is dropped on purpose: what matters here is the request that arrived, and
        // waiting for the outcome makes sure it has.
        postAndWait(c.params);
        const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Main);
        // Asserted, not just expected, because the lines below read the first element.
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].method, "POST");
        EXPECT_EQ(received[0].path, QStringLiteral("/MingtuServer"));
        EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");
        // Compared byte for byte, so order, escaping and the "=" after an empty value all count.
        EXPECT_EQ(received[0].body, c.body);
    }
}

} // namespace
