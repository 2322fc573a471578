/*
 * Exercises the sell view model against the fixture's development server with no screen involved:
 * asking for an unfinished order, submitting a car, uploading pictures, attaching their paths and
 * listing records. The tests script the server's replies, run a call until its completion text
 * arrives, then compare the view model's state with the fields the server received. That text
 * carries the outcome: "YES" or a message for the numbered requests, a count of pictures or "NO"
 * for a batch of uploads. Paths are matched to pictures by position, so the order of a batch has
 * to survive late and failed replies.
 */
#include "SellFixture.h"
#include "platform/ImageEncoder.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMImagePathModel.h"
#include "sell/MMSaleCarInfoModel.h"
#include "support/SamplePhoto.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// m_context is the receiver of the connections made to the server, so what answerUploads installs
// ends with the test, or earlier when a test disconnects it.
class SaleViewModelTest : public SellFixture
{
protected:
    // The colour of a picture the upload server stored.
    QColor storedColour(const QString& path)
    {
        // Bytes that do not decode give an invalid colour, which equals none of the expected ones.
        // Reading one corner pixel suits pictures of a single colour.
        const QImage image = QImage::fromData(server().image(path));
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    }

    // The upload server answers each request as `answer` says for its number (0 first).
    void answerUploads(std::function<Reply(int)> answer)
    {
        // Reply 0 has to be in place before the first request arrives; the later ones are set as
        // requests come in.
        server().setReply(Endpoint::Upload, QStringLiteral("*"), answer(0));
        // The signal for request n installs the reply for n + 1, which relies on the server having
        // settled the reply to n by then. The count lives in the lambda, so it runs on across
        // batches for as long as the connection stands.
        QObject::connect(&server(), &devserver::DevServer::requestReceived, &m_context,
                         [this, answer, n = 0](const devserver::ReceivedRequest& request) mutable {
                             // Requests to other endpoints do not move the count.
                             if (request.endpoint == Endpoint::Upload)
                                 server().setReply(Endpoint::Upload, QStringLiteral("*"), answer(++n));
                         });
    }

    MCSaleCarViewModel model;
    QObject m_context;
};

TEST_F(SaleViewModelTest, ProgressTellsAnUnfinishedOrderFromNone)
{
    // The rows show when the GUID is dropped: process "0" discards "G0", while a reply with no
    // process at all keeps "G2" and leaves the process text null.
    const struct
    {
        const char* what;
        QVariantMap reply;
        QString process;
        QString guid;
    } cases[] = {
        {"nothing unfinished", {{"process", "0"}, {"guid", "G0"}}, "0", ""},
        {"an unfinished order", {{"process", "1"}, {"guid", "G1"}}, "1", "G1"},
        {"no process", {{"guid", "G2"}}, QString(), "G2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().setReply(Endpoint::Main, QStringLiteral("30101"), Reply::success(c.reply));
        // A new view model for each row, so that a GUID from the row before cannot pass for this
        // one's.
        MCSaleCarViewModel fresh;
        EXPECT_EQ(completed([&](auto done) { fresh.queryProcessRequest(done); }), QStringLiteral("YES"));
        EXPECT_EQ(fresh.processString(), c.process);
        EXPECT_EQ(fresh.orderGUID(), c.guid);
    }
    const devserver::ReceivedRequest request = sent(QStringLiteral("30101")).first();
    EXPECT_EQ(request.fields.value("checkCode").toString(), Session::checkCode());
    EXPECT_EQ(request.fields.value("clientGUID").toString(), Session::userGUID());
}

TEST_F(SaleViewModelTest, ASubmittedCarIsTheUnfinishedOrderUntilItsPhotosCome)
{
    // The starting point: with nothing submitted yet the server reports "0", so the "1" found
    // later comes from the submission.
    EXPECT_EQ(completed([&](auto done) { model.queryProcessRequest(done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.processString(), QStringLiteral("0"));

    MMSaleCarInfoModel info = filledForm();
    ASSERT_EQ(completed([&](auto done) { model.submitSaleCarInfo(info, done); }), QStringLiteral("YES"));
    const QString order = model.orderGUID();
    ASSERT_FALSE(order.isEmpty());
    const QVariantMap fields = sent(QStringLiteral("30103")).first().fields;
    // The five yes/no answers travel in one field, as the text of a JSON array.
    EXPECT_EQ(fields.value("message").toString(), QStringLiteral(R"(["0","0","1","1","1"])"));
    EXPECT_EQ(fields.value("vehicleGUID").toString(), QStringLiteral("M-1"));
    // No colour chosen: sent, empty.
    ASSERT_TRUE(fields.contains("color"));
    EXPECT_EQ(fields.value("color").toString(), QString());

    // This view model knows nothing of the submission, so the "1" and the GUID it ends up with
    // must come from the server.
    MCSaleCarViewModel later;
    EXPECT_EQ(completed([&](auto done) { later.queryProcessRequest(done); }), QStringLiteral("YES"));
    EXPECT_EQ(later.processString(), QStringLiteral("1"));
    EXPECT_EQ(later.orderGUID(), order);

    // A missing answer is refused with its reply code's message.
    info.setEffluentString(QString());
    EXPECT_EQ(completed([&](auto done) { model.submitSaleCarInfo(info, done); }), QStringLiteral("参数名称错误"));
}

TEST_F(SaleViewModelTest, PathsKeepTheOrderOfTheImagesWhateverOrderTheRepliesCome)
{
    // The first request is answered last, the last first.
    answerUploads([](int n) { return Reply::delay(std::max(0, 400 - 200 * n)); });
    // The delays are 400, 200 and 0 ms, so the replies come back in the reverse of the sending
    // order, yet the paths must still read red, green, blue.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    QList<QImage> images;
    for (const QColor& colour : colours)
        images.append(picture(colour));

    // The completion text of a full success is the number of pictures stored.
    EXPECT_EQ(completed([&](auto done) { model.uploadImageArray(images, done); }), QStringLiteral("3"));
    ASSERT_EQ(model.nameArray().size(), 3);
    EXPECT_EQ(model.imageCounter(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(storedColour(model.nameArray().at(k)), colours.at(k)) << k;
    const devserver::ReceivedRequest upload = server().receivedRequests(Endpoint::Upload).first();
    EXPECT_EQ(upload.fields.value("fdsfd").toString(), QStringLiteral("fdsfds"));
    EXPECT_EQ(upload.parts.last().name, QStringLiteral("fileToUpload"));
    EXPECT_EQ(upload.parts.last().fileName, QStringLiteral("test.png"));

    // A second batch holds its own paths only.
    server().clearReplies();
    // The lambda from answerUploads is still connected and goes on counting: the fourth upload
    // asks for answer(4), where max(0, 400 - 800) keeps the delay at 0 instead of negative.
    EXPECT_EQ(completed([&](auto done) {
                  model.uploadImageArray({picture(Qt::black), picture(Qt::white)}, done);
              }),
              QStringLiteral("2"));
    ASSERT_EQ(model.nameArray().size(), 2);
    EXPECT_EQ(storedColour(model.nameArray().at(1)), QColor(Qt::white));
}

// Photos are encoded off the window's thread, so its progress overlay keeps moving: the call returns
// sooner than one of them takes to encode, and each is still stored as the PNG of the whole photo.
TEST_F(SaleViewModelTest, PhotosAreEncodedAfterTheCallReturns)
{
    // Noise compresses badly, which makes the encoding slow enough to measure. The seeds differ,
    // so swapped pictures would not compare equal.
    QList<QImage> images;
    for (quint32 seed = 1; seed <= 3; ++seed)
        images << noisyPicture({1000, 750}, seed);
    QElapsedTimer clock;
    clock.start();
    platform::ImageEncoder::encoded(images[0], "PNG");
    // restart() returns the time of the encode and sets the clock back to zero, so callMs below
    // covers the upload call alone.
    const qint64 oneEncodeMs = clock.restart();
    QString result;
    // Called directly and not through completed(), because the time until the call returns is what
    // counts here, not the time until the batch is done.
    model.uploadImageArray(images, [&](const QString& text) { result = text; });
    const qint64 callMs = clock.elapsed();
    // The limit is measured on the same machine in the same run, so a slow machine raises both
    // sides. Encoding the three photos inside the call would take about three times the limit.
    EXPECT_LT(callMs, oneEncodeMs) << "the call took " << callMs << " ms, one encode " << oneEncodeMs << " ms";

    ASSERT_TRUE(waitUntil([&] { return !result.isEmpty(); }, 20000));
    EXPECT_EQ(result, QStringLiteral("3"));
    ASSERT_EQ(model.nameArray().size(), 3);
    // PNG loses nothing, so whole pictures can be compared pixel for pixel.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(QImage::fromData(server().image(model.nameArray().at(k))), images.at(k)) << k;
}

TEST_F(SaleViewModelTest, AnImageCountsOnlyWithAnOkReply)
{
    // Four ways to fail a single upload. A body that begins with "ok:" does not help when the
    // status is 500, and "ok:" with nothing after it names no path.
    const struct
    {
        const char* what;
        Reply failure;
    } cases[] = {
        {"an error text", Reply::raw("error: disk full")},
        {"a reply code", Reply::result(QStringLiteral("100002"))},
        {"a server fault", Reply::status(500, "ok:but failed")},
        {"no path after the prefix", Reply::raw("ok:")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server().clearReplies();
        // The second request fails; the others are stored.
        answerUploads([&c](int n) { return n == 1 ? c.failure : Reply::delay(0); });
        // Two successes and one failure come back for one batch, so the calls are counted to show
        // that they lead to a single completion.
        int completions = 0;
        QString result;
        model.uploadImageArray({picture(Qt::red), picture(Qt::green), picture(Qt::blue)}, [&](const QString& text) {
            ++completions;
            result = text;
        });
        ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
        // Gives a second completion already waiting in the event queue the chance to show itself
        // before the count is checked.
        TestDriver::processEvents();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(result, QStringLiteral("NO"));
        EXPECT_TRUE(model.nameArray().isEmpty());
        // What was stored is known, so that a retry need not send it again.
        ASSERT_EQ(model.uploadedPaths().size(), 3);
        // A failed picture keeps its place as an empty text, so three pictures leave two paths and
        // one gap. Where the gap lies is not checked.
        EXPECT_EQ(model.uploadedPaths().count(QString()), 1);
        for (const QString& path : model.uploadedPaths())
            EXPECT_TRUE(path.isEmpty() || !server().image(path).isEmpty()) << path.toStdString();
        m_context.disconnect();
        // Drops this row's lambda. Left connected, it would go on setting upload replies from its
        // own advanced count while the next row runs.
        QObject::disconnect(&server(), nullptr, &m_context, nullptr);
    }
}

TEST_F(SaleViewModelTest, PhotosAttachToTheOrderByTheirSlotKeys)
{
    ASSERT_EQ(completed([&](auto done) { model.submitSaleCarInfo(filledForm(), done); }), QStringLiteral("YES"));
    const QString order = model.orderGUID();
    ASSERT_EQ(completed([&](auto done) {
                  model.uploadImageArray({picture(Qt::red), picture(Qt::blue)}, done);
              }),
              QStringLiteral("2"));
    // Papers only: the car slots go as empty texts.
    const MMImagePathModel paths(model.nameArray(), {QStringLiteral("driverLic"), QStringLiteral("lic3")});
    // Paths and slot keys pair by index: path 0 goes out as driverLic and path 1 as lic3.
    EXPECT_EQ(completed([&](auto done) { model.uploadImagePath(paths, order, done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.orderGUID(), order);
    const QVariantMap fields = sent(QStringLiteral("30104")).first().fields;
    EXPECT_EQ(fields.value("saleGUID").toString(), order);
    EXPECT_EQ(fields.value("left45").toString(), QString());
    // value() also reads as empty for a missing key, so this check is what shows that the unused
    // slot was really sent.
    EXPECT_TRUE(fields.contains("left45"));
    EXPECT_EQ(fields.value("driverLic").toString(), model.nameArray().at(0));
    EXPECT_EQ(fields.value("lic3").toString(), model.nameArray().at(1));

    EXPECT_EQ(completed([&](auto done) { model.listSaleCarCount("10", "0", false, done); }), QStringLiteral("YES"));
    ASSERT_EQ(model.dataArray().size(), 1);
    EXPECT_EQ(model.dataArray().first().toMap().value("saleGUID").toString(), order);
    // The record's picture is the path sent under driverLic, as no car slot was filled.
    EXPECT_EQ(model.dataArray().first().toMap().value("imagePath").toString(), model.nameArray().at(0));
}

TEST_F(SaleViewModelTest, ListsPageAndReplaceOrAppend)
{
    // Twelve orders make one full page and a rest of two: the list goes from 10 rows to 12 when
    // the second page is appended, and back to 10 when the first page replaces it.
    for (int i = 0; i < 12; ++i)
        sell->addOrder(phone(), {{"addTime", shanghaiTime(100 + i)}, {"state", "8"}});

    EXPECT_EQ(completed([&](auto done) { model.listSaleCarCount("10", "0", false, done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 10);
    EXPECT_EQ(completed([&](auto done) { model.listSaleCarCount("10", "10", true, done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 12);
    EXPECT_EQ(completed([&](auto done) { model.listSaleCarCount("10", "0", false, done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 10);
    // The first argument goes out as count and the second, the starting offset, as id; the state
    // comes from the view model.
    const QVariantMap first = sent(QStringLiteral("30105")).first().fields;
    EXPECT_EQ(first.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(first.value("count").toString(), QStringLiteral("10"));
    EXPECT_EQ(first.value("state").toString(), QStringLiteral("2"));

    // A reload without rows empties the list; a failure keeps it.
    model.saveToArray({{"result", "100000"}}, false);
    EXPECT_TRUE(model.dataArray().isEmpty());
    // Fills the list again, so that the failure below has rows to keep. Appointments use their own
    // request, 30323, but share dataArray with the sales.
    EXPECT_EQ(completed([&](auto done) { model.listYuyueCarCount("10", "0", false, done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 3);
    server().setReply(Endpoint::Main, QStringLiteral("30323"), Reply::status(502));
    EXPECT_EQ(completed([&](auto done) { model.listYuyueCarCount("10", "0", false, done); }),
              QStringLiteral("服务器出错（502），请稍后再试"));
    EXPECT_EQ(model.dataArray().size(), 3);
    const QVariantMap appointments = sent(QStringLiteral("30323")).first().fields;
    EXPECT_EQ(appointments.value("state").toString(), QStringLiteral("3"));
    EXPECT_EQ(appointments.value("count").toString(), QStringLiteral("10"));
}

TEST_F(SaleViewModelTest, ACompletionDoesNotOutliveItsViewModel)
{
    // The delay outlasts the inner block, so the reply arrives after the view model is gone.
    server().setReply(Endpoint::Main, QStringLiteral("30105"), Reply::delay(100));
    bool called = false;
    {
        MCSaleCarViewModel gone;
        gone.listSaleCarCount("10", "0", false, [&](const QString&) { called = true; });
    }
    // Without this wait the flag would be false simply because the reply had not come yet.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_FALSE(called);
}

} // namespace
