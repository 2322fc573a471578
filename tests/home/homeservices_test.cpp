#include "devserver/MarketServices.h"
#include "support/DevServerFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

class HomeServicesTest : public DevServerFixture
{
protected:
    QVariantMap ask(const QVariantMap& form)
    {
        QByteArray body;
        for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
            if (!body.isEmpty())
                body += '&';
            body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        }
        const platform::HttpResponse response = postFormAndWait(mainUrl(), body);
        EXPECT_EQ(response.statusCode, 200) << response.errorString.toStdString();
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }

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
    const QStringList xian = {QStringLiteral("鸣骋二手车西安旗舰店"), QStringLiteral("长安汽车城诚信车行"),
                              QStringLiteral("曲江名车汇"), QStringLiteral("高新车商联盟")};
    const struct {
        const char* city;
        QStringList expected;
    } cases[] = {
        {"陕西 西安", xian},
        {"西安", xian},
        {"西安市", xian},
        {"北京", {QStringLiteral("旧宫精品车行"), QStringLiteral("亚运村车商会所")}},
        {"咸阳", {QStringLiteral("咸阳世纪车行")}},
        {"拉萨", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const QVariantMap reply
            = ask({{QStringLiteral("service"), QStringLiteral("30315")}, {QStringLiteral("city"), QString::fromUtf8(c.city)}});
        EXPECT_EQ(reply.value(QStringLiteral("result")).toString(), QStringLiteral("100000"));
        ASSERT_EQ(reply.value(QStringLiteral("datas")).typeId(), QMetaType::QVariantList);
        EXPECT_EQ(names(reply), c.expected);
    }
}

TEST_F(HomeServicesTest, EveryDealerRowCarriesWhatTheMapReads)
{
    for (const char* city : {"西安", "咸阳", "宝鸡", "北京", "上海", "成都", "广州"}) {
        SCOPED_TRACE(city);
        const QVariantList rows = ask({{QStringLiteral("service"), QStringLiteral("30315")},
                                       {QStringLiteral("city"), QString::fromUtf8(city)}})
                                      .value(QStringLiteral("datas"))
                                      .toList();
        ASSERT_FALSE(rows.isEmpty());
        for (const QVariant& value : rows) {
            const QVariantMap row = value.toMap();
            for (const char* key : {"guid", "businessName", "businessDetail", "businessNum"})
                EXPECT_FALSE(row.value(QString::fromLatin1(key)).toString().isEmpty()) << key;
            const QStringList gps = row.value(QStringLiteral("businessGPS")).toString().split(QLatin1Char(','));
            ASSERT_EQ(gps.size(), 2);
            bool lonOk = false;
            bool latOk = false;
            EXPECT_GT(gps.at(0).toDouble(&lonOk), 73);
            EXPECT_LT(gps.at(1).toDouble(&latOk), 54);
            EXPECT_TRUE(lonOk && latOk);
        }
    }
}

TEST_F(HomeServicesTest, TheDealerRequestNeedsACity)
{
    EXPECT_EQ(ask({{QStringLiteral("service"), QStringLiteral("30315")}}).value(QStringLiteral("result")).toString(),
              QStringLiteral("100001"));
}

TEST_F(HomeServicesTest, InstalmentFiguresOfASampleCarAddUpToItsPrice)
{
    const QList<QVariantMap> cars = devserver::sampleMarket();
    ASSERT_GT(cars.size(), 2);
    for (const QVariantMap& car : {cars.first(), cars.at(cars.size() / 2), cars.last()}) {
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
        EXPECT_GT(loan, down);
        ASSERT_GT(terms, 0);
        EXPECT_GT(interest, 0);
        EXPECT_NEAR(monthly * terms, loan * 10000 + interest, terms);
        EXPECT_TRUE(reply.value(QStringLiteral("interestRate")).toString().endsWith(QLatin1Char('%')));
    }

    const struct {
        const char* name;
        QVariantMap form;
        const char* code;
    } refused[] = {
        {"unknown car", {{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), QStringLiteral("no-such-car")}}, "100600"},
        {"no car named", {{QStringLiteral("service"), QStringLiteral("30325")}}, "100001"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ask(c.form).value(QStringLiteral("result")).toString(), QString::fromLatin1(c.code));
    }
}

} // namespace
