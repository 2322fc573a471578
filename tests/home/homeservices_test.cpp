/*
 * Posts form-encoded requests to the dev server's main endpoint and checks the replies of two
 * services: 30315, which lists a city's dealers, and 30325, which gives a car's instalment
 * figures. The expected values come partly from literals and partly from SampleMarket, the data
 * read directly in C++, so a change to the sample can need a change here. Requests go through
 * ask(), which turns the JSON reply into a map; names() then reduces a dealer reply to its names.
 * Refusals arrive as a result code inside an HTTP 200 reply, which is why ask() expects 200 even
 * in the tests of refused requests.
 */
#include "devserver/SampleMarket.h"
#include "support/DevServerFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace {

class HomeServicesTest : public DevServerFixture
{
protected:
    // Blocks until the reply is in. A wrong status is recorded with EXPECT, because a fatal ASSERT
    // cannot be used in a function that returns a value. A body that is no JSON object comes back
    // as an empty map, so the caller's own checks fail next.
    QVariantMap ask(const QVariantMap& form)
    {
        QByteArray body;
        for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
            if (!body.isEmpty())
                body += '&';
            // Key and value are encoded separately, so the '&' and '=' added here stay the only
            // bare separators; the space in "陕西 西安" travels as %20.
            body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        }
        const platform::HttpResponse response = postFormAndWait(mainUrl(), body);
        EXPECT_EQ(response.statusCode, 200) << response.errorString.toStdString();
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }

    // A row without a name still adds an empty string, so the result has as many entries as the
    // reply has rows.
    static QStringList names(const QVariantMap& reply)
    {
        QStringList found;
        for (const QVariant& row : reply.value(QStringLiteral("datas")).toList())
            found << row.toMap().value(QStringLiteral("businessName")).toString();
        return found;
    }
};

TEST_F(HomeServicesTest, DealersAreFoundByTheCityHoweverTheAppNamesIt)
{
    // QStringList equality includes the order, so the server has to list the dealers in this
    // sequence.
    const QStringList xian = {QStringLiteral("鸣骋二手车西安旗舰店"), QStringLiteral("长安汽车城诚信车行"),
                              QStringLiteral("曲江名车汇"), QStringLiteral("高新车商联盟")};
    const struct
    {
        const char* city;
        QStringList expected;
    } cases[] = {
        {"陕西 西安", xian},
        {"西安", xian},
        {"西安市", xian},
        {"北京", {QStringLiteral("旧宫精品车行"), QStringLiteral("亚运村车商会所")}},
        {"咸阳", {QStringLiteral("咸阳世纪车行")}},
        {"嘉峪关", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const QVariantMap reply = ask({{QStringLiteral("service"), QStringLiteral("30315")},
                                       {QStringLiteral("city"), QString::fromUtf8(c.city)}});
        EXPECT_EQ(reply.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
        // A missing "datas" would also give an empty name list and let the cases for "嘉峪关" and ""
        // pass. The type check makes sure that a real, if empty, list was sent.
        ASSERT_EQ(reply.value(QStringLiteral("datas")).typeId(), QMetaType::QVariantList);
        EXPECT_EQ(names(reply), c.expected);
    }
}

TEST_F(HomeServicesTest, EveryDealerRowCarriesWhatTheMapReads)
{
    for (const char* city : {"西安", "北京", "广州", "乌鲁木齐", "郑州", "湖北 十堰"}) {
        SCOPED_TRACE(city);
        const QVariantList rows = ask({{QStringLiteral("service"), QStringLiteral("30315")},
                                       {QStringLiteral("city"), QString::fromUtf8(city)}})
                                      .value(QStringLiteral("datas"))
                                      .toList();
        ASSERT_FALSE(rows.isEmpty());
        // The whole map is compared, so a key lost or added on the way through JSON fails as well.
        EXPECT_EQ(rows.first().toMap(), devserver::SampleMarket::dealersOf(QString::fromUtf8(city)).first().row());
    }

    // Lengths are gathered over all dealers and judged after the loop. There must be at least one
    // dealer, since min_element of an empty list gives end(), which has no value to read.
    QList<qsizetype> nameLengths;
    QList<qsizetype> addressLengths;
    for (const devserver::SampleMarket::Dealer& dealer : devserver::SampleMarket::dealers()) {
        const QVariantMap row = dealer.row();
        SCOPED_TRACE(dealer.name.toStdString());
        for (const char* key : {"guid", "city", "businessName", "businessDetail", "businessNum", "businessPhone"})
            EXPECT_FALSE(row.value(QString::fromLatin1(key)).toString().isEmpty()) << key;
        // The map reads the position by character: ten for the longitude, a separator, eight for
        // the latitude.
        const QString gps = row.value(QStringLiteral("businessGPS")).toString();
        // 10 + 1 + 8 characters, as in "108.953098,34.26567". Fatal, because at(10) must not be
        // called on a shorter text.
        ASSERT_GE(gps.size(), 19) << gps.toStdString();
        EXPECT_EQ(gps.at(10), QLatin1Char(','));
        bool lonOk = false;
        bool latOk = false;
        const double longitude = gps.left(10).toDouble(&lonOk);
        const double latitude = gps.mid(11, 8).toDouble(&latOk);
        EXPECT_TRUE(lonOk && latOk) << gps.toStdString();
        // The bounds roughly enclose China. They also catch swapped values: a latitude of 34 in
        // the longitude's place is below 73.
        EXPECT_TRUE(longitude > 73 && longitude < 136 && latitude > 18 && latitude < 54) << gps.toStdString();
        nameLengths.append(dealer.name.size());
        addressLengths.append(dealer.detail.size());
    }
    // Short and long texts, for the lists and callouts that show them.
    EXPECT_LE(*std::min_element(nameLengths.begin(), nameLengths.end()), 4);
    EXPECT_GE(*std::max_element(nameLengths.begin(), nameLengths.end()), 16);
    EXPECT_LE(*std::min_element(addressLengths.begin(), addressLengths.end()), 10);
    EXPECT_GE(*std::max_element(addressLengths.begin(), addressLengths.end()), 35);
}

TEST_F(HomeServicesTest, TheDealerRequestNeedsACity)
{
    // Leaving the key out is an error, unlike an empty city, which succeeds with no dealers.
    EXPECT_EQ(ask({{QStringLiteral("service"), QStringLiteral("30315")}}).value(QStringLiteral("result")).toString(),
              QStringLiteral("100001"));
}

TEST_F(HomeServicesTest, InstalmentFiguresOfASampleCarAddUpToItsPrice)
{
    // Cars of the hand-written dealers and of made-up ones.
    const QList<QVariantMap> xian = devserver::SampleMarket::carsOfCity(QStringLiteral("西安"));
    const QList<QVariantMap> zhengzhou = devserver::SampleMarket::carsOfCity(QStringLiteral("郑州"));
    ASSERT_FALSE(xian.isEmpty());
    ASSERT_FALSE(zhengzhou.isEmpty());
    for (const QVariantMap& car : {xian.first(), xian.last(), zhengzhou.last()}) {
        SCOPED_TRACE(car.value(QStringLiteral("title")).toString().toStdString());
        const QVariantMap reply = ask({{QStringLiteral("service"), QStringLiteral("30325")},
                                       {QStringLiteral("guid"), car.value(QStringLiteral("guid"))}});
        ASSERT_EQ(reply.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
        const double down = reply.value(QStringLiteral("firstpayment")).toDouble();
        const double loan = reply.value(QStringLiteral("loan")).toDouble();
        const int terms = reply.value(QStringLiteral("times")).toInt();
        const double monthly = reply.value(QStringLiteral("monthpayment")).toDouble();
        const double interest = reply.value(QStringLiteral("interest")).toDouble();
        // Down payment and loan in 万元, instalments and interest in 元.
        EXPECT_NEAR(down + loan, car.value(QStringLiteral("nowprice")).toDouble(), 0.005);
        // The down payment has to stay below half of the price.
        EXPECT_GT(loan, down);
        ASSERT_GT(terms, 0);
        EXPECT_GT(interest, 0);
        // Allows one 元 of rounding per instalment. With a loan of 7 万元, interest of 6200 and 36
        // terms, 76200 / 36 is 2116.67; rounded to 2117 it gives 76212, which is 12 off and within
        // 36.
        EXPECT_NEAR(monthly * terms, loan * 10000 + interest, terms);
        bool isNumber = false;
        // Reading the text as a number fails on a trailing "%", which leaves isNumber false.
        EXPECT_GT(reply.value(QStringLiteral("interestRate")).toString().toDouble(&isNumber), 0) << "percent, no sign";
        EXPECT_TRUE(isNumber);
    }

    // A guid that matches no car and a missing guid are told apart by their codes.
    const struct
    {
        const char* name;
        QVariantMap form;
        const char* code;
    } refused[] = {
        {"unknown car",
         {{QStringLiteral("service"), QStringLiteral("30325")},
          {QStringLiteral("guid"), QStringLiteral("no-such-car")}},
         "100600"},
        {"no car named", {{QStringLiteral("service"), QStringLiteral("30325")}}, "100001"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ask(c.form).value(QStringLiteral("result")).toString(), QString::fromLatin1(c.code));
    }
}

} // namespace
