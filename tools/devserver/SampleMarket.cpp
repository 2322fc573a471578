/*
 * Makes up a used-car market that comes out the same for the same data and day. The dealer table
 * is built once, from ready-written rows and then from the gazetteer's cities, and each dealer's
 * place in it seeds the dealer's cars. Cars are not stored: they are worked out on demand from
 * dealer and number, whether a dealer, a city or a single GUID is asked for. Order therefore
 * matters throughout: moving a dealer, a catalogue series or an entry of a word list changes what
 * is generated.
 */
#include "devserver/SampleMarket.h"

#include "devserver/VehicleCatalogue.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

// The keys row copies out of a car; what makeCar adds beyond them, such as "businessGuid" or
// "ageMonths", stays out of a list row.
const QStringList kRowKeys = {
    QStringLiteral("guid"),     QStringLiteral("businessname"), QStringLiteral("title"),
    QStringLiteral("nowprice"), QStringLiteral("licensetime"),  QStringLiteral("driverange"),
    QStringLiteral("city"),     QStringLiteral("imagepath"),    QStringLiteral("date"),
    QStringLiteral("state"),    QStringLiteral("cartype"),
};

// The colours a car can have, as the colour filter names them.
const QStringList kColours = {"黑色",   "白色", "银灰色", "深灰色", "红色", "橙色", "绿色", "蓝色",
                              "咖啡色", "紫色", "香槟色", "多彩色", "黄色", "棕色", "其他"};
// Categories of cars that are neither new, nearly new nor cheap; the last two give a car no badge
// and two categories at once.
const QStringList kCategories = {"女性专享", "运动系列", "萌宝专区", "珍藏精品", "折扣专区",
                                 "急售专区", "可迁全国", "高性价比", "改装车",   "默认类型"};

// Besides every capital, the market covers every city of these, the ten most populous provinces.
const QStringList kLargerProvinces = {"广东省", "山东省", "河南省", "江苏省", "四川省",
                                      "河北省", "湖南省", "浙江省", "安徽省", "湖北省"};

// Made-up dealers: names and addresses from short to long, so lists, panels and map callouts
// meet texts of every length.
const QStringList kDealerNames = {
    "%1车行",     "%1名车汇",       "鸣骋二手车%1旗舰店",        "%1诚信二手车", "%1新世纪汽车交易市场精品二手车展厅",
    "%1鑫源汽贸", "%1优选车商联盟", "%1和顺达二手车经销有限公司"};
// %1 is the city's full name, %2 a district, %3 and %4 roads, %5 a house number.
const QStringList kAddresses = {"%1%3路%5号", "%1%2%3路与%4路交汇处", "%1%2%3大道%5号汽车城B区", "%1%3街%5号",
                                "%1%2%3路与%4路十字东南角鸣骋汽车文化产业园二手车交易中心二层%5号展厅"};
const QStringList kDistricts = {"高新区", "经济技术开发区", "城南新区", "老城区", "滨江新区"};
const QStringList kRoads = {"建设", "人民", "解放", "中山", "滨河", "长江",
                            "黄河", "迎宾", "和平", "文化", "新华", "胜利"};

// A version 5 UUID depends only on namespace and name, so GUIDs survive a restart. Changing this
// text changes the GUID of every made-up dealer, and with it those of the dealer's cars.
const QUuid kDealerNamespace = QUuid::createUuidV5(QUuid(), QStringLiteral("mingcheng sample dealers"));

// A file that cannot be opened or parsed gives an empty array, which callers cannot tell from a
// file with no rows.
QJsonArray readArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// Empty on failure too; without the gazetteer only the ready-written dealers remain.
QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A well-mixed number from a place in the market, so the market looks varied but is the same on
// every start.
quint64 mix(quint64 x)
{
    // Sums and products wrap at 64 bits, as unsigned arithmetic allows. The addition comes first
    // because the steps after it would leave 0 as 0. Callers shift the result by different
    // amounts, so that one number serves for several picks.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// With a step of 0.1, 7.23 becomes round(72.3) * 0.1, that is 7.2. The product can carry a tiny
// binary error, which the six significant digits of QString::number hide.
double roundTo(double value, double step)
{
    return std::round(value / step) * step;
}

// The market's "today": fixed at the first use, so a running server's cars do not change overnight.
QDate today()
{
    static const QDate day = QDate::currentDate();
    return day;
}

// The app reads the position by character: ten for the longitude, one separator, then the latitude.
QString gpsText(double longitude, double latitude)
{
    // The number of decimals keeps the longitude at ten characters: 116.407400 has three digits
    // before the point and six after, 99.1234567 two and seven.
    return QString::number(longitude, 'f', longitude >= 100 ? 6 : 7) + QLatin1Char(',')
        + QString::number(latitude, 'f', 6);
}

// The reverse of Dealer::row. The number of cars comes as text; text that is no number gives 0,
// and so a dealer without cars. The index is left for makeDealers to set.
SampleMarket::Dealer dealerOfRow(const QJsonObject& row)
{
    SampleMarket::Dealer dealer;
    dealer.guid = row.value(QStringLiteral("guid")).toString();
    dealer.city = row.value(QStringLiteral("city")).toString();
    dealer.name = row.value(QStringLiteral("businessName")).toString();
    dealer.detail = row.value(QStringLiteral("businessDetail")).toString();
    dealer.gps = row.value(QStringLiteral("businessGPS")).toString();
    dealer.phone = row.value(QStringLiteral("businessPhone")).toString();
    dealer.businessNum = row.value(QStringLiteral("businessNum")).toString().toInt();
    return dealer;
}

// %1, %2 … of the pattern replaced by the values; a pattern may leave some out.
QString filledIn(QString pattern, const QStringList& values)
{
    // Chained arg calls would not do: arg fills the lowest marker left, so in a pattern without %2
    // the district would land in %3.
    for (int i = 0; i < values.size(); ++i)
        pattern.replace(QLatin1Char('%') + QString::number(i + 1), values.at(i));
    return pattern;
}

SampleMarket::Dealer madeUpDealer(const QJsonObject& place, const QString& key, int cityIndex, int number, bool capital)
{
    // City and number give a seed of their own as long as a city has fewer than 100 dealers;
    // makeDealers asks for five at most.
    const quint64 h = mix(quint64(cityIndex) * 100 + quint64(number) + 0x5EED);
    const QString fullName = place.value(QStringLiteral("city")).toString();
    SampleMarket::Dealer dealer;
    dealer.guid = QUuid::createUuidV5(kDealerNamespace, key + QLatin1Char('/') + QString::number(number))
                      .toString(QUuid::WithoutBraces);
    dealer.city = key;
    // A step of 3 through the eight names gives the dealers of one city different names.
    dealer.name = kDealerNames.at((cityIndex + number * 3) % kDealerNames.size()).arg(key);
    dealer.detail = filledIn(kAddresses.at(int((h >> 8) % quint64(kAddresses.size()))),
                             {fullName, kDistricts.at(int((h >> 12) % quint64(kDistricts.size()))),
                              kRoads.at(int((h >> 16) % quint64(kRoads.size()))),
                              kRoads.at(int((h >> 20) % quint64(kRoads.size()))),
                              QString::number((h >> 24) % 300 + 1)});
    // The remainder runs from 0 to 2000, so the shift is -1000 to 1000 steps, up to 0.06 degrees
    // of longitude and 0.05 of latitude either way. It is made a double before 1000 is taken off,
    // as the unsigned number would wrap below zero.
    const double longitude = place.value(QStringLiteral("lon")).toDouble()
        + (double((h >> 32) % 2001) - 1000) * 0.00006;
    const double latitude = place.value(QStringLiteral("lat")).toDouble() + (double((h >> 44) % 2001) - 1000) * 0.00005;
    dealer.gps = gpsText(longitude, latitude);
    // Adding 100 and 1000 keeps the groups at three and four digits, with no leading zeros to pad.
    dealer.phone = QStringLiteral("400-%1-%2").arg((h >> 4) % 900 + 100).arg((h >> 36) % 9000 + 1000);
    // A capital's dealer has 10 to 40 cars, another city's 4 to 20.
    dealer.businessNum = capital ? int(10 + h % 31) : int(4 + h % 17);
    return dealer;
}

QList<SampleMarket::Dealer> makeDealers()
{
    QList<SampleMarket::Dealer> dealers;
    // Cities that already have ready-written dealers; they get no made-up ones.
    QSet<QString> written;
    for (const QJsonValue& row : readArray(QStringLiteral(":/devserver/home/dealers.json"))) {
        dealers.append(dealerOfRow(row.toObject()));
        written.insert(dealers.last().city);
    }

    const QJsonObject gazetteer = readObject(QStringLiteral(":/devserver/gazetteer.json"));
    QSet<QString> provincesSeen;
    const QJsonArray places = gazetteer.value(QStringLiteral("cities")).toArray();
    for (int i = 0; i < places.size(); ++i) {
        const QJsonObject place = places.at(i).toObject();
        const QString province = place.value(QStringLiteral("province")).toString();
        // The gazetteer names each province's capital first.
        const bool capital = !provincesSeen.contains(province);
        // Noted before the skip below: a capital passed over because its dealers are already
        // written must still count, or the province's next city would be taken for the capital.
        provincesSeen.insert(province);
        const QString key = SampleMarket::cityKey(place.value(QStringLiteral("city")).toString());
        if ((!capital && !kLargerProvinces.contains(province)) || written.contains(key))
            continue;
        // Three to five dealers for a capital, one to three for another city.
        const quint64 h = mix(quint64(i));
        const int count = capital ? int(3 + h % 3) : int(1 + h % 3);
        for (int n = 0; n < count; ++n)
            dealers.append(madeUpDealer(place, key, i, n, capital));
    }
    // Numbered once the list is complete, so that index equals position. makeCar seeds from it, so
    // a dealer put in earlier gives those after it different cars.
    for (int i = 0; i < dealers.size(); ++i)
        dealers[i].index = i;
    return dealers;
}

// The pointers are borrowed from the shared catalogue and hold only while its brands and series
// stay where they are.
struct CatalogueEntry
{
    const VehicleCatalogue::Brand* brand;
    const VehicleCatalogue::Series* series;
};

// Every series of the catalogue, so that a car picks its series evenly.
const QList<CatalogueEntry>& everySeries()
{
    // Series without models are left out because makeCar takes the first model unchecked.
    static const QList<CatalogueEntry> entries = [] {
        QList<CatalogueEntry> all;
        for (const VehicleCatalogue::Brand& brand : VehicleCatalogue::shared().brands())
            for (const VehicleCatalogue::Series& series : brand.series)
                if (!series.models.isEmpty())
                    all.append({&brand, &series});
        return all;
    }();
    return entries;
}

// Colours with no picture of their own, such as green or purple, take one of the four by the car's
// hash, so a car keeps its photo.
QString photoFor(const QString& colour, quint64 h)
{
    if (colour == QStringLiteral("蓝色"))
        return QStringLiteral("sample/car-1.png");
    if (QStringList{"红色", "橙色", "黄色"}.contains(colour))
        return QStringLiteral("sample/car-2.png");
    if (QStringList{"黑色", "深灰色", "银灰色", "咖啡色", "棕色"}.contains(colour))
        return QStringLiteral("sample/car-3.png");
    if (QStringList{"白色", "香槟色"}.contains(colour))
        return QStringLiteral("sample/car-4.png");
    return QStringLiteral("sample/car-%1.png").arg(h % 4 + 1);
}

// Made from the dealer's GUID and the car's number alone, so that car can list all GUIDs without
// making the cars. Both must go on using this one function, or look-ups by GUID fail.
QString carGuid(const SampleMarket::Dealer& dealer, int number)
{
    return QUuid::createUuidV5(QUuid(), dealer.guid + QLatin1Char('/') + QString::number(number))
        .toString(QUuid::WithoutBraces);
}

// The result depends only on the dealer, the number, the catalogue and the market's day. The
// number is not checked against the dealer's count; an empty catalogue gives an empty map.
QVariantMap makeCar(const SampleMarket::Dealer& dealer, int number)
{
    const QList<CatalogueEntry>& catalogue = everySeries();
    if (catalogue.isEmpty())
        return {};
    const QDate day = today();
    // Seeds stay distinct while a dealer has fewer than 1000 cars.
    const quint64 h = mix(quint64(dealer.index) * 1000 + quint64(number));
    const CatalogueEntry entry = catalogue.at(int(h % quint64(catalogue.size())));
    const QList<VehicleCatalogue::Model>& models = entry.series->models;

    // Registered within the last ten years, as the model year then on sale: the newest one whose
    // sale had begun, in the July before that year. A series newer than the date moves the date up.
    int ageMonths = int((h >> 8) % 121);
    // Zero to 120 months back, counted from the first of the month, a day that every month has.
    QDate licence = QDate(day.year(), day.month(), 1).addMonths(-ageMonths);
    int year = 0;
    int firstYear = models.first().year;
    // A licence of August 2015 allows model years up to 2016, one of June 2015 only up to 2015.
    // The year stays 0 when even the oldest model is too new.
    for (const VehicleCatalogue::Model& model : models) {
        if (model.year <= licence.year() + (licence.month() >= 7 ? 1 : 0))
            year = std::max(year, model.year);
        firstYear = std::min(firstYear, model.year);
    }
    // The age is cut to the months since the July in which the oldest model went on sale. In March
    // 2024, with 2023 as first model year, that is 20 months, so a drawn age of 50 becomes 20 and
    // the licence July 2022. A model not yet on sale gives a negative count, raised to 0.
    if (year == 0) {
        year = firstYear;
        const int onSale = (day.year() * 12 + day.month()) - ((year - 1) * 12 + 7);
        ageMonths = std::clamp(onSale, 0, ageMonths);
        licence = QDate(day.year(), day.month(), 1).addMonths(-ageMonths);
    }
    // Never empty, since the year was taken from one of these models; the remainder below relies
    // on that.
    QList<const VehicleCatalogue::Model*> trims;
    for (const VehicleCatalogue::Model& model : models)
        if (model.year == year)
            trims.append(&model);
    const VehicleCatalogue::Model& model = *trims.at(int((h >> 40) % quint64(trims.size())));
    // Each month adds 0.08 to 0.27, fixed per car: 24 months at 0.13 give 3.12, rounded to 3.1. A
    // new car gets 0.01 rather than zero.
    const double mileage = ageMonths == 0 ? 0.01 : roundTo(ageMonths * (0.08 + double((h >> 16) % 20) / 100), 0.1);
    // The price falls by 13 percent a year, then varies by a factor of 0.90 to 1.09, and stops at
    // 0.5. A factory price of 20 after 24 months at factor 1.00 gives 20 * 0.7569, rounded to
    // 15.1.
    const double price = std::max(
        0.5,
        roundTo(model.factoryPrice * std::pow(0.87, ageMonths / 12.0) * (0.9 + double((h >> 24) % 20) / 100), 0.1));
    const QString colour = kColours.at(int((h >> 12) % quint64(kColours.size())));
    const bool beijing = dealer.city == QStringLiteral("北京");
    // Cars older than seven years meet the older standard.
    const bool older = ageMonths > 84;
    const QString effluent = beijing ? (older ? QStringLiteral("京4") : QStringLiteral("京5"))
                                     : (older ? QStringLiteral("国4") : QStringLiteral("国5"));

    // The first match wins, so a cheap car of ten months is still nearly new. After that the pick
    // runs from 0 to 11: 0 to 9 name a category, 10 gives an empty string and 11 a list. Readers
    // must therefore expect either a string or a list here.
    QVariant cartype;
    if (ageMonths == 0)
        cartype = QStringLiteral("全新车");
    else if (ageMonths <= 12)
        cartype = QStringLiteral("准新车");
    else if (price < 5)
        cartype = QStringLiteral("练手车");
    else if (const int pick = int((h >> 20) % quint64(kCategories.size() + 2)); pick < kCategories.size())
        cartype = kCategories.at(pick);
    else if (pick == kCategories.size())
        cartype = QString();
    else
        cartype = QVariantList{QStringLiteral("急售专区"), QStringLiteral("可迁全国")};

    // Up to 89 days before the market's day, at nine less one minute per car number: car 3 is
    // listed at 08:57. This keeps apart the times of one dealer's cars listed on the same day.
    const QDateTime listed = QDateTime(day.addDays(-int((h >> 4) % 90)), QTime(9, 0)).addSecs(-60 * number);
    // One seed in 29 has no photo, counted on the plain seed rather than the hash: for the dealer
    // at index 0 these are cars 7, 36 and so on.
    const bool hasPhoto = (quint64(dealer.index) * 1000 + quint64(number)) % 29 != 7;
    const QString& brand = entry.brand->name;
    const QString& series = entry.series->name;
    // "奥迪A4L 2016款 …" rather than "奥迪 奥迪A4L 2016款 …".
    const QString carName = series.startsWith(brand) ? series : brand + QLatin1Char(' ') + series;

    // "nowprice" and "driverange" are text, while "newprice" and "ageMonths" stay as the model and
    // the calculation give them.
    return {
        {QStringLiteral("guid"), carGuid(dealer, number)},
        {QStringLiteral("businessname"), dealer.name},
        {QStringLiteral("title"), carName + QLatin1Char(' ') + model.vehicle()},
        {QStringLiteral("nowprice"), QString::number(price)},
        {QStringLiteral("licensetime"), licence.toString(QStringLiteral("yyyy-MM"))},
        {QStringLiteral("driverange"), QString::number(mileage)},
        {QStringLiteral("city"), dealer.city},
        {QStringLiteral("imagepath"), hasPhoto ? photoFor(colour, h) : QString()},
        {QStringLiteral("date"), listed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("state"), QStringLiteral("0")},
        {QStringLiteral("cartype"), cartype},
        {QStringLiteral("businessGuid"), dealer.guid},
        {QStringLiteral("brand"), brand},
        {QStringLiteral("model"), series},
        {QStringLiteral("trim"), model.trim},
        {QStringLiteral("gearbox"), model.gearbox},
        {QStringLiteral("displacement"), model.displacement},
        {QStringLiteral("effluent"), effluent},
        {QStringLiteral("color"), colour},
        {QStringLiteral("country"), entry.brand->country},
        {QStringLiteral("newprice"), model.factoryPrice},
        {QStringLiteral("ageMonths"), ageMonths},
    };
}

} // namespace

// Uses the key names dealerOfRow reads, with the count as text; the index is internal and left
// out.
QVariantMap SampleMarket::Dealer::row() const
{
    return {
        {QStringLiteral("guid"), guid},           {QStringLiteral("city"), city},
        {QStringLiteral("businessName"), name},   {QStringLiteral("businessDetail"), detail},
        {QStringLiteral("businessGPS"), gps},     {QStringLiteral("businessNum"), QString::number(businessNum)},
        {QStringLiteral("businessPhone"), phone},
    };
}

QString SampleMarket::cityKey(const QString& city)
{
    // The last word counts, so "广东省 深圳市" and "深圳市" both give "深圳". Trimming comes first, as a
    // space at the end would make the last section empty.
    QString key = city.trimmed().section(QLatin1Char(' '), -1);
    if (key.endsWith(QStringLiteral("市")))
        key.chop(1);
    return key;
}

const QList<SampleMarket::Dealer>& SampleMarket::dealers()
{
    // Built at the first call and not changed after, so references into it and the positions car
    // remembers stay valid.
    static const QList<Dealer> table = makeDealers();
    return table;
}

QList<SampleMarket::Dealer> SampleMarket::dealersOf(const QString& city)
{
    const QString key = cityKey(city);
    QList<Dealer> found;
    // A blank city means no dealers, not those whose own city is blank.
    if (key.isEmpty())
        return found;
    for (const Dealer& dealer : dealers())
        if (dealer.city == key)
            found.append(dealer);
    return found;
}

std::optional<SampleMarket::Dealer> SampleMarket::dealer(const QString& guid)
{
    for (const Dealer& dealer : dealers())
        if (dealer.guid == guid)
            return dealer;
    return std::nullopt;
}

// In order of first appearance: the cities of the ready-written dealers, then the others as the
// gazetteer has them.
QStringList SampleMarket::cities()
{
    QStringList found;
    for (const Dealer& dealer : dealers())
        if (!found.contains(dealer.city))
            found.append(dealer.city);
    return found;
}

// Made anew on each call, in order of number; the values repeat because their seeds do.
QList<QVariantMap> SampleMarket::carsOf(const Dealer& dealer)
{
    QList<QVariantMap> cars;
    for (int n = 0; n < dealer.businessNum; ++n)
        cars.append(makeCar(dealer, n));
    return cars;
}

QList<QVariantMap> SampleMarket::carsOfCity(const QString& city)
{
    QList<QVariantMap> cars;
    for (const Dealer& dealer : dealersOf(city))
        cars.append(carsOf(dealer));
    return cars;
}

std::optional<QVariantMap> SampleMarket::car(const QString& guid)
{
    // Where each car is, by its GUID: some ten thousand short entries, made at the first look-up.
    static const QHash<QString, QPair<int, int>> places = [] {
        // Holds dealer position and car number instead of the car, which keeps the table small.
        QHash<QString, QPair<int, int>> all;
        const QList<Dealer>& table = dealers();
        for (int d = 0; d < table.size(); ++d)
            for (int n = 0; n < table.at(d).businessNum; ++n)
                all.insert(carGuid(table.at(d), n), {d, n});
        return all;
    }();
    const auto found = places.constFind(guid);
    if (found == places.constEnd())
        return std::nullopt;
    // The same arguments as in carsOf, so a car looked up by GUID equals the one in its dealer's
    // list.
    return makeCar(dealers().at(found->first), found->second);
}

// A key the car lacks is still put in, with an invalid value, so rows have the same set of keys.
QVariantMap SampleMarket::row(const QVariantMap& car)
{
    QVariantMap row;
    for (const QString& key : kRowKeys)
        row.insert(key, car.value(key));
    return row;
}

} // namespace devserver
