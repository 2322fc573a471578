/*
 * Checks the limits on guessing codes, login passwords and pay passwords, and also when a session
 * key expires and who may redeem a promo code. Requests go through the same form posts a client
 * would send, while AccountServices is used directly to add accounts, read issued codes and
 * replace the clock. Moving that clock lets whole windows pass without waiting. The limits are
 * read from the settings or from AccountServices, so the loops follow those values, and most
 * checks compare the result code of a reply.
 */
#include "devserver/AccountServices.h"
#include "support/DevServerFixture.h"
#include "support/MainServerForm.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using devserver::AccountServices;
using devserver::DevServer;

namespace {

const QString kPhone = QStringLiteral("13800138000");
const QString kOther = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("login-pass");
const QString kPayPassword = QStringLiteral("135790");

// The accounts and the wallet as a taker-over meets them, over HTTP on a clock the test moves.
class AccountLimitsTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        accounts = AccountServices::of(server());
        ASSERT_NE(accounts, nullptr);
        // The function reads the member at each call, so adding to clock in a test takes effect
        // with the next request.
        accounts->setClock([this] { return clock; });
        ASSERT_TRUE(accounts->addAccount(kPhone, kPassword));
        ASSERT_TRUE(accounts->addAccount(kOther, kPassword));
    }

    const DevServer::Settings& settings() { return server().settings(); }

    static QVariantMap call(const QList<QPair<QString, QString>>& fields) { return MainServerForm::post(fields); }

    // A reply without a result gives an empty string, which matches none of the expected codes, so
    // it fails the comparison instead of passing unnoticed.
    QString result(const QList<QPair<QString, QString>>& fields)
    {
        return call(fields).value(QStringLiteral("result")).toString();
    }

    QVariantMap login(const QString& phone, const QString& password)
    {
        return call({{"service", "90001"}, {"user", phone}, {"password", password}, {"type", "0"}});
    }

    // The two values from a login reply that signedIn sends back with each request.
    struct Session
    {
        QString checkCode;
        QString guid;
    };

    Session signIn(const QString& phone = kPhone)
    {
        const QVariantMap reply = login(phone, kPassword);
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
        // returns a value. After a failed login the test therefore goes on with whatever the reply
        // held.
        EXPECT_EQ(reply.value("result").toString(), QStringLiteral("100000"));
        return {reply.value("checkCode").toString(), reply.value("userGUID").toString()};
    }

    // A request of a signed-in user.
    QString signedIn(const Session& session, const char* service, QList<QPair<QString, QString>> fields = {})
    {
        // Prepending in reverse order puts service first, then userType, checkCode and clientGUID,
        // ahead of the caller's own fields.
        fields.prepend({"clientGUID", session.guid});
        fields.prepend({"checkCode", session.checkCode});
        fields.prepend({"userType", "0"});
        fields.prepend({"service", QString::fromLatin1(service)});
        return result(fields);
    }

    // Another code than the one issued.
    static QString wrongCode(const QString& code) { return code == "0000" ? QStringLiteral("0001") : "0000"; }

    AccountServices* accounts = nullptr;
    // Counted in seconds, like the settings added to it. The tests only ever move it forward.
    qint64 clock = 1'800'000'000;
};

TEST_F(AccountLimitsTest, TheCodeBudgetHoldsAcrossReissues)
{
    const QString newPhone = QStringLiteral("13700137000");
    // Signed in before the loop but first used by the third case, after the first two have each
    // moved the clock by a whole window. The idle time of a session must therefore be longer than
    // two windows, or that case fails for the wrong reason.
    const Session session = signIn(kOther);
    // Each case has a phone of its own, so the guesses spent in one do not count against the next.
    // ask requests a code and submit tries one, which lets three different services run through
    // the same steps.
    const struct
    {
        const char* why;
        QString phone;
        QString purpose;
        std::function<QString()> ask;
        std::function<QString(const QString& code)> submit;
    } cases[] = {
        {"registration", newPhone, AccountServices::kRegistration,
         [&] { return result({{"service", "90002"}, {"telephone", newPhone}, {"type", "0"}}); },
         [&](const QString& code) {
             return result({{"service", "90003"}, {"user", newPhone}, {"password", "p1"}, {"securityCode", code}});
         }},
        {"password reset", kPhone, AccountServices::kPasswordReset,
         [&] { return result({{"service", "90002"}, {"telephone", kPhone}, {"type", "1"}}); },
         [&](const QString& code) {
             return result({{"service", "90004"}, {"telephone", kPhone}, {"securityCode", code}, {"password", "p2"}});
         }},
        {"pay password reset of a signed-in user", kOther, AccountServices::kSignedInUser,
         [&] { return signedIn(session, "30717", {{"phoneNum", kOther}}); },
         [&](const QString& code) {
             return signedIn(session, "30718", {{"phoneNum", kOther}, {"newPassword", "246810"}, {"securityCode", code}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each new code brings fresh guesses for that code, never for the phone: four wrong ones a code,
        // so that no code is voided, until the phone's wrong guesses are spent.
        int wrong = 0;
        for (int sent = 1; sent <= settings().codesPerPhone; ++sent) {
            ASSERT_EQ(c.ask(), QStringLiteral("100000")) << sent;
            // Read again after each request, since the wrong guesses must differ from the code
            // that is valid now.
            const QString code = accounts->issuedCode(c.phone, c.purpose);
            // Stops one short of voiding the code, and wrong is deliberately not reset between
            // codes. The settings have to allow more guesses over all codes than
            // wrongCodesPerPhone, otherwise the 100714 answers are never reached.
            for (int guess = 0; guess < AccountServices::kGuessesPerCode - 1; ++guess, ++wrong) {
                const char* expected = wrong < settings().wrongCodesPerPhone ? "100712" : "100714";
                EXPECT_EQ(c.submit(wrongCode(code)), QLatin1String(expected)) << "guess " << wrong + 1;
            }
        }
        // The guess budget is checked before the code counts for anything: the right code gets the
        // same 100714 as a wrong one.
        EXPECT_EQ(c.submit(accounts->issuedCode(c.phone, c.purpose)), QStringLiteral("100714"))
            << "not even the right code while the guesses are spent";
        EXPECT_EQ(c.ask(), QStringLiteral("100713")) << "no sixth code";

        clock += settings().limitWindowSeconds - 1;
        // This refused request must not start the window again, because one second later a code is
        // expected to be sent.
        EXPECT_EQ(c.ask(), QStringLiteral("100713")) << "the limit holds for its window after the last";
        clock += 1;
        ASSERT_EQ(c.ask(), QStringLiteral("100000"));
        // The same moment frees both budgets: a code is sent again, and submitting it succeeds
        // although the guesses were spent before.
        EXPECT_EQ(c.submit(accounts->issuedCode(c.phone, c.purpose)), QStringLiteral("100000"));
    }
}

TEST_F(AccountLimitsTest, WrongLoginsInARowLockTheLoginUntilTheWindowOrAReset)
{
    // The last wrong password allowed still gets the ordinary 100101. The lock shows from the next
    // login on, which is why the right password is the one refused below.
    for (int attempt = 1; attempt <= settings().wrongPasswordsInARow; ++attempt)
        EXPECT_EQ(login(kPhone, "guess").value("result").toString(), QStringLiteral("100101")) << attempt;
    EXPECT_EQ(login(kPhone, kPassword).value("result").toString(), QStringLiteral("100715"));
    EXPECT_EQ(login(kOther, kPassword).value("result").toString(), QStringLiteral("100000")) << "per phone";
    // The clock stood still during the guesses, so this is exactly one window after the last of
    // them, and the lock ends at that point.
    clock += settings().limitWindowSeconds;
    EXPECT_EQ(login(kPhone, kPassword).value("result").toString(), QStringLiteral("100000"));

    // A right one clears the count; a reset by code lifts a lock.
    for (int attempt = 1; attempt < settings().wrongPasswordsInARow; ++attempt)
        login(kPhone, "guess");
    // One wrong password fewer than the limit leaves the login open.
    EXPECT_EQ(login(kPhone, kPassword).value("result").toString(), QStringLiteral("100000"));
    for (int attempt = 1; attempt <= settings().wrongPasswordsInARow; ++attempt)
        login(kPhone, "guess");
    ASSERT_EQ(login(kPhone, kPassword).value("result").toString(), QStringLiteral("100715"));
    // The code can be requested and used while the login is locked, since neither step needs a
    // session.
    ASSERT_EQ(result({{"service", "90002"}, {"telephone", kPhone}, {"type", "1"}}), QStringLiteral("100000"));
    ASSERT_EQ(result({{"service", "90004"},
                      {"telephone", kPhone},
                      {"securityCode", accounts->issuedCode(kPhone, AccountServices::kPasswordReset)},
                      {"password", "new-pass"}}),
              QStringLiteral("100000"));
    // The clock has not moved since the lock, so it is the reset and not the passing of time that
    // opens the login.
    EXPECT_EQ(login(kPhone, "new-pass").value("result").toString(), QStringLiteral("100000"));
}

TEST_F(AccountLimitsTest, ThePayPasswordIsSetOnceAndWrongOnesLockIt)
{
    const Session session = signIn();
    ASSERT_EQ(signedIn(session, "30727", {{"password", kPayPassword}}), QStringLiteral("100000"));
    EXPECT_EQ(signedIn(session, "30727", {{"password", "111111"}}), QStringLiteral("100717"))
        << "a session cannot replace it without the old one";
    // Offers the refused password as the old one: 100707 shows that the refused attempt above did
    // not store it. It also counts as one wrong guess.
    EXPECT_EQ(signedIn(session, "30716", {{"oldPassword", "111111"}, {"newPassword", "222222"}}),
              QStringLiteral("100707"))
        << "the one set first holds";

    // Built by a function called on the spot, so that card can be const. It uses call instead of
    // result because the cardGUID of the reply is needed, not the result code.
    const QString card = [&] {
        const QVariantMap reply = call({{"service", "30711"},
                                        {"checkCode", session.checkCode},
                                        {"clientGUID", session.guid},
                                        {"cardNum", "6210960000000001234"},
                                        {"cardType", "储蓄卡"},
                                        {"cardHolder", "张三"},
                                        {"cardIssuingBank", "西安分行"},
                                        {"bankName", "中国邮政储蓄银行"}});
        return reply.value("cardGUID").toString();
    }();
    ASSERT_FALSE(card.isEmpty());
    const auto withdraw = [&](const QString& password) {
        return signedIn(session, "30713", {{"cash", "1.00"}, {"cardGUID", card}, {"cashPassword", password}});
    };
    // Sets the same password again, so a successful change leaves kPayPassword valid for the
    // withdrawals and for the next round.
    const auto change = [&](const QString& password) {
        return signedIn(session, "30716", {{"oldPassword", password}, {"newPassword", kPayPassword}});
    };
    const struct
    {
        const char* why;
        std::function<QString(const QString& password)> guess;
    } roads[] = {{"withdrawal", withdraw}, {"change", change}};
    // Both services share one count: whichever of them takes the wrong guesses, the withdrawal and
    // the change are both locked afterwards.
    for (const auto& road : roads) {
        SCOPED_TRACE(road.why);
        // One wrong guess was made above, by the change; the count starts afresh after the right one.
        ASSERT_EQ(road.guess(kPayPassword), QStringLiteral("100000"));
        for (int attempt = 1; attempt <= settings().wrongPasswordsInARow; ++attempt)
            EXPECT_EQ(road.guess(QStringLiteral("000000")), QStringLiteral("100707")) << attempt;
        EXPECT_EQ(withdraw(kPayPassword), QStringLiteral("100716"));
        EXPECT_EQ(change(kPayPassword), QStringLiteral("100716"));
        // The right password is tried during the lock and again one second before its end. Neither
        // try may prolong it, as the next step expects it to be over after one more second.
        clock += settings().limitWindowSeconds - 1;
        EXPECT_EQ(withdraw(kPayPassword), QStringLiteral("100716"));
        // The end of the lock is checked by what follows: the first guess of the next round, or
        // the withdrawal after the loop.
        clock += 1;
    }
    EXPECT_EQ(withdraw(kPayPassword), QStringLiteral("100000"));

    // The reset by code is the way out of a lock.
    for (int attempt = 1; attempt <= settings().wrongPasswordsInARow; ++attempt)
        withdraw(QStringLiteral("000000"));
    ASSERT_EQ(withdraw(kPayPassword), QStringLiteral("100716"));
    ASSERT_EQ(signedIn(session, "30717", {{"phoneNum", kPhone}}), QStringLiteral("100000"));
    ASSERT_EQ(signedIn(session, "30718",
                       {{"phoneNum", kPhone},
                        {"newPassword", "246810"},
                        {"securityCode", accounts->issuedCode(kPhone, AccountServices::kSignedInUser)}}),
              QStringLiteral("100000"));
    // Works without moving the clock, so the reset by code lifted the lock and the new password is
    // in force.
    EXPECT_EQ(withdraw(QStringLiteral("246810")), QStringLiteral("100000"));
}

TEST_F(AccountLimitsTest, ASessionKeyExpiresAfterAWhileOfDisuse)
{
    const Session first = signIn();
    // Asking whether the session works is itself a use, so each successful call also starts the
    // idle time again.
    const auto works = [&](const Session& session) { return signedIn(session, "30715") == QLatin1String("100000"); };
    const int idle = settings().sessionIdleSeconds;
    const struct
    {
        const char* why;
        // The two steps of idle - 1 add up to nearly twice the idle time since the login, so the
        // third use passes only because the second renewed the key. A gap of exactly idle is
        // already too long, and an expired key stays dead even when no more time passes.
        int seconds; // moved before the use
        bool works;
    } uses[] = {
        {"fresh", 0, true},
        {"just before the idle time", idle - 1, true},
        {"each use starts the idle time again", idle - 1, true},
        {"unused for the idle time", idle, false},
        {"and never again", 0, false},
    };
    for (const auto& use : uses) {
        clock += use.seconds;
        EXPECT_EQ(works(first), use.works) << use.why;
    }
    const Session second = signIn();
    EXPECT_NE(second.checkCode, first.checkCode) << "a new login gives a new key";
    EXPECT_TRUE(works(second));
    // Signing in again does not revive the expired key.
    EXPECT_FALSE(works(first));
}

TEST_F(AccountLimitsTest, APromoCodeIsNotForItsCreator)
{
    const Session creator = signIn(kPhone);
    ASSERT_EQ(signedIn(creator, "30702",
                       {{"promoCode", "DEALER9"},
                        {"couponTitle", "车商券"},
                        {"whoAdded", "车商"},
                        {"price", "50"},
                        {"limPrice", "1"},
                        {"promoValidity", "30"},
                        {"couponValidity", "30"}}),
              QStringLiteral("100000"));
    const Session other = signIn(kOther);
    // The order matters: the creator is refused twice before the other user succeeds, which shows
    // that a refusal does not use up the code. The small letters show that changing case does not
    // get the creator past the check, and MC2026 that a creator may still redeem codes that are
    // not their own.
    const struct
    {
        const char* who;
        Session session;
        const char* code;
        const char* expected;
    } redemptions[] = {
        {"its creator", creator, "DEALER9", "100718"},
        {"its creator, in small letters", creator, "dealer9", "100718"},
        {"another user", other, "DEALER9", "100000"},
        {"the creator still, a code of the platform", creator, "MC2026", "100000"},
    };
    for (const auto& r : redemptions)
        EXPECT_EQ(signedIn(r.session, "30701", {{"promoCode", QString::fromLatin1(r.code)}}),
                  QLatin1String(r.expected))
            << r.who;
}

} // namespace
