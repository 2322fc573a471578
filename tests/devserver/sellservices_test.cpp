/*
 * Plays a seller's dealings with the sale-order and viewing services: submitting a car, adding
 * photos, receiving offers, cancelling, deleting and paging. Requests go over HTTP through call,
 * which returns the JSON answer as a map; result picks out its code. Where HTTP offers no way, the
 * tests reach into the service object, to plant orders or set the pace of offers. Time comes from
 * the fixture's clock, which tests move forward by hand, so days pass at once. Orders stay on the
 * server between calls, so the order of steps within a test matters.
 */
#include "devserver/SampleMarket.h"
#include "sell/SellFixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using devserver::SellServices;

namespace {

// In seconds, the unit of the test's clock.
constexpr qint64 kDay = 86400;

// The sale orders of the main server, spoken to over HTTP with the signed-in seller's keys.
class SellServicesTest : public SellFixture
{
protected:
    void SetUp() override
    {
        SellFixture::SetUp();
        clock = QDateTime::currentSecsSinceEpoch();
        // The lambda reads the member at each call, so adding to clock moves the services' time at
        // once, with no need to set it again.
        sell->setClock([this] { return clock; });
    }

    QVariantMap call(const QString& service, const QVariantMap& fields, bool signedIn = true)
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("service"), service);
        // Leaving out both keys is how a test plays a user who is not signed in.
        if (signedIn) {
            form.addQueryItem(QStringLiteral("checkCode"), Session::checkCode());
            form.addQueryItem(QStringLiteral("clientGUID"), Session::userGUID());
        }
        // QUrlQuery leaves a plus sign as it is and a form parser reads it as a space, so values
        // are encoded beforehand: "1+2" goes out as "1%2B2".
        for (auto it = fields.begin(); it != fields.end(); ++it)
            form.addQueryItem(it.key(), QString::fromUtf8(QUrl::toPercentEncoding(it.value().toString())));
        const platform::HttpResponse response = postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8());
        // A refusal also comes with status 200; it shows in the result field of the body.
        EXPECT_EQ(response.statusCode, 200);
        // A body that is not a JSON object gives an empty map, so later look-ups yield empty
        // strings and the comparisons fail there.
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }

    QString result(const QString& service, const QVariantMap& fields)
    {
        return call(service, fields).value("result").toString();
    }

    // A form the server accepts; tests spoil one answer at a time. The message is a JSON list of
    // five flags, sent as text, and the color may be empty.
    static QVariantMap answers()
    {
        return {{"vehicle", "大众 朗逸 2015款 1.6L 自动舒适版"},
                {"vehicleGUID", "M-1"},
                {"city", "陕西 西安"},
                {"licenseTime", "2015-06-18"},
                {"mileage", "3.2"},
                {"transfer", "1"},
                {"effluent", "国5"},
                {"message", R"(["0","0","1","1","1"])"},
                {"forceInsurance", "2017-06-18"},
                {"insurance", "2017-06-18"},
                {"check", "2017-06-18"},
                {"color", ""}};
    }

    QString storedPicture()
    {
        // The counter gives a fresh path on each call, so pictures stored in one test do not
        // replace each other. The server holds the path afterwards, which service 30104 requires.
        const QString path = QStringLiteral("upload/test/%1.png").arg(++m_pictures);
        server().putImage(path, server().image(QStringLiteral("sample/car-1.png")));
        return path;
    }

    // A new order with its photos attached; its GUID.
    QString listedOrder()
    {
        const QString guid = call("30103", answers()).value("guid").toString();
        QVariantMap photos{{"saleGUID", guid}};
        // The eight photo keys are sent even when empty. One real picture, in the center, is
        // enough for the order to be taken.
        for (const char* key : {"left45", "center", "right45", "top", "driverLic", "lic1", "lic2", "lic3"})
            photos.insert(QString::fromLatin1(key), QStringLiteral(""));
        photos.insert("center", storedPicture());
        EXPECT_EQ(result("30104", photos), QStringLiteral("100000"));
        return guid;
    }

    QVariantList rows(const QString& service = QStringLiteral("30105"))
    {
        // Asks for up to 100 entries from the start. The state sent is 2 for the sale records and
        // 3 for any other service, here the appointments.
        return call(service, {{"id", "0"}, {"count", "100"}, {"state", service == "30105" ? "2" : "3"}})
            .value("datas")
            .toList();
    }

    QVariantMap row(const QString& guid)
    {
        // Fetches the records anew, so a changed clock or state shows. An order that is not listed
        // gives an empty map, which tests use to prove a deletion.
        for (const QVariant& each : rows())
            if (each.toMap().value("saleGUID").toString() == guid)
                return each.toMap();
        return {};
    }

    // Seconds since the epoch, read by the services through the lambda in SetUp.
    qint64 clock = 0;

private:
    int m_pictures = 0;
};

TEST_F(SellServicesTest, EveryServiceNeedsASignedInUser)
{
    // No fields are sent either, so the sign-in must be checked before the form: a form check
    // first would answer 100001.
    for (const char* service : {"30101", "30103", "30104", "30105", "30112", "30323", "30327"})
        EXPECT_EQ(call(QString::fromLatin1(service), {}, false).value("result").toString(), QStringLiteral("100004"))
            << service;
}

TEST_F(SellServicesTest, ASubmittedCarWaitsForItsPhotosThenShowsInTheRecords)
{
    // Process is 0 while no submitted car lacks its photos. It turns to 1 after 30103, together
    // with the guid to resume with, and back to 0 once photos are attached.
    EXPECT_EQ(call("30101", {}).value("process").toString(), QStringLiteral("0"));
    const QVariantMap submitted = call("30103", answers());
    ASSERT_EQ(submitted.value("result").toString(), QStringLiteral("100000"));
    const QString guid = submitted.value("guid").toString();
    const QVariantMap progress = call("30101", {});
    EXPECT_EQ(progress.value("process").toString(), QStringLiteral("1"));
    EXPECT_EQ(progress.value("guid").toString(), guid);
    // Until it has photos the order stays out of the records.
    EXPECT_TRUE(rows().isEmpty());

    QVariantMap photos{{"saleGUID", guid}, {"left45", ""}, {"center", ""}, {"right45", ""}, {"top", ""},
                       {"driverLic", ""},  {"lic1", ""},   {"lic2", ""},   {"lic3", ""}};
    // Neither refusal here uses up the order: the same guid is accepted further down, once a
    // stored picture is named.
    EXPECT_EQ(result("30104", photos), QStringLiteral("100001")) << "no photo at all";
    photos["top"] = QStringLiteral("upload/none/missing.png");
    EXPECT_EQ(result("30104", photos), QStringLiteral("100001")) << "a path the upload server does not hold";
    const QString top = storedPicture();
    photos["top"] = top;
    photos["lic1"] = storedPicture();
    const QVariantMap attached = call("30104", photos);
    EXPECT_EQ(attached.value("result").toString(), QStringLiteral("100000"));
    EXPECT_EQ(attached.value("GUID").toString(), guid);
    EXPECT_EQ(call("30101", {}).value("process").toString(), QStringLiteral("0"));

    const QVariantMap listed = row(guid);
    EXPECT_EQ(listed.value("state").toString(), QStringLiteral("0"));
    // The front and side pictures were left empty, so the record shows the top one, not the
    // licence picture.
    EXPECT_EQ(listed.value("imagePath").toString(), top);
    EXPECT_EQ(listed.value("vehicle").toString(), answers().value("vehicle").toString());
    EXPECT_EQ(listed.value("kilometer").toString(), QStringLiteral("3.2"));
    EXPECT_EQ(listed.value("period").toString(), QStringLiteral("1"));
    // The clock has not moved since the submission, so the time can be compared to the second.
    EXPECT_EQ(listed.value("addTime").toString(),
              QDateTime::fromSecsSinceEpoch(clock, QTimeZone("Asia/Shanghai")).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(sell->submission(guid).value("message").toString(), answers().value("message").toString());
    // No photo is sent, yet the answer is about the unknown order: the guid is looked up before
    // the photos are checked.
    EXPECT_EQ(result("30104", {{"saleGUID", "someone-elses"}}), QStringLiteral("100600"));
}

TEST_F(SellServicesTest, TheFormsAnswersAreChecked)
{
    // One spoiled answer per row. Some sit close to what is allowed: month 13, three decimals in
    // the mileage, a transfer count of 100, three flags instead of five, and a flag of 2.
    const struct
    {
        const char* key;
        const char* value;
    } bad[] = {
        {"vehicle", ""},
        {"city", " "},
        {"licenseTime", "2015-13-01"},
        {"mileage", "12345"},
        {"mileage", "1.234"},
        {"mileage", "abc"},
        {"transfer", "-1"},
        {"transfer", "100"},
        {"effluent", ""},
        {"check", ""},
        {"message", R"(["0","0","1"])"},
        {"message", R"(["0","0","1","1","2"])"},
        {"message", "not a list"},
    };
    for (const auto& b : bad) {
        // A fresh copy of the good form each time, so a refusal can be due to this one key alone.
        QVariantMap form = answers();
        form.insert(QString::fromLatin1(b.key), QString::fromUtf8(b.value));
        EXPECT_EQ(result("30103", form), QStringLiteral("100001")) << b.key << " = " << b.value;
    }
    // A key left out altogether is refused too, not just an empty value.
    QVariantMap withoutKey = answers();
    withoutKey.remove("insurance");
    EXPECT_EQ(result("30103", withoutKey), QStringLiteral("100001"));
    // None of the refused forms may leave an unfinished order behind.
    EXPECT_EQ(call("30101", {}).value("process").toString(), QStringLiteral("0"));
}

TEST_F(SellServicesTest, DealersOffersArriveOverTheOpenDay)
{
    // The first number is the delay in seconds before the first offer: none at the start, one
    // after 25 seconds.
    sell->setOfferSchedule(20, 60);
    const QString guid = listedOrder();
    EXPECT_TRUE(sell->offers(guid).isEmpty());
    clock += 25;
    EXPECT_EQ(sell->offers(guid).size(), 1);
    EXPECT_EQ(row(guid).value("totalCount").toString(), QStringLiteral("1"));
    clock += 3600;
    const QVariantList offers = sell->offers(guid);
    // An hour on, the offers have arrived; their number varies within the service's two limits.
    ASSERT_GE(offers.size(), SellServices::kMinOffers);
    ASSERT_LE(offers.size(), SellServices::kMaxOffers);
    QSet<QString> dealers;
    for (const QVariant& each : offers) {
        const QVariantMap offer = each.toMap();
        EXPECT_FALSE(offer.value("businessName").toString().isEmpty());
        EXPECT_GT(offer.value("price").toString().toDouble(), 0);
        EXPECT_EQ(offer.value("readState").toString(), QStringLiteral("1"));
        dealers.insert(offer.value("businessGUID").toString());
    }
    EXPECT_EQ(dealers.size(), offers.size()) << "each offer comes from another dealer";
    EXPECT_EQ(row(guid).value("state").toString(), QStringLiteral("0"));

    // A day on the order waits for the seller; another day later, it has expired.
    clock += kDay;
    // 25 + 3600 + 86400 = 90025 seconds after listing, so the day is over and offers are there to
    // choose from.
    EXPECT_EQ(row(guid).value("state").toString(), QStringLiteral("2"));
    // The list stays as it was once the day has ended.
    EXPECT_EQ(sell->offers(guid).size(), offers.size());
    clock += kDay;
    EXPECT_EQ(row(guid).value("state").toString(), QStringLiteral("4"));
}

TEST_F(SellServicesTest, AnOrderWithoutOffersExpiresAfterItsDay)
{
    // The first offer would come after two days, too late for an order that is open for one.
    sell->setOfferSchedule(2 * kDay, 60);
    const QString guid = listedOrder();
    clock += kDay;
    // Exactly 86400 seconds have passed, so the last second counts as over. With no offers the
    // state is 1, not the 2 of an order that has some.
    EXPECT_EQ(row(guid).value("state").toString(), QStringLiteral("1"));
    EXPECT_TRUE(sell->offers(guid).isEmpty());
}

TEST_F(SellServicesTest, OrdersAreCancelledAndDeletedFromTheStatesThatAllowIt)
{
    const QString open = listedOrder();
    // In 30112 the state names the wish: 8 cancels and 9 deletes. An open order must be cancelled
    // before it can be deleted; a step its state forbids gives 100502, and a deleted order gives
    // 100600.
    EXPECT_EQ(result("30112", {{"saleGUID", open}, {"state", "9"}}), QStringLiteral("100502"))
        << "delete an open order";
    EXPECT_EQ(result("30112", {{"saleGUID", open}, {"state", "8"}}), QStringLiteral("100000"));
    EXPECT_EQ(row(open).value("state").toString(), QStringLiteral("8"));
    EXPECT_EQ(result("30112", {{"saleGUID", open}, {"state", "8"}}), QStringLiteral("100502")) << "cancel twice";
    EXPECT_EQ(result("30112", {{"saleGUID", open}, {"state", "9"}}), QStringLiteral("100000"));
    EXPECT_TRUE(row(open).isEmpty());
    EXPECT_EQ(result("30112", {{"saleGUID", open}, {"state", "9"}}), QStringLiteral("100600"));

    // Planted directly in state 7, which skips the whole path through forms and offers. It can be
    // deleted but no longer cancelled, and 3 is not a wish the service knows.
    const QString sold = sell->addOrder(phone(), {{"state", "7"}, {"price", "8.5"}});
    EXPECT_EQ(result("30112", {{"saleGUID", sold}, {"state", "8"}}), QStringLiteral("100502"));
    EXPECT_EQ(result("30112", {{"saleGUID", sold}, {"state", "3"}}), QStringLiteral("100001"));
    EXPECT_EQ(result("30112", {{"saleGUID", sold}, {"state", "9"}}), QStringLiteral("100000"));

    // An unfinished order that is cancelled is gone.
    const QString unfinished = call("30103", answers()).value("guid").toString();
    EXPECT_EQ(result("30112", {{"saleGUID", unfinished}, {"state", "8"}}), QStringLiteral("100000"));
    EXPECT_EQ(call("30101", {}).value("process").toString(), QStringLiteral("0"));
    // Nothing is left of the three orders.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SellServicesTest, TheRecordsPageNewestFirstAndEachUserSeesOwnOrders)
{
    // The argument of shanghaiTime counts back from now, so car 0 is the oldest and car 11 the
    // newest.
    for (int i = 0; i < 12; ++i)
        sell->addOrder(phone(), {{"addTime", shanghaiTime(1000 - i)}, {"vehicle", QString::number(i)}, {"state", "8"}});
    // The id is an offset into the list: skipping 10 of 12 leaves cars 1 and 0, in that order.
    const QVariantList second = call("30105", {{"id", "10"}, {"count", "10"}, {"state", "2"}}).value("datas").toList();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.last().toMap().value("vehicle").toString(), QStringLiteral("0"));
    EXPECT_EQ(rows().first().toMap().value("vehicle").toString(), QStringLiteral("11"));
    // An offset past the end gives an empty page; a negative or non-numeric one is an error.
    EXPECT_TRUE(call("30105", {{"id", "40"}, {"count", "10"}}).value("datas").toList().isEmpty());
    for (const char* bad : {"-1", "x", ""})
        EXPECT_EQ(result("30105", {{"id", bad}, {"count", "10"}}), QStringLiteral("100001")) << bad;
    // The page size is bounded as well: 1000 is refused, while the 100 used by rows passes.
    EXPECT_EQ(result("30105", {{"id", "0"}, {"count", "1000"}}), QStringLiteral("100001"));
    EXPECT_TRUE(sell->orders(QStringLiteral("13900139000")).isEmpty());
}

TEST_F(SellServicesTest, AUserHoldsABoundedNumberOfOrders)
{
    // Cancelled orders count towards the limit too, so deleting one is what makes room for the
    // next submission.
    for (int i = 0; i < SellServices::kMaxOrders; ++i)
        sell->addOrder(phone(), {{"state", "8"}});
    EXPECT_EQ(result("30103", answers()), QStringLiteral("100503"));
    EXPECT_EQ(result("30112", {{"saleGUID", rows().first().toMap().value("saleGUID")}, {"state", "9"}}),
              QStringLiteral("100000"));
    EXPECT_EQ(result("30103", answers()), QStringLiteral("100000"));
}

TEST_F(SellServicesTest, ViewingAppointmentsAreListedAndDeleted)
{
    // The fixture's seller starts with three appointments, with none booked by the test.
    const QVariantList appointments = rows(QStringLiteral("30323"));
    ASSERT_EQ(appointments.size(), 3);
    for (const char* key : {"addTime", "appointcode", "appointtime", "business", "carType", "city", "driverange",
                            "guid", "imagePath", "nowprice", "state", "tradingcode", "vehicle"})
        EXPECT_FALSE(appointments.first().toMap().value(QString::fromLatin1(key)).toString().isEmpty()) << key;

    // Keeps one guid per state, a later one replacing an earlier one. The test needs just one in
    // state 0 and one in state 1.
    QHash<QString, QString> byState;
    for (const QVariant& each : appointments)
        byState.insert(each.toMap().value("state").toString(), each.toMap().value("guid").toString());
    ASSERT_TRUE(byState.contains("0") && byState.contains("1"));
    // Here 2 asks for deletion. An appointment in state 0 refuses it, one in state 1 allows it, 3
    // is not accepted as a request, and a second deletion no longer finds the entry.
    EXPECT_EQ(result("30327", {{"guid", byState.value("0")}, {"state", "2"}}), QStringLiteral("100502"));
    EXPECT_EQ(result("30327", {{"guid", byState.value("1")}, {"state", "3"}}), QStringLiteral("100001"));
    EXPECT_EQ(result("30327", {{"guid", byState.value("1")}, {"state", "2"}}), QStringLiteral("100000"));
    EXPECT_EQ(result("30327", {{"guid", byState.value("1")}, {"state", "2"}}), QStringLiteral("100600"));
    EXPECT_EQ(rows(QStringLiteral("30323")).size(), 2);
}

TEST_F(SellServicesTest, AViewingBookedOnACarsPageJoinsTheAppointmentsUntilItIsSeen)
{
    // Taken from the sample data, so the expected title, dealer and price need not be written out
    // here.
    const QVariantMap car = devserver::SampleMarket::carsOf(devserver::SampleMarket::dealers().first()).first();
    // Uses the real calendar, not the test's clock, and lies two days ahead.
    const QString seeOn = QDate::currentDate().addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
    const QVariantMap booked = call(
        "30322", {{"carGuid", car.value("guid")}, {"seetime", seeOn}, {"name", "王先生"}, {"lock", "0"}});
    ASSERT_EQ(booked.value("result").toString(), QStringLiteral("100000"));

    const QVariantList appointments = rows(QStringLiteral("30323"));
    // The booking joins the three that were there and comes first in the list.
    ASSERT_EQ(appointments.size(), 4);
    const QVariantMap first = appointments.first().toMap();
    EXPECT_EQ(first.value("guid").toString(), booked.value("guid").toString());
    EXPECT_EQ(first.value("appointtime").toString(), seeOn);
    EXPECT_EQ(first.value("vehicle").toString(), car.value("title").toString());
    EXPECT_EQ(first.value("business").toString(), car.value("businessname").toString());
    EXPECT_EQ(first.value("nowprice").toString(), car.value("nowprice").toString());
    EXPECT_EQ(first.value("state").toString(), QStringLiteral("0"));
    EXPECT_EQ(first.value("appointcode").toString().size(), 6);
    // The codes stay the same from one reading to the next.
    EXPECT_EQ(rows(QStringLiteral("30323")).first().toMap().value("appointcode"), first.value("appointcode"));
    // A new booking is in state 0, so it cannot be deleted yet.
    EXPECT_EQ(result("30327", {{"guid", first.value("guid")}, {"state", "2"}}), QStringLiteral("100502"));
}

} // namespace
