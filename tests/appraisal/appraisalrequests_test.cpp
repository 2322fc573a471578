/*
 * Runs the appraisal calls of the view model against the local server and checks three sides of
 * each exchange: the fields sent, the text handed to the completion, and what the model holds
 * afterwards. Calls go one at a time through done(), which waits for the completion, so a later
 * call can use what an earlier one stored, such as the report's GUID. "YES" is the text of a call
 * that worked. One test posts raw forms instead, to choose each field and leave out the sign-in;
 * the last two need no server at all.
 */
#include "AppraisalScreens.h"
#include "appraisal/MMEstimateListModel.h"
#include "appraisal/MMEstimateSubmitModel.h"
#include "common/FailureText.h"

#include <gtest/gtest.h>

#include <cmath>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// The appraisal requests against the local server: what they send, what the server computes and what
// the view model keeps.
class AppraisalRequestsTest : public AppraisalScreens
{
protected:
    MMEstimateSubmitModel request(const QString& licTime, const QString& kilometer,
                                  const QString& carID = someModel().number) const
    {
        MMEstimateSubmitModel made;
        made.carID = carID;
        made.licCity = QStringLiteral("陕西 西安");
        made.licTime = licTime;
        made.kilometer = kilometer;
        return made;
    }

    // Needs at least one earlier request of that service, because last() must not be called on an
    // empty list. After several it gives the newest one's fields.
    QVariantMap lastFields(const QString& service) { return sent(service).last().fields; }
};

TEST_F(AppraisalRequestsTest, AnAppraisalIsPricedFromTheCatalogueWithItsTrendAndStock)
{
    MCEstimateViewModel model;
    // If no completion comes, done() returns "<no completion>", which fails the comparison here
    // rather than letting the test go on with an empty model.
    ASSERT_EQ(done([&](auto d) { model.submitEstimateRequest(request(daysAgo(3 * 365), QStringLiteral("4.5")), d); }),
              QStringLiteral("YES"));
    EXPECT_FALSE(model.reportGUID().isEmpty());
    const QVariantMap submitted = lastFields(QStringLiteral("30001"));
    for (const char* key : {"checkCode", "clientGUID", "carID", "licCity", "licTime", "kilometer"})
        EXPECT_TRUE(submitted.contains(QString::fromLatin1(key))) << key;

    ASSERT_EQ(done([&](auto d) { model.getReportByGUID(model.reportGUID(), d); }), QStringLiteral("YES"));
    const MMEstimateReportModel report = *model.reportModel();
    EXPECT_TRUE(report.carName.contains(someModel().vehicle())) << report.carName.toStdString();
    EXPECT_EQ(report.carID, someModel().number);
    EXPECT_EQ(report.kilometer, QStringLiteral("4.5"));
    // Priced by the model year's age: a year's loss of value for each year since.
    const double factory = report.factoryPrice.toDouble();
    EXPECT_DOUBLE_EQ(factory, someModel().factoryPrice);
    // Age counts from 1 January of the model year, not from the registration date sent above, and
    // each year keeps 85 percent. With a factory price of 20 and an age of 3 the expected price is
    // 20 * 0.614125 = 12.28. Dividing by it makes the 0.01 a relative tolerance, so about 12.16 to
    // 12.41 would pass.
    const double age = QDate(someModel().year, 1, 1).daysTo(QDate::currentDate()) / 365.25;
    EXPECT_NEAR(report.normalCondition.toDouble() / (factory * std::pow(0.85, age)), 1, 0.01);
    EXPECT_LT(report.badCondition.toDouble(), report.normalCondition.toDouble());
    EXPECT_LT(report.normalCondition.toDouble(), report.goodCondition.toDouble());
    EXPECT_GT(report.tax.toDouble(), 0);

    ASSERT_EQ(done([&](auto d) { model.getPriceLine(report.carID, d); }), QStringLiteral("YES"));
    ASSERT_EQ(done([&](auto d) { model.getStoreCarNumber(report.carID, d); }), QStringLiteral("YES"));
    // The chart requests carry the model only.
    for (const char* service : {"30003", "30004"}) {
        const QVariantMap fields = lastFields(QString::fromLatin1(service));
        // keys() lists a map's keys in ascending order, so this compares the whole set: an extra
        // field such as checkCode fails as surely as a missing one.
        EXPECT_EQ(fields.keys(), (QStringList{"carID", "service"})) << service;
    }
    const MMPriceLineModel trend = *model.priceLineModel();
    ASSERT_EQ(trend.goodArray.size(), 5);
    ASSERT_EQ(trend.badArray.size(), 5);
    EXPECT_GT(trend.goodArray.first().toDouble(), trend.goodArray.last().toDouble());
    EXPECT_GT(trend.normalArray.first().toDouble(), trend.badArray.first().toDouble());
    EXPECT_GT(trend.carCount.toInt(), 0);
    const MMStoreCarNumberModel stock = *model.storeNumberModel();
    ASSERT_EQ(stock.mounthCount.size(), 6);
    // Stock builds up over the half-months and never passes what is in stock now.
    for (qsizetype i = 1; i < stock.mounthCount.size(); ++i)
        EXPECT_LE(stock.mounthCount.at(i - 1).toInt(), stock.mounthCount.at(i).toInt());
    EXPECT_LE(stock.mounthCount.last().toInt(), stock.storeNumber.toInt());
    EXPECT_FALSE(stock.stateString.isEmpty());

    ASSERT_EQ(done([&](auto d) { model.listEstimateCarCount(QStringLiteral("10"), QStringLiteral("0"), false, d); }),
              QStringLiteral("YES"));
    ASSERT_EQ(model.dataArray().size(), 1);
    const MMEstimateListModel row = MMEstimateListModel::initModelWithDic(model.dataArray().first().toMap());
    EXPECT_EQ(row.reportGUID, model.reportGUID());
    EXPECT_EQ(row.price, report.normalCondition);
}

// Any registration date the form's date sheet offers is priced, and the report and the trend price the
// car from the same age: without extra mileage the trend's first year is the report's normal price
// a year on.
TEST_F(AppraisalRequestsTest, TheReportAndItsTrendPriceTheCarFromTheSameAge)
{
    const QList<devserver::VehicleCatalogue::Model>& models =
        devserver::VehicleCatalogue::shared().brands().first().series.first().models;
    // The first and last trims of one series are each tried with today, a date some years back and
    // a very old one. 2000-02-29 is a real leap day and must be accepted, unlike the 2019-02-30 of
    // the next test.
    const struct
    {
        const devserver::VehicleCatalogue::Model& model;
        QString licTime;
    } cases[] = {
        {models.first(), daysAgo(0)},
        {models.first(), daysAgo(3 * 365)},
        {models.first(), QStringLiteral("1990-01-01")},
        {models.last(), daysAgo(0)},
        {models.last(), daysAgo(8 * 365)},
        {models.last(), QStringLiteral("2000-02-29")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2 registered %3")
                         .arg(c.model.number)
                         .arg(c.model.year)
                         .arg(c.licTime)
                         .toStdString());
        // A new model for each case, so that a report or trend left from the one before cannot
        // satisfy the checks.
        MCEstimateViewModel model;
        ASSERT_EQ(done([&](auto d) {
                      model.submitEstimateRequest(request(c.licTime, QStringLiteral("0"), c.model.number), d);
                  }),
                  QStringLiteral("YES"));
        ASSERT_EQ(done([&](auto d) { model.getReportByGUID(model.reportGUID(), d); }), QStringLiteral("YES"));
        ASSERT_EQ(done([&](auto d) { model.getPriceLine(c.model.number, d); }), QStringLiteral("YES"));
        const double normal = model.reportModel()->normalCondition.toDouble();
        const MMPriceLineModel trend = *model.priceLineModel();
        ASSERT_EQ(trend.normalArray.size(), 5);
        // One more year multiplies by 0.85: a normal price of 10.00 must start its trend at 8.50,
        // give or take 0.01. Unlike the ratio check in the test above, this tolerance is absolute.
        EXPECT_NEAR(trend.normalArray.first().toDouble(), normal * 0.85, 0.01);
        EXPECT_NEAR(trend.goodArray.first().toDouble(), model.reportModel()->goodCondition.toDouble() * 0.85, 0.01);
        EXPECT_LT(normal, c.model.factoryPrice);
    }
}

TEST_F(AppraisalRequestsTest, ImpossibleRequestsGetAReplyCodeAndKeepWhatWasHeld)
{
    MCEstimateViewModel model;
    const QString guid = addReport();
    ASSERT_EQ(done([&](auto d) { model.getReportByGUID(guid, d); }), QStringLiteral("YES"));

    const QString badRequest = FailureText::forFailedReply(QStringLiteral("参数名称错误"), QStringLiteral("100001"));
    // A date the server cannot price says so.
    const QString badDate = QStringLiteral("数据异常");
    // daysAgo(-3) is addDays(3), a registration three days in the future. 2019-02-30 is no
    // calendar date, and the null text is no date at all. The mileages -1 and 1e9 come with a good
    // model and date, so the refusal can only be about them.
    const struct
    {
        MMEstimateSubmitModel request;
        QString answer;
    } cases[] = {
        {request(daysAgo(400), QStringLiteral("2"), QStringLiteral("no-such-model")), QStringLiteral("取车型信息失败")},
        {request(daysAgo(-3), QStringLiteral("2")), badDate},
        {request(QStringLiteral("2019-02-30"), QStringLiteral("2")), badDate},
        {request(QString(), QStringLiteral("2")), badDate},
        {request(daysAgo(400), QStringLiteral("-1")), badRequest},
        {request(daysAgo(400), QStringLiteral("1e9")), badRequest},
    };
    for (const auto& each : cases)
        EXPECT_EQ(done([&](auto d) { model.submitEstimateRequest(each.request, d); }), each.answer)
            << each.request.licTime.toStdString() << " " << each.request.kilometer.toStdString();

    EXPECT_EQ(done([&](auto d) { model.getPriceLine(QStringLiteral("no-such-model"), d); }),
              QStringLiteral("取车型信息失败"));
    EXPECT_EQ(done([&](auto d) { model.getReportByGUID(QStringLiteral("someone-elses"), d); }),
              QStringLiteral("信息不存在"));
    // The report held before the failure stays.
    ASSERT_TRUE(model.reportModel());
    EXPECT_EQ(model.reportModel()->carID, someModel().number);

    // Left until the end, since the calls above need service 30002 to answer normally. A dropped
    // connection brings no reply code, so the expected text is the one for network errors.
    server().setReply(Endpoint::Main, QStringLiteral("30002"), Reply::drop());
    EXPECT_EQ(done([&](auto d) { model.getReportByGUID(guid, d); }), FailureText::forNetworkError(QStringLiteral("0")));
}

TEST_F(AppraisalRequestsTest, PagesAppendOrReplace)
{
    // The mileage serves as a serial number: the report added first has 1, the last 25, so a row's
    // place in the list can be read from it.
    for (int i = 0; i < 25; ++i)
        addReport(QStringLiteral("陕西 西安"), QString::number(i + 1));
    MCEstimateViewModel model;
    const auto page = [&](const char* id, bool increment) {
        return done(
            [&](auto d) { model.listEstimateCarCount(QStringLiteral("10"), QString::fromLatin1(id), increment, d); });
    };
    // The second argument of the request is the number of rows to skip. Rows 25 to 16 come first,
    // then 15 to 6 are appended, which gives the 20 rows and the 6 at the end.
    ASSERT_EQ(page("0", false), QStringLiteral("YES"));
    ASSERT_EQ(page("10", true), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 20);
    // Newest first: the last report added heads the list.
    EXPECT_EQ(model.dataArray().first().toMap().value("kilometer").toString(), QStringLiteral("25"));
    EXPECT_EQ(model.dataArray().last().toMap().value("kilometer").toString(), QStringLiteral("6"));
    ASSERT_EQ(page("0", false), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 10);
    // Only 5 rows remain after skipping 20, so 10 + 5 = 15. Rows 15 to 6 are not held at this
    // point: the model appends what it gets without filling the gap.
    ASSERT_EQ(page("20", true), QStringLiteral("YES"));
    EXPECT_EQ(model.dataArray().size(), 15);
}

TEST_F(AppraisalRequestsTest, DeletesSendTheChosenReportsAsAJsonArray)
{
    const QString g1 = addReport();
    const QString g2 = addReport();
    const QString kept = addReport();
    MCEstimateViewModel model;
    ASSERT_EQ(done([&](auto d) {
                  model.deleteListWithType(QStringLiteral("1"), MCEstimateViewModel::reportGUIDArray({g1, g2}), d);
              }),
              QStringLiteral("YES"));
    const QVariantMap chosen = lastFields(QStringLiteral("30006"));
    EXPECT_EQ(chosen.value("type").toString(), QStringLiteral("1"));
    EXPECT_EQ(chosen.value("reportGUIDArray").toString(), QStringLiteral("[\"%1\",\"%2\"]").arg(g1, g2));
    ASSERT_EQ(appraisals->reports(phone()).size(), 1);
    EXPECT_EQ(appraisals->reports(phone()).first().toMap().value("reportGUID").toString(), kept);

    ASSERT_EQ(done([&](auto d) { model.deleteListWithType(QStringLiteral("0"), QString(), d); }),
              QStringLiteral("YES"));
    const QVariantMap all = lastFields(QStringLiteral("30006"));
    EXPECT_EQ(all.value("type").toString(), QStringLiteral("0"));
    // The field has to be sent even though it carries nothing. Comparing the value alone would not
    // show that, because looking up a missing key also yields an empty string.
    EXPECT_TRUE(all.contains("reportGUIDArray"));
    EXPECT_EQ(all.value("reportGUIDArray").toString(), QString());
    EXPECT_TRUE(appraisals->reports(phone()).isEmpty());
}

TEST_F(AppraisalRequestsTest, TheServerAnswersBadInputWithAReplyCode)
{
    const QString mine = addReport();
    const QString theirs = appraisals->addReport(
        QStringLiteral("13900139000"),
        {{"carID", someModel().number}, {"licCity", "北京 北京"}, {"licTime", daysAgo(300)}, {"kilometer", "1"}});
    const QString checkCode = Session::checkCode();
    const QString client = Session::userGUID();
    // Rows marked signedIn get the session's two fields added in the loop. The chart request 30004
    // is tried without them and still reaches the check of its carID, while 30001 without them is
    // turned away with 100004. Deleting the other user's report answers 100000, the same as
    // reading one's own, so the code cannot show that it was left alone; the count after the loop
    // does.
    const struct
    {
        // A list of pairs rather than a map keeps the written order, so in the failure message
        // first() is the service and last() the final field of the row.
        QList<std::pair<QString, QString>> form;
        bool signedIn;
        const char* code;
    } cases[] = {
        {{{"service", "30001"},
          {"carID", someModel().number},
          {"licCity", "北京"},
          {"licTime", daysAgo(9)},
          {"kilometer", "1"}},
         false,
         "100004"},
        {{{"service", "30001"},
          {"carID", someModel().number},
          {"licCity", ""},
          {"licTime", daysAgo(9)},
          {"kilometer", "1"}},
         true,
         "100001"},
        {{{"service", "30002"}, {"reportGUID", theirs}}, true, "100600"},
        {{{"service", "30002"}, {"reportGUID", mine}}, true, "100000"},
        {{{"service", "30004"}, {"carID", ""}}, false, "100601"},
        {{{"service", "30005"}, {"id", "0"}, {"count", "0"}}, true, "100001"},
        {{{"service", "30005"}, {"id", "-1"}, {"count", "10"}}, true, "100001"},
        {{{"service", "30005"}, {"id", "0"}, {"count", "1000"}}, true, "100001"},
        {{{"service", "30006"}, {"type", "2"}, {"reportGUIDArray", ""}}, true, "100001"},
        {{{"service", "30006"}, {"type", "1"}, {"reportGUIDArray", "g1,g2"}}, true, "100001"},
        {{{"service", "30006"}, {"type", "1"}, {"reportGUIDArray", "[1,2]"}}, true, "100001"},
        {{{"service", "30006"}, {"type", "1"}, {"reportGUIDArray", QStringLiteral("[\"%1\"]").arg(theirs)}},
         true,
         "100000"},
    };
    for (const auto& each : cases) {
        QUrlQuery form;
        // The value is percent-encoded before it goes in, so that characters with a meaning in a
        // form, such as & or +, stay part of it. "[1,2]" becomes "%5B1%2C2%5D".
        for (const auto& [key, value] : each.form)
            form.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        if (each.signedIn) {
            form.addQueryItem(QStringLiteral("checkCode"), checkCode);
            form.addQueryItem(QStringLiteral("clientGUID"), client);
        }
        const QJsonObject reply = QJsonDocument::fromJson(
                                      postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8()).body)
                                      .object();
        EXPECT_EQ(reply.value(QStringLiteral("result")).toString(), QString::fromLatin1(each.code))
            << each.form.first().second.toStdString() << " " << each.form.last().second.toStdString();
    }
    // Another user's report is out of reach of a delete.
    EXPECT_EQ(appraisals->reports(QStringLiteral("13900139000")).size(), 1);
}

TEST(ReportGUIDArray, IsWrittenAsJson)
{
    // An empty list still gives a JSON array, not an empty text. In the last row the quote in a"b
    // gains a backslash and the backslash in c\d is doubled, so the text stays valid JSON.
    const struct
    {
        QStringList guids;
        QString wire;
    } cases[] = {
        {{"g1", "g2"}, R"(["g1","g2"])"},
        {{"g1"}, R"(["g1"])"},
        {{}, "[]"},
        {{R"(a"b)", R"(c\d)"}, R"(["a\"b","c\\d"])"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(MCEstimateViewModel::reportGUIDArray(each.guids), each.wire);
}

TEST(AppraisalRecords, MissingKeysTakeTheirDefaults)
{
    const MMEstimateReportModel empty = MMEstimateReportModel::initModelWithDic({});
    for (const QString& maker : {empty.purchasePrice, empty.factoryPrice, empty.salePrice, empty.tax})
        EXPECT_EQ(maker, QStringLiteral("--"));
    for (const QString& other : {empty.carName, empty.carID, empty.badCondition, empty.imagePath}) {
        // isEmpty() is also true for a null string, so the second check is what requires a text
        // that is empty but not null.
        EXPECT_TRUE(other.isEmpty());
        EXPECT_FALSE(other.isNull());
    }
    EXPECT_EQ(MMPriceLineModel::initModelWithDic({}).carCount, QStringLiteral("3"));
    const MMPriceLineModel trend = MMPriceLineModel::initModelWithDic({{"count", "12"}, {"state", "x"}});
    EXPECT_EQ(trend.carCount, QStringLiteral("12"));
    const MMStoreCarNumberModel stock = MMStoreCarNumberModel::initModelWithDic(
        {{"count", "7"}, {"state", "库存一般"}});
    EXPECT_EQ(stock.storeNumber, QStringLiteral("7"));
    EXPECT_EQ(stock.stateString, QStringLiteral("库存一般"));
    const MMEstimateListModel row = MMEstimateListModel::initModelWithDic({{"reportGUID", "g"}, {"extra", "1"}});
    EXPECT_EQ(row.reportGUID, QStringLiteral("g"));
    EXPECT_TRUE(row.carName.isEmpty() && row.price.isEmpty());
}

} // namespace
