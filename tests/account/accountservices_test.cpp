/*
 * Posts account requests over HTTP and compares the result codes, while the server's
 * AccountServices object is used directly to plant accounts and read the codes it issued. The
 * tests cover registration, login, password reset and what gets logged. Within a test the calls
 * form a sequence: later expectations rest on the accounts, codes and sessions that earlier calls
 * left behind, so reordering them changes the answers.
 */
#include "devserver/AccountServices.h"
#include "support/DevServerFixture.h"
#include "support/MainServerForm.h"
#include "support/QtPrinters.h"

#include <QMutex>
#include <gtest/gtest.h>

using devserver::AccountServices;

namespace {

const QString kPhone = QStringLiteral("13800138000");
const QString kOther = QStringLiteral("13900139000");

// The server's accounts, talked to over HTTP as the app does.
class AccountServicesTest : public DevServerFixture
{
protected:
    // The base goes first because server() is needed for the lookup. A failed assertion here keeps
    // the test body from running with a null pointer.
    void SetUp() override
    {
        DevServerFixture::SetUp();
        accounts = AccountServices::of(server());
        ASSERT_NE(accounts, nullptr);
    }

    static QVariantMap call(const QList<QPair<QString, QString>>& fields) { return MainServerForm::post(fields); }

    // A reply without a "result" reads as the empty text and so fails a comparison with a code.
    QString result(const QList<QPair<QString, QString>>& fields)
    {
        return call(fields).value(QStringLiteral("result")).toString();
    }

    // Type "0" asks for a registration code, "1" for a password reset code; the two are looked up
    // separately in issuedCode().
    QString askCode(const QString& phone, const QString& type)
    {
        return result({{"service", "90002"}, {"telephone", phone}, {"type", type}});
    }

    // The referrer is sent even when empty, which the server accepts as having none.
    QString registerAccount(const QString& phone, const QString& code, const QString& password,
                            const QString& referrer = {})
    {
        return result({{"service", "90003"},
                       {"user", phone},
                       {"password", password},
                       {"securityCode", code},
                       {"type", "0"},
                       {"recommend", referrer},
                       {"uuid", "device"}});
    }

    // Returns the whole reply, since callers need its checkCode and userGUID to act as that
    // session.
    QVariantMap login(const QString& phone, const QString& password)
    {
        return call({{"service", "90001"}, {"user", phone}, {"password", password}, {"type", "0"}});
    }

    QString reset(const QString& phone, const QString& code, const QString& password)
    {
        return result({{"service", "90004"}, {"telephone", phone}, {"securityCode", code}, {"password", password}});
    }

    // The code request of a signed-in user: the service that tells a live session from a stale one.
    QString signedInCode(const QVariantMap& session, const QString& phone)
    {
        // An empty session map sends empty keys, which is how a caller that never logged in is
        // played.
        return result({{"service", "30717"},
                       {"userType", "0"},
                       {"checkCode", session.value("checkCode").toString()},
                       {"clientGUID", session.value("userGUID").toString()},
                       {"phoneNum", phone}});
    }

    AccountServices* accounts = nullptr;
};

// Runs one ordered story: kPhone stays unregistered until the tenth step, and the refusals before
// it must leave the issued code usable.
TEST_F(AccountServicesTest, RegistrationTakesOnlyTheCodeSentToThatPhone)
{
    // Serves both as the phone that is already registered and as the valid referrer.
    ASSERT_TRUE(accounts->addAccount(kOther, QStringLiteral("other-pass")));

    struct Step
    {
        const char* what;
        // A function rather than a stored result, so each request goes out when the loop reaches
        // it and meets the state left by the steps before.
        std::function<QString()> action;
        const char* expected;
    };
    // Captured by reference: the wrong-code step fills it in and the steps after it send it.
    QString code;
    const Step steps[] = {
        {"no code asked yet", [&] { return registerAccount(kPhone, "1234", "abc123"); }, "100201"},
        {"malformed number", [&] { return askCode("2380013800", "0"); }, "100300"},
        {"reset code for an unknown phone", [&] { return askCode(kPhone, "1"); }, "100401"},
        {"registration code for a known phone", [&] { return askCode(kOther, "0"); }, "100301"},
        {"registration code", [&] { return askCode(kPhone, "0"); }, "100000"},
        {"a code sent to another phone",
         [&] { return registerAccount(QStringLiteral("13700137000"), accounts->issuedCode(kPhone, "0"), "abc123"); },
         "100201"},
        {"a phone already registered",
         [&] { return registerAccount(kOther, accounts->issuedCode(kPhone, "0"), "abc123"); }, "100301"},
        {"wrong code",
         [&] {
             // The code can be any four digits, so the wrong one is picked to differ: "0000"
             // normally, "0001" when the code happens to be "0000".
             code = accounts->issuedCode(kPhone, AccountServices::kRegistration);
             return registerAccount(kPhone, code == "0000" ? "0001" : "0000", "abc123");
         },
         "100712"},
        {"unknown referrer", [&] { return registerAccount(kPhone, code, "abc123", "13600136000"); }, "100204"},
        {"right code and a known referrer", [&] { return registerAccount(kPhone, code, "abc123", kOther); }, "100000"},
        {"the code is used up", [&] { return registerAccount(kPhone, code, "abc123"); }, "100301"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Not fatal, so one wrong answer still lets the remaining steps run and report.
        EXPECT_EQ(step.action(), QString::fromLatin1(step.expected));
    }
    EXPECT_EQ(code.size(), 4);
    EXPECT_TRUE(accounts->hasAccount(kPhone));
    // The last step was answered with 100301, the phone being registered by then, so this lookup
    // is what shows that the code was consumed.
    EXPECT_EQ(accounts->issuedCode(kPhone, AccountServices::kRegistration), QString());
    EXPECT_EQ(login(kPhone, "abc123").value("result").toString(), QStringLiteral("100000"));
}

// Covers the refusals first, then two logins in a row, to show which of the session's keys
// changes.
TEST_F(AccountServicesTest, LoginChecksThePasswordAndEachLoginEndsTheSessionBefore)
{
    ASSERT_TRUE(accounts->addAccount(kPhone, QStringLiteral("abc123")));
    // A second account for the same phone is refused, and the first password stays valid for the
    // logins below.
    EXPECT_FALSE(accounts->addAccount(kPhone, QStringLiteral("other")));

    // An unknown phone (100100) and a wrong password (100101) get different answers; a difference
    // in letter case alone counts as wrong.
    EXPECT_EQ(login(kOther, "abc123").value("result").toString(), QStringLiteral("100100"));
    EXPECT_EQ(login(kPhone, "abc124").value("result").toString(), QStringLiteral("100101"));
    EXPECT_EQ(login(kPhone, "ABC123").value("result").toString(), QStringLiteral("100101"));

    const QVariantMap first = login(kPhone, "abc123");
    // Fatal, because the rest of the test uses the keys of this reply.
    ASSERT_EQ(first.value("result").toString(), QStringLiteral("100000"));
    EXPECT_FALSE(first.value("checkCode").toString().isEmpty());
    EXPECT_FALSE(first.value("userGUID").toString().isEmpty());
    EXPECT_EQ(signedInCode(first, kPhone), QStringLiteral("100000"));
    EXPECT_EQ(accounts->issuedCode(kPhone, AccountServices::kSignedInUser).size(), 4);
    // A live session may not ask for a code to a phone that is not its own.
    EXPECT_EQ(signedInCode(first, kOther), QStringLiteral("100710"));

    const QVariantMap second = login(kPhone, "abc123");
    // The userGUID stays the same across logins, so it is the old checkCode that makes the first
    // session stale (100004).
    EXPECT_NE(second.value("checkCode"), first.value("checkCode"));
    EXPECT_EQ(second.value("userGUID"), first.value("userGUID"));
    EXPECT_EQ(signedInCode(first, kPhone), QStringLiteral("100004"));
    EXPECT_EQ(signedInCode(second, kPhone), QStringLiteral("100000"));
    EXPECT_EQ(signedInCode({}, kPhone), QStringLiteral("100004"));

    // Some services spell the GUID key with a small "uid".
    const QVariantMap form = {{"checkCode", second.value("checkCode")}, {"clientGuid", second.value("userGUID")}};
    EXPECT_TRUE(accounts->isSignedIn(form));
    EXPECT_EQ(accounts->signedInPhone(form), kPhone);
}

// Walks through the refusals before the one successful reset, then checks the password, the code
// and the session it leaves behind.
TEST_F(AccountServicesTest, ResetReplacesThePasswordAndEndsTheSession)
{
    ASSERT_TRUE(accounts->addAccount(kPhone, QStringLiteral("old-pass")));
    const QVariantMap session = login(kPhone, "old-pass");

    // No code has been asked for yet, hence 100201 and not the wrong-code answer 100712.
    EXPECT_EQ(reset(kPhone, "1234", "new-pass"), QStringLiteral("100201"));
    ASSERT_EQ(askCode(kPhone, "1"), QStringLiteral("100000"));
    const QString code = accounts->issuedCode(kPhone, AccountServices::kPasswordReset);
    // The code is genuine but the phone has no account, and that is what gets reported.
    EXPECT_EQ(reset(kOther, code, "new-pass"), QStringLiteral("100401"));
    // Again picked to differ from the issued code. The wrong try does not use the code up: the
    // next line still succeeds with it.
    EXPECT_EQ(reset(kPhone, code == "9999" ? "9998" : "9999", "new-pass"), QStringLiteral("100712"));
    EXPECT_EQ(reset(kPhone, code, "new-pass"), QStringLiteral("100000"));
    // A used code is answered as if none had been asked for.
    EXPECT_EQ(reset(kPhone, code, "newer-pass"), QStringLiteral("100201"));

    EXPECT_EQ(login(kPhone, "old-pass").value("result").toString(), QStringLiteral("100101"));
    // Must come before the login below, which would end the old session by itself and hide whether
    // the reset did.
    EXPECT_EQ(signedInCode(session, kPhone), QStringLiteral("100004"));
    EXPECT_EQ(login(kPhone, "new-pass").value("result").toString(), QStringLiteral("100000"));
}

// Qt may call a message handler from several threads, so appending to the log is guarded.
QMutex g_logMutex;
QStringList g_log;

// Stores the bare message and passes nothing on, so these lines do not reach the previous handler
// while this one is installed.
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_logMutex);
    g_log << message;
}

// The three passwords share the word "Secret", so one search of the log covers a registration, a
// good login, a failed login and a reset.
TEST_F(AccountServicesTest, TheLogShowsTheCodesButNeverAPassword)
{
    // The list is global and would otherwise keep lines of an earlier run in the same process.
    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    askCode(kPhone, "0");
    const QString code = accounts->issuedCode(kPhone, AccountServices::kRegistration);
    registerAccount(kPhone, code, "first-Secret");
    login(kPhone, "first-Secret");
    login(kPhone, "wrong-Secret");
    askCode(kPhone, "1");
    reset(kPhone, accounts->issuedCode(kPhone, AccountServices::kPasswordReset), "second-Secret");
    // Put back before the log is read, so later messages go the usual way again.
    qInstallMessageHandler(previous);

    const QString log = g_log.join(QLatin1Char('\n'));
    // Expects the phone, the purpose and the code together, as in "13800138000 (registration):
    // 1234".
    EXPECT_TRUE(log.contains(kPhone + QStringLiteral(" (registration): ") + code)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Secret"))) << log.toStdString();
}

} // namespace
