/*
 * Checks the profile and car requests without any screen, first through the view model and then by
 * calling the services directly. The view model answers each operation with one text, "YES" for
 * success or words for the user, and await() turns that callback into a return value. It keeps a
 * current and an old record for the profile and for the car, and the tests follow which of the two
 * changes after a load, a save or a failure. The direct calls show what the server itself accepts.
 */
#include "ProfileFixture.h"
#include "common/FailureText.h"
#include "devserver/ProfileServices.h"
#include "devserver/VehicleCatalogue.h"

namespace {

using devserver::Endpoint;
using devserver::Reply;

using ProfileRequestsTest = ProfileFixture;

// Runs one view-model operation and waits for its single answer.
QString await(const std::function<void(MCMyInfoViewModel::Completion)>& operation)
{
    QString result;
    // Counted rather than flagged, so that an operation answering twice is noticed.
    int calls = 0;
    // The callback writes to locals of this function by reference, so an operation must not answer
    // after await() has returned.
    operation([&](const QString& text) {
        result = text;
        ++calls;
    });
    EXPECT_TRUE(TestDriver::waitUntil([&] { return calls > 0; }));
    // Lets a second answer that is already queued arrive before the count is checked.
    TestDriver::processEvents();
    EXPECT_EQ(calls, 1);
    return result;
}

TEST_F(ProfileRequestsTest, ProfileReadKeepsTwoRecordsAndASaveLeavesTheLoadedOne)
{
    MCMyInfoViewModel vm;
    ASSERT_EQ(await([&](auto done) { vm.getMyInfoRequest(done); }), QStringLiteral("YES"));
    ASSERT_NE(vm.myInfoModel(), nullptr);
    // The two records must be separate objects; if they were one, a change to the current record
    // would also change the old one.
    EXPECT_NE(vm.myInfoModel(), vm.oldInfoModel());
    // An unset mood has no text: the screen shows its placeholder, nothing is made up to be sent.
    EXPECT_EQ(vm.myInfoModel()->message, QString());
    EXPECT_EQ(vm.myInfoModel()->account, phone());

    // A copy, so the edits reach the view model's own record only through the save.
    MMMyInfoModel edited = *vm.myInfoModel();
    edited.nickName = QStringLiteral("老王");
    edited.sex = QStringLiteral("男");
    edited.birth = QStringLiteral("1990-05-01");
    edited.location = QStringLiteral("浙江 杭州");
    edited.message = QStringLiteral("周末去看车");
    ASSERT_EQ(await([&](auto done) { vm.uploadMyInfoRequest(edited, done); }), QStringLiteral("YES"));
    const QVariantMap sent = lastForm("30721");
    EXPECT_EQ(sent.value("operationRange"), QString());
    EXPECT_EQ(sent.value("message"), QStringLiteral("周末去看车"));
    EXPECT_EQ(sent.value("checkCode"), Session::checkCode());
    // After a save the current record holds the edits, while the old one keeps the empty nickname
    // it was loaded with. For the car it is the old record that takes the edits.
    EXPECT_TRUE(vm.myInfoModel()->sendsSameAs(edited));
    EXPECT_EQ(vm.oldInfoModel()->nickName, QString());

    // The server keeps it for the next read.
    MCMyInfoViewModel again;
    ASSERT_EQ(await([&](auto done) { again.getMyInfoRequest(done); }), QStringLiteral("YES"));
    EXPECT_TRUE(again.oldInfoModel()->sendsSameAs(edited));
    // The order is fixed: nickname, gender, birth date, place. The mood text is not part of the
    // list.
    EXPECT_EQ(again.oldInfoModel()->stringArray,
              (QStringList{QStringLiteral("老王"), QStringLiteral("男"), QStringLiteral("1990-05-01"),
                           QStringLiteral("浙江 杭州")}));
}

TEST_F(ProfileRequestsTest, FailuresReadAsWordsAndTouchNoRecord)
{
    MCMyInfoViewModel vm;
    ASSERT_EQ(await([&](auto done) { vm.getMyCarInfoRequest(done); }), QStringLiteral("YES"));
    const auto loaded = vm.myCarModel();

    server().setReply(Endpoint::Main, QStringLiteral("30725"), Reply::drop());
    MMMyCarModel edited = *loaded;
    edited.licString = QStringLiteral("浙A12345");
    EXPECT_EQ(await([&](auto done) { vm.uploadMyCarInfoRequest(edited, done); }), FailureText::kNoConnection);
    // Compares the pointers: a failed save must leave the very record that was loaded, not an
    // equal new one.
    EXPECT_EQ(vm.myCarModel(), loaded);

    server().setReply(Endpoint::Main, QStringLiteral("30720"), Reply::result(QStringLiteral("100001")));
    // The wording is left open; it must only say something and differ from "YES", which callers
    // read as success.
    const QString words = await([&](auto done) { vm.getMyInfoRequest(done); });
    EXPECT_FALSE(words.isEmpty());
    EXPECT_NE(words, QStringLiteral("YES"));
    // Nothing was loaded into this view model's profile before, so a refused read has to leave it
    // without a record.
    EXPECT_EQ(vm.myInfoModel(), nullptr);
}

TEST_F(ProfileRequestsTest, CarSaveTakesAModelIdentifierOrTheNameItWasShownAs)
{
    MCMyInfoViewModel vm;
    ASSERT_EQ(await([&](auto done) { vm.getMyCarInfoRequest(done); }), QStringLiteral("YES"));
    MMMyCarModel edited = *vm.myCarModel();
    edited.licString = QStringLiteral("浙A12345");
    edited.vinString = QStringLiteral("LSVAU2180N2183294");
    edited.buyTimeString = QStringLiteral("2021-03-08");
    ASSERT_EQ(await([&](auto done) { vm.uploadMyCarInfoRequest(edited, done); }), QStringLiteral("YES"));
    // No model was chosen, so the field stays empty; the server must take that as no model and not
    // as an unknown one.
    EXPECT_EQ(lastForm("30725").value("vehicleGUID"), QString());
    EXPECT_TRUE(vm.oldMyCarModel()->sendsSameAs(edited));
    EXPECT_NE(vm.myCarModel(), vm.oldMyCarModel());

    struct Case
    {
        const char* name;
        QVariantMap fields;
        bool accepted;
    };
    // The long values are each one over the limit: 8 characters for the plate, 18 for the
    // identification number and 21 for the engine number. The date has month 13.
    const QList<Case> cases = {
        {"the name as loaded", {{"vehicleGUID", QString()}, {"licensePlate", "浙B00001"}}, true},
        {"an unknown model", {{"vehicleGUID", "no-such-model"}}, false},
        {"a plate too long", {{"licensePlate", "浙A123456"}}, false},
        {"an identification number too long", {{"VIN", "LSVAU2180N21832945"}}, false},
        {"an engine number too long", {{"engCode", "123456789012345678901"}}, false},
        {"a purchase date that is none", {{"buyTime", "2021-13-40"}}, false},
    };
    // These calls go past the view model and the screen, so the refusals come from the server's
    // own checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap reply = call(QStringLiteral("30725"), c.fields);
        // Only acceptance is compared, so a refusal may carry any code other than 100000.
        EXPECT_EQ(reply.value("result").toString() == QLatin1String("100000"), c.accepted);
    }

    // A model identifier, as the car-type chain saves it, comes back as the model's name, which a
    // later save may send back unchanged.
    const auto& brand = devserver::VehicleCatalogue::shared().brands().first();
    const auto& model = brand.series.first().models.first();
    const QVariantMap chosen = call(QStringLiteral("30725"), {{"vehicleGUID", model.number}});
    const QString name = chosen.value("carModule").toString();
    // The number went in and a name comes out. Only its start and end are checked, which leaves
    // the series in between open.
    EXPECT_TRUE(name.startsWith(brand.name) && name.endsWith(model.vehicle())) << name.toStdString();
    // Sending the name back must return the same name, or a save that changes only the plate would
    // alter the model.
    EXPECT_EQ(call(QStringLiteral("30725"), {{"vehicleGUID", name}}).value("carModule").toString(), name);
}

TEST_F(ProfileRequestsTest, ServerRefusesBadInputAndStrangers)
{
    struct Case
    {
        const char* name;
        const char* service;
        QVariantMap fields;
        const char* result;
    };
    // Bad values give 100001 and a false session key 100004. February 30 has the right form but is
    // no date, and the nickname is 65 characters long.
    const QList<Case> cases = {
        {"a gender that is none", "30721", {{"sex", "x"}}, "100001"},
        {"a birth date that is none", "30721", {{"birth", "1990-02-30"}}, "100001"},
        {"a nickname too long", "30721", {{"nickName", QString(65, QLatin1Char('a'))}}, "100001"},
        {"a push state that is none", "30723", {{"newState", "2"}}, "100001"},
        {"push off", "30723", {{"newState", "0"}}, "100000"},
        {"a stranger", "30720", {{"checkCode", "forged"}}, "100004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(QString::fromLatin1(c.service), c.fields).value("result").toString(),
                  QString::fromLatin1(c.result));
    }
    // Relies on the "push off" case above having stored 0.
    EXPECT_EQ(call(QStringLiteral("30724")).value("state").toString(), QStringLiteral("0"));

    // Both keys are sent empty: this service must answer users who are not signed in.
    const QVariantMap about = call(QStringLiteral("30719"), {{"checkCode", QString()}, {"clientGUID", QString()}});
    EXPECT_EQ(about.value("telephone").toString(), QString::fromLatin1(devserver::kAboutTelephone));
    EXPECT_TRUE(about.value("website").toString().startsWith(QStringLiteral("https://")));
}

} // namespace
