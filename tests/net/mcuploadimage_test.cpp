/*
 * Exercises MCUploadImage against the development server: picture uploads first, then the three
 * forum profile updates. The fixture gives a test its own settings folder, and waitForCompletion
 * turns the callback style into a returned text while checking that the callback ran once. Tests
 * then compare that text, the uploader's imagePath and the requests the server recorded. Failures
 * come from replies planted in the server or from a port on which nobody listens.
 */
#include "devserver/ForumServices.h"
#include "net/MCUploadImage.h"
#include "net/ServerConfig.h"
#include "support/DevServerFixture.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// The corners outside the circle stay transparent, so a format without an alpha channel could not
// bring this picture back equal.
QImage headImage()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(Qt::red);
    painter.drawEllipse(image.rect());
    return image;
}

// Listening lets the system choose a free port; closing it again leaves a number at which a
// connection is refused at once instead of timing out.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class MCUploadImageTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        // The settings file of this run only.
        ASSERT_TRUE(m_settingsDir.isValid());
        // The path has to be set before a QSettings object is made, because setPath does not
        // affect objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings().clear();
    }

    // The completion's text, or nullopt when it did not come.
    std::optional<QString> waitForCompletion(const std::function<void(MCUploadImage::Complete)>& start)
    {
        std::optional<QString> result;
        int calls = 0;
        start([&](const QString& text) {
            result = text;
            ++calls;
        });
        if (!waitUntil([&] { return calls > 0; }))
            return std::nullopt;
        // Waiting on after the first call gives a second one the chance to show up; without it the
        // count below would be checked too early to notice.
        EXPECT_TRUE(waitUntilSettled());
        EXPECT_EQ(calls, 1) << "the completion runs once";
        return result;
    }

private:
    QTemporaryDir m_settingsDir;
};

TEST_F(MCUploadImageTest, HeadImageFormOnTheWire)
{
    const QImage image = headImage();
    // A null string stands for "setting absent" and has to come first: the value stored in the
    // second round stays in the settings, so the reverse order would no longer test the default.
    for (const QString& fieldValue : {QString(), QStringLiteral("k7value")}) {
        SCOPED_TRACE(fieldValue.toStdString());
        server().clearReceived();
        if (!fieldValue.isNull())
            QSettings().setValue(QStringLiteral("server/uploadFieldValue"), fieldValue);
        MCUploadImage uploader;
        ASSERT_TRUE(waitForCompletion([&](auto done) { uploader.uploadImage(image, done); }).has_value());

        const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Upload);
        // Stops the test here when the count is wrong, since the lines below index into the list.
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].method, "POST");
        EXPECT_EQ(received[0].path, QStringLiteral("/"));
        const QList<devserver::MultipartPart>& parts = received[0].parts;
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0].name, QStringLiteral("fdsfd"));
        EXPECT_EQ(parts[0].data, fieldValue.isNull() ? QByteArray("izqpwu") : fieldValue.toUtf8());
        EXPECT_EQ(parts[1].name, QStringLiteral("fileToUpload"));
        EXPECT_EQ(parts[1].fileName, QStringLiteral("test.png"));
        EXPECT_EQ(parts[1].contentType, QStringLiteral("image/png"));
        // Compares decoded pixels, not bytes, so the check does not depend on how the PNG was
        // compressed.
        EXPECT_EQ(QImage::fromData(parts[1].data, "PNG"), image) << "the picture goes as lossless PNG";
    }
}

TEST_F(MCUploadImageTest, StoredPathComesBackAndServesThePicture)
{
    const QImage image = headImage();
    MCUploadImage uploader;
    // The value before any upload has finished; a successful one replaces it with the stored path
    // and a failed one with "NO".
    EXPECT_EQ(uploader.imagePath(), QStringLiteral("Default"));
    EXPECT_EQ(waitForCompletion([&](auto done) { uploader.uploadImage(image, done); }), QStringLiteral("YES"));

    const QString path = uploader.imagePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(path.startsWith(QStringLiteral("ok:")));
    // The path is relative: appended to the image base address it must fetch the same picture that
    // was sent.
    const platform::HttpResponse stored = getAndWait(QUrl(ServerConfig::imageBaseUrl() + path));
    ASSERT_EQ(stored.statusCode, 200);
    EXPECT_EQ(QImage::fromData(stored.body, "PNG"), image);
}

TEST_F(MCUploadImageTest, UploadOutcomes)
{
    // A reply counts as success when it starts with "ok:" and a path follows. Just that first
    // prefix is removed, so "ok:upload/ok:1.png" yields "upload/ok:1.png", while "ok:" alone is a
    // failure. A status of 500 fails even though its body looks like success.
    const struct
    {
        const char* name;
        std::optional<Reply> reply; // none: nothing listens
        QString imagePath;
        QString completion;
    } cases[] = {
        {"only the leading ok: goes", Reply::raw("ok:upload/ok:1.png", "text/html"), "upload/ok:1.png", "YES"},
        {"any reply type", Reply::raw("ok:a.png", "image/png"), "a.png", "YES"},
        {"reply without ok:", Reply::raw("<html>busy</html>", "text/html"), "NO", MCUploadImage::kUploadFailedText},
        {"ok: and no path", Reply::raw("ok:", "text/html"), "NO", MCUploadImage::kUploadFailedText},
        {"server error", Reply::status(500, "ok:a.png"), "NO", "服务器出错（500），请稍后再试"},
        {"no server", std::nullopt, "NO", "联网失败，请检查网络后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReplies();
        // Nothing in the loop sets the port back, so the row without a server has to stay last; a
        // row after it would find no server either.
        if (c.reply)
            server().setReply(Endpoint::Upload, QStringLiteral("*"), *c.reply);
        else
            ServerConfig::setUploadPort(closedPort());
        // A new uploader for each row, so that imagePath cannot carry over from the row before.
        MCUploadImage uploader;
        EXPECT_EQ(waitForCompletion([&](auto done) { uploader.uploadImage(headImage(), done); }), c.completion);
        EXPECT_EQ(uploader.imagePath(), c.imagePath);
    }
}

TEST_F(MCUploadImageTest, DestroyedUploaderHearsNothing)
{
    // The delay holds both replies back long enough for the uploader to be destroyed while they
    // are outstanding.
    server().setReply(Endpoint::Upload, QStringLiteral("*"), Reply::raw("ok:a.png").withDelay(150));
    server().setReply(Endpoint::Forum, QStringLiteral("*"), Reply::success().withDelay(150));
    int calls = 0;
    auto uploader = std::make_unique<MCUploadImage>();
    uploader->uploadImage(headImage(), [&](const QString&) { ++calls; });
    uploader->commitMoodToCarSay(QStringLiteral("m"), QStringLiteral("13800000000"), QStringLiteral("pw"),
                                 [&](const QString&) { ++calls; });
    // Both requests must have reached the server first. Destroying the uploader earlier could pass
    // merely because nothing had been sent.
    ASSERT_TRUE(waitUntil([&] { return server().receivedRequests().size() == 2; }));
    uploader.reset();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(calls, 0);
}

// --- Forum profile updates ------------------------------------------------------------------------

using Commit = void (MCUploadImage::*)(const QString&, const QString&, const QString&, MCUploadImage::Complete);

// One forum update as data: the last part of the request path, the member function that sends it,
// and the form key that carries its value. The three functions share a signature, so one loop
// covers them.
struct ProfileOperation
{
    const char* operation;
    Commit commit;
    const char* key;
};

const ProfileOperation kOperations[] = {
    {"putHeadImage", &MCUploadImage::commitImageToCarSay, "headImage"},
    {"putNickName", &MCUploadImage::commitNickNameToCarSay, "nickName"},
    {"putMood", &MCUploadImage::commitMoodToCarSay, "mood"},
};

TEST_F(MCUploadImageTest, ProfileUpdatesReachTheForum)
{
    // The account has to exist for the forum to answer with success. The "&" in its password would
    // split the form if it were sent unescaped.
    ASSERT_TRUE(
        devserver::ForumServices::of(server())->addAccount(QStringLiteral("13800000000"), QStringLiteral("s&cret")));
    for (const ProfileOperation& op : kOperations) {
        SCOPED_TRACE(op.operation);
        server().clearReceived();
        MCUploadImage uploader;
        // The value already looks percent-encoded but is treated as plain text: its "%" goes out
        // as "%25" and the space as "%20", so "%E6" is sent as "%25E6".
        EXPECT_EQ(waitForCompletion([&](auto done) {
                      (uploader.*op.commit)(QStringLiteral("%E6%98%B5 x"), QStringLiteral("13800000000"),
                                            QStringLiteral("s&cret"), done);
                  }),
                  QStringLiteral("YES"));
        const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Forum);
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0].path, QStringLiteral("/forumweb/") + QLatin1String(op.operation));
        // Keys ascending: the value's key sorts before "password" and "userName"; the server's log
        // keeps no password.
        EXPECT_EQ(received[0].body,
                  QByteArray(op.key) + "=%25E6%2598%25B5%20x&password=" + devserver::DevServer::kHiddenValue
                      + "&userName=13800000000");
    }
}

TEST_F(MCUploadImageTest, ProfileUpdateFailures)
{
    // A row without a reply leaves the answer to the development server itself, which is how the
    // unknown account gets its message. An empty reply therefore cannot also mean "no server", and
    // forumDown says that separately.
    const struct
    {
        const char* name;
        QString userName;
        std::optional<Reply> reply;
        bool forumDown;
        QString completion;
    } cases[] = {
        {"unknown account", QString(""), std::nullopt, false, QStringLiteral("该手机号不存在")},
        {"code outside the table", QStringLiteral("13800000000"), Reply::result("999"), false,
         QStringLiteral("请求失败（代码 999），请稍后再试")},
        {"server error", QStringLiteral("13800000000"), Reply::status(502), false,
         QStringLiteral("服务器出错（502），请稍后再试")},
        {"forum down", QStringLiteral("13800000000"), std::nullopt, true, QStringLiteral("联网失败，请检查网络后再试")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReplies();
        if (c.reply)
            server().setReply(Endpoint::Forum, QStringLiteral("putNickName"), *c.reply);
        // Stays in force for the rest of the loop, so this row too comes last.
        if (c.forumDown)
            ServerConfig::setForumPort(closedPort());
        MCUploadImage uploader;
        const std::optional<QString> completion = waitForCompletion([&](auto done) {
            uploader.commitNickNameToCarSay(QStringLiteral("n"), c.userName, QStringLiteral("pw"), done);
        });
        // The text is dereferenced next, which needs a value to be there.
        ASSERT_TRUE(completion.has_value());
        EXPECT_EQ(*completion, c.completion);
    }
}

} // namespace
