/*
 * Exercises the wallet's view model without opening a screen. An operation sends one request and
 * hands its completion "YES" on success or words for the user on failure, and run() turns that
 * callback into a return value. The tests then compare the form the server received and the data
 * the model holds, which must survive a failure. The summary's default values are checked first on
 * plain maps, without server or session.
 */
#include "WalletFixture.h"
#include "common/WNTips.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MMWalletModel.h"

namespace {

// A missing key gives "0", while an empty value is kept as empty. The points are the exception:
// they read "0" in both cases. Numbers in the reply are turned into text, so 1.5 becomes "1.5".
TEST(MMWalletModelTest, DefaultsOfTheSummary)
{
    struct Case
    {
        const char* name;
        QVariantMap reply;
        QStringList expected; // points, coupons, cash, cards
    } cases[] = {
        {"all there",
         {{"currentScore", "120"}, {"coupon", "3"}, {"cash", "5.50"}, {"bankCard", "1"}},
         {"120", "3", "5.50", "1"}},
        {"all missing", {}, {"0", "0", "0", "0"}},
        {"empty points and coupons, others missing", {{"currentScore", ""}, {"coupon", ""}}, {"0", "", "0", "0"}},
        {"all empty", {{"currentScore", ""}, {"coupon", ""}, {"cash", ""}, {"bankCard", ""}}, {"0", "", "", ""}},
        {"numbers", {{"currentScore", 7}, {"coupon", 2}, {"cash", 1.5}, {"bankCard", 0}}, {"7", "2", "1.5", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = MMWalletModel::initModelWithDic(c.reply);
        EXPECT_EQ((QStringList{model->currentScore, model->coupon, model->cash, model->bankCard}), c.expected);
    }
}

class WalletRequestsTest : public WalletFixture
{
protected:
    // Runs one operation and waits for its completion.
    QString run(const std::function<void(MCMyWalletViewModel::Complete)>& operation)
    {
        // A separate flag marks the end, because an empty text alone could not be told from a
        // completion that has not come yet.
        QString result;
        bool done = false;
        operation([&](const QString& text) {
            result = text;
            done = true;
        });
        // Non-fatal, as this function returns a value. After a timeout the result is empty, which
        // also fails a caller expecting "YES".
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the rows or summary of
    // another.
    MCMyWalletViewModel model;
};

// The cases share one model and run in order. Deleting a card (30726) reads the model's cardGUID
// when it runs, so it depends on what the earlier operations left there.
TEST_F(WalletRequestsTest, EveryRequestSendsItsKeysAndValues)
{
    const QString check = Session::checkCode();
    const QString guid = Session::userGUID();
    // The names cross over on the way out: card.bankName is sent as "cardIssuingBank", and the
    // form's "bankName" carries card.bank.
    MMBankModel card{QStringLiteral("6222020200112233445"), QStringLiteral("储蓄卡"), QStringLiteral("张三"),
                     QStringLiteral("北京分行"), QStringLiteral("工商银行")};
    const QVariantMap session = {{"checkCode", check}, {"clientGUID", guid}};
    struct Case
    {
        const char* service;
        std::function<void(MCMyWalletViewModel::Complete)> operation;
        QVariantMap keys; // besides "service" and "userType" "0"
        // Whether the two session keys belong in the form. The three requests for rules go without
        // them.
        bool signedIn;
    };
    // The redemption code has blanks around it on purpose: the model sends it as given, and
    // trimming is not its task. The null cardGUIDArray is a placeholder, since the GUID is not
    // known when this list is built.
    const QList<Case> cases = {
        {"30715", [&](auto done) { model.getWalletMessageComplete(done); }, {}, true},
        {"30701",
         [&](auto done) { model.couponCode(QStringLiteral(" mc2026 "), done); },
         {{"promoCode", " mc2026 "}},
         true},
        {"30703", [&](auto done) { model.getRulesOfExchangeUrl(done); }, {}, false},
        {"30706", [&](auto done) { model.getRulesOfIntegral(done); }, {}, false},
        {"30708", [&](auto done) { model.getRulesOfCoupon(done); }, {}, false},
        {"30704", [&](auto done) { model.getIntegralRequest(done); }, {}, true},
        {"30705",
         [&](auto done) { model.listScoreCount("10", "0", false, "0", done); },
         {{"type", "0"}, {"id", "0"}, {"count", "10"}},
         true},
        {"30707",
         [&](auto done) { model.listCouponCount("100", "0", false, "1", done); },
         {{"couponType", "1"}, {"id", "0"}, {"count", "100"}},
         true},
        {"30709", [&](auto done) { model.getMoneryRequest(done); }, {}, true},
        {"30710",
         [&](auto done) { model.listCashCount("100", "0", false, "2", done); },
         {{"cashType", "2"}, {"id", "0"}, {"count", "100"}},
         true},
        {"30711",
         [&](auto done) { model.uploadCardInfo(card, done); },
         {{"cardNum", card.cardNumber},
          {"cardType", card.cardType},
          {"cardHolder", card.person},
          {"cardIssuingBank", card.bankName},
          {"bankName", card.bank}},
         true},
        {"30712", [&](auto done) { model.listCardCountComplete(done); }, {{"id", "0"}, {"count", "100"}}, true},
        {"30726",
         [&](auto done) { model.delCardRequestWithGUID(model.cardGUID.value_or(QString()), done); },
         {{"type", "1"}, {"cardGUIDArray", QVariant()}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(run(c.operation), QStringLiteral("YES"));
        QVariantMap expected = c.keys;
        expected.insert("service", QString::fromLatin1(c.service));
        expected.insert("userType", "0");
        if (c.signedIn)
            expected.insert(session);
        // Fills the placeholder after the operation has run. Only the deletion case has this key;
        // the contains() test keeps the others from gaining it.
        if (expected.value("cardGUIDArray").isNull() && expected.contains("cardGUIDArray"))
            expected.insert("cardGUIDArray", model.cardGUID.value_or(QString()));
        EXPECT_EQ(lastForm(c.service), expected);
    }
    // From here on the checks show that the replies were stored in the model and not just answered
    // with "YES".
    EXPECT_EQ(model.walletModel->currentScore, model.currentScore.value_or(QString()));
    EXPECT_TRUE(model.rulesOfExChangeWebUrl.has_value());
    EXPECT_EQ(model.scoreListArray.size(), 10);
    EXPECT_EQ(model.couponArray.size(), 2);
    EXPECT_TRUE(model.cardListArray.isEmpty() == false);
}

// The second argument is the number of rows already held, and the flag after it chooses between
// appending and replacing. With 23 records on the server, pages of 10 give 10, 20 and 23 rows.
TEST_F(WalletRequestsTest, PagesReplaceOrAppendAndFailuresKeepWhatWasHeld)
{
    EXPECT_EQ(run([&](auto done) { model.listScoreCount("10", "0", false, "0", done); }), QStringLiteral("YES"));
    const QVariantList first = model.scoreListArray;
    EXPECT_EQ(run([&](auto done) { model.listScoreCount("10", "10", true, "0", done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.scoreListArray.size(), 20);
    EXPECT_EQ(model.scoreListArray.mid(0, 10), first);
    EXPECT_EQ(run([&](auto done) { model.listScoreCount("10", "20", true, "0", done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.scoreListArray.size(), 23);
    // Asking beyond the last record is a success that adds nothing, not a failure.
    EXPECT_EQ(run([&](auto done) { model.listScoreCount("10", "23", true, "0", done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.scoreListArray.size(), 23);
    // Replacing drops the 13 further rows and leaves the first page again.
    EXPECT_EQ(run([&](auto done) { model.listScoreCount("10", "0", false, "0", done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.scoreListArray, first);

    // A bad paging id is refused; the rows stay.
    const QString failure = run([&](auto done) { model.listScoreCount("10", "-1", true, "0", done); });
    EXPECT_NE(failure, QStringLiteral("YES"));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(model.scoreListArray, first);

    // Rows of a reply without its list: a replace empties, an append keeps.
    model.saveToArray({}, true);
    EXPECT_EQ(model.scoreListArray, first);
    model.saveToArray({}, false);
    EXPECT_TRUE(model.scoreListArray.isEmpty());
}

// The order of the cases matters: "mc2026" counts as already redeemed because "MC2026" went first,
// which shows that the server ignores case. An empty code is still sent and is answered like an
// unknown one.
TEST_F(WalletRequestsTest, RedemptionCodes)
{
    struct Case
    {
        const char* code;
        const char* expected;
    } cases[] = {
        {"MC2026", "YES"},           {"mc2026", "优惠码已兑换"}, {"JIFEN500", "YES"},
        {"OLD2015", "优惠码已过期"}, {"NOPE", "优惠码不存在"},   {"", "优惠码不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(run([&](auto done) { model.couponCode(QString::fromLatin1(c.code), done); }),
                  QString::fromUtf8(c.expected));
    }
    // The redemptions above do not provide this number; it is read from a summary fetched after
    // them.
    EXPECT_EQ(run([&](auto done) { model.getWalletMessageComplete(done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.walletModel->coupon, QStringLiteral("4"));
}

// One key is made stale at a time while the other stays valid, so a server that looked at just one
// of them would fail a round.
TEST_F(WalletRequestsTest, MissingOrStaleSessionKeysAreRefused)
{
    EXPECT_EQ(run([&](auto done) { model.getWalletMessageComplete(done); }), QStringLiteral("YES"));
    const auto before = model.walletModel;
    for (const char* key : {"CHECKCODE", "USERGUID"}) {
        SCOPED_TRACE(key);
        const QVariant kept = WNTips::loadUserDefaults(QString::fromLatin1(key));
        WNTips::saveUserDefaults(QStringLiteral("stale"), QString::fromLatin1(key));
        EXPECT_EQ(run([&](auto done) { model.getWalletMessageComplete(done); }), QStringLiteral("未登录"));
        EXPECT_EQ(model.walletModel, before);
        // Put back before the next round, which would otherwise run with two stale keys and prove
        // nothing about its own.
        WNTips::saveUserDefaults(kept, QString::fromLatin1(key));
    }
}

TEST_F(WalletRequestsTest, NetworkFailureReadsAsWordsAndKeepsTheSummary)
{
    EXPECT_EQ(run([&](auto done) { model.getWalletMessageComplete(done); }), QStringLiteral("YES"));
    const auto before = model.walletModel;
    // Drops the connection in place of a reply, so the words must come from the client. Their
    // wording is left open here: they must not be empty or read as success.
    server().setReply(devserver::Endpoint::Main, QStringLiteral("30715"), devserver::Reply::drop());
    const QString failure = run([&](auto done) { model.getWalletMessageComplete(done); });
    EXPECT_NE(failure, QStringLiteral("YES"));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(model.walletModel, before);
}

} // namespace
