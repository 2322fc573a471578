/*
 * Drives MCIndexViewModel against the dev server and checks what it holds and reports after each
 * reply. A load passes from run() through the view model to the main endpoint, and its completion
 * text comes back as "YES" or as a message for the user. Tests either use the server's sample
 * answers or put a canned reply in front of them with setReply, which stays in force until it is
 * replaced or clearReplies is called. Two results are kept between loads, the home content and the
 * instalment figures, and a failed load must leave them as they were.
 */
#include "devserver/SampleMarket.h"
#include "home/MCIndexViewModel.h"
#include "home/MMIndexMessage.h"
#include "support/DevServerFixture.h"

#include <QJsonDocument>

#include <optional>

namespace {

using devserver::Endpoint;
using devserver::Reply;

const QStringList kBanner = {QStringLiteral("轮播图-1"), QStringLiteral("轮播图-2"), QStringLiteral("轮播图-3"),
                             QStringLiteral("轮播图-4")};
const QString kMessage = QStringLiteral("看见的实惠，这里选踏实");

// Each test gets its own fixture object and so a fresh view model. The model belongs to the
// derived class and is destroyed before the base fixture.
class IndexViewModelTest : public DevServerFixture
{
protected:
    // Runs one request and waits for its completion text.
    QString run(const std::function<void(MCIndexViewModel::Completion)>& send)
    {
        // Empty until the completion runs, which tells "not called" apart from a call with an
        // empty text.
        std::optional<QString> result;
        send([&result](const QString& text) { result = text; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // After a timeout the caller's comparison fails against this readable marker instead of an
        // empty text.
        return result.value_or(QStringLiteral("<none>"));
    }

    QString loadContent()
    {
        return run([this](auto done) { model.getIndexMessage(done); });
    }
    QString loadFigures(const QString& guid)
    {
        return run([this, guid](auto done) { model.getfeniqiinfowithGuid(guid, done); });
    }

    // The JSON is sent as written, so a test can shape replies that the sample data does not give,
    // such as nulls or blocks of the wrong type.
    void answerMain(const QString& service, const QByteArray& json)
    {
        server().setReply(Endpoint::Main, service, Reply::raw(json, "application/json;charset=UTF-8"));
    }

    MCIndexViewModel model;
};

TEST_F(IndexViewModelTest, TheSampleContentNamesBothPicturesAndSendsOnlyTheService)
{
    ASSERT_EQ(loadContent(), QStringLiteral("YES"));
    const auto content = model.indexMessageModel();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->imageArray(), kBanner);
    EXPECT_EQ(content->nCImagePath(), QStringLiteral("/carupload/client/sample/newcar.png"));
    EXPECT_EQ(content->tCImagePath(), QStringLiteral("/carupload/client/sample/traincar.png"));

    const auto requests = server().receivedRequests(Endpoint::Main);
    ASSERT_EQ(requests.size(), 1);
    // Comparing the whole map also shows that no other field was sent.
    EXPECT_EQ(requests.first().fields, (QVariantMap{{QStringLiteral("service"), QStringLiteral("30106")}}));
}

TEST_F(IndexViewModelTest, MissingBlockValuesTakeTheirDefaultsButEmptyTextsStay)
{
    // A default replaces a value that is absent or null, and all values of a block that is no
    // dictionary. An empty title counts as given: "title":"" stays empty, while the missing
    // message beside it becomes kMessage.
    const struct
    {
        const char* name;
        QByteArray reply;
        QStringList newCar; // image path, title, message
        QStringList trainCar;
    } cases[] = {
        {"no blocks", R"({"result":"100000"})", {"", "准新车", kMessage}, {"", "练手车", kMessage}},
        {"empty title kept",
         R"({"result":"100000","trainCar":{"imagePath":"/p/t.png","title":""}})",
         {"", "准新车", kMessage},
         {"/p/t.png", "", kMessage}},
        {"block not a dictionary",
         R"({"result":"100000","newCar":"x","trainCar":[1]})",
         {"", "准新车", kMessage},
         {"", "练手车", kMessage}},
        {"null values",
         R"({"result":"100000","newCar":{"imagePath":null,"title":null,"message":"m"}})",
         {"", "准新车", "m"},
         {"", "练手车", kMessage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerMain(QStringLiteral("30106"), c.reply);
        ASSERT_EQ(loadContent(), QStringLiteral("YES"));
        const auto content = model.indexMessageModel();
        // None of these replies names banner pictures, yet the four names are there each time.
        EXPECT_EQ(content->imageArray(), kBanner);
        EXPECT_EQ((QStringList{content->nCImagePath(), content->nCTitle(), content->nCMessage()}), c.newCar);
        EXPECT_EQ((QStringList{content->tCImagePath(), content->tCTitle(), content->tCMessage()}), c.trainCar);
    }
}

TEST_F(IndexViewModelTest, FailuresReportTheirTextAndKeepTheLastContent)
{
    // A first success is needed, so that the failures below have content they could wrongly
    // replace.
    ASSERT_EQ(loadContent(), QStringLiteral("YES"));
    const auto kept = model.indexMessageModel();
    // A known code has its own text, an unknown one is quoted in a general text, and an HTTP error
    // and a dropped connection have one each.
    const struct
    {
        const char* name;
        Reply reply;
        QString expected;
    } cases[] = {
        {"code in the table", Reply::result(QStringLiteral("100002")), QStringLiteral("服务器异常")},
        {"code outside the table", Reply::result(QStringLiteral("424242")),
         QStringLiteral("请求失败（代码 424242），请稍后再试")},
        {"server error status", Reply::status(500), QStringLiteral("服务器出错（500），请稍后再试")},
        {"no answer", Reply::drop(), QStringLiteral("联网失败，请检查网络后再试")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().setReply(Endpoint::Main, QStringLiteral("30106"), c.reply);
        EXPECT_EQ(loadContent(), c.expected);
        // Compares pointers, so a rebuilt model with equal values would fail too.
        EXPECT_EQ(model.indexMessageModel(), kept);
    }
}

TEST_F(IndexViewModelTest, InstalmentFiguresKeepTheWholeReplyOfTheLastSuccess)
{
    const QString car =
        devserver::SampleMarket::carsOfCity(QStringLiteral("西安")).first().value(QStringLiteral("guid")).toString();
    ASSERT_EQ(loadFigures(car), QStringLiteral("YES"));
    const auto sent = server().receivedRequests(Endpoint::Main).last().fields;
    EXPECT_EQ(sent, (QVariantMap{{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), car}}));
    for (const char* key : {"firstpayment", "loan", "times", "monthpayment", "interest", "interestRate"})
        EXPECT_FALSE(model.dict().value(QString::fromLatin1(key)).toString().isEmpty()) << key;

    answerMain(QStringLiteral("30325"), R"({"result":"100000","firstpayment":"3","loan":"7","extra":"kept"})");
    // The guid need not exist in the sample, since the canned reply answers for any car.
    ASSERT_EQ(loadFigures(QStringLiteral("car-2")), QStringLiteral("YES"));
    EXPECT_EQ(model.dict().value(QStringLiteral("extra")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(model.dict().value(QStringLiteral("loan")).toString(), QStringLiteral("7"));

    server().clearReplies();
    // With the canned reply gone, the sample data answers again and refuses the unknown guid. The
    // "extra" checked next can only come from the earlier success.
    EXPECT_EQ(loadFigures(QStringLiteral("no-such-car")), QStringLiteral("信息不存在"));
    EXPECT_EQ(model.dict().value(QStringLiteral("extra")).toString(), QStringLiteral("kept"));
}

TEST_F(IndexViewModelTest, NoCompletionOnceTheViewModelIsGone)
{
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::delay(100));
    // Declared outside the inner block, because the callback holds a reference to it and might run
    // after the view model is gone.
    bool called = false;
    {
        MCIndexViewModel shortLived;
        shortLived.getIndexMessage([&called](const QString&) { called = true; });
    }
    // The delayed reply needs time to arrive; checked at once, the flag would be false whatever
    // the view model does.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_FALSE(called);
}

} // namespace
