/*
 * Exercises the buying requests from both ends: the form fields that reach the local server and
 * the rows and counters the view model holds afterwards. The record tests read models straight
 * from maps. The fixture tests run a view model call through completed(), which yields "YES" on
 * success, and then look at lastSent() or at the model's arrays. Requests are seeded with
 * addRequest() or submitted through the model, so each list check compares GUIDs the test already
 * knows.
 */
#include "BuyFixture.h"
#include "buy/MMBuyCarInfoModel.h"
#include "buy/MMBuyCarListModel.h"
#include "buy/MMBuyCarRecommendModel.h"

#include <gtest/gtest.h>

namespace {

// Keeps the row order, so comparing two results checks the sorting as well as the content. A row
// without a GUID adds an empty string instead of being skipped.
QStringList guidsOf(const QVariantList& rows)
{
    QStringList guids;
    for (const QVariant& row : rows)
        guids << row.toMap().value(QStringLiteral("buyGUID")).toString();
    return guids;
}

class BuyRequestsTest : public BuyFixture
{
protected:
    // Loads through a view model of its own, so the answer is what the server has now and not the
    // rows a model under test still holds. The check inside is EXPECT_EQ because gtest's ASSERT
    // macros only work in functions returning void.
    QStringList listed()
    {
        MCBuyCarViewModel model;
        EXPECT_EQ(completed([&](auto done) { model.buyCarListWithcountNumber("100", "0", false, done); }), "YES");
        return guidsOf(model.buyCarArray());
    }
};

TEST(BuyRecordsTest, RowsReadEveryKeyAsText)
{
    const MMBuyCarListModel empty = MMBuyCarListModel::initModelWithDic({});
    // A null QString also counts as empty, so both checks are needed to show that a missing key
    // reads as "" and not as a null string.
    for (const QString& value :
         {empty.model(), empty.buyCity(), empty.buyTime(), empty.price(), empty.addTime(), empty.state(),
          empty.period(), empty.buyGUID(), empty.recommend(), empty.imagePath()}) {
        EXPECT_TRUE(value.isEmpty());
        EXPECT_FALSE(value.isNull());
    }
    // Numbers become text without padding or forced decimals (8 gives "8", 12.5 gives "12.5"), and
    // text that is no number passes through unchanged.
    EXPECT_EQ(MMBuyCarListModel::initModelWithDic({{"price", 8}}).price(), "8");
    EXPECT_EQ(MMBuyCarListModel::initModelWithDic({{"price", 12.5}}).price(), "12.5");
    EXPECT_EQ(MMBuyCarListModel::initModelWithDic({{"price", "十万"}}).price(), "十万");

    // Of the counters, the dealer count falls back to "0" for a missing key, while the total falls
    // back to empty text.
    EXPECT_EQ(MMBuyCarRecommendModel::initModelWithDic({}).businessCount(), "0");
    EXPECT_EQ(MMBuyCarRecommendModel::initModelWithDic({}).totalCount(), "");
    // The dealer count is read from the key "businessConut", spelled exactly so in the server's
    // replies too; changing it on one side alone would leave the count at "0".
    const MMBuyCarRecommendModel counts = MMBuyCarRecommendModel::initModelWithDic(
        {{"businessConut", 3}, {"totalCount", 5}, {"unreadCount", 2}});
    EXPECT_EQ(counts.businessCount(), "3");
    EXPECT_EQ(counts.totalCount(), "5");
    EXPECT_EQ(counts.unReadCount(), "2");
}

TEST(BuyRecordsTest, GuidListKeepsEachGuidInItsOwnEntry)
{
    const struct
    {
        QStringList guids;
        QString wire;
    } cases[] = {
        {{}, ""},
        {{"g1"}, "g1"},
        {{"g1", "g2"}, R"(g1","g2)"},
        {{R"(a"b)", "c"}, R"(a\"b","c)"},
        {{R"(a\)", "c"}, R"(a\\","c)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guids.join('|').toStdString());
        EXPECT_EQ(MCBuyCarViewModel::guidList(c.guids), c.wire);
    }
}

TEST_F(BuyRequestsTest, ASubmittedRequestIsListedWithItsStateAndDeadline)
{
    MMBuyCarInfoModel info;
    info.setCarID("M-77");
    info.setCarName("大众 朗逸 2015款 1.6L 自动舒适版");
    info.setBuyCity("陕西 西安");
    info.setBuyTime("1月之内");
    info.setPrice("12.5");
    MCBuyCarViewModel model;
    ASSERT_EQ(completed([&](auto done) { model.submitInfo(info, done); }), "YES");
    EXPECT_FALSE(model.submitOrderGUID().isEmpty());

    const QVariantMap sent = lastSent("30203");
    // QVariantMap keeps its keys sorted, so the expected names are in alphabetical order.
    // Comparing the whole list also catches a key that should not be sent.
    EXPECT_EQ(sent.keys(),
              QStringList({"buyCity", "buyTime", "carID", "carName", "checkCode", "clientGUID", "price", "service"}));
    EXPECT_EQ(sent.value("checkCode"), checkCode);
    EXPECT_EQ(sent.value("clientGUID"), userGUID);
    EXPECT_EQ(sent.value("carID"), "M-77");
    EXPECT_EQ(sent.value("buyTime"), "1月之内");
    EXPECT_EQ(sent.value("price"), "12.5");

    ASSERT_EQ(completed([&](auto done) { model.buyCarListWithcountNumber("10", "0", false, done); }), "YES");
    const QVariantMap listSent = lastSent("30204");
    // The second argument travels as "id" and the first as "count"; the state filter goes out
    // empty.
    EXPECT_EQ(listSent.value("id"), "0");
    EXPECT_EQ(listSent.value("count"), "10");
    EXPECT_EQ(listSent.value("state"), "");
    ASSERT_EQ(model.buyCarArray().size(), 1);
    const MMBuyCarListModel row = MMBuyCarListModel::initModelWithDic(model.buyCarArray().first().toMap());
    // The GUID the model kept from the submit reply must be the one the server lists the request
    // under.
    EXPECT_EQ(row.buyGUID(), model.submitOrderGUID());
    EXPECT_EQ(row.model(), info.carName());
    EXPECT_EQ(row.buyCity(), "陕西 西安");
    EXPECT_EQ(row.price(), "12.5");
    EXPECT_EQ(row.state(), "0");
    EXPECT_EQ(row.addTime(), shanghaiTime(0));
    EXPECT_FALSE(row.period().isEmpty());
}

TEST_F(BuyRequestsTest, SubmitSendsEveryKeyEvenEmptyAndReadsTheRefusal)
{
    MCBuyCarViewModel model;
    const QString result = completed([&](auto done) { model.submitInfo(MMBuyCarInfoModel(), done); });
    // A refusal reaches the callback as some non-empty text other than "YES".
    EXPECT_NE(result, "YES");
    EXPECT_FALSE(result.isEmpty());
    const QVariantMap sent = lastSent("30203");
    // Eight is the same number of keys a filled-in request sends: empty fields go out as empty
    // values and are not left out.
    EXPECT_EQ(sent.size(), 8);
    EXPECT_EQ(sent.value("carName"), "");
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BuyRequestsTest, FurtherPagesFollowAndAReloadReplaces)
{
    QStringList made;
    // The argument is the request's age in seconds, so the loop makes requests from 600 down to
    // 595 seconds old. Prepending puts the newest first, which is the order the server lists them
    // in.
    for (int i = 0; i < 6; ++i)
        made.prepend(addRequest(600 - i));
    MCBuyCarViewModel model;
    ASSERT_EQ(completed([&](auto done) { model.buyCarListWithcountNumber("4", "0", false, done); }), "YES");
    EXPECT_EQ(guidsOf(model.buyCarArray()), made.mid(0, 4));
    // The id is an offset in rows: starting at 4 brings the two remaining requests, and the
    // increment flag appends them to the four already held, giving all six.
    ASSERT_EQ(completed([&](auto done) { model.buyCarListWithcountNumber("4", "4", true, done); }), "YES");
    EXPECT_EQ(guidsOf(model.buyCarArray()), made);

    ASSERT_EQ(completed([&](auto done) { model.deleteListWithType("0", "", done); }), "YES");
    // With the increment flag off, even an empty reply must replace the six rows held from before.
    ASSERT_EQ(completed([&](auto done) { model.buyCarListWithcountNumber("10", "0", false, done); }), "YES");
    EXPECT_TRUE(model.buyCarArray().isEmpty());
}

TEST_F(BuyRequestsTest, DeletesRemoveOnlyTheNamedRequests)
{
    const QString g1 = addRequest(300);
    const QString g2 = addRequest(200);
    const QString g3 = addRequest(100);
    MCBuyCarViewModel model;
    ASSERT_EQ(completed([&](auto done) {
                  model.deleteListWithType("1", MCBuyCarViewModel::guidList({g1, g3}), done);
              }),
              "YES");
    const QVariantMap sent = lastSent("30205");
    // The two GUIDs arrive in one field with the separator between them, without outer quotes.
    EXPECT_EQ(sent.value("buyGUID").toString(), g1 + R"(",")" + g3);
    // The type argument itself is not sent. Both kinds of delete use service 30205, and clearing
    // everything is told apart by an empty buyGUID.
    EXPECT_EQ(sent.value("state"), "4");
    EXPECT_FALSE(sent.contains("type"));
    EXPECT_EQ(listed(), QStringList{g2});

    // A GUID carrying the separator stays one (unknown) GUID instead of naming another request.
    ASSERT_EQ(completed([&](auto done) {
                  // guidList() escapes both quotes, so the server reads a single entry. Unescaped,
                  // the text would split into x and g2, and g2 would be deleted.
                  model.deleteListWithType("1", MCBuyCarViewModel::guidList({QStringLiteral("x\",\"") + g2}), done);
              }),
              "YES");
    EXPECT_EQ(listed(), QStringList{g2});

    ASSERT_EQ(completed([&](auto done) { model.deleteListWithType("0", "", done); }), "YES");
    EXPECT_EQ(lastSent("30205").value("buyGUID"), "");
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BuyRequestsTest, EachUserSeesOnlyOwnRequestsAndStrangersNone)
{
    const QString mine = addRequest();
    const QString theirs = buy->addRequest(QStringLiteral("13700000001"), {});
    MCBuyCarViewModel model;
    EXPECT_EQ(listed(), QStringList{mine});
    // The session is valid here, so the refusal comes from the request belonging to another user.
    EXPECT_NE(completed([&](auto done) { model.recommendListWithcountNumber("10", "0", false, theirs, done); }), "YES");
    // Type "0" clears the signed-in user's requests only; the other user's must survive it.
    ASSERT_EQ(completed([&](auto done) { model.deleteListWithType("0", "", done); }), "YES");
    EXPECT_EQ(buy->requests(QStringLiteral("13700000001")).size(), 1);

    // Each form has its service's own fields filled in and lacks just the session keys, so the
    // refusal can be put down to the session.
    const QVariantMap forms[] = {
        {{"service", "30203"}, {"carName", "a"}, {"buyCity", "b"}, {"buyTime", "c"}, {"price", "1"}},
        {{"service", "30204"}, {"id", "0"}, {"count", "10"}},
        {{"service", "30205"}, {"buyGUID", ""}, {"state", "4"}},
        {{"service", "30207"}, {"buyGUID", theirs}, {"id", "0"}, {"count", "10"}},
    };
    // Taken by value, because the body adds keys for the second round while the array is const.
    for (QVariantMap form : forms) {
        SCOPED_TRACE(form.value("service").toString().toStdString());
        EXPECT_EQ(answerTo(form).value("result"), "100004");
        // The second round pairs the real user GUID with a wrong check code: knowing the GUID must
        // not be enough.
        form.insert("checkCode", "forged");
        form.insert("clientGUID", userGUID);
        EXPECT_EQ(answerTo(form).value("result"), "100004");
    }
}

TEST_F(BuyRequestsTest, RecommendationsArriveOverTimeAndPageByTen)
{
    // The first recommendation is due 3 seconds after the request and another every 5 seconds
    // after that, up to the 12 set below.
    buy->setRecommendSchedule(3, 5);
    buy->setRecommendationsPerRequest(12);
    const QString request = addRequest(0);
    MCBuyCarViewModel model;
    const auto load = [&](const QString& id, bool increment) {
        return completed([&](auto done) { model.recommendListWithcountNumber("10", id, increment, request, done); });
    };

    moveClock(2);
    ASSERT_EQ(load("0", false), "YES");
    EXPECT_TRUE(model.recommendArray().isEmpty());
    EXPECT_EQ(model.buyCarRecommendModel().totalCount(), "0");
    // Dealers are already counted while no car has been recommended yet.
    EXPECT_GT(model.buyCarRecommendModel().businessCount().toInt(), 0);

    // The clock now stands at 2 + 1 + 5 = 8 seconds, exactly when the second recommendation is due
    // (3, then 8).
    moveClock(1 + 5);
    ASSERT_EQ(load("0", false), "YES");
    EXPECT_EQ(model.recommendArray().size(), 2);
    EXPECT_EQ(model.buyCarRecommendModel().unReadCount(), "2");
    const QVariantMap sent = lastSent("30207");
    EXPECT_EQ(sent.value("buyGUID"), request);
    EXPECT_EQ(sent.value("id"), "0");
    EXPECT_EQ(sent.value("count"), "10");

    // At 68 seconds all twelve are in, as the last is due at 3 + 11 × 5 = 58. The first page stops
    // at ten and the load from offset 10 adds the other two.
    moveClock(60);
    ASSERT_EQ(load("0", false), "YES");
    EXPECT_EQ(model.recommendArray().size(), 10);
    ASSERT_EQ(load("10", true), "YES");
    EXPECT_EQ(model.recommendArray().size(), 12);
    EXPECT_EQ(model.buyCarRecommendModel().totalCount(), "12");

    // Opening one on the car page marks it read.
    const QVariantMap first = model.recommendArray().first().toMap();
    EXPECT_FALSE(first.value("guid").toString().isEmpty());
    // The recommendation's own suggestId goes out as suggestGUID; the row's guid names the car
    // instead.
    EXPECT_EQ(answerTo({{"service", "30208"},
                        {"checkCode", checkCode},
                        {"clientGUID", userGUID},
                        {"suggestGUID", first.value("suggestId")}})
                  .value("result"),
              "100000");
    ASSERT_EQ(load("0", false), "YES");
    // The counter covers all twelve recommendations and not just the ten on the loaded page: 12 -
    // 1 = 11.
    EXPECT_EQ(model.buyCarRecommendModel().unReadCount(), "11");

    // A failed load keeps what the last one brought.
    EXPECT_NE(completed([&](auto done) { model.recommendListWithcountNumber("10", "0", false, "nope", done); }), "YES");
    // Ten and not twelve, because the last successful load started over at offset 0 and replaced
    // both pages.
    EXPECT_EQ(model.recommendArray().size(), 10);
    EXPECT_EQ(model.buyCarRecommendModel().totalCount(), "12");
}

} // namespace
