/*
 * Drives a running DevServer over local HTTP and checks its replies, its request log, its account
 * services and its picture store. Most tests send through the fixture's helpers or the multipart
 * client and wait for the answer. Tests that need exact bytes, split writes or the state of the
 * connection go through rawExchange, which writes to a plain socket. Results are judged from two
 * sides: the response the client got, and what the server itself reports through receivedRequests,
 * issuedCode or imageFolder. Tests that need other limits change the settings first and send
 * afterwards, and tests that index into the log rely on the order of their own requests.
 */
#include "devserver/AccountServices.h"
#include "net/ServerConfig.h"
#include "support/DevServerFixture.h"
#include "support/MainServerForm.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

using devserver::AccountServices;
using devserver::DevServer;
using devserver::Endpoint;
using devserver::Reply;
using platform::HttpClient;
using platform::HttpResponse;

namespace {

class DevServerTest : public DevServerFixture
{
protected:
    // A body that is not a JSON object yields an empty object, so a later value(...) gives an
    // empty string and the comparison fails, with no crash on the way.
    static QJsonObject jsonOf(const HttpResponse& response) { return QJsonDocument::fromJson(response.body).object(); }

    // Turns the callback-style client into a blocking call: the lambda fills `result` and
    // waitUntil polls until it has a value. On a time-out the expectation fails and the caller
    // gets a default HttpResponse, so its own checks fail as well.
    HttpResponse upload(const QList<platform::FormField>& fields, const QList<platform::FilePart>& files)
    {
        std::optional<HttpResponse> result;
        // Declared after `result`, so it is destroyed before it. The callback writes into that
        // local by reference and must not be run once this function has returned.
        QObject context;
        HttpClient::postMultipart(uploadUrl(), fields, files, &context,
                                  [&](const HttpResponse& response) { result = response; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResponse{});
    }

    // A main-server form, encoded as the app encodes it; the reply's "result".
    static QString mainResult(const QList<QPair<QString, QString>>& fields)
    {
        // A reply without a "result" field gives an empty string, which equals none of the codes
        // the tests expect.
        return MainServerForm::post(fields).value(QStringLiteral("result")).toString();
    }

    // Copies the current settings, lets the caller alter one of them and writes the whole set
    // back, so the settings a test does not name keep their values.
    void changeSettings(const std::function<void(DevServer::Settings&)>& change)
    {
        DevServer::Settings settings = server().settings();
        change(settings);
        server().setSettings(settings);
    }
};

// The parts of a response the tests look at. Status 0 means that the status line held no number,
// and an empty `connection` means that the header was absent.
struct RawResponse
{
    int status = 0;
    // Held in lower case, because the parser lowers the whole header line before it cuts the value
    // out.
    QByteArray connection;
    QByteArray body;
};

// Speaks HTTP by hand: writes the chunks one by one and reads `count` responses, or what
// arrives before the server closes the connection.
QList<RawResponse> rawExchange(quint16 port, const QList<QByteArray>& chunks, int count, bool* closedByServer)
{
    // The reading loop below takes bytes off a growing buffer, so responses that arrive together
    // or in pieces are both handled. Fewer than `count` responses come back if the server closes
    // early, so callers check the size before they index.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(3000));
    for (const QByteArray& chunk : chunks) {
        socket.write(chunk);
        socket.flush();
        // The condition never holds, so this is simply a 20 ms pause. It gives each chunk the
        // chance to reach the server as a read of its own; without it the writes could arrive
        // joined, and a split request would not be tested.
        DevServerFixture::waitUntil([] { return false; }, 20);
    }
    QByteArray buffer;
    QList<RawResponse> responses;
    DevServerFixture::waitUntil([&] {
        buffer += socket.readAll();
        // One poll may bring several responses, so the loop takes out complete ones until the rest
        // of the buffer is too short.
        while (true) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                break;
            RawResponse response;
            qsizetype length = 0;
            // Splitting at the line feed leaves a carriage return at the end of each line;
            // trimmed() takes it off further down. The status line "HTTP/1.1 200 OK" splits at the
            // spaces, and its value(1) is "200".
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            response.status = lines.first().split(' ').value(1).toInt();
            for (const QByteArray& line : lines) {
                const QByteArray lower = line.trimmed().toLower();
                // The prefix "content-length:" is 15 characters long and "connection:" is 11,
                // hence the two mid() offsets. Without a Content-Length header the length stays 0
                // and the body is taken as empty.
                if (lower.startsWith("content-length:"))
                    length = lower.mid(15).trimmed().toLongLong();
                if (lower.startsWith("connection:"))
                    response.connection = lower.mid(11).trimmed();
            }
            // The 4 is the blank line's "\r\n\r\n". While part of the body is still missing
            // nothing is removed, so the next poll parses the same headers again with more bytes
            // behind them.
            if (buffer.size() < end + 4 + length)
                break;
            response.body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);
            responses.append(response);
        }
        // The second condition ends the wait when the server hangs up without answering, as in the
        // drop case. The bytes are read before the state is tested, so a final response sent just
        // before the close is still picked up.
        return responses.size() >= count || socket.state() != QAbstractSocket::ConnectedState;
    });
    // Waits up to 300 ms for the close, as it may come a little after the response. A connection
    // that is kept open costs that whole time, and callers that do not care pass nullptr to skip
    // it.
    if (closedByServer) {
        DevServerFixture::waitUntil([&] { return socket.state() != QAbstractSocket::ConnectedState; }, 300);
        *closedByServer = socket.state() != QAbstractSocket::ConnectedState;
    }
    return responses;
}

} // namespace

// A request on a known path that names no usable service still gets HTTP 200, with the error as a
// code in the JSON. A path that leads nowhere gets 404.
TEST_F(DevServerTest, RequestsItCannotServeGetTheBadRequestCode)
{
    const struct
    {
        const char* why;
        QUrl url;
        QByteArray body;
        // The vehicle replies spell their key in capitals, the main and forum ones in small
        // letters, so each case names the key to read.
        const char* codeKey;
    } cases[] = {
        {"unknown service", mainUrl(), "service=12345&checkCode=c", "result"},
        {"no service field", mainUrl(), "user=13800000000", "result"},
        {"broken escape", mainUrl(), "service=%zz", "result"},
        {"JSON instead of a form", mainUrl(), "{\"service\":\"30106\"}", "result"},
        {"unknown vehicle service", vehicleUrl(), "SERVICE=9999", "RESULT"},
        {"vehicle service in lower case", vehicleUrl(), "service=1026", "RESULT"},
        {"unknown forum operation", forumUrl(QStringLiteral("noSuchOperation")), "userName=a&password=b", "result"},
    };
    for (const auto& c : cases) {
        const HttpResponse response = postFormAndWait(c.url, c.body);
        EXPECT_EQ(response.statusCode, 200) << c.why;
        EXPECT_EQ(jsonOf(response).value(QLatin1String(c.codeKey)).toString(),
                  QLatin1String(DevServer::kBadRequestCode))
            << c.why;
    }
    // A forum address with no operation in it is a wrong path and not an unknown operation, so it
    // gives 404 where "noSuchOperation" above gives the code.
    EXPECT_EQ(postFormAndWait(forumUrl(QString()), "userName=a").statusCode, 404);
    QUrl wrongPath = mainUrl();
    wrongPath.setPath(QStringLiteral("/Elsewhere"));
    EXPECT_EQ(postFormAndWait(wrongPath, "service=30106").statusCode, 404);
}

TEST_F(DevServerTest, SampleRepliesAreWellFormedAndTheirImagesAreServed)
{
    // Only these folders hold replies answered by key; others hold data that handlers build from.
    int files = 0;
    for (const QString& folder : {QStringLiteral("main"), QStringLiteral("vehicle"), QStringLiteral("forum")}) {
        QDirIterator it(QStringLiteral(":/devserver/") + folder, {QStringLiteral("*.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << file.fileName().toStdString();
            // Either spelling passes here, as the loop covers the vehicle folder along with the
            // other two.
            EXPECT_TRUE(document.object().contains(QStringLiteral("result"))
                        || document.object().contains(QStringLiteral("RESULT")))
                << file.fileName().toStdString();
            ++files;
        }
    }
    // Guards the loop itself: if the resources were not linked in or the folders were renamed, no
    // file would be visited and the checks above would pass without testing anything.
    EXPECT_GT(files, 0);

    // The home content's image paths follow the upload server's root directly.
    const QJsonObject index = jsonOf(postFormAndWait(mainUrl(), "service=30106"));
    EXPECT_EQ(index.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
    for (const QString& block : {QStringLiteral("newCar"), QStringLiteral("trainCar")}) {
        const QString path = index.value(block).toObject().value(QStringLiteral("imagePath")).toString();
        const HttpResponse image = getAndWait(QUrl(ServerConfig::uploadRootUrl() + path));
        EXPECT_EQ(image.statusCode, 200) << path.toStdString();
        EXPECT_EQ(image.contentType, QStringLiteral("image/png"));
        // Decoding the bytes shows that a real picture was served, which the status and the
        // content type alone would not.
        EXPECT_FALSE(QImage::fromData(image.body).isNull());
    }
}

// Shows the order in which an answer is chosen: a test reply for the exact key, then a test reply
// for "*", then the registered handler. The list of seen forms tells whether the handler really
// ran.
TEST_F(DevServerTest, HandlersGetTheDecodedFormAndTestRepliesComeFirst)
{
    // The registered handlers hold a reference to this local, so they may be called only while the
    // test body runs.
    QList<QVariantMap> seen;
    auto handler = [&seen](const QVariantMap& form) {
        seen.append(form);
        return Reply::success({{QStringLiteral("from"), QStringLiteral("handler")}});
    };
    server().registerMainService(QStringLiteral("40002"), handler);
    server().registerVehicleService(QStringLiteral("1027"), handler);
    server().registerForumOperation(QStringLiteral("putMood"), handler);

    // Covers both kinds of form escape: the percent bytes are UTF-8 for two Chinese characters,
    // and "+" stands for a space. The handler must see the decoded text.
    const QByteArray mood = "mood=%E5%BC%80%E5%BF%83+day&password=p&userName=13800000000";
    EXPECT_EQ(jsonOf(postFormAndWait(forumUrl(QStringLiteral("putMood")), mood)).value(QStringLiteral("from")),
              QStringLiteral("handler"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].value(QStringLiteral("mood")).toString(), QStringLiteral("开心 day"));
    EXPECT_EQ(seen[0].value(QStringLiteral("userName")).toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(jsonOf(postFormAndWait(vehicleUrl(), "SERVICE=1027&BRAND=x")).value(QStringLiteral("from")),
              QStringLiteral("handler"));

    // Set before the exact key to show that precedence does not come from the order of the calls:
    // 40002 gets its own reply, and 30106, which has none, falls to "*" and gets 500.
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::status(500));
    server().setReply(Endpoint::Main, QStringLiteral("40002"), Reply::result(QStringLiteral("100101")));
    EXPECT_EQ(jsonOf(postFormAndWait(mainUrl(), "service=40002")).value(QStringLiteral("result")),
              QStringLiteral("100101"));
    EXPECT_EQ(postFormAndWait(mainUrl(), "service=30106").statusCode, 500);
    // The forum call and the vehicle call make two; the request for 40002 that a test reply
    // answered must not add a third.
    EXPECT_EQ(seen.size(), 2) << "a test reply stands in for the handler";

    server().clearReplies();
    EXPECT_EQ(jsonOf(postFormAndWait(mainUrl(), "service=40002")).value(QStringLiteral("from")),
              QStringLiteral("handler"));

    // A delay alone keeps the usual answer.
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::delay(250));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(jsonOf(postFormAndWait(mainUrl(), "service=30106")).value(QStringLiteral("result")),
              QStringLiteral("100000"));
    // The limit is 10 ms below the delay asked for, because timers may fire slightly early.
    EXPECT_GE(clock.elapsed(), 240);
}

// The raw method, path, query and body must be kept as sent, next to the decoded fields and the
// key taken from them.
TEST_F(DevServerTest, RecordsEveryRequestWithoutTouchingIt)
{
    QUrl url = mainUrl();
    url.setQuery(QStringLiteral("from=query"));
    postFormAndWait(url, "service=30106&checkCode=abc");
    postFormAndWait(vehicleUrl(), "SERVICE=1026");

    const QList<devserver::ReceivedRequest> all = server().receivedRequests();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].endpoint, Endpoint::Main);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[0].path, QStringLiteral("/MingtuServer"));
    EXPECT_EQ(all[0].query, "from=query");
    EXPECT_EQ(all[0].key, QStringLiteral("30106"));
    EXPECT_EQ(all[0].body, "service=30106&checkCode=abc");
    EXPECT_EQ(all[0].fields.value(QStringLiteral("checkCode")).toString(), QStringLiteral("abc"));
    // The query's parameters end up in the same map as the body's, so `fields` holds both "from"
    // and "checkCode".
    EXPECT_EQ(all[0].fields.value(QStringLiteral("from")).toString(), QStringLiteral("query"));
    // The name is asked for in small letters. The value is the body's length: "service=30106" is
    // 13 characters, "&" is 1 and "checkCode=abc" is 13, which makes 27.
    EXPECT_EQ(all[0].header("content-length"), "27");
    EXPECT_EQ(all[1].endpoint, Endpoint::Vehicle);
    EXPECT_EQ(all[1].key, QStringLiteral("1026"));
    EXPECT_EQ(server().receivedRequests(Endpoint::Vehicle).size(), 1);

    server().clearReceived();
    EXPECT_TRUE(server().receivedRequests().isEmpty());
}

TEST_F(DevServerTest, UploadStoresThePictureAndServesItBack)
{
    const QByteArray picture = server().image(QStringLiteral("sample/car-2.png"));
    ASSERT_FALSE(picture.isEmpty());
    const HttpResponse stored = upload(
        {{QStringLiteral("fdsfd"), QStringLiteral("izqpwu")}},
        {{QStringLiteral("fileToUpload"), QStringLiteral("test.png"), QStringLiteral("image/png"), picture}});
    ASSERT_EQ(stored.statusCode, 200);
    ASSERT_TRUE(stored.body.startsWith("ok:"));
    // The reply is "ok:" followed by a path relative to the image base URL, so the first 3
    // characters are cut off.
    const QString path = QString::fromUtf8(stored.body.mid(3));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(server().receivedRequests(Endpoint::Upload).last().fields.value(QStringLiteral("fdsfd")).toString(),
              QStringLiteral("izqpwu"));

    const HttpResponse servedBack = getAndWait(QUrl(ServerConfig::imageBaseUrl() + path));
    EXPECT_EQ(servedBack.statusCode, 200);
    EXPECT_EQ(servedBack.contentType, QStringLiteral("image/png"));
    // Byte equality, not just a picture that looks the same: the server must store what was sent
    // and not encode it anew.
    EXPECT_EQ(servedBack.body, picture);

    // Numbered part names are taken too; two uploads never share a path.
    QImage drawn(8, 6, QImage::Format_RGB32);
    drawn.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawn.save(&buffer, "JPEG"));
    // The part declares the odd type "image/jpg/png/jpeg", yet the file is later served as
    // "image/jpeg", so the declared type is not simply handed back.
    const HttpResponse second = upload(
        {}, {{QStringLiteral("fileToUpload0"), QStringLiteral("x.jpg"), QStringLiteral("image/jpg/png/jpeg"), jpeg}});
    ASSERT_TRUE(second.body.startsWith("ok:"));
    EXPECT_NE(second.body.mid(3), path.toUtf8());
    EXPECT_EQ(getAndWait(QUrl(ServerConfig::imageBaseUrl() + QString::fromUtf8(second.body.mid(3)))).contentType,
              QStringLiteral("image/jpeg"));

    // A form without a file part, and one that is not multipart although it has a field of the
    // right name, are both refused as bad requests.
    EXPECT_EQ(upload({{QStringLiteral("fdsfd"), QStringLiteral("izqpwu")}}, {}).statusCode, 400);
    EXPECT_EQ(postFormAndWait(uploadUrl(), "fileToUpload=abc").statusCode, 400);
    EXPECT_EQ(getAndWait(QUrl(ServerConfig::imageBaseUrl() + QStringLiteral("upload/none.png"))).statusCode, 404);
}

TEST_F(DevServerTest, UploadRefusesWhatIsNoPictureWithAnErrorBody)
{
    const QByteArray picture = server().image(QStringLiteral("sample/car-1.png"));
    // One byte above the sample's size lets the sample itself through in the last check, while two
    // copies of it in a row go over the limit.
    server().setMaxImageBytes(picture.size() + 1);
    const struct
    {
        const char* what;
        QByteArray data;
        int status;
    } cases[] = {
        {"empty", QByteArray(), 400},
        {"text", QByteArrayLiteral("not a picture at all"), 400},
        {"a picture's first bytes only", picture.left(12), 400},
        {"over the size limit", picture + picture, 413},
        {"a header announcing more pixels than the bound", "P6\n8000 6000\n255\n" + QByteArray(64, '\0'), 413},
        {"a header within the bound before too few pixels", "P6\n5000 5000\n255\n" + QByteArray(64, '\0'), 400},
        {"a picture's header before bytes that are none", picture.left(33) + QByteArray(picture.size() - 33, 'x'), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse refused = upload(
            {}, {{QStringLiteral("fileToUpload"), QStringLiteral("test.png"), QStringLiteral("image/png"), c.data}});
        EXPECT_EQ(refused.statusCode, c.status);
        EXPECT_FALSE(refused.body.isEmpty());
        EXPECT_FALSE(refused.body.contains("ok:"));
    }
    // A whole picture within the limits is taken, and nothing else was kept.
    EXPECT_TRUE(QDir(server().imageFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_TRUE(
        upload({}, {{QStringLiteral("fileToUpload"), QStringLiteral("test.png"), QStringLiteral("image/png"), picture}})
            .body.startsWith("ok:"));
}

TEST_F(DevServerTest, SpeaksHttpOverKeptAndClosedConnections)
{
    const quint16 port = server().ports().main;
    const QByteArray request = "POST /MingtuServer HTTP/1.1\r\nHost: x\r\nContent-Type: "
                               "application/x-www-form-urlencoded\r\nContent-Length: 13\r\n\r\nservice=30106";

    bool closed = false;
    // Two requests in one write, the second split across writes, all on one kept connection.
    QList<RawResponse> responses = rawExchange(port, {request + request.left(40), request.mid(40, 30), request.mid(70)},
                                               2, &closed);
    ASSERT_EQ(responses.size(), 2);
    for (const RawResponse& response : responses) {
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.connection, "keep-alive");
        EXPECT_TRUE(response.body.contains("newCar"));
    }
    // Both requests are HTTP/1.1 without a Connection header, where keeping the connection open is
    // the default.
    EXPECT_FALSE(closed);

    const struct
    {
        const char* why;
        QByteArray request;
        int status;
    } closing[] = {
        {"asks to close", QByteArray(request).replace("Host: x", "Host: x\r\nConnection: close"), 200},
        {"HTTP/1.0", QByteArray(request).replace("HTTP/1.1", "HTTP/1.0"), 200},
        {"garbled request line", "HELLO\r\n\r\n", 400},
        {"body too large", "POST /MingtuServer HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", 413},
        {"chunked body", "POST /MingtuServer HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
    };
    for (const auto& c : closing) {
        responses = rawExchange(port, {c.request}, 1, &closed);
        ASSERT_EQ(responses.size(), 1) << c.why;
        EXPECT_EQ(responses[0].status, c.status) << c.why;
        EXPECT_EQ(responses[0].connection, "close") << c.why;
        EXPECT_TRUE(closed) << c.why;
    }

    // A dropped request gets no bytes at all, only the close. rawExchange then returns through its
    // state check, with an empty list.
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::drop());
    responses = rawExchange(port, {request}, 1, &closed);
    EXPECT_TRUE(responses.isEmpty());
    EXPECT_TRUE(closed);
}

// Starting is all or nothing: one port in use fails the whole start, and the ports that could be
// opened are not left open.
TEST_F(DevServerTest, StartFailsWhenAPortIsTaken)
{
    DevServer second;
    devserver::Ports ports = devserver::Ports::anyFree();
    // Only the forum port collides. The error text must therefore name the forum, so that a user
    // can tell which port to change.
    ports.forum = server().ports().forum;
    EXPECT_FALSE(second.start(ports));
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(second.errorString().contains(QStringLiteral("forum")));
    // The main port was free, but after the failure it reads 0 again, the sign that nothing is
    // listening.
    EXPECT_EQ(second.ports().main, 0);
}

TEST_F(DevServerTest, TheLogKeepsOnlyTheMostRecentRequests)
{
    changeSettings([](DevServer::Settings& settings) { settings.requestLogSize = 3; });
    for (int i = 0; i < 5; ++i)
        postFormAndWait(mainUrl(), "service=30106&n=" + QByteArray::number(i));
    QList<devserver::ReceivedRequest> kept = server().receivedRequests();
    ASSERT_EQ(kept.size(), 3);
    // Of the requests 0 to 4 the last three remain, oldest first, so index 0 holds n = 2 and index
    // 2 holds n = 4.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kept[i].fields.value(QStringLiteral("n")).toString(), QString::number(i + 2));

    // No request follows this change, so the smaller size must apply to records that are already
    // in the log.
    changeSettings([](DevServer::Settings& settings) { settings.requestLogSize = 1; });
    kept = server().receivedRequests();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].fields.value(QStringLiteral("n")).toString(), QStringLiteral("4"));
}

TEST_F(DevServerTest, TheLogIsBoundedInBytesButKeepsTheLatest)
{
    // A body is kept twice over, raw and as its field (in two bytes a character).
    changeSettings([](DevServer::Settings& settings) { settings.requestLogBytes = 500 * 1000; });
    const auto post = [this](int n, qsizetype bytes) {
        postFormAndWait(mainUrl(), "service=30106&n=" + QByteArray::number(n) + "&pad=" + QByteArray(bytes, 'p'));
    };
    const struct
    {
        const char* why;
        qsizetype bytes; // of each of three requests
        QStringList kept; // their "n", oldest first
    } cases[] = {
        {"small ones are all kept", 1000, {"0", "1", "2"}},
        {"the oldest go first", 70 * 1000, {"1", "2"}},
        {"one over the bound is kept alone", 600 * 1000, {"2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        server().clearReceived();
        for (int n = 0; n < 3; ++n)
            post(n, c.bytes);
        QStringList kept;
        for (const devserver::ReceivedRequest& request : server().receivedRequests())
            kept << request.fields.value(QStringLiteral("n")).toString();
        EXPECT_EQ(kept, c.kept);
    }
}

// Every password sent here contains the same word, so one search for it covers the raw body, the
// query, the decoded fields and the multipart parts. The login proves the other half: hiding is
// done for the log and the handler still gets the real value.
TEST_F(DevServerTest, NoPasswordReachesTheLogYetEveryHandlerGetsIt)
{
    ASSERT_TRUE(AccountServices::of(server())->addAccount(QStringLiteral("13800138000"), QStringLiteral("Secret-1")));
    // The signal is a second way out for the same records, so it is collected and checked like the
    // log.
    QList<devserver::ReceivedRequest> announced;
    QObject::connect(&server(), &DevServer::requestReceived, &server(),
                     [&announced](const devserver::ReceivedRequest& request) { announced.append(request); });

    EXPECT_EQ(mainResult({{"service", "90001"}, {"user", "13800138000"}, {"password", "Secret-1"}, {"type", "0"}}),
              QStringLiteral("100000"))
        << "the login saw the real password";
    // The replies to this and the following requests do not matter. They are sent for the
    // different field names and places in which a password can arrive.
    mainResult({{"service", "90003"}, {"user", "13900139000"}, {"password", "Secret-2"}, {"securityCode", "1234"}});
    mainResult(
        {{"service", "90004"}, {"telephone", "13800138000"}, {"securityCode", "1234"}, {"password", "Secret-3"}});
    mainResult({{"service", "40001"}, {"oldPwd", "Secret-4"}, {"newPayPassword", "Secret-5"}});
    postFormAndWait(forumUrl(QStringLiteral("putMood")), "mood=x&password=Secret-6&userName=13800138000");
    // Here the password travels in the URL, so the query has to be hidden just as the body is.
    QUrl withQuery = mainUrl();
    withQuery.setQuery(QStringLiteral("passwd=Secret-7"));
    postFormAndWait(withQuery, "service=30106");
    // The broken escape makes this form unreadable, and even so the raw body must reach the log
    // without its password.
    postFormAndWait(mainUrl(), "service=90001&password=Secret-8&broken=%zz");
    upload(
        {{QStringLiteral("password"), QStringLiteral("Secret-9")}, {QStringLiteral("fdsfd"), QStringLiteral("izqpwu")}},
        {{QStringLiteral("fileToUpload"), QStringLiteral("a.png"), QStringLiteral("image/png"),
          server().image(QStringLiteral("sample/car-1.png"))}});

    const QList<devserver::ReceivedRequest> logged = server().receivedRequests();
    // The count fixes the positions used below: index 0 is the login, 5 the request with the query
    // and 7 the upload.
    ASSERT_EQ(logged.size(), 8);
    ASSERT_EQ(announced.size(), 8);
    for (const QList<devserver::ReceivedRequest>& records : {logged, announced}) {
        for (const devserver::ReceivedRequest& request : records) {
            // Cut to 80 bytes because the upload's body carries a whole picture.
            SCOPED_TRACE(request.body.left(80).toStdString());
            EXPECT_FALSE(request.body.contains("Secret"));
            EXPECT_FALSE(request.query.contains("Secret"));
            for (const QVariant& value : request.fields)
                EXPECT_FALSE(value.toString().contains(QStringLiteral("Secret")));
            for (const devserver::MultipartPart& part : request.parts)
                EXPECT_FALSE(part.data.contains("Secret"));
        }
    }
    // The marker stands in the value's place; everything else stays as sent.
    EXPECT_EQ(logged[0].body,
              QByteArray("service=90001&user=13800138000&password=") + DevServer::kHiddenValue + "&type=0");
    EXPECT_EQ(logged[0].fields.value(QStringLiteral("password")).toString(), QLatin1String(DevServer::kHiddenValue));
    EXPECT_EQ(logged[5].query, QByteArray("passwd=") + DevServer::kHiddenValue);
    EXPECT_EQ(logged[7].fields.value(QStringLiteral("fdsfd")).toString(), QStringLiteral("izqpwu"));
    EXPECT_TRUE(logged[7].body.contains("izqpwu"));
    // The file was added after the two form fields, so it is the last part. Hiding the password
    // field must not damage the bytes around it.
    EXPECT_EQ(logged[7].parts.last().data, server().image(QStringLiteral("sample/car-1.png"))) << "the picture is kept";
}

// If the log looked for passwords by simpler rules than the form reader uses, a spelling that only
// the reader understands would slip through. Each case is such a spelling.
TEST_F(DevServerTest, TheLogHidesEveryFieldTheFormReaderReadsAsAPassword)
{
    // Builds a body of two parts with the boundary "b". The password comes first under the given
    // header line, and the service follows, so the key shows that reading went on past the hidden
    // part.
    const auto multipart = [](const QByteArray& disposition) {
        return QByteArray("--b\r\n" + disposition
                          + "\r\n\r\nSecret-1\r\n--b\r\n"
                            "Content-Disposition: form-data; name=\"service\"\r\n\r\n30106\r\n--b--\r\n");
    };
    const struct
    {
        const char* why;
        QByteArray contentType;
        QByteArray body;
        QString field; // as the form reader reads its name
    } cases[] = {
        {"a name in capitals", "multipart/form-data; boundary=b",
         multipart("Content-Disposition: form-data; NAME=\"password\""), "password"},
        {"an unquoted name", "multipart/form-data; boundary=b", multipart("content-disposition: form-data; name=pwd"),
         "pwd"},
        {"a quoted boundary", "multipart/form-data; boundary=\"b\"",
         multipart("Content-Disposition: form-data;name=\"newPayPassword\""), "newPayPassword"},
        {"a name in mixed letters", "application/x-www-form-urlencoded", "service=30106&PassWord=Secret-1", "PassWord"},
        {"an escaped name", "application/x-www-form-urlencoded", "service=30106&pass%77%6Frd=Secret-1", "password"},
    };
    const quint16 port = server().ports().main;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        server().clearReceived();
        // Written by hand because the case depends on the exact spelling of the headers, which a
        // client library would choose itself.
        const QByteArray request = "POST /MingtuServer HTTP/1.1\r\nHost: x\r\nContent-Type: " + c.contentType
            + "\r\nContent-Length: " + QByteArray::number(c.body.size()) + "\r\n\r\n" + c.body;
        ASSERT_EQ(rawExchange(port, {request}, 1, nullptr).size(), 1);
        ASSERT_EQ(server().receivedRequests().size(), 1);
        const devserver::ReceivedRequest logged = server().receivedRequests().first();
        EXPECT_EQ(logged.key, QStringLiteral("30106")) << "the rest of the form is read";
        EXPECT_EQ(logged.fields.value(c.field).toString(), QLatin1String(DevServer::kHiddenValue));
        EXPECT_FALSE(logged.body.contains("Secret")) << logged.body.toStdString();
        for (const devserver::MultipartPart& part : logged.parts)
            EXPECT_FALSE(part.data.contains("Secret"));
        EXPECT_TRUE(logged.body.contains("30106"));
    }
}

// The path and the key come from the request, so a line break or terminal control in them could
// alter how the log reads. This needs no server: RequestLog::line is called directly with a fixed
// time.
TEST(RequestLogLine, ControlCharactersAreWrittenAsEscapes)
{
    const struct
    {
        const char* why;
        QString path;
        QString key;
        const char* line;
    } cases[] = {
        {"plain", "/MingtuServer", "90001", "12:00:05 main    POST /MingtuServer 90001"},
        {"a forged line in the path", "/MingtuServer\nverification code for 13800138000 (registration): 1234", "",
         R"(12:00:05 main    POST /MingtuServer\u000averification code for 13800138000 (registration): 1234)"},
        {"a carriage return and an escape in the key", "/MingtuServer", "9\r\x1b[2K0001",
         R"(12:00:05 main    POST /MingtuServer 9\u000d\u001b[2K0001)"},
        {"text turned round", "/MingtuServer", QString::fromUtf8("x\u202Eyz"),
         R"(12:00:05 main    POST /MingtuServer x\u202eyz)"},
        {"a backslash is not taken for an escape", "/a\\u000a", "", R"(12:00:05 main    POST /a\\u000a)"},
        {"Chinese stays as it is", QString::fromUtf8("/MingtuServer"), QString::fromUtf8("车"),
         "12:00:05 main    POST /MingtuServer 车"},
    };
    for (const auto& c : cases) {
        // The endpoint is left unset, and the "main" in the expected lines is its default. With an
        // empty key the line ends right after the path, with no trailing space.
        devserver::ReceivedRequest request;
        request.method = "POST";
        request.path = c.path;
        request.key = c.key;
        EXPECT_EQ(devserver::RequestLog::line(request, QTime(12, 0, 5)), QString::fromUtf8(c.line)) << c.why;
    }
}

TEST_F(DevServerTest, AnIncompleteRequestLosesItsConnectionAfterTheTimeOut)
{
    changeSettings([](DevServer::Settings& settings) { settings.incompleteRequestTimeoutMs = 150; });
    ASSERT_TRUE(server().start(devserver::Ports::anyFree()));
    // Read after the second start, since a restart on free ports may listen on a different number
    // than before.
    const quint16 port = server().ports().main;
    const QByteArray request = "POST /MingtuServer HTTP/1.1\r\nHost: x\r\nContent-Length: 13\r\n\r\nservice=30106";

    const struct
    {
        const char* why;
        QByteArray sent;
        bool drip; // one more byte every 30 ms, for ever
    } cases[] = {
        {"headers without their end", "POST /MingtuServer HTTP/1.1\r\nHost: x\r\n", false},
        {"short body", "POST /MingtuServer HTTP/1.1\r\nContent-Length: 40\r\n\r\nservice=30106", false},
        {"a byte at a time", "POST /MingtuServer HTTP/1.1\r\nX-Slow: ", true},
        {"a complete request, then part of one", request + "POST /Ming", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(socket.waitForConnected(3000));
        socket.write(c.sent);
        QElapsedTimer clock;
        clock.start();
        QTimer drip;
        QObject::connect(&drip, &QTimer::timeout, &socket, [&socket] { socket.write("a"); });
        if (c.drip)
            drip.start(30);
        EXPECT_TRUE(waitUntil([&] { return socket.state() != QAbstractSocket::ConnectedState; }, 3000));
        // The lower limit catches a server that closes at once. It is 10 ms under the 150 ms
        // setting to allow for timers that fire a little early.
        EXPECT_GE(clock.elapsed(), 140) << "not before the time-out";
    }
}

TEST_F(DevServerTest, AVerificationCodeIsVoidAfterTheFifthWrongGuess)
{
    AccountServices* accounts = AccountServices::of(server());
    // A password can only be reset for an account that exists, while the registration case uses a
    // number that has none yet.
    ASSERT_TRUE(accounts->addAccount(QStringLiteral("13900139000"), QStringLiteral("old-pass")));
    const struct
    {
        const char* why;
        QString phone;
        QString purpose;
        // The phone number written inside each lambda must match the case's `phone`, because the
        // test looks up the issued code by phone and purpose.
        std::function<QString(const QString& code)> submit;
    } cases[] = {
        {"registration", "13800138000", AccountServices::kRegistration,
         [this](const QString& code) {
             return mainResult({{"service", "90003"},
                                {"user", "13800138000"},
                                {"password", "new-pass"},
                                {"securityCode", code},
                                {"type", "0"},
                                {"recommend", ""}});
         }},
        {"password reset", "13900139000", AccountServices::kPasswordReset,
         [this](const QString& code) {
             return mainResult({{"service", "90004"},
                                {"telephone", "13900139000"},
                                {"securityCode", code},
                                {"password", "new-pass"}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(mainResult({{"service", "90002"}, {"telephone", c.phone}, {"type", c.purpose}}),
                  QStringLiteral("100000"));
        const QString code = accounts->issuedCode(c.phone, c.purpose);
        ASSERT_EQ(code.size(), 4);
        // Codes have four digits and may happen to be 0000, in which case 0001 is sent; a fixed
        // guess would now and then be right.
        const QString wrong = code == QStringLiteral("0000") ? QStringLiteral("0001") : QStringLiteral("0000");
        for (int guess = 1; guess <= AccountServices::kGuessesPerCode; ++guess) {
            EXPECT_EQ(c.submit(wrong), QStringLiteral("100712")) << guess;
            // The two sides are equal only if the code survives each earlier wrong guess and
            // disappears exactly with the last one allowed.
            EXPECT_EQ(accounts->issuedCode(c.phone, c.purpose).isEmpty(), guess == AccountServices::kGuessesPerCode)
                << guess;
        }
        // The answer changes from 100712, a wrong code, to 100201, no valid code, even though the
        // digits are now right.
        EXPECT_EQ(c.submit(code), QStringLiteral("100201")) << "the right code comes too late";

        ASSERT_EQ(mainResult({{"service", "90002"}, {"telephone", c.phone}, {"type", c.purpose}}),
                  QStringLiteral("100000"));
        EXPECT_EQ(c.submit(accounts->issuedCode(c.phone, c.purpose)), QStringLiteral("100000")) << "a new code";
    }
}

// qInstallMessageHandler takes a plain function, which cannot capture anything, so the collected
// lines live at file scope. The lock is there because Qt calls the handler on whichever thread
// logs.
QMutex g_logMutex;
QStringList g_log;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_logMutex);
    g_log << message;
}

TEST_F(DevServerTest, AnExpiredCodeIsRefused)
{
    // Must be set before the code is asked for. With a life of 1 ms, issuedCode may already return
    // nothing by the time the test could ask, so the digits are read from the log instead.
    changeSettings([](DevServer::Settings& settings) { settings.codeLifetimeMs = 1; });
    AccountServices* accounts = AccountServices::of(server());
    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const QString asked = mainResult({{"service", "90002"}, {"telephone", "13800138000"}, {"type", "0"}});
    // The old handler goes back before the first ASSERT. A failing ASSERT leaves the function, and
    // later tests would then run with their messages swallowed by collect.
    qInstallMessageHandler(previous);
    ASSERT_EQ(asked, QStringLiteral("100000"));
    // The code as the log shows it to a person.
    const QRegularExpressionMatch shown =
        QRegularExpression(QStringLiteral("13800138000 \\(registration\\): (\\d{4})")).match(g_log.join('\n'));
    ASSERT_TRUE(shown.hasMatch()) << g_log.join('\n').toStdString();

    // Waits until the server itself considers the code expired, so the refusal below does not
    // depend on how fast the test runs.
    EXPECT_TRUE(waitUntil(
        [&] { return accounts->issuedCode(QStringLiteral("13800138000"), AccountServices::kRegistration).isEmpty(); }));
    EXPECT_EQ(mainResult({{"service", "90003"},
                          {"user", "13800138000"},
                          {"password", "new-pass"},
                          {"securityCode", shown.captured(1)},
                          {"type", "0"},
                          {"recommend", ""}}),
              QStringLiteral("100201"));
    // The refused registration must leave no account behind.
    EXPECT_FALSE(accounts->hasAccount(QStringLiteral("13800138000")));
}

TEST_F(DevServerTest, TheLoginReplyCarriesTheBusinessOfADealerAndNoneOfAPerson)
{
    AccountServices* accounts = AccountServices::of(server());
    // The values are filled in by position, so a change to the order of the fields in Business
    // would silently mix them up here.
    const AccountServices::Business business{
        QStringLiteral("曲江名车汇"), QStringLiteral("二手车商"),     {QStringLiteral("大众"), QStringLiteral("丰田")},
        QStringLiteral("王经理"),     QStringLiteral("029-85510003"), QStringLiteral("西安市雁塔区曲江池东路999号")};
    ASSERT_TRUE(accounts->addAccount(QStringLiteral("13800138000"), QStringLiteral("pass-1")));
    ASSERT_TRUE(accounts->addAccount(QStringLiteral("13900139000"), QStringLiteral("pass-2"), business));
    const struct
    {
        const char* who;
        const char* phone;
        const char* password;
        QJsonObject expected;
    } cases[] = {
        {"a person",
         "13800138000",
         "pass-1",
         {{"businessName", ""},
          {"businessType", ""},
          {"operationRange", QJsonArray()},
          {"person", ""},
          {"personTel", ""},
          {"detailAddress", ""}}},
        {"a dealer",
         "13900139000",
         "pass-2",
         {{"businessName", business.name},
          {"businessType", business.type},
          {"operationRange", QJsonArray{business.operationRange.at(0), business.operationRange.at(1)}},
          {"person", business.person},
          {"personTel", business.personTel},
          {"detailAddress", business.detailAddress}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const QByteArray body = "service=90001&user=" + QByteArray(c.phone) + "&password=" + c.password + "&type=0";
        const QJsonObject reply = jsonOf(postFormAndWait(mainUrl(), body));
        EXPECT_EQ(reply.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
        for (const char* key : {"checkCode", "userGUID"})
            EXPECT_FALSE(reply.value(QLatin1String(key)).toString().isEmpty()) << key;
        // Compared as a JSON value and not through toString(), which would turn a missing key into
        // an empty string and hide the difference.
        EXPECT_EQ(reply.value(QStringLiteral("lastFunction")), QJsonValue(QString()));
        // The profile's head image: a new profile's own until the user saves one.
        EXPECT_EQ(reply.value(QStringLiteral("imagePath")), QJsonValue(QStringLiteral("sample/car-2.png")));
        EXPECT_EQ(reply.value(QStringLiteral("state")).toString(), QStringLiteral("1"));
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(reply.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST_F(DevServerTest, UploadsLiveInAFolderOfTheRunThatGoesWithTheServer)
{
    const QByteArray picture = server().image(QStringLiteral("sample/car-3.png"));
    const HttpResponse stored = upload(
        {}, {{QStringLiteral("fileToUpload"), QStringLiteral("c.png"), QStringLiteral("image/png"), picture}});
    ASSERT_TRUE(stored.body.startsWith("ok:"));
    // The path from the reply is relative, and the same path works below the folder on disk as in
    // the URL.
    QFile onDisk(QDir(server().imageFolder()).filePath(QString::fromUtf8(stored.body.mid(3))));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly)) << onDisk.fileName().toStdString();
    EXPECT_EQ(onDisk.readAll(), picture);
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(server().imageFolder()).permissions() & others) << "the folder is its owner's";

    // Paths stay inside the folder, whoever names them.
    for (const char* path : {"../outside.png", "/tmp/outside.png", "a//b.png", ".hidden.png", "a/../../b.png", ""})
        EXPECT_FALSE(server().putImage(QString::fromLatin1(path), picture)) << path;
    bool closed = false;
    for (const QByteArray& target :
         {QByteArray("/carupload/client/../../etc/passwd"), QByteArray("/carupload/client/%2e%2e/%2e%2e/etc/passwd")}) {
        const QList<RawResponse> responses = rawExchange(
            server().ports().upload, {"GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"}, 1, &closed);
        ASSERT_EQ(responses.size(), 1) << target.constData();
        EXPECT_EQ(responses[0].status, 404) << target.constData();
    }

    // Kept outside the block so that the path can still be checked once the server that owned the
    // folder is gone.
    QString folder;
    {
        // This server is never started: pictures can be stored and read back without any port
        // open.
        DevServer other;
        folder = other.imageFolder();
        ASSERT_TRUE(other.putImage(QStringLiteral("t/x.png"), picture));
        EXPECT_EQ(other.image(QStringLiteral("t/x.png")), picture);
        EXPECT_TRUE(QFileInfo::exists(folder));
    }
    // Leaving the block destroys the server, and the folder must go with it even though it still
    // held a picture.
    EXPECT_FALSE(QFileInfo::exists(folder));
}
