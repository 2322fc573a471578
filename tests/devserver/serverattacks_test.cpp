/*
 * Sends a table of hostile or malformed requests to the fixture's servers over real sockets, and
 * checks both the reply and what the servers hold afterwards. A row's first function sends and
 * returns a reply code or status, and its second looks at the server or service state once that is
 * done. The rows run top to bottom in one test against the same server, so accounts, the cached
 * sign-in, topics and changed settings carry over from one row to the next. Values that the second
 * function must compare with are kept in fixture members, as the two functions share no locals of
 * their own.
 */
#include "devserver/AccountServices.h"
#include "devserver/ForumServices.h"
#include "support/DevServerFixture.h"
#include "support/MainServerForm.h"
#include "support/TestDriver.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using devserver::AccountServices;
using devserver::DevServer;
using devserver::Endpoint;
using devserver::ForumServices;
using devserver::RequestLog;

namespace {

// The account SetUp adds and signedIn uses. No row may lock it or change its password, or the
// signed-in rows after it fail.
const QString kPhone = QStringLiteral("13683491112");
const QString kPassword = QStringLiteral("login-pass");
const QString kPayPassword = QStringLiteral("135790");
// The first row leaves this phone locked on both servers, so later rows that need a working
// account take other phones.
const QString kForumUser = QStringLiteral("13600136000");
const QByteArray kFormType = "application/x-www-form-urlencoded";

using Fields = QList<QPair<QString, QString>>;

// The servers as an attacker meets them: each attack gets its reply code, and leaves nothing kept.
class ServerAttacksTest : public DevServerFixture
{
protected:
    // The base class goes first because both lookups need its server. A failed ASSERT here keeps
    // the test body from running, so the rows can count on kPhone having an account.
    void SetUp() override
    {
        DevServerFixture::SetUp();
        accounts = AccountServices::of(server());
        forum = ForumServices::of(server());
        ASSERT_TRUE(accounts->addAccount(kPhone, kPassword));
    }

    static QString mainResult(const Fields& fields) { return MainServerForm::post(fields).value("result").toString(); }

    // Logs in on first use and keeps the session in checkCode and guid, so that a row costs one
    // request and not two. A failed login leaves checkCode empty, and the next call tries again.
    // Returns just the result code; a row that needs another value of the reply calls
    // MainServerForm::post itself.
    QString signedIn(const char* service, Fields fields)
    {
        if (checkCode.isEmpty()) {
            const QVariantMap login = MainServerForm::post(
                {{"service", "90001"}, {"user", kPhone}, {"password", kPassword}, {"type", "0"}});
            checkCode = login.value("checkCode").toString();
            guid = login.value("userGUID").toString();
        }
        // Prepending goes backwards: the form ends up as service, checkCode, clientGUID, then the
        // caller's fields. The list is taken by value, so the caller's own stays as it was.
        fields.prepend({"clientGUID", guid});
        fields.prepend({"checkCode", checkCode});
        fields.prepend({"service", QString::fromLatin1(service)});
        return MainServerForm::post(fields).value("result").toString();
    }

    // A body that is not a JSON object gives an empty string, which matches no expected code, so a
    // broken reply fails the row instead of passing unseen.
    static QString forumCall(const QString& operation, const Fields& fields)
    {
        const platform::HttpResponse response = postFormAndWait(forumUrl(operation), formBody(fields));
        return QJsonDocument::fromJson(response.body).object().value("result").toString();
    }

    static QString postTopic(const QString& password)
    {
        return forumCall("putFriendTopic",
                         {{"userName", kForumUser}, {"password", password}, {"content", "x"}, {"images", "[]"}});
    }

    // A POST's headers announcing `announced` bytes of body (by default the body's), then the body.
    static std::unique_ptr<QTcpSocket> post(quint16 port, const QByteArray& path, const QByteArray& contentType,
                                            const QByteArray& body, qsizetype announced = -1)
    {
        // connectToHost returns before the connection is up, and QTcpSocket buffers what is
        // written meanwhile. Nothing goes out until the event loop runs, which the waits in the
        // helpers below see to. The caller owns the socket, and letting go of it ends the
        // connection.
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        // Any negative count means the body's own size, while 0 is announced as 0. Announcing more
        // than the body holds leaves the request unfinished, with the server waiting for the rest.
        socket->write("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                      + QByteArray::number(announced < 0 ? body.size() : announced) + "\r\n\r\n" + body);
        return socket;
    }

    // Sends the bytes exactly as given, for requests that post cannot form: doubled or malformed
    // headers, other methods, or a header block that never ends.
    static std::unique_ptr<QTcpSocket> raw(quint16 port, const QByteArray& request)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        socket->write(request);
        return socket;
    }

    // Takes effect on the restart it makes, on the same ports.
    void restartWith(const std::function<void(DevServer::Settings&)>& change)
    {
        // Works on a copy of the current settings, so whatever the change leaves alone stays as
        // earlier rows set it. An ASSERT in here ends this helper and not the row that called it.
        DevServer::Settings settings = server().settings();
        change(settings);
        server().setSettings(settings);
        // Copied before the start, so that the servers come back where the tests' addresses
        // already point.
        const devserver::Ports ports = server().ports();
        ASSERT_TRUE(server().start(ports));
    }

    // A form to the main server that announces more than it sends.
    std::unique_ptr<QTcpSocket> announce(qsizetype announced, qsizetype sent)
    {
        // Sending 0 bytes gives the headers alone, which lets a row feed the body at its own pace.
        return post(server().ports().main, "/MingtuServer", kFormType, QByteArray(sent, 'a'), announced);
    }

    // Builds a form of one file part and returns without waiting for the reply, so several uploads
    // can be under way at once. The boundary is "b", so the picture's bytes must not contain a
    // line break followed by "--b".
    std::unique_ptr<QTcpSocket> upload(const QByteArray& picture)
    {
        return post(server().ports().upload, "/", "multipart/form-data; boundary=b",
                    "--b\r\nContent-Disposition: form-data; name=\"fileToUpload\"; filename=\"a.png\"\r\n"
                    "Content-Type: image/png\r\n\r\n"
                        + picture + "\r\n--b--\r\n");
    }

    // Counts what is on disk now, subfolders included. Rows that run after other uploads compare
    // with a count taken beforehand.
    qsizetype uploadedFiles()
    {
        qsizetype files = 0;
        for (QDirIterator it(server().imageFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();
             it.next())
            ++files;
        return files;
    }

    // Takes the second word of the status line: "HTTP/1.1 413 ..." gives "413". Empty when no full
    // header block came in time. It drains the socket, so the headers and body cannot be read
    // again afterwards.
    static QString statusOf(QTcpSocket& socket)
    {
        QByteArray read;
        waitUntil([&] {
            read += socket.readAll();
            return read.contains("\r\n\r\n");
        });
        return QString::fromLatin1(read.split(' ').value(1));
    }

    // Any state but connected counts, even one still connecting. Call it after statusOf has had a
    // reply, when the connection is known to have been up.
    static bool closed(QTcpSocket& socket)
    {
        return waitUntil([&] { return socket.state() != QAbstractSocket::ConnectedState; });
    }

    // The "result" of a reply read whole from the socket; empty when none came in time.
    static QString resultOf(QTcpSocket& socket)
    {
        // The end of the reply is told by a final brace, so this suits replies whose body is one
        // JSON object. The wait is long because the rows that use it queue many replies behind
        // slow hashes.
        QByteArray read;
        waitUntil([&] {
                read += socket.readAll();
                return read.contains("\r\n\r\n") && read.endsWith('}');
            },
            30000);
        // The 4 skips the blank line that ends the headers. Without a complete reply the parse
        // fails and the result is empty.
        return QJsonDocument::fromJson(read.mid(read.indexOf("\r\n\r\n") + 4)).object().value("result").toString();
    }

    // A phone with a main account and its forum account, both with kPassword.
    QString forumAccount(const QString& phone)
    {
        // EXPECT and not ASSERT, since ASSERT's bare return does not compile in a function that
        // returns a value.
        EXPECT_TRUE(accounts->addAccount(phone, kPassword));
        EXPECT_TRUE(forum->addAccount(phone, kPassword));
        return phone;
    }

    // Small on the wire, 31 million pixels once decoded: a tenth of a second or more of decoding.
    static QByteArray bigPicture()
    {
        // 5600 x 5600 is 31,360,000 pixels, at one byte each in this format. A single flat shade
        // compresses to very little, so the upload is quick and the cost falls on decoding.
        QImage picture(5600, 5600, QImage::Format_Grayscale8);
        picture.fill(128);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }

    // Hashes slow enough to be seen, as the recommended count makes them; the other bounds as they ship.
    void slowHashes(int hashQueue = DevServer::Settings().hashQueue)
    {
        // Starts from the running settings, so bounds not named here keep what earlier rows gave
        // them. The hash queue and the upload folder's bound come from a fresh Settings instead,
        // because the big pictures need more room than one and a half sample pictures.
        DevServer::Settings settings = server().settings();
        settings.passwordHashIterations = 200000;
        settings.hashQueue = hashQueue;
        settings.uploadFolderBytes = DevServer::Settings().uploadFolderBytes;
        server().setSettings(settings);
    }

    // The session keys of a phone's login.
    static Fields sessionOf(const QString& phone)
    {
        // Unlike signedIn it caches nothing, so it can open a session for any phone without
        // touching kPhone's. The reply calls the value userGUID, and later requests send it as
        // clientGUID.
        const QVariantMap login =
            MainServerForm::post({{"service", "90001"}, {"user", phone}, {"password", kPassword}, {"type", "0"}});
        return {{"checkCode", login.value("checkCode").toString()}, {"clientGUID", login.value("userGUID").toString()}};
    }

    static QByteArray formBody(const Fields& fields)
    {
        // Encoding both sides keeps a '&', '=' or '+' inside a value from being read as form
        // syntax: images "[]" goes out as "%5B%5D". Text outside ASCII goes as encoded UTF-8.
        QByteArrayList pairs;
        for (const auto& [key, value] : fields)
            pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        return pairs.join('&');
    }

    // Both are looked up from the running server in SetUp and never deleted here. Rows use them to
    // add accounts and to see state that no reply shows.
    AccountServices* accounts = nullptr;
    ForumServices* forum = nullptr;
    // The session signedIn reuses. An empty checkCode means that the next call has to log in.
    QString checkCode;
    QString guid;
    // From here down, values that a row's first function records for its second. Some serve
    // several rows, so a row must set its value afresh before relying on it.
    QString balance;
    int topics = 0;
    int agree = 0;
    qsizetype files = 0;
    qsizetype listBytes = 0;
    int hashesHeld = 0;
    QStringList flood;
};

// The order of the rows matters. The pay password set by one row's check pays in the next row, the
// account made for the topic flood also lists and likes, and the rows on comments and likes need
// topics that are already there. Moving or removing a row means looking at what those below it
// use.
TEST_F(ServerAttacksTest, EachAttackIsRefusedAndKeepsNothing)
{
    const QString stranger = QStringLiteral("13900139999");
    // The fixture's settings before any row changes them. Rows that restart with tight limits, or
    // leave no room for requests, put these back in their check.
    const DevServer::Settings defaults = server().settings();
    const QString owned = QStringLiteral("13900139998");
    const QString poster = QStringLiteral("13600136001");
    const QString commenter = QStringLiteral("13600136002");
    // The functions capture the locals above by reference, which holds because the array is used
    // up before the test returns.
    const struct
    {
        const char* what;
        std::function<QString()> attack; // the reply code or status it ends with
        QString expected;
        // Runs after the first function has returned and its sockets are gone. It is also the
        // place for putting settings back, since it runs even when the reply was wrong.
        std::function<bool()> nothingKept;
    } attacks[] = {
        {"forum password guesses lock both servers after five",
         [&] {
             EXPECT_TRUE(accounts->addAccount(kForumUser, kPassword));
             EXPECT_TRUE(forum->addAccount(kForumUser, kPassword));
             // Counted before the guesses, so a topic let in by any of them would show.
             topics = forum->topicCount();
             for (int guess = 1; guess <= server().settings().wrongPasswordsInARow; ++guess)
                 EXPECT_EQ(postTopic(QStringLiteral("guess-%1").arg(guess)), "100101") << guess;
             // The right password now, and still refused: the lock looks at the count of wrong
             // ones and not at this password.
             return postTopic(kPassword);
         },
         "100715",
         [&] {
             // The guesses all went to the forum, yet the main server refuses the same phone with
             // the right password too. That shows the count is shared between the two.
             return mainResult({{"service", "90001"}, {"user", kForumUser}, {"password", kPassword}, {"type", "0"}})
                 == "100715"
                 && forum->topicCount() == topics;
         }},
        {"regist for a phone without an account",
         [&] {
             // The phone has no account on the main server, and the forum must not create one by
             // itself.
             return forumCall("regist",
                              {{"userName", stranger}, {"password", "x"}, {"nickName", ""}, {"headImage", ""}});
         },
         "100100", [&] { return !forum->hasAccount(stranger); }},
        {"regist for an account with another password",
         [&] {
             // The phone has a main account under another password. The reply is the same 100101
             // that a wrong guess gets in the first row.
             EXPECT_TRUE(accounts->addAccount(owned, QStringLiteral("owner's")));
             return forumCall(
                 "regist", {{"userName", owned}, {"password", "squatter's"}, {"nickName", ""}, {"headImage", ""}});
         },
         "100101", [&] { return !forum->hasAccount(owned); }},
        {"a code for a phone with a trailing line feed",
         [&] {
             // In Qt's regular expressions "$" also matches just before a final line feed, so a
             // phone pattern that ends in "$" alone would let this one through.
             return mainResult({{"service", "90002"}, {"telephone", "13700137000\n"}, {"type", "0"}});
         },
         "100300", [&] { return accounts->issuedCode("13700137000\n", AccountServices::kRegistration).isEmpty(); }},
        {"registration of a phone with a trailing line feed",
         [&] {
             // kPhone already has an account, so accepting this would make a second one whose
             // phone looks the same when printed.
             return mainResult(
                 {{"service", "90003"}, {"user", kPhone + "\n"}, {"password", "p"}, {"securityCode", "1234"}});
         },
         "100300", [&] { return !accounts->hasAccount(kPhone + "\n"); }},
        {"a pay password with a trailing line feed",
         [&] {
             return signedIn("30727", {{"password", kPayPassword + "\n"}});
         },
         "100001",
         [&] {
             // Setting it properly must still work. Had the refused one been kept, this would be
             // told that a password is already set, which is 100717 in the row with 40 requests.
             // It also sets the password that the next row pays with.
             return signedIn("30727", {{"password", kPayPassword}}) == "100000";
         }},
        {"an amount with a trailing line feed",
         [&] {
             // Posted directly because the reply's cardGUID is needed, which signedIn would drop.
             // It relies on the session that the row above opened.
             const QVariantMap card = MainServerForm::post({{"service", "30711"},
                                                            {"checkCode", checkCode},
                                                            {"clientGUID", guid},
                                                            {"cardNum", "6210960000000001234"},
                                                            {"cardType", "储蓄卡"},
                                                            {"cardHolder", "张三"},
                                                            {"cardIssuingBank", "西安分行"},
                                                            {"bankName", "中国邮政储蓄银行"}});
             // Read before the attempt, so the check can compare the two texts. The amount is
             // otherwise valid, as are the card and the pay password, which leaves the line feed
             // as the reason for the refusal.
             balance = MainServerForm::post({{"service", "30709"}, {"checkCode", checkCode}, {"clientGUID", guid}})
                           .value("currentCash")
                           .toString();
             return signedIn(
                 "30713",
                 {{"cash", "1.00\n"}, {"cardGUID", card.value("cardGUID").toString()}, {"cashPassword", kPayPassword}});
         },
         "100001",
         [&] {
             return MainServerForm::post({{"service", "30709"}, {"checkCode", checkCode}, {"clientGUID", guid}})
                        .value("currentCash")
                        .toString()
                 == balance;
         }},
        {"a body announced past a form's bound",
         [&] {
             server().clearReceived();
             // One byte over the bound is announced and 1000 bytes are sent. A reply can come only
             // if the server judges by the announced length and does not wait for the body.
             const std::unique_ptr<QTcpSocket> socket = announce(server().settings().maxFormBytes + 1, 1000);
             const QString status = statusOf(*socket);
             EXPECT_TRUE(closed(*socket));
             return status;
         },
         "413", [&] { return server().receivedRequests().isEmpty() && server().unfinishedRequestBytes() == 0; }},
        {"unfinished bodies past what they may hold together",
         [&] {
             server().clearReceived();
             DevServer::Settings settings = server().settings();
             // Either body of 200 KiB would fit alone. The 150 KiB that each one sends make 300
             // together, which is over 256.
             settings.unfinishedRequestBytes = 256 * 1024;
             // This bound stays until the row on slow bodies puts the defaults back. The stalled
             // uploads after that hold 400 KiB and depend on it.
             server().setSettings(settings);
             const std::unique_ptr<QTcpSocket> first = announce(200 * 1024, 150 * 1024);
             // Makes sure the first one's bytes are counted before the second arrives, or either
             // of them could be the one refused.
             EXPECT_TRUE(waitUntil([&] { return server().unfinishedRequestBytes() >= 150 * 1024; }));
             const std::unique_ptr<QTcpSocket> second = announce(200 * 1024, 150 * 1024);
             const QString status = statusOf(*second);
             EXPECT_TRUE(closed(*second));
             EXPECT_EQ(first->state(), QAbstractSocket::ConnectedState) << "the first one waits for the rest";
             // Dropping the connection has to give its bytes back, which the check then waits for.
             first->abort();
             return status;
         },
         "503",
         [&] {
             return waitUntil([&] { return server().unfinishedRequestBytes() == 0; })
                 && server().receivedRequests().isEmpty();
         }},
        {"promo codes past a creator's bound",
         [&] {
             QString last;
             // Asks for 21 codes, FILL0 to FILL20, and keeps the last reply. The bound is twenty,
             // so FILL20 is the one refused.
             for (int made = 0; made <= 20; ++made)
                 last = signedIn("30702",
                                 {{"promoCode", QStringLiteral("FILL%1").arg(made)},
                                  {"couponTitle", "券"},
                                  {"whoAdded", "车商"},
                                  {"price", "1"},
                                  {"limPrice", "1"},
                                  {"promoValidity", "30"},
                                  {"couponValidity", "30"}});
             return last;
         },
         "100001",
         [&] {
             // Another account tries to use FILL20, and 100700 shows that the refused code was not
             // stored.
             EXPECT_TRUE(accounts->addAccount(kForumUser + "1", kPassword));
             checkCode.clear();
             const QVariantMap other = MainServerForm::post(
                 {{"service", "90001"}, {"user", kForumUser + "1"}, {"password", kPassword}, {"type", "0"}});
             return MainServerForm::post({{"service", "30701"},
                                          {"checkCode", other.value("checkCode").toString()},
                                          {"clientGUID", other.value("userGUID").toString()},
                                          {"promoCode", "FILL20"}})
                        .value("result")
                        .toString()
                 == "100700";
         }},
        {"uploads past the folder's bound",
         [&] {
             const QByteArray picture = server().image(QStringLiteral("sample/car-1.png"));
             DevServer::Settings settings = server().settings();
             // Room for one and a half pictures: the first fits, and the second would bring the
             // folder to two.
             settings.uploadFolderBytes = picture.size() + picture.size() / 2;
             server().setSettings(settings);
             // The socket returned by upload lives until the end of the whole statement, so the
             // connection stays open while statusOf waits.
             EXPECT_EQ(statusOf(*upload(picture)), "200");
             return statusOf(*upload(picture));
         },
         "507", [&] { return uploadedFiles() == 1; }},
        {"a path as long as a header allows",
         [&] {
             server().clearReceived();
             return statusOf(*post(server().ports().main, "/" + QByteArray(60000, 'p'), kFormType, "service=30106"));
         },
         "404",
         [&] {
             // This request is recorded, unlike those in the rows around it, so the check is on
             // its log line. The path has 60,001 characters, and the line must stay under three
             // times what one field may take.
             return RequestLog::line(server().receivedRequests().value(0), QTime(12, 0)).size()
                 < 3 * RequestLog::kMaxLoggedField;
         }},
        {"two Content-Length headers that differ",
         [&] {
             server().clearReceived();
             // The body has 13 bytes. Read with length 5 it would end after "servi", and
             // "ce=30106" would be taken for the start of another request, so neither length can
             // be chosen.
             return statusOf(*raw(server().ports().main, "POST /MingtuServer HTTP/1.1\r\nContent-Length: 13\r\n"
                                                         "Content-Length: 5\r\n\r\nservice=30106"));
         },
         "400", [&] { return server().receivedRequests().isEmpty(); }},
        {"a length with a sign",
         [&] {
             server().clearReceived();
             // The number is right once the sign is ignored, and a lenient parser would do just
             // that. HTTP allows digits only.
             return statusOf(*raw(server().ports().main,
                                  "POST /MingtuServer HTTP/1.1\r\nContent-Length: +13\r\n\r\nservice=30106"));
         },
         "400", [&] { return server().receivedRequests().isEmpty(); }},
        {"a method HTTP does not know",
         [&] {
             server().clearReceived();
             // 501 is for a method the server does not recognise; the DELETE row below gets 405,
             // for one that it recognises but does not serve.
             return statusOf(*raw(server().ports().main,
                                  "BREW /MingtuServer HTTP/1.1\r\nContent-Length: 13\r\n\r\nservice=30106"));
         },
         "501", [&] { return server().receivedRequests().isEmpty(); }},
        {"a method HTTP knows that the servers do not serve",
         [&] {
             server().clearReceived();
             // Read by hand because statusOf would throw away the headers, and HTTP requires a 405
             // to name the allowed methods in Allow.
             const std::unique_ptr<QTcpSocket> socket = raw(
                 server().ports().upload, "DELETE /carupload/client/sample/car-1.png HTTP/1.1\r\n\r\n");
             QByteArray read;
             waitUntil([&] {
                 read += socket->readAll();
                 return read.contains("\r\n\r\n");
             });
             EXPECT_TRUE(read.contains("\r\nAllow: GET, HEAD, POST\r\n")) << "says what is allowed";
             return QString::fromLatin1(read.split(' ').value(1));
         },
         "405", [&] { return server().receivedRequests().isEmpty() && !server().image("sample/car-1.png").isEmpty(); }},
        {"a body slower than the floor",
         [&] {
             restartWith([](DevServer::Settings& settings) {
                 settings.slowRequestGraceMs = 300;
                 settings.minRequestBytesPerSecond = 4096;
             });
             // Well above the floor past the grace time, then a trickle below it.
             const std::unique_ptr<QTcpSocket> steady = announce(64 * 1024, 0);
             const std::unique_ptr<QTcpSocket> slow = announce(64 * 1024, 0);
             QElapsedTimer clock;
             clock.start();
             // Each turn takes about 100 ms, so steady sends some 10 KiB a second against a floor
             // of 4, and slow about 10 bytes. Over 2.5 seconds steady reaches roughly 25 KiB of
             // its 64, so it is still unfinished at the end and stays open on its speed alone.
             while (clock.elapsed() < 2500) {
                 steady->write(QByteArray(1024, 'a'));
                 slow->write("a");
                 // A condition that never holds makes this a pause in which the event loop still
                 // runs. A plain sleep would leave the written bytes unsent.
                 waitUntil([] { return false; }, 100);
             }
             EXPECT_EQ(steady->state(), QAbstractSocket::ConnectedState) << "one that keeps up stays";
             const QString status = statusOf(*slow);
             EXPECT_TRUE(closed(*slow));
             return status;
         },
         "408",
         [&] {
             // Measured before the restart, which would clear the count whatever the row had left.
             const bool given = waitUntil([&] { return server().unfinishedRequestBytes() < 64 * 1024; });
             restartWith([&](DevServer::Settings& settings) { settings = defaults; });
             return given;
         }},
        {"stalled uploads holding what unfinished requests may hold",
         [&] {
             std::vector<std::unique_ptr<QTcpSocket>> stalled;
             for (int i = 0; i < 4; ++i)
                 stalled.push_back(announce(512 * 1024, 100 * 1024));
             EXPECT_TRUE(waitUntil([&] { return server().unfinishedRequestBytes() >= 4 * 100 * 1024; }));
             // Not a byte of room left.
             DevServer::Settings settings = server().settings();
             // The bound becomes exactly what the four hold, so another request can get in only if
             // the server takes room back from them.
             settings.unfinishedRequestBytes = server().unfinishedRequestBytes();
             server().setSettings(settings);
             // Long enough without a byte for the four to count as stalled.
             waitUntil([] { return false; }, 1200 * TestDriver::waitScale());
             return mainResult({{"service", "30311"}, {"city", "西安"}, {"id", "0"}, {"count", "10"}});
         },
         "100000",
         [&] {
             // Has to come before the defaults go back, as it compares with the bound this row
             // set.
             const bool given = server().unfinishedRequestBytes() < server().settings().unfinishedRequestBytes;
             server().setSettings(defaults);
             return given;
         }},
        {"idle connections holding every place",
         [&] {
             restartWith([](DevServer::Settings& settings) { settings.maxConnections = 16; });
             std::vector<std::unique_ptr<QTcpSocket>> idle;
             for (int i = 0; i < 20; ++i) {
                 // A request line without the blank line that ends the headers, so the server has
                 // to go on waiting. Twenty of them compete for 16 places.
                 idle.push_back(raw(server().ports().main, "POST /MingtuServer HTTP/1.1\r\n"));
                 EXPECT_TRUE(idle.back()->waitForConnected(1000));
             }
             // Gives the server time to take the connections in before the ordinary request
             // arrives.
             waitUntil([] { return false; }, 200);
             QElapsedTimer clock;
             clock.start();
             const QString result = mainResult({{"service", "30311"}, {"city", "西安"}, {"id", "0"}, {"count", "10"}});
             EXPECT_LT(clock.elapsed(), 1000 * TestDriver::waitScale());
             return result;
         },
         "100000",
         [&] {
             const bool given = server().unfinishedRequestBytes() < 20 * 64;
             restartWith([&](DevServer::Settings& settings) { settings = defaults; });
             return given;
         }},
        {"another server while 64 clients log in",
         [&] {
             // Hashes slow enough to be seen, as the recommended count makes them.
             DevServer::Settings settings = server().settings();
             settings.passwordHashIterations = 200000;
             server().setSettings(settings);
             const QString flooder = QStringLiteral("13500135000");
             EXPECT_TRUE(accounts->addAccount(flooder, kPassword));
             // Written without encoding, as the phone and the password hold only digits, letters
             // and a hyphen.
             const QByteArray body = "service=90001&type=0&user=" + flooder.toLatin1()
                 + "&password=" + kPassword.toLatin1();
             std::vector<std::unique_ptr<QTcpSocket>> clients;
             for (int i = 0; i < 64; ++i)
                 clients.push_back(post(server().ports().main, "/MingtuServer", kFormType, body));
             // Without this wait the vehicle request could be answered before any login was being
             // hashed, and the timing would prove nothing.
             EXPECT_TRUE(waitUntil([&] { return server().hasPendingReplies(); }));
             QElapsedTimer clock;
             clock.start();
             const platform::HttpResponse brands = postFormAndWait(vehicleUrl(), "SERVICE=1026");
             EXPECT_LT(clock.elapsed(), 100 * TestDriver::waitScale());
             EXPECT_TRUE(server().hasPendingReplies()) << "the logins were still being hashed";
             int done = 0;
             EXPECT_TRUE(waitUntil(
                 [&] {
                     done = 0;
                     // peek leaves the reply in the buffer, so each pass can look at all clients
                     // again. The count restarts at 0 every time, or a finished client would be
                     // counted once per pass.
                     for (const auto& client : clients)
                         done += client->peek(4096).contains("\"100000\"") ? 1 : 0;
                     return done == 64;
                 },
                 30000));
             return QString::number(brands.statusCode);
         },
         "200", [&] { return !server().hasPendingReplies(); }},
        // What one client's flood may take of the services' memory and threads.
        {"one account's topics past its share",
         [&] {
             forumAccount(poster);
             topics = forum->topicCount();
             QString last;
             // One more than the account's share, so the last post is the one refused.
             for (int posted = 0; posted <= ForumServices::kMaxAccountTopics; ++posted)
                 last = forumCall("putFriendTopic",
                                  {{"userName", poster}, {"password", kPassword}, {"content", "x"}, {"images", "[]"}});
             // The check wants exactly the share added and topic 1 still there: a flood must not
             // push out what others posted.
             return last;
         },
         "100503",
         [&] { return forum->topicCount() == topics + ForumServices::kMaxAccountTopics && !forum->topic(1).isEmpty(); }},
        {"one account's longest comments past its share",
         [&] {
             forumAccount(commenter);
             const QString comment(ForumServices::kMaxTextLength, QLatin1Char('c'));
             // Starts as a success so that the loop is entered, and the loop stops at the first
             // refusal. If nothing is refused within 100 comments it stays 100000 and the row
             // fails. The comments go round topics 1 to 30, so the 31st lands on topic 1 again.
             QString last = QStringLiteral("100000");
             for (int posted = 0; posted < 100 && last == QLatin1String("100000"); ++posted)
                 last = forumCall("putTopicComment", {{"userName", commenter},
                                                      {"password", kPassword},
                                                      {"topicId", QString::number(1 + posted % 30)},
                                                      {"comment", comment}});
             return last;
         },
         "100503", [&] { return forum->bytesOf(commenter) <= ForumServices::kMaxAccountBytes; }},
        {"a list over many of the longest topics",
         [&] {
             const QString content(ForumServices::kMaxTextLength, QLatin1Char('t'));
             // Added straight to the service, each under its own phone (7 gives 13600140007), so
             // that no single account's share is used up.
             for (int i = 0; i < 120; ++i)
                 forum->addTopic(QStringLiteral("1360014%1").arg(i, 4, 10, QLatin1Char('0')), content, {});
             const platform::HttpResponse list =
                 postFormAndWait(forumUrl("getFriendTopic"), formBody({{"userName", poster},
                                                                        {"password", kPassword},
                                                                        {"id", "190"},
                                                                        {"count", "10"},
                                                                        {"subId", "190"},
                                                                        {"subCount", "10"}}));
             // The list must succeed and still be bounded: its body may pass kMaxReplyText by less
             // than 64 KiB.
             listBytes = list.body.size();
             return QJsonDocument::fromJson(list.body).object().value("result").toString();
         },
         "100000", [&] { return listBytes > 0 && listBytes < ForumServices::kMaxReplyText + 64 * 1024; }},
        {"a double like by one person",
         [&] {
             // Both likes are answered with success, so the replies cannot tell whether the second
             // one counted. The number before and after can.
             agree = forum->topic(2).value("agree").toInt();
             const Fields like{{"userName", poster}, {"password", kPassword}, {"topicId", "2"}};
             EXPECT_EQ(forumCall("putTopicAgree", like), "100000");
             return forumCall("putTopicAgree", like);
         },
         "100000", [&] { return forum->topic(2).value("agree").toInt() == agree + 1; }},
        {"big pictures while another server is asked",
         [&] {
             // Also puts the upload folder's bound back to its shipped size, without which four
             // large files might be refused for space.
             slowHashes();
             files = uploadedFiles();
             const QByteArray picture = bigPicture();
             std::vector<std::unique_ptr<QTcpSocket>> uploaders;
             for (int i = 0; i < 4; ++i)
                 uploaders.push_back(upload(picture));
             EXPECT_TRUE(waitUntil([&] { return server().hasPendingReplies(); })) << "decoded off the serving thread";
             QElapsedTimer clock;
             clock.start();
             // Asked of another server while the pictures are being decoded. A slow answer would
             // mean that decoding holds up the thread that serves requests.
             const platform::HttpResponse brands = postFormAndWait(vehicleUrl(), "SERVICE=1026");
             EXPECT_LT(clock.elapsed(), 100 * TestDriver::waitScale());
             EXPECT_EQ(brands.statusCode, 200);
             QStringList statuses;
             for (const auto& uploader : uploaders)
                 statuses << statusOf(*uploader);
             return statuses.join(QLatin1Char(','));
         },
         "200,200,200,200", [&] { return uploadedFiles() == files + 4; }},
        {"big pictures past the decode queue",
         [&] {
             DevServer::Settings settings = server().settings();
             // With a queue of one, the picture being decoded fills it: one of the three is taken
             // and two get 503. The value is not put back, which is fine as long as the rows below
             // upload nothing.
             settings.pictureQueue = 1;
             server().setSettings(settings);
             files = uploadedFiles();
             const QByteArray picture = bigPicture();
             std::vector<std::unique_ptr<QTcpSocket>> uploaders;
             for (int i = 0; i < 3; ++i)
                 uploaders.push_back(upload(picture));
             QStringList statuses;
             for (const auto& uploader : uploaders)
                 statuses << statusOf(*uploader);
             // Which upload wins is not fixed, so the statuses are sorted before they are
             // compared.
             statuses.sort();
             return statuses.join(QLatin1Char(','));
         },
         "200,503,503", [&] { return uploadedFiles() == files + 1; }},
        {"a pay password set by 40 requests at once",
         [&] {
             slowHashes();
             const QString payer = QStringLiteral("13600136004");
             EXPECT_TRUE(accounts->addAccount(payer, kPassword));
             Fields set = sessionOf(payer);
             set.prepend({"service", "30727"});
             set.append({QStringLiteral("password"), QStringLiteral("246810")});
             // Taken after the login in sessionOf, so that the wait below counts just the 40
             // requests.
             const qsizetype asked = server().receivedRequests(Endpoint::Main).size();
             std::vector<std::unique_ptr<QTcpSocket>> clients;
             for (int i = 0; i < 40; ++i)
                 clients.push_back(post(server().ports().main, "/MingtuServer", kFormType, formBody(set)));
             EXPECT_TRUE(
                 waitUntil([&] { return server().receivedRequests(Endpoint::Main).size() >= asked + 40; }));
             // Read once all 40 have arrived and before their replies are collected. At most one
             // hash may be held, so the requests that lose must not each leave one behind.
             hashesHeld = accounts->hashesHeld();
             QStringList results;
             for (const auto& client : clients)
                 results << resultOf(*client);
             // The two counts must add up to 40. Two successes would mean that a request got past
             // the check for an existing password while another was still being hashed.
             return QStringLiteral("%1 set, %2 already set")
                 .arg(results.count(QStringLiteral("100000")))
                 .arg(results.count(QStringLiteral("100717")));
         },
         "1 set, 39 already set", [&] { return hashesHeld <= 1; }},
        {"wrong logins over many phones past the hash queue",
         [&] {
             slowHashes(4);
             const QString owner = QStringLiteral("13600136100");
             EXPECT_TRUE(accounts->addAccount(owner, kPassword));
             QStringList guessed;
             // One wrong guess per phone is too few to lock it, but enough to mark it as counting
             // wrong ones when the flood begins.
             for (int i = 0; i < 8; ++i) {
                 guessed << QStringLiteral("1360013620%1").arg(i);
                 EXPECT_TRUE(accounts->addAccount(guessed.last(), kPassword));
                 // Each is counting wrong ones before the flood.
                 EXPECT_EQ(mainResult({{"service", "90001"}, {"user", guessed.last()}, {"password", "guess"}, {"type", "0"}}),
                           "100101");
             }
             std::vector<std::unique_ptr<QTcpSocket>> guesses;
             for (const QString& phone : guessed)
                 guesses.push_back(post(server().ports().main, "/MingtuServer", kFormType,
                                        formBody({{"service", "90001"}, {"user", phone}, {"password", "again"}, {"type", "0"}})));
             // The guesses must be in the queue before the owner's login, or it would not have to
             // compete with them.
             EXPECT_TRUE(waitUntil([&] { return server().hasPendingReplies(); }));
             const std::unique_ptr<QTcpSocket> login =
                 post(server().ports().main, "/MingtuServer", kFormType,
                      formBody({{"service", "90001"}, {"user", owner}, {"password", kPassword}, {"type", "0"}}));
             // With a queue of 4, the eight guesses get two places between them and six are sent
             // away with 100002. The owner has no wrong guesses, so the other half is still open
             // and the login succeeds.
             for (const auto& guess : guesses)
                 flood << resultOf(*guess);
             flood.sort();
             return resultOf(*login);
         },
         "100000",
         [&] {
             // Half the queue for phones counting wrong ones: two hashed, the rest told to come back.
             return flood.join(QLatin1Char(',')) == "100002,100002,100002,100002,100002,100002,100101,100101";
         }},
    };
    for (const auto& a : attacks) {
        // Names the row in any failure, including those from EXPECTs inside its functions. As
        // these do not stop the test, one broken row still lets the rest run.
        SCOPED_TRACE(a.what);
        EXPECT_EQ(a.attack(), a.expected);
        EXPECT_TRUE(a.nothingKept());
    }
}

} // namespace
