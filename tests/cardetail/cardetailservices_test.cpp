/*
 * The tests ask the development server for car overviews, inspection reports, similar cars,
 * dealers, appointments and offers, and compare the answers with the sample market. They reach the
 * data by direct static calls on CarDetailServices with a car's guid, and by forms posted over
 * HTTP, where "service" picks the operation and "result" in the JSON answer carries the code.
 * Calls made for a user need session keys, so signIn adds an account and signs it in before an
 * appointment or offer is sent. Those keys are merged into a base form, whose single fields the
 * cases then change.
 */
#include "devserver/AccountServices.h"
#include "devserver/CarDetailServices.h"
#include "devserver/SampleMarket.h"
#include "platform/HttpClient.h"
#include "support/DevServerFixture.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

namespace {

using devserver::CarDetailServices;

// Reply keys of the inspection groups, used to look up the same group in a report and in an
// overview's "checkinfo". Three have a form of their own, handled in the report test: "appearance"
// and "interior" number their items from 1, and "drive" holds phases instead of single items.
const QStringList kGroups = {"collision",  "fire",     "water", "engineCompartment", "engineOil",   "transmissionBox",
                             "appearance", "interior", "tire",  "safesystem",        "brakesystem", "electricsytem",
                             "drive"};

using devserver::SampleMarket;

// The cars of a hand-written city, a municipality and a city of made-up dealers.
QList<QVariantMap> someCars()
{
    QList<QVariantMap> cars = SampleMarket::carsOfCity(QStringLiteral("西安"))
        + SampleMarket::carsOfCity(QStringLiteral("北京"));
    // Taken by position, so the mix depends on cities() being non-empty and ending with the city
    // of made-up dealers.
    cars += SampleMarket::carsOfCity(SampleMarket::cities().last());
    return cars;
}

class CarDetailServicesTest : public DevServerFixture
{
protected:
    // Posts the form and blocks until the answer is there. The check here covers the HTTP status
    // alone, because a refusal also arrives with status 200 and says so in "result". A body that
    // is no JSON object yields an empty map, so a caller that compares "result" sees an empty text
    // and fails.
    QVariantMap ask(const QVariantMap& form)
    {
        QByteArray body;
        for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
            if (!body.isEmpty())
                body += '&';
            // Key and value are both encoded, so that Chinese text, spaces or an "&" inside a
            // value cannot split the form: a name of two spaces travels as "%20%20".
            body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        }
        const platform::HttpResponse response = postFormAndWait(mainUrl(), body);
        EXPECT_EQ(response.statusCode, 200) << response.errorString.toStdString();
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }

    QString result(const QVariantMap& form) { return ask(form).value(QStringLiteral("result")).toString(); }

    // Sends the forms at once and waits for every answer; the result codes, in no order.
    QStringList resultsOfAll(const QList<QVariantMap>& forms)
    {
        QObject context;
        // An answer without a readable result still adds an empty text, so the count below is
        // reached all the same and the bad answer shows up when the caller compares the codes.
        QStringList results;
        for (const QVariantMap& form : forms) {
            QByteArray body;
            for (auto it = form.constBegin(); it != form.constEnd(); ++it)
                body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(it.key()) + '='
                    + QUrl::toPercentEncoding(it.value().toString());
            // The posts are not waited for one by one, so the server may take them in any order.
            // The callback writes to a local list by reference, hence the wait before the return.
            platform::HttpClient::postForm(mainUrl(), body, &context, [&results](const platform::HttpResponse& r) {
                results.append(QJsonDocument::fromJson(r.body).object().value("result").toString());
            });
        }
        EXPECT_TRUE(waitUntil([&] { return results.size() == forms.size(); }, 20000));
        return results;
    }

    // Session keys of a new signed-in account, as a form's "checkCode" and "clientGUID".
    QVariantMap signIn(const QString& phone)
    {
        // The account has to exist before the sign-in below, with the same password.
        devserver::AccountServices::of(server())->addAccount(phone, QStringLiteral("secret1"));
        const QVariantMap reply = ask({{"service", "90001"}, {"user", phone}, {"password", "secret1"}, {"type", "0"}});
        // The sign-in answer names the second key "userGUID", while later forms send it as
        // "clientGUID".
        return {{"checkCode", reply.value("checkCode")}, {"clientGUID", reply.value("userGUID")}};
    }

    // Works on a copy: fields of "more" replace those of the same name and new ones are added, so
    // one valid form serves many cases. For example, with(appointment, {{"lock", "2"}}) changes
    // the lock and keeps the rest.
    static QVariantMap with(QVariantMap form, const QVariantMap& more)
    {
        form.insert(more);
        return form;
    }

    // Counted from today, so the day lies ahead whenever the tests run. "seetime" is accepted in
    // this form and refused with a time of day behind it.
    static QString tomorrow() { return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")); }
};

// The overview, the report and the dealer of every car agree with the car's market row, and the
// report's item groups are the overview's.
TEST_F(CarDetailServicesTest, EveryCarsOverviewReportAndDealerAgreeWithItsMarketRow)
{
    const QList<QVariantMap> market = someCars();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(market.isEmpty());
    // Cars share dealers, so a dealer is asked for over HTTP once, at the first of its cars.
    QSet<QString> dealersAsked;
    for (const QVariantMap& car : market) {
        const QVariantMap row = SampleMarket::row(car);
        const QString guid = row.value("guid").toString();
        SCOPED_TRACE(guid.toStdString());
        const QVariantMap overview = CarDetailServices::overviewOf(guid);
        EXPECT_EQ(overview.value("title"), row.value("title"));
        EXPECT_EQ(overview.value("nowprice"), row.value("nowprice"));
        EXPECT_EQ(overview.value("businessname"), row.value("businessname"));
        // The two maps name some fields differently: "licencetime" stands against "licensetime",
        // "driverangeinfo" against "driverange" and "address" against "city".
        EXPECT_EQ(overview.value("licencetime"), row.value("licensetime"));
        EXPECT_EQ(overview.value("driverangeinfo"), row.value("driverange"));
        EXPECT_EQ(overview.value("address"), row.value("city"));
        EXPECT_EQ(overview.value("businessGuid"), car.value("businessGuid"));
        // The price of a new car may lie below the asking price, but not below half of it: at a
        // "nowprice" of 12.8 it has to be 6.4 or more.
        EXPECT_GE(overview.value("newprice").toDouble(), overview.value("nowprice").toDouble() * 0.5);
        EXPECT_LE(overview.value("minPrice").toDouble(), overview.value("nowprice").toDouble());
        EXPECT_TRUE(QStringList({"0", "1"}).contains(overview.value("bargain").toString()));
        const QString photo = row.value("imagepath").toString();
        // The row has a single photo path and the overview a list. No path has to give an empty
        // list, not a list with one empty path in it.
        EXPECT_EQ(overview.value("otherImage").toList(), photo.isEmpty() ? QVariantList() : QVariantList{photo});

        const QVariantMap report = CarDetailServices::reportOf(guid);
        EXPECT_EQ(report.value("vehicle"), row.value("title"));
        const QVariantMap checkinfo = overview.value("checkinfo").toMap();
        EXPECT_EQ(report.value("checkperson"), checkinfo.value("checker"));
        // An absent group gives an invalid value, and two of those compare equal, so a group left
        // out of the report must be left out of the overview too.
        for (const QString& group : kGroups)
            EXPECT_EQ(report.value(group), checkinfo.value(group)) << group.toStdString();
        // The dates are compared as text, which orders them by day as long as both are written
        // year first with padded digits.
        EXPECT_LT(report.value("checktime").toString(), row.value("date").toString()) << "inspected before listing";

        const QString dealer = overview.value("businessGuid").toString();
        if (!dealersAsked.contains(dealer)) {
            dealersAsked.insert(dealer);
            const QVariantMap answer = ask({{"service", "30318"}, {"guid", dealer}});
            EXPECT_EQ(answer.value("result").toString(), QStringLiteral("100000"));
            EXPECT_EQ(answer.value("guid").toString(), dealer);
            EXPECT_EQ(answer.value("businessname"), row.value("businessname"));
            // The length of this list is what "onsale" is measured against, so it has to come in
            // one page; a count of 1000 does that for a dealer with no more cars than that.
            const QVariantList listed =
                ask({{"service", "30314"}, {"businessId", dealer}, {"id", "0"}, {"count", "1000"}, {"city", ""}})
                    .value("datas")
                    .toList();
            EXPECT_EQ(answer.value("onsale").toString(), QString::number(listed.size()));
            for (const char* key : {"operationrange", "businesstelphone", "businessaddress"})
                EXPECT_FALSE(answer.value(QString::fromLatin1(key)).toString().isEmpty()) << key;
        }
    }
}

// Over the market, reports come clean, with failed items, with groups left out; the item forms are
// those the app reads (pass/fail keyed from 0, codes keyed from 1, five driving phases).
TEST_F(CarDetailServicesTest, ReportsDifferFromCarToCarInTheFormTheAppReads)
{
    // A car can have a failed item and lack a group as well, so the three counts need not add up
    // to the number of cars. Clean means neither.
    int clean = 0;
    int failing = 0;
    int missing = 0;
    QSet<QByteArray> distinct;
    for (const QVariantMap& car : someCars()) {
        const QVariantMap report = CarDetailServices::reportOf(car.value("guid").toString());
        // Maps keep their keys sorted, so reports of equal content give the same bytes and the
        // size of the set is the number of different reports.
        distinct.insert(QJsonDocument::fromVariant(report).toJson(QJsonDocument::Compact));
        bool anyFailure = false;
        bool anyMissing = false;
        for (const QString& group : kGroups) {
            // Leaving a group out is allowed and merely counted; the checks of form below are for
            // groups that are there.
            if (!report.contains(group)) {
                anyMissing = true;
                continue;
            }
            const QVariantList items = report.value(group).toList();
            // The items of these two groups carry codes, so a "0" in them is not counted as a
            // failure.
            const bool coded = group == QLatin1String("appearance") || group == QLatin1String("interior");
            if (group == QLatin1String("drive")) {
                ASSERT_EQ(items.size(), 5);
                EXPECT_TRUE(items.at(3).toMap().contains(QStringLiteral("匀速")));
                for (const QVariant& phase : items) {
                    // A phase maps its name to a map of checks, and first() reaches those checks
                    // without knowing the name. It needs the outer map to be non-empty.
                    for (const QVariant& value : phase.toMap().first().toMap())
                        anyFailure |= value.toString() == QLatin1String("0");
                }
                continue;
            }
            for (int i = 0; i < items.size(); ++i) {
                const QVariantMap item = items.at(i).toMap();
                ASSERT_EQ(item.size(), 1);
                // The key repeats the item's place in the list: the third item (i = 2) must have
                // the key "3" in "interior" and "2" in "tire".
                const QString key = QString::number(coded ? i + 1 : i);
                ASSERT_TRUE(item.contains(key)) << group.toStdString() << " " << i;
                if (!coded)
                    anyFailure |= item.value(key).toString() == QLatin1String("0");
            }
        }
        clean += !anyFailure && !anyMissing ? 1 : 0;
        failing += anyFailure ? 1 : 0;
        missing += anyMissing ? 1 : 0;
    }
    // These are lower bounds, not exact counts, so the sample can change a little as long as cars
    // of each kind stay in it.
    EXPECT_GT(clean, 10);
    EXPECT_GT(failing, 10);
    EXPECT_GT(missing, 5);
    EXPECT_EQ(distinct.size(), someCars().size()) << "no two cars share a report";
}

// Similar cars: the city's cars near the car's price, the car itself among them, paged by "id" and
// "count", an empty text past the end.
TEST_F(CarDetailServicesTest, SimilarCarsArePagedRowsOfTheSameCity)
{
    const QVariantMap car = SampleMarket::carsOfCity(QStringLiteral("西安")).first();
    const QString guid = car.value("guid").toString();
    const QVariantList first =
        ask({{"service", "30317"}, {"guid", guid}, {"id", "0"}, {"count", "10"}}).value("datas").toList();
    // Asserted before first() is called, which needs a non-empty list. It also requires the sample
    // to hold ten or more cars near this price.
    ASSERT_EQ(first.size(), 10);
    EXPECT_EQ(first.first().toMap().value("guid").toString(), guid);
    for (const QVariant& row : first) {
        EXPECT_EQ(row.toMap().value("city"), car.value("city"));
        // Keys come sorted, so this compares the set of fields with that of a market row, whatever
        // the values are.
        EXPECT_EQ(row.toMap().keys(), SampleMarket::row(car).keys());
    }
    // The second page starts where the first ended: "id" moves on by "count", from 0 to 10.
    const QVariantList second =
        ask({{"service", "30317"}, {"guid", guid}, {"id", "10"}, {"count", "10"}}).value("datas").toList();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second.first(), first.first());
    const QVariantMap past = ask({{"service", "30317"}, {"guid", guid}, {"id", "100000"}, {"count", "10"}});
    EXPECT_EQ(past.value("result").toString(), QStringLiteral("100000"));
    // Past the end "datas" is an empty text, not an empty list, though the result is still
    // success. The value is compared without toList(), which would turn both into an empty list
    // and hide the difference.
    EXPECT_EQ(past.value("datas"), QVariant(QString()));
}

// Bad input gets the reply code a real server sends, never a crash.
TEST_F(CarDetailServicesTest, BadInputGetsAReplyCode)
{
    const QVariantMap session = signIn(QStringLiteral("13800000001"));
    QString bargaining;
    QString fixedPrice;
    // The conditional picks the variable that is assigned: a "bargain" of "0" marks a car open to
    // offers, another value a fixed price. Later cars overwrite earlier ones, so the last of each
    // kind remains.
    for (const QVariantMap& car : someCars()) {
        const QString guid = car.value("guid").toString();
        (CarDetailServices::overviewOf(guid).value("bargain") == QStringLiteral("0") ? bargaining : fixedPrice) = guid;
    }
    ASSERT_FALSE(bargaining.isEmpty());
    ASSERT_FALSE(fixedPrice.isEmpty());
    // Valid as it stands, like the offer below. The cases change or remove one field of it, so the
    // code they get can be put down to that field.
    const QVariantMap appointment = with(
        session,
        {{"service", "30322"}, {"carGuid", bargaining}, {"seetime", tomorrow()}, {"name", "张先生"}, {"lock", "0"}});
    const QVariantMap offer = with(session, {{"service", "30324"}, {"carGuid", bargaining}, {"price", "8.5"}});

    // The codes tell the kinds of bad input apart: 100001 for an absent field or a "count" of 0,
    // 100005 for a field with an unusable value, 100600 for an unknown car, 100202 for an unknown
    // dealer, and 100004 for a session that is absent or stale.
    const struct
    {
        const char* name;
        QVariantMap form;
        const char* code;
    } cases[] = {
        {"overview without guid", {{"service", "30316"}}, "100001"},
        {"overview of no car", {{"service", "30316"}, {"guid", "nothing"}}, "100600"},
        {"report of no car", {{"service", "30321"}, {"guid", ""}}, "100600"},
        {"report without guid", {{"service", "30321"}}, "100001"},
        {"similar without id", {{"service", "30317"}, {"guid", bargaining}, {"count", "10"}}, "100001"},
        {"similar with a count of 0",
         {{"service", "30317"}, {"guid", bargaining}, {"id", "0"}, {"count", "0"}},
         "100001"},
        {"similar to no car", {{"service", "30317"}, {"guid", "x"}, {"id", "0"}, {"count", "10"}}, "100600"},
        {"dealer unknown", {{"service", "30318"}, {"guid", "x"}}, "100202"},
        {"dealer without guid", {{"service", "30318"}}, "100001"},
        {"appointment signed out", with(appointment, {{"checkCode", "stale"}}), "100004"},
        {"appointment without lock",
         [&] {
             // with() can replace a field but not take it away, so a copy is cut here. An absent
             // "lock" gives 100001, while a "lock" of "2" gives 100005.
             QVariantMap f = appointment;
             f.remove("lock");
             return f;
         }(),
         "100001"},
        {"appointment for no car", with(appointment, {{"carGuid", "x"}}), "100600"},
        {"appointment before a day is picked", with(appointment, {{"seetime", "请选择"}}), "100005"},
        {"appointment in the past", with(appointment, {{"seetime", "2001-01-01"}}), "100005"},
        {"appointment with a time of day", with(appointment, {{"seetime", tomorrow() + " 10:00:00"}}), "100005"},
        {"appointment without a name", with(appointment, {{"name", "  "}}), "100005"},
        {"appointment with a bad lock", with(appointment, {{"lock", "2"}}), "100005"},
        {"appointment", appointment, "100000"},
        {"offer signed out", {{"service", "30324"}, {"carGuid", bargaining}, {"price", "8.5"}}, "100004"},
        {"offer without price",
         [&] {
             // Leaving "price" out and sending it empty are different cases: 100001 here, 100005
             // in the next one.
             QVariantMap f = offer;
             f.remove("price");
             return f;
         }(),
         "100001"},
        {"offer of nothing", with(offer, {{"price", ""}}), "100005"},
        {"offer of 0", with(offer, {{"price", "0"}}), "100005"},
        {"offer not a number", with(offer, {{"price", "8.5.1"}}), "100005"},
        {"offer on a fixed price", with(offer, {{"carGuid", fixedPrice}}), "100005"},
        {"offer", offer, "100000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(result(c.form), QString::fromLatin1(c.code)) << c.name;
}

// Offers are kept per user, in order, the newest hundred; an appointment joins the user's own
// viewing appointments, as the records list them.
TEST_F(CarDetailServicesTest, OffersAreKeptPerUserAndAppointmentsJoinTheUsersRecords)
{
    const QVariantMap first = signIn(QStringLiteral("13800000002"));
    const QVariantMap second = signIn(QStringLiteral("13800000003"));
    QString car;
    for (const QVariantMap& c : someCars()) {
        if (CarDetailServices::overviewOf(c.value("guid").toString()).value("bargain") == QStringLiteral("0")) {
            car = c.value("guid").toString();
            break;
        }
    }
    ASSERT_FALSE(car.isEmpty());
    QList<QVariantMap> forms;
    // With kPerUser at a hundred this makes 101 forms, with the prices "0.5", "1.5" and so on up
    // to "100.5". They all differ, so the prices that are kept can be counted later.
    for (int i = 0; i < CarDetailServices::kPerUser + 1; ++i)
        forms.append(with(first, {{"service", "30324"}, {"carGuid", car}, {"price", QStringLiteral("%1.5").arg(i)}}));
    EXPECT_EQ(resultsOfAll(forms), QStringList(forms.size(), QStringLiteral("100000")));
    // Sent after the others were answered, so it is the newest for certain, the 102nd offer in
    // all.
    ASSERT_EQ(result(with(first, {{"service", "30324"}, {"carGuid", car}, {"price", "9999"}})),
              QStringLiteral("100000"));

    const CarDetailServices* services = CarDetailServices::of(server());
    const QList<QVariantMap> kept = services->offersOf(QStringLiteral("13800000002"));
    ASSERT_EQ(kept.size(), CarDetailServices::kPerUser);
    // Of 102 offers a hundred stay, and a hundred different prices show that none is stored twice.
    // The first 101 went out together in no fixed order, so the prices that were dropped are not
    // named.
    QSet<QString> prices;
    for (const QVariantMap& offer : kept)
        prices.insert(offer.value("price").toString());
    EXPECT_EQ(prices.size(), CarDetailServices::kPerUser) << "the oldest two went";
    EXPECT_EQ(kept.last().value("price").toString(), QStringLiteral("9999"));
    EXPECT_EQ(kept.last().value("carGuid").toString(), car);
    EXPECT_TRUE(services->offersOf(QStringLiteral("13800000003")).isEmpty());

    // Asks the records service and not CarDetailServices, so it shows whether a booking reaches
    // the list that the user is given.
    auto records = [&](const QVariantMap& session) {
        return ask(with(session, {{"service", "30323"}, {"state", "3"}, {"id", "0"}, {"count", "100"}}))
            .value("datas")
            .toList();
    };
    // Taken before the booking, since a new account is not assumed to start without records.
    const qsizetype before = records(first).size();
    ASSERT_EQ(
        result(with(second,
                    {{"service", "30322"}, {"carGuid", car}, {"seetime", tomorrow()}, {"name", "李"}, {"lock", "1"}})),
        QStringLiteral("100000"));
    EXPECT_EQ(records(first).size(), before) << "another user's booking is not this one's";
    const QVariantMap booked = records(second).first().toMap();
    // The optional is read unchecked, because the guid was taken from the same sample above.
    const QVariantMap row = SampleMarket::row(*SampleMarket::car(car));
    EXPECT_EQ(booked.value("appointtime").toString(), tomorrow());
    EXPECT_EQ(booked.value("vehicle"), row.value("title"));
    EXPECT_EQ(booked.value("business"), row.value("businessname"));
    EXPECT_EQ(booked.value("nowprice"), row.value("nowprice"));
    // The form has no telephone field, so the number has to come from the account that is signed
    // in.
    EXPECT_EQ(booked.value("contactPhone").toString(), QStringLiteral("13800000003"));
    EXPECT_EQ(booked.value("name").toString(), QStringLiteral("李"));
    EXPECT_EQ(booked.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(booked.value("appointcode").toString().size(), 6);
}

} // namespace
