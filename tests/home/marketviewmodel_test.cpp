/*
 * Drives one MCMarketViewModel against the fixture's local server and checks both ends of each
 * exchange: the fields that reach the server, and the completion text and rows left in the model.
 * A test sets the server's reply, sends a request through the model and waits for its completion
 * before it looks at either side. The model keeps its rows between requests, so within a test the
 * order of requests matters.
 */
#include "home/MCMarketViewModel.h"
#include "support/DevServerFixture.h"

#include <QStringList>

#include <memory>
#include <optional>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Numbers run from `from` up to but not including from + count: rows(10, 3) gives car-10, car-11
// and car-12, which follows on rows(0, 10) without overlap.
QVariantList rows(int from, int count)
{
    QVariantList list;
    for (int i = from; i < from + count; ++i)
        list.append(QVariantMap{{QStringLiteral("guid"), QStringLiteral("car-%1").arg(i)}});
    return list;
}

// A row without a guid gives an empty string, so the result has as many entries as the list and
// positions can be compared.
QStringList guidsOf(const QVariantList& list)
{
    QStringList guids;
    for (const QVariant& row : list)
        guids.append(row.toMap().value(QStringLiteral("guid")).toString());
    return guids;
}

class MarketViewModelTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        model = std::make_unique<MCMarketViewModel>();
    }

    // Sends one list request and waits for its completion's text.
    QString request(const QVariant& value, const QString& service, const QString& id = QStringLiteral("0"),
                    bool increment = false)
    {
        // The optional tells a completion that has not run yet from one that ran with an empty
        // text.
        std::optional<QString> result;
        model->listMarketRequest(value, service, QStringLiteral("10"), id, increment, QStringLiteral("陕西 西安"),
                                 [&result](const QString& text) { result = text; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // After a timeout the placeholder equals no text the tests expect, so the caller's own
        // comparison fails too.
        return result.value_or(QStringLiteral("<none>"));
    }

    // With nothing received it gives an empty map, which fails the caller's comparison instead of
    // calling last() on an empty list.
    QVariantMap lastSent()
    {
        const auto sent = server().receivedRequests(Endpoint::Main);
        return sent.isEmpty() ? QVariantMap() : sent.last().fields;
    }

    std::unique_ptr<MCMarketViewModel> model;
};

TEST_F(MarketViewModelTest, EachServiceSendsItsFilterKeysBesidesThePageAndTheCity)
{
    // A range filter is passed as a list of two: the first entry is expected under the minimum
    // key, the second under the maximum key.
    const QStringList range{QStringLiteral("10"), QStringLiteral("15")};
    struct Case
    {
        const char* service;
        QVariant value;
        QVariantMap keys;
    };
    // The last row is a service with no filter key of its own, so only the four common fields may
    // be sent for it.
    const QList<Case> cases = {
        {"30301", "0", {{"sortType", "0"}}},
        {"30302", "宝马", {{"brand", "宝马"}}},
        {"30303", range, {{"minPrice", "10"}, {"maxPrice", "15"}}},
        {"30304", range, {{"minYear", "10"}, {"maxYear", "15"}}},
        {"30305", "朗逸", {{"model", "朗逸"}}},
        {"30306", "1", {{"type", "1"}}},
        {"30307", range, {{"min", "10"}, {"max", "15"}}},
        {"30308", "2", {{"type", "2"}}},
        {"30309", "国5", {{"type", "国5"}}},
        {"30310", "不限", {{"color", "不限"}}},
        {"30311", "7", {{"type", "7"}}},
        {"30312", "3", {{"country", "3"}}},
        {"30313", "准新车", {{"type", "准新车"}}},
        {"30314", "dealer-guid", {{"businessId", "dealer-guid"}}},
        {"30399", "x", {}},
    };
    // Any reply will do: only what was sent counts here.
    server().setReply(Endpoint::Main, QStringLiteral("*"), Reply::success());
    for (const Case& c : cases) {
        // The id "20" differs from the helper's default "0", so the check below shows that the
        // caller's value is passed on.
        request(c.value, QString::fromLatin1(c.service), QStringLiteral("20"));
        QVariantMap expected = c.keys;
        expected.insert({{"service", c.service}, {"id", "20"}, {"count", "10"}, {"city", "陕西 西安"}});
        // Whole maps are compared, so an extra field fails as well as a missing one: 30314 must
        // send exactly five fields, a range service six.
        EXPECT_EQ(lastSent(), expected) << c.service;
    }
}

TEST_F(MarketViewModelTest, AFirstPageReplacesTheRowsAndAFurtherPageIsAppended)
{
    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::success({{"datas", rows(0, 10)}}));
    ASSERT_EQ(request("0", "30301"), "YES");
    ASSERT_EQ(model->marketArray().size(), 10);

    // The reply is swapped between the two requests, so the second page brings car-10 to car-12
    // and the total must be 10 + 3 = 13.
    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::success({{"datas", rows(10, 3)}}));
    ASSERT_EQ(request("0", "30301", "10", true), "YES");
    const QStringList held = guidsOf(model->marketArray());
    ASSERT_EQ(held.size(), 13);
    EXPECT_EQ(held.first(), "car-0");
    // Skips the ten rows of the first page; what remains must be the second page in reply order.
    EXPECT_EQ(held.mid(10), (QStringList{"car-10", "car-11", "car-12"}));

    struct Case
    {
        const char* what;
        QVariantMap reply;
        bool increment;
        int heldAfter;
    };
    // The cases share the 13 rows loaded above and run in order. The one that empties the list has
    // to stay last, or the others would start from nothing.
    const QList<Case> cases = {
        {"an empty text as rows appends nothing", {{"datas", ""}}, true, 13},
        {"no rows at all appends nothing", {}, true, 13},
        {"a first page of nothing empties the list", {{"datas", ""}}, false, 0},
    };
    for (const Case& c : cases) {
        server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::success(c.reply));
        EXPECT_EQ(request("0", "30301", "13", c.increment), "YES") << c.what;
        EXPECT_EQ(model->marketArray().size(), c.heldAfter) << c.what;
    }
}

TEST_F(MarketViewModelTest, FailuresReportTheirTextAndKeepTheRows)
{
    ASSERT_EQ(request("0", "30301"), "YES");
    const QVariantList before = model->marketArray();
    // With an empty list the comparisons below would hold even if a failure cleared the rows.
    ASSERT_FALSE(before.isEmpty());

    struct Case
    {
        const char* what;
        Reply reply;
        QString expected;
    };
    const QList<Case> cases = {
        {"a reply code", Reply::result(QStringLiteral("100001")), QStringLiteral("参数名称错误")},
        {"an HTTP error", Reply::status(500), QStringLiteral("服务器出错（500），请稍后再试")},
        {"no reply", Reply::drop(), QStringLiteral("联网失败，请检查网络后再试")},
    };
    for (const Case& c : cases) {
        server().setReply(Endpoint::Main, QStringLiteral("30301"), c.reply);
        // This asks for a first page, which replaces the rows when it succeeds, so unchanged rows
        // show that a failure leaves them alone.
        EXPECT_EQ(request("0", "30301"), c.expected) << c.what;
        EXPECT_EQ(model->marketArray(), before) << c.what;
    }
}

TEST_F(MarketViewModelTest, TheOverviewRequestSendsTheGuidAndKeepsNothing)
{
    // The reply carries two rows on purpose: an empty marketArray afterwards means they were not
    // stored, not that none came.
    server().setReply(Endpoint::Main, QStringLiteral("30316"), Reply::success({{"datas", rows(0, 2)}}));
    std::optional<QString> result;
    model->getCarInfoRequestWithGuid(QStringLiteral("car-7"), [&result](const QString& text) { result = text; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, "YES");
    EXPECT_EQ(lastSent(), (QVariantMap{{"service", "30316"}, {"guid", "car-7"}}));
    EXPECT_TRUE(model->marketArray().isEmpty());
}

TEST_F(MarketViewModelTest, AReplyAfterTheViewModelIsGoneRunsNothing)
{
    // The delay holds the answer back, so the model is destroyed while its request is still open.
    server().setReply(Endpoint::Main, QStringLiteral("30301"), Reply::delay(100));
    bool completed = false;
    model->listMarketRequest("0", "30301", "10", "0", false, "西安",
                             [&completed](const QString&) { completed = true; });
    model.reset();
    // Waits for the traffic to end before checking; checked at once, the flag would be false
    // merely because the reply had not come.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_FALSE(completed);
}

} // namespace
