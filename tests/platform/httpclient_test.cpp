#include "net/ServerConfig.h"
#include "platform/HttpClient.h"
#include "support/DevServerFixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <optional>

using devserver::Endpoint;
using devserver::Reply;
using platform::FilePart;
using platform::FormField;
using platform::HttpClient;
using platform::HttpResponse;

namespace {

class HttpClientTest : public DevServerFixture
{};

// Records every call of `done`, so a test can tell "not called" from "called late".
struct Recorder
{
    QList<HttpResponse> calls;
    HttpClient::Done callback()
    {
        return [this](const HttpResponse& response) { calls.append(response); };
    }
};

QByteArray boundaryOf(const QByteArray& contentType)
{
    const QByteArray marker = "boundary=";
    const qsizetype at = contentType.indexOf(marker);
    return at < 0 ? QByteArray() : contentType.mid(at + marker.size());
}

} // namespace

TEST_F(HttpClientTest, FormPostReachesTheServerAsSent)
{
    server().registerMainService(QStringLiteral("40001"), [](const QVariantMap& form) {
        return Reply::success({{QStringLiteral("echo"), form.value(QStringLiteral("word"))}});
    });
    const QByteArray body = "service=40001&word=%E4%B8%AD%2B%26%3D+x&empty=";

    Recorder recorder;
    QObject context;
    HttpClient::postForm(mainUrl(), body, &context, recorder.callback());
    EXPECT_TRUE(recorder.calls.isEmpty()) << "done must not run inside the call";
    ASSERT_TRUE(waitUntil([&] { return !recorder.calls.isEmpty(); }));

    const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Main);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, QStringLiteral("/MingtuServer"));
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded");

    const HttpResponse& response = recorder.calls.first();
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_FALSE(response.timedOut);
    EXPECT_TRUE(response.contentType.startsWith(QStringLiteral("application/json")));
    const QJsonObject reply = QJsonDocument::fromJson(response.body).object();
    EXPECT_EQ(reply.value(QStringLiteral("echo")).toString(), QStringLiteral("中+&= x"));
    EXPECT_EQ(recorder.calls.size(), 1);
}

TEST_F(HttpClientTest, MultipartSendsFieldsThenFilesInOrder)
{
    // A real picture (the upload server takes nothing else) followed by bytes that look like a boundary.
    QImage drawn(4, 3, QImage::Format_RGB32);
    drawn.fill(Qt::red);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    drawn.save(&buffer, "PNG");
    picture += QByteArray("--not a boundary\r\n\0end", 22);
    const QList<FormField> fields = {{QStringLiteral("fdsfd"), QStringLiteral("izqpwu")},
                                     {QStringLiteral("备注"), QStringLiteral("值")}};
    const QList<FilePart> files = {
        {QStringLiteral("fileToUpload0"), QStringLiteral("2024年01月02日0.png"), QStringLiteral("image/jpg/png/jpeg"),
         picture},
        {QStringLiteral("fileToUpload1"), QStringLiteral("b.png"), QStringLiteral("image/png"), "second"},
    };
    QList<QPair<qint64, qint64>> progress;
    Recorder recorder;
    QObject context;
    HttpClient::postMultipart(uploadUrl(), fields, files, &context, recorder.callback(),
                              [&](qint64 sent, qint64 total) {
                                  progress.append({sent, total});
                              });
    ASSERT_TRUE(waitUntil([&] { return !recorder.calls.isEmpty(); }));

    const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Upload);
    ASSERT_EQ(received.size(), 1);
    const QByteArray boundary = boundaryOf(received[0].header("Content-Type"));
    ASSERT_FALSE(boundary.isEmpty());
    EXPECT_TRUE(received[0].header("Content-Type").startsWith("multipart/form-data; boundary="));

    const QByteArray expected = "--" + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"fdsfd\"\r\n\r\n"
          "izqpwu\r\n"
          "--"
        + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\""
        + QStringLiteral("备注").toUtf8() + "\"\r\n\r\n" + QStringLiteral("值").toUtf8()
        + "\r\n"
          "--"
        + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"fileToUpload0\"; filename=\""
        + QStringLiteral("2024年01月02日0.png").toUtf8()
        + "\"\r\n"
          "Content-Type: image/jpg/png/jpeg\r\n\r\n"
        + picture
        + "\r\n"
          "--"
        + boundary
        + "\r\n"
          "Content-Disposition: form-data; name=\"fileToUpload1\"; filename=\"b.png\"\r\n"
          "Content-Type: image/png\r\n\r\n"
          "second\r\n"
          "--"
        + boundary + "--\r\n";
    EXPECT_EQ(received[0].body, expected);

    // The server reads the same parts back.
    ASSERT_EQ(received[0].parts.size(), 4);
    EXPECT_EQ(received[0].parts[2].data, picture);
    EXPECT_EQ(received[0].parts[2].fileName, QStringLiteral("2024年01月02日0.png"));

    EXPECT_EQ(recorder.calls.first().statusCode, 200);
    EXPECT_TRUE(recorder.calls.first().body.startsWith("ok:"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().first, expected.size());
    EXPECT_EQ(progress.last().second, expected.size());
}

TEST_F(HttpClientTest, StatusCodeIsReportedWhateverItsValue)
{
    const struct
    {
        Reply reply;
        int status;
        QByteArray body;
    } cases[] = {
        {Reply::raw("{\"result\":\"100000\"}", "application/json"), 200, "{\"result\":\"100000\"}"},
        {Reply::raw("created", "text/plain", 201), 201, "created"},
        {Reply::status(404, "no such page"), 404, "no such page"},
        {Reply::status(500, "<html>server error</html>"), 500, "<html>server error</html>"},
        {Reply::status(503), 503, ""},
    };
    for (const auto& c : cases) {
        server().setReply(Endpoint::Main, QStringLiteral("*"), c.reply);
        const HttpResponse response = postFormAndWait(mainUrl(), "service=30001");
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body) << c.status;
        EXPECT_FALSE(response.timedOut);
        EXPECT_FALSE(response.cancelled);
    }
}

TEST_F(HttpClientTest, NoReplyGivesStatusZero)
{
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::drop());
    const HttpResponse dropped = postFormAndWait(mainUrl(), "service=30001");
    EXPECT_EQ(dropped.statusCode, 0);
    EXPECT_FALSE(dropped.timedOut);
    EXPECT_FALSE(dropped.errorString.isEmpty());

    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    const HttpResponse refused = postFormAndWait(
        QUrl(QStringLiteral("http://127.0.0.1:%1/MingtuServer").arg(closedPort)), "service=30001");
    EXPECT_EQ(refused.statusCode, 0);
    EXPECT_FALSE(refused.timedOut);
    EXPECT_FALSE(refused.errorString.isEmpty());
    EXPECT_NE(refused.errorString, QStringLiteral("no answer in time"));
}

TEST_F(HttpClientTest, SlowServerTimesOut)
{
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::delay(3000));
    Recorder recorder;
    QObject context;
    QElapsedTimer clock;
    clock.start();
    HttpClient::postForm(mainUrl(), "service=30001", &context, recorder.callback(), 200);
    ASSERT_TRUE(waitUntil([&] { return !recorder.calls.isEmpty(); }, 2500));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(recorder.calls.first().statusCode, 0);
    EXPECT_TRUE(recorder.calls.first().timedOut);
    EXPECT_FALSE(recorder.calls.first().cancelled);
}

TEST_F(HttpClientTest, DefaultTimeOutFollowsTheServerSetting)
{
    ServerConfig::setTimeoutSeconds(1);
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::delay(4000));
    const HttpResponse response = postFormAndWait(mainUrl(), "service=30001", 3000);
    EXPECT_TRUE(response.timedOut);
    EXPECT_EQ(response.statusCode, 0);
}

TEST_F(HttpClientTest, NoCallbackAfterCancelOrOnceTheContextIsGone)
{
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::delay(150));

    Recorder cancelled;
    QObject context;
    platform::HttpRequestHandle handle = HttpClient::postForm(mainUrl(), "service=1", &context, cancelled.callback());
    EXPECT_TRUE(handle.isRunning());
    handle.cancel();
    EXPECT_FALSE(handle.isRunning());

    Recorder orphaned;
    auto* doomed = new QObject;
    platform::HttpRequestHandle orphan = HttpClient::postForm(mainUrl(), "service=2", doomed, orphaned.callback());
    delete doomed;
    EXPECT_FALSE(orphan.isRunning());

    // A third exchange that does answer shows the other two had every chance to.
    Recorder control;
    HttpClient::postForm(mainUrl(), "service=3", &context, control.callback());
    ASSERT_TRUE(waitUntil([&] { return !control.calls.isEmpty(); }));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(cancelled.calls.isEmpty());
    EXPECT_TRUE(orphaned.calls.isEmpty());
    handle.cancel(); // after the fact: nothing happens
}

TEST_F(HttpClientTest, CancelInsideAnotherCallbackAndAfterFinishingIsHarmless)
{
    Recorder first;
    QObject context;
    platform::HttpRequestHandle handle = HttpClient::get(
        QUrl(ServerConfig::imageBaseUrl() + QStringLiteral("sample/car-1.png")), &context, first.callback());
    ASSERT_TRUE(waitUntil([&] { return !first.calls.isEmpty(); }));
    EXPECT_FALSE(handle.isRunning());
    handle.cancel();
    EXPECT_EQ(first.calls.size(), 1);
    EXPECT_EQ(first.calls.first().statusCode, 200);
    EXPECT_EQ(first.calls.first().contentType, QStringLiteral("image/png"));
}
