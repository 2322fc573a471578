/*
 * Compares what the development server's market services answer over HTTP with the sample cars
 * read directly in the test. ask() posts one form and decodes the reply, and allPages() repeats it
 * until the list ends. Rows carry only some of a car's fields, so tests map them back to the full
 * cars by GUID before checking brand, age or engine. Sets of cars are compared as sorted GUID
 * lists. The result "100000" marks an answered request, "100001" a refused one.
 */
#include "devserver/SampleMarket.h"
#include "devserver/VehicleCatalogue.h"
#include "home/MMMarketIndexSearchModel.h"
#include "net/ServerConfig.h"
#include "platform/PropertyList.h"
#include "support/DevServerFixture.h"

#include <QDate>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <functional>

using devserver::SampleMarket;

namespace {

// The bare city name. Requests send it like this or with its province in front, as "陕西 西安", and
// both forms are accepted.
const QString kXian = QStringLiteral("西安");

// A missing key gives an empty string, so a reply without a result fails a comparison instead of
// stopping the test.
QString text(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toString();
}

// Works for values stored as text or as numbers; a missing or unreadable one counts as 0.
double number(const QVariantMap& map, const char* key)
{
    return map.value(QString::fromLatin1(key)).toDouble();
}

// An index from a row's GUID to the full car, for the fields that a row leaves out.
QMap<QString, QVariantMap> carsByGuid(const QString& city)
{
    QMap<QString, QVariantMap> cars;
    for (const QVariantMap& car : SampleMarket::carsOfCity(city))
        cars.insert(text(car, "guid"), car);
    return cars;
}

// Applies a test's own condition to the sample, which gives the expected list without asking the
// server.
QList<QVariantMap> carsOf(const QString& city, const std::function<bool(const QVariantMap&)>& keep)
{
    QList<QVariantMap> found;
    for (const QVariantMap& car : SampleMarket::carsOfCity(city)) {
        if (keep(car))
            found.append(car);
    }
    return found;
}

// The cars' GUIDs in sorted order, to compare sets of cars.
QStringList guids(const QList<QVariantMap>& cars)
{
    QStringList list;
    for (const QVariantMap& car : cars)
        list.append(text(car, "guid"));
    // Sorting removes the order but keeps duplicates, so a car listed twice still makes two lists
    // differ.
    list.sort();
    return list;
}

class MarketServicesTest : public DevServerFixture
{
protected:
    // One main-server request over HTTP; the reply as a dictionary.
    QVariantMap ask(const QVariantMap& form)
    {
        // Keys and values are percent-encoded one by one, so a space, an "&" or Chinese text
        // inside a value cannot break the form apart. The space in "陕西 西安" is sent as %20.
        QByteArray body;
        for (auto it = form.constBegin(); it != form.constEnd(); ++it) {
            if (!body.isEmpty())
                body += '&';
            body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
        }
        const platform::HttpResponse response = postFormAndWait(mainUrl(), body);
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value. After a failure the body may not parse; the result is then an empty dictionary.
        EXPECT_EQ(response.statusCode, 200) << response.errorString.toStdString();
        return QJsonDocument::fromJson(response.body).object().toVariantMap();
    }

    // Every page of the request's list, asked ten at a time as the app does.
    QList<QVariantMap> allPages(QVariantMap form)
    {
        QList<QVariantMap> rows;
        // The limit of 100 pages, or 1000 rows, ends the test even if the server kept sending full
        // pages.
        for (int page = 0; page < 100; ++page) {
            // Here "id" is an offset, the number of rows received so far: 0, then 10, then 20.
            form.insert(QStringLiteral("id"), QString::number(rows.size()));
            form.insert(QStringLiteral("count"), QStringLiteral("10"));
            const QVariantMap reply = ask(form);
            EXPECT_EQ(text(reply, "result"), "100000");
            const QVariantList datas = reply.value(QStringLiteral("datas")).toList();
            for (const QVariant& row : datas)
                rows.append(row.toMap());
            // A short page is the last one. With 23 cars the pages hold 10, 10 and 3; with 20 cars
            // a third, empty page ends the loop.
            if (datas.size() < 10)
                break;
        }
        return rows;
    }
};

// One pass over the dealers collects everything into sets, and the later parts check those sets
// for gaps.
TEST_F(MarketServicesTest, TheMarketCoversTheCatalogueEveryCategoryAndTheLastDecade)
{
    QSet<QString> series;
    QSet<QString> categories;
    QSet<int> years;
    QSet<QString> photos;
    QSet<QString> all;
    // Counts cars while the set counts distinct GUIDs, so a GUID used twice leaves the two numbers
    // apart.
    qsizetype count = 0;
    for (const SampleMarket::Dealer& dealer : SampleMarket::dealers()) {
        const QList<QVariantMap> cars = SampleMarket::carsOf(dealer);
        // The number a dealer advertises has to match the cars it really lists.
        EXPECT_EQ(cars.size(), dealer.businessNum) << dealer.name.toStdString();
        for (const QVariantMap& car : cars) {
            // Brand and series are joined, so a series counts only under its own brand.
            series.insert(text(car, "brand") + '/' + text(car, "model"));
            const QVariant cartype = car.value(QStringLiteral("cartype"));
            // A car has one category as text or several as a list; both kinds are gathered label
            // by label.
            for (const QString& label :
                 cartype.typeId() == QMetaType::QVariantList ? cartype.toStringList() : QStringList{cartype.toString()})
                categories.insert(label);
            // The model year is the last word before "款": "大众 朗逸 2015款 1.6L" is cut to "大众 朗逸
            // 2015", which gives 2015.
            years.insert(text(car, "title").section(QStringLiteral("款"), 0, 0).section(' ', -1).toInt());
            if (!text(car, "imagepath").isEmpty())
                photos.insert(text(car, "imagepath"));
            all.insert(text(car, "guid"));
            ++count;
        }
    }
    EXPECT_EQ(all.size(), count) << "every car has a GUID of its own";

    // Under the catalogue's own names, so a brand picked in the market's brand picker finds cars.
    for (const auto& brand : devserver::VehicleCatalogue::shared().brands()) {
        ASSERT_GE(brand.series.size(), 1);
        for (const auto& one : brand.series) {
            EXPECT_TRUE(series.contains(brand.name + '/' + one.name)) << (brand.name + ' ' + one.name).toStdString();
            QSet<int> modelYears;
            for (const auto& model : one.models)
                modelYears.insert(model.year);
            // The years are a set, so several models of one year count once.
            EXPECT_GE(modelYears.size(), 3) << one.name.toStdString();
        }
    }

    QStringList labels = MMMarketIndexSearchModel().carTypeArray().mid(1); // "默认" is no category
    labels << QStringLiteral("默认类型");
    for (const QString& label : labels)
        EXPECT_TRUE(categories.contains(label)) << label.toStdString();

    // The ten years end with the year of the run, so the range moves on with the calendar. Each
    // year found adds 1, and the check allows two of the ten to be absent.
    const int thisYear = QDate::currentDate().year();
    int lastDecade = 0;
    for (int year = thisYear - 9; year <= thisYear; ++year)
        lastDecade += years.contains(year);
    EXPECT_GE(lastDecade, 8) << "model years across the last decade";

    // With no photos the loop below would check nothing and still pass.
    ASSERT_FALSE(photos.isEmpty());
    for (const QString& path : photos) {
        const platform::HttpResponse photo = getAndWait(QUrl(ServerConfig::imageBaseUrl() + path));
        EXPECT_EQ(photo.statusCode, 200) << path.toStdString();
        // A good status is not enough: the body must also decode as an image, which an error page
        // would not.
        EXPECT_FALSE(QImage::fromData(photo.body).isNull()) << path.toStdString();
    }
}

TEST_F(MarketServicesTest, EveryProvincialCapitalListsCarsAsThePickerNamesIt)
{
    // The picker's provinces name their capital first.
    const QVariantList provinces = platform::PropertyList::readFile(QStringLiteral(":/cities.plist")).toList();
    ASSERT_EQ(provinces.size(), 34);
    for (const QVariant& value : provinces) {
        const QVariantMap province = value.toMap();
        // Province, space, first city: the form in which the request sends a picked city.
        const QString city = text(province, "name") + ' '
            + province.value(QStringLiteral("cities")).toList().value(0).toString();
        // Adds the city to failures reported inside ask(), which do not know it.
        SCOPED_TRACE(city.toStdString());
        const QVariantMap reply = ask({{QStringLiteral("service"), QStringLiteral("30301")},
                                       {QStringLiteral("sortType"), QStringLiteral("0")},
                                       {QStringLiteral("city"), city},
                                       {QStringLiteral("id"), QStringLiteral("0")},
                                       {QStringLiteral("count"), QStringLiteral("10")}});
        // A full page shows that the city has at least ten cars.
        EXPECT_EQ(reply.value(QStringLiteral("datas")).toList().size(), 10);
    }

    // Every city of a populous province has a dealer with cars.
    for (const QVariant& value : provinces) {
        if (text(value.toMap(), "name") != QStringLiteral("广东"))
            continue;
        // Asked of the sample directly, with the bare city name and no province.
        for (const QVariant& city : value.toMap().value(QStringLiteral("cities")).toList())
            EXPECT_FALSE(SampleMarket::carsOfCity(city.toString()).isEmpty()) << city.toString().toStdString();
    }
}

// The GUID lists agree only if no car is lost or repeated where one page meets the next.
TEST_F(MarketServicesTest, PagesOfTheDefaultListCoverTheCityOnceNewestFirst)
{
    const QList<QVariantMap> rows = allPages({{QStringLiteral("service"), QStringLiteral("30301")},
                                              {QStringLiteral("sortType"), QStringLiteral("0")},
                                              {QStringLiteral("city"), QStringLiteral("陕西 西安")}});
    const QList<QVariantMap> expected = carsOf(kXian, [](const QVariantMap&) { return true; });
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_TRUE(guids(rows) == guids(expected));
    // Dates written like "2016-04-02 09:00:00" have a fixed width, so comparing them as text
    // orders them by time. Equal dates may stand in either order.
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GE(text(rows.at(i - 1), "date"), text(rows.at(i), "date"));

    const QStringList rowKeys = {"businessname", "cartype",     "city",     "date",  "driverange", "guid",
                                 "imagepath",    "licensetime", "nowprice", "state", "title"};
    // keys() returns a map's keys in ascending order, so the expected list must stay alphabetical.
    // A field added to the rows has to be added here as well.
    EXPECT_EQ(rows.first().keys(), rowKeys);

    const QVariantMap pastTheEnd = ask({{QStringLiteral("service"), QStringLiteral("30301")},
                                        {QStringLiteral("sortType"), QStringLiteral("0")},
                                        {QStringLiteral("city"), kXian},
                                        {QStringLiteral("id"), QString::number(rows.size())},
                                        {QStringLiteral("count"), QStringLiteral("10")}});
    // An offset at the end of the list is an answered request with no rows, not an error.
    // allPages() depends on this when the number of cars is a multiple of ten.
    EXPECT_EQ(text(pastTheEnd, "result"), "100000");
    EXPECT_TRUE(pastTheEnd.value(QStringLiteral("datas")).toList().isEmpty());
}

// Each case pairs a request with a condition on the full car. The rows must be exactly the cars
// that meet it, so both a missing car and an extra one fail.
TEST_F(MarketServicesTest, EachFilterListsExactlyTheCityCarsItDescribes)
{
    using Keep = std::function<bool(const QVariantMap&)>;
    struct Case
    {
        QVariantMap form;
        Keep keep;
        // Used unless a case names another city, as the one for "京5" does with Beijing.
        QString city = QStringLiteral("西安");
    };
    // For requests whose value sets no limit, such as "不限", type "0" or prices from 0 to 5000: the
    // whole city is expected.
    auto any = [](const QVariantMap&) { return true; };
    // A brand and a series that Xi'an has.
    const QVariantMap first = SampleMarket::carsOfCity(kXian).value(0);
    const QString brand = text(first, "brand");
    const QString series = text(first, "model");
    // The returned condition holds its own copy of the label, as it runs long after this call. It
    // accepts a car whose category is the label or whose list of categories contains it.
    auto cartypeIs = [](const QString& label) {
        return [label](const QVariantMap& car) {
            const QVariant cartype = car.value(QStringLiteral("cartype"));
            return cartype.toString() == label || cartype.toStringList().contains(label);
        };
    };
    // Price, mileage and age include both ends, and years are turned into months: 1 to 3 years
    // means 12 to 36. Engine size leaves out the lower end, so type "3" takes 2.0 but not 1.6. A
    // series also matches when it only appears in the title.
    const QList<Case> cases = {
        {{{"service", "30301"}, {"sortType", "1"}}, any},
        {{{"service", "30302"}, {"brand", brand}}, [brand](const QVariantMap& c) { return text(c, "brand") == brand; }},
        {{{"service", "30303"}, {"minPrice", "10"}, {"maxPrice", "15"}},
         [](const QVariantMap& c) { return number(c, "nowprice") >= 10 && number(c, "nowprice") <= 15; }},
        {{{"service", "30303"}, {"minPrice", "0"}, {"maxPrice", "5000"}}, any},
        {{{"service", "30304"}, {"minYear", "1"}, {"maxYear", "3"}},
         [](const QVariantMap& c) { return number(c, "ageMonths") >= 12 && number(c, "ageMonths") <= 36; }},
        {{{"service", "30305"}, {"model", series}},
         [series](const QVariantMap& c) { return text(c, "model") == series || text(c, "title").contains(series); }},
        {{{"service", "30306"}, {"type", "2"}}, [](const QVariantMap& c) { return text(c, "gearbox") == "手动"; }},
        {{{"service", "30306"}, {"type", "0"}}, any},
        {{{"service", "30307"}, {"min", "3"}, {"max", "5"}},
         [](const QVariantMap& c) { return number(c, "driverange") >= 3 && number(c, "driverange") <= 5; }},
        {{{"service", "30308"}, {"type", "3"}},
         [](const QVariantMap& c) { return number(c, "displacement") > 1.6 && number(c, "displacement") <= 2.0; }},
        {{{"service", "30309"}, {"type", "国5"}}, [](const QVariantMap& c) { return text(c, "effluent") == "国5"; }},
        {{{"service", "30309"}, {"type", "不限"}}, any},
        {{{"service", "30309"}, {"type", "京5"}},
         [](const QVariantMap& c) { return text(c, "effluent") == "京5"; },
         "北京"},
        {{{"service", "30310"}, {"color", "白色"}}, [](const QVariantMap& c) { return text(c, "color") == "白色"; }},
        {{{"service", "30310"}, {"color", "不限"}}, any},
        {{{"service", "30311"}, {"type", "1"}}, any},
        {{{"service", "30312"}, {"country", "3"}}, [](const QVariantMap& c) { return text(c, "country") == "日系"; }},
        {{{"service", "30313"}, {"type", "准新车"}}, cartypeIs(QStringLiteral("准新车"))},
        {{{"service", "30313"}, {"type", "急售专区"}}, cartypeIs(QStringLiteral("急售专区"))},
        {{{"service", "30313"}, {"type", "默认"}}, any},
    };
    for (const Case& c : cases) {
        const QMap<QString, QVariantMap> cars = carsByGuid(c.city);
        QVariantMap form = c.form;
        // Xi'an goes out with its province and Beijing without one, so both spellings are tried
        // against the filters.
        form.insert(QStringLiteral("city"), c.city == kXian ? QStringLiteral("陕西 西安") : c.city);
        const QList<QVariantMap> rows = allPages(form);
        QList<QVariantMap> shown;
        // A GUID that is not in this city gives an empty car, whose empty GUID then makes the
        // lists differ.
        for (const QVariantMap& row : rows)
            shown.append(cars.value(text(row, "guid")));
        const QStringList expected = guids(carsOf(c.city, c.keep));
        // An empty expectation would equal an empty reply and prove nothing.
        EXPECT_FALSE(expected.isEmpty())
            << "the sample holds no car for "
            << QJsonDocument::fromVariant(c.form).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_TRUE(guids(shown) == expected)
            << QJsonDocument::fromVariant(c.form).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(rows.size(), expected.size()) << "no car twice";
    }
}

TEST_F(MarketServicesTest, SortOrdersAndTheDealerListIgnoringTheCity)
{
    struct Case
    {
        const char* sortType;
        const char* key;
    };
    // Each sort order is checked by the field it sorts on, lowest first: price, age, mileage. The
    // age is not part of a row, which is why the full cars are looked up.
    for (const Case& c : {Case{"1", "nowprice"}, Case{"2", "ageMonths"}, Case{"3", "driverange"}}) {
        const QList<QVariantMap> rows = allPages({{QStringLiteral("service"), QStringLiteral("30301")},
                                                  {QStringLiteral("sortType"), QString::fromLatin1(c.sortType)},
                                                  {QStringLiteral("city"), kXian}});
        const QMap<QString, QVariantMap> cars = carsByGuid(kXian);
        // Compares neighbours, and equal values are allowed in either order.
        for (int i = 1; i < rows.size(); ++i)
            EXPECT_LE(number(cars.value(text(rows.at(i - 1), "guid")), c.key),
                      number(cars.value(text(rows.at(i), "guid")), c.key))
                << c.sortType << " at " << i;
    }

    // A dealer from Beijing is asked for with Xi'an as the city. Getting all of its cars shows
    // that the city does not narrow this list.
    const QVariantMap beijingCar = carsOf(QStringLiteral("北京"), [](const QVariantMap&) { return true; }).first();
    const QString dealer = text(beijingCar, "businessGuid");
    const QList<QVariantMap> rows = allPages({{QStringLiteral("service"), QStringLiteral("30314")},
                                              {QStringLiteral("businessId"), dealer},
                                              {QStringLiteral("city"), QStringLiteral("陕西 西安")}});
    // The GUID comes from a car on sale, so the lookup is expected to find its dealer before the
    // result is dereferenced.
    const QList<QVariantMap> expected = SampleMarket::carsOf(*SampleMarket::dealer(dealer));
    EXPECT_TRUE(guids(rows) == guids(expected));
    EXPECT_FALSE(rows.isEmpty());
}

// Starts from a request that works and spoils one key at a time, so a refusal can only come from
// that key.
TEST_F(MarketServicesTest, UnreadableRequestsAreRefused)
{
    const QVariantMap good{
        {QStringLiteral("service"), QStringLiteral("30303")}, {QStringLiteral("id"), QStringLiteral("0")},
        {QStringLiteral("count"), QStringLiteral("10")},      {QStringLiteral("city"), kXian},
        {QStringLiteral("minPrice"), QStringLiteral("5")},    {QStringLiteral("maxPrice"), QStringLiteral("10")}};
    // If the untouched request were refused, the cases below would pass for the wrong reason, so
    // the test stops here.
    ASSERT_EQ(text(ask(good), "result"), "100000");
    struct Case
    {
        const char* key;
        QVariant value; // invalid: the key is left out
    };
    // An empty pair of braces makes an invalid value, which removes the key. The others are
    // present but unusable: a negative offset, a count of 0, or words where a number belongs.
    const QList<Case> cases = {{"id", {}},     {"id", "-1"}, {"id", "abc"},    {"count", {}},
                               {"count", "0"}, {"city", {}}, {"minPrice", {}}, {"maxPrice", "many"}};
    for (const Case& c : cases) {
        QVariantMap form = good;
        if (c.value.isValid())
            form.insert(QString::fromLatin1(c.key), c.value);
        else
            form.remove(QString::fromLatin1(c.key));
        EXPECT_EQ(text(ask(form), "result"), "100001") << c.key << "=" << c.value.toString().toStdString();
    }
    // A separate request, because the sort order belongs to another service. Orders "0" to "3" are
    // answered in the tests above; "9" is refused and not treated as the default order.
    QVariantMap badSort{{QStringLiteral("service"), QStringLiteral("30301")},
                        {QStringLiteral("id"), QStringLiteral("0")},
                        {QStringLiteral("count"), QStringLiteral("10")},
                        {QStringLiteral("city"), kXian},
                        {QStringLiteral("sortType"), QStringLiteral("9")}};
    EXPECT_EQ(text(ask(badSort), "result"), "100001");
}

} // namespace
