/*
 * Tests TRQHttpApi's multipart upload of pictures against the development server. The upload
 * helper starts a post and collects successes, failures and progress in an Uploads record; a test
 * waits for the number of outcomes it expects and then reads the requests the server recorded.
 * Expected picture data is made by encoding the same image again with the jpeg helper. The tests
 * cover the parts on the wire, one request per picture, encoding away from the calling thread, the
 * quality value, an empty list and refused replies.
 */
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/HttpClient.h"
#include "support/DevServerFixture.h"
#include "support/QtPrinters.h"
#include "support/SamplePhoto.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTcpServer>

#include <functional>
#include <utility>

using devserver::Endpoint;
using devserver::MultipartPart;
using devserver::Reply;

namespace {

// The white quarter at the top left makes the content uneven, so a flipped or cropped picture
// would not encode to the same bytes. At the default size of 24 by 16 it covers 12 by 8.
QImage picture(const QColor& colour, const QSize& size = {24, 16})
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), colour);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::white);
    return image;
}

// The yardstick for what was sent. Comparing bytes works because the same image at the same
// quality goes through the same Qt encoder in one process.
QByteArray jpeg(const QImage& image, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return data;
}

// What the callbacks reported, in order of arrival. They hold a reference to it, so it must
// outlive the requests it was given to.
struct Uploads
{
    QList<QByteArray> bodies;
    QList<platform::HttpResponse> failures;
    QList<float> fractions;
};

// Returns as soon as the upload is started; results appear while the caller waits. The default
// ratio of 0.5 means JPEG quality 50, which is why most comparisons below encode at 50.
void upload(Uploads& uploads, const QList<QImage>& images, const QVariantMap& fields = {}, float ratio = 0.5f)
{
    TRQHttpApi::startMultiPartUploadTaskWithURL(
        ServerConfig::uploadUrl(), images, QStringLiteral("ignored"), fields, ratio,
        [&uploads](const platform::HttpResponse&, const QByteArray& body) { uploads.bodies << body; },
        [&uploads](const platform::HttpResponse& exchange, const QString&) { uploads.failures << exchange; },
        [&uploads](qint64, qint64, float fraction) { uploads.fractions << fraction; });
}

class MultipartUploadTest : public DevServerFixture
{
protected:
    // The date in the file name is taken when the post starts.
    static QStringList todaysFileNames()
    {
        // Yesterday is accepted as well because the list is made after the post: one started just
        // before midnight and checked just after it carries the earlier date.
        return {QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy年MM月dd日0.png")),
                QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日0.png"))};
    }
};

TEST_F(MultipartUploadTest, OneImageGoesAsFileToUploadAfterTheFields)
{
    const QImage image = picture(Qt::red);
    Uploads uploads;
    upload(uploads, {image}, {{QStringLiteral("kind"), QStringLiteral("topic")}});
    // Counts failures too, so a refused upload ends the wait at once and shows in the next check
    // instead of as a time-out.
    ASSERT_TRUE(waitUntil([&] { return uploads.bodies.size() + uploads.failures.size() >= 1; }));
    EXPECT_TRUE(uploads.failures.isEmpty());
    ASSERT_EQ(uploads.bodies.size(), 1);
    EXPECT_TRUE(uploads.bodies[0].startsWith("ok:")) << uploads.bodies[0].toStdString();
    ASSERT_FALSE(uploads.fractions.isEmpty());
    // Progress has to finish at exactly the whole, whatever steps were reported on the way.
    EXPECT_FLOAT_EQ(uploads.fractions.last(), 1.0f);

    const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Upload);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].method, "POST");
    const QList<MultipartPart>& parts = received[0].parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, QStringLiteral("kind"));
    // An ordinary field has no file name, which is what sets it apart from the picture's part.
    EXPECT_TRUE(parts[0].fileName.isEmpty());
    EXPECT_EQ(parts[0].data, "topic");
    EXPECT_EQ(parts[1].name, QStringLiteral("fileToUpload"));
    EXPECT_TRUE(todaysFileNames().contains(parts[1].fileName)) << parts[1].fileName.toStdString();
    EXPECT_EQ(parts[1].contentType, QStringLiteral("image/jpg/png/jpeg"));
    EXPECT_EQ(parts[1].data, jpeg(image, 50));
}

TEST_F(MultipartUploadTest, EachOfSeveralImagesIsARequestOfItsOwn)
{
    // Different in colour and size, so their encodings differ and finding both proves that neither
    // picture was sent twice.
    const QList<QImage> images{picture(Qt::red), picture(Qt::blue, {8, 8})};
    Uploads uploads;
    upload(uploads, images);
    ASSERT_TRUE(waitUntil([&] { return uploads.bodies.size() + uploads.failures.size() >= 2; }));
    EXPECT_EQ(uploads.bodies.size(), 2);

    const QList<devserver::ReceivedRequest> received = server().receivedRequests(Endpoint::Upload);
    ASSERT_EQ(received.size(), 2);
    QList<QByteArray> sent;
    for (const devserver::ReceivedRequest& request : received) {
        ASSERT_EQ(request.parts.size(), 1);
        // Both requests use the suffix 0, not 0 and 1, while a picture sent alone has no suffix at
        // all.
        EXPECT_EQ(request.parts[0].name, QStringLiteral("fileToUpload0"));
        EXPECT_TRUE(todaysFileNames().contains(request.parts[0].fileName));
        sent << request.parts[0].data;
    }
    // Side by side, so in either order.
    EXPECT_TRUE(sent.contains(jpeg(images[0], 50)));
    EXPECT_TRUE(sent.contains(jpeg(images[1], 50)));
}

// Pictures are encoded off the window's thread, images in memory and picked photos alike: the call
// returns sooner than one of them takes to encode, and each still goes up as the JPEG of the whole picture.
TEST_F(MultipartUploadTest, LargePicturesAreEncodedAfterTheCallReturns)
{
    QList<QImage> images;
    QList<platform::PickedPhoto> photos;
    // A different seed for each picture, so that the three can be told apart by their bytes. The
    // same pictures feed both lists, and one reference encoding serves both rounds.
    for (quint32 seed = 1; seed <= 3; ++seed) {
        images << noisyPicture({2000, 1500}, seed);
        photos << platform::PickedPhoto::fromImage(images.last());
    }
    const std::pair<const char*, std::function<void(Uploads&)>> sends[] = {
        {"images", [&](Uploads& uploads) { upload(uploads, images); }},
        {"photos",
         [&](Uploads& uploads) {
             TRQHttpApi::startMultiPartUploadTaskWithURL(
                 ServerConfig::uploadUrl(), photos, QString(), {}, 0.5f,
                 [&uploads](const platform::HttpResponse&, const QByteArray& body) { uploads.bodies << body; },
                 [&uploads](const platform::HttpResponse& exchange, const QString&) { uploads.failures << exchange; },
                 {});
         }},
    };
    for (const auto& [what, send] : sends) {
        SCOPED_TRACE(what);
        // Without this the second round would also count the three requests of the first.
        server().clearReceived();
        QElapsedTimer clock;
        clock.start();
        // One encode is timed on the machine that runs the test, which gives a limit that fits
        // slow and fast machines alike.
        const QByteArray first = jpeg(images[0], 50);
        // restart() returns the time so far and sets the clock back to zero, so callMs below
        // measures the sending call without this encode.
        const qint64 oneEncodeMs = clock.restart();
        Uploads uploads;
        send(uploads);
        const qint64 callMs = clock.elapsed();
        // Encoding even one picture inside the call would use up about the whole allowance, and
        // all three about three times as much.
        EXPECT_LT(callMs, oneEncodeMs) << "the call took " << callMs << " ms, one encode " << oneEncodeMs << " ms";

        // A longer limit than elsewhere, since three large pictures are encoded and sent before
        // the last outcome.
        ASSERT_TRUE(waitUntil([&] { return uploads.bodies.size() + uploads.failures.size() >= 3; }, 20000));
        EXPECT_EQ(uploads.bodies.size(), 3);
        QList<QByteArray> sent;
        // value(0) gives an empty part when a request has none, so a malformed request fails the
        // comparisons below instead of indexing past the end.
        for (const devserver::ReceivedRequest& request : server().receivedRequests(Endpoint::Upload))
            sent << request.parts.value(0).data;
        ASSERT_EQ(sent.size(), 3);
        EXPECT_TRUE(sent.contains(first));
        EXPECT_TRUE(sent.contains(jpeg(images[2], 50)));
    }
}

TEST_F(MultipartUploadTest, QualityOutsideZeroToOneIsFull)
{
    const QImage image = picture(Qt::darkGreen);
    const struct
    {
        float ratio;
        int quality;
    } cases[] = {{0.5f, 50}, {0.25f, 25}, {0.0f, 100}, {1.0f, 100}, {1.5f, 100}, {-0.5f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        server().clearReceived();
        Uploads uploads;
        upload(uploads, {image}, {}, c.ratio);
        ASSERT_TRUE(waitUntil([&] { return uploads.bodies.size() == 1; }));
        const devserver::ReceivedRequest request = server().receivedRequests(Endpoint::Upload).first();
        ASSERT_EQ(request.parts.size(), 1);
        EXPECT_EQ(request.parts[0].data, jpeg(image, c.quality));
    }
}

TEST_F(MultipartUploadTest, EmptyListSendsNothingAndCallsNoBlock)
{
    // The message handler is a plain function pointer, so its lambda cannot capture and needs a
    // static list. That list survives a repeated run of the test, hence the clear.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    Uploads uploads;
    upload(uploads, {});
    // The previous handler returns before any check runs, so later messages go their usual way.
    // The list thus holds what was logged during the call itself, which must be one message.
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{QStringLiteral("上传内容没有包含图片")});

    // Checked before the event loop runs again, so a request started and quickly finished could
    // not slip by.
    EXPECT_EQ(platform::HttpClient::exchangesInFlight(), 0) << "nothing was started";
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(server().receivedRequests(Endpoint::Upload).isEmpty());
    EXPECT_TRUE(uploads.bodies.isEmpty());
    EXPECT_TRUE(uploads.failures.isEmpty());
    EXPECT_TRUE(uploads.fractions.isEmpty());
}

TEST_F(MultipartUploadTest, RefusedRepliesGoToTheFailureBlock)
{
    // The status tells the rows apart: a 200 with a reply type that is not accepted still fails
    // and keeps its 200, while 0 means that no reply came. A row without a reply takes the server
    // away.
    const struct
    {
        const char* name;
        std::optional<Reply> reply; // none: nothing listens
        int status;
    } cases[] = {
        {"server error", Reply::status(500, "broken"), 500},
        {"reply type not accepted", Reply::raw("ok:x.png", "image/png"), 200},
        {"no server", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReplies();
        if (c.reply) {
            server().setReply(Endpoint::Upload, QStringLiteral("*"), *c.reply);
        } else {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            // The number is read while the probe still listens, since closing it resets the port.
            // The upload port then stays changed, so this row has to be the last.
            ServerConfig::setUploadPort(probe.serverPort());
            probe.close();
        }
        Uploads uploads;
        upload(uploads, {picture(Qt::gray)});
        ASSERT_TRUE(waitUntil([&] { return uploads.bodies.size() + uploads.failures.size() >= 1; }));
        // Leaves time for a late success or a second failure, which the two checks below would
        // then catch.
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_TRUE(uploads.bodies.isEmpty());
        ASSERT_EQ(uploads.failures.size(), 1);
        EXPECT_EQ(uploads.failures[0].statusCode, c.status);
    }
}

} // namespace
