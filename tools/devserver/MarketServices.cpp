#include "devserver/MarketServices.h"

#include "devserver/DevServer.h"
#include "devserver/HomeServices.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace devserver {

namespace {

const QString kBadRequest = QStringLiteral("100001");

const QStringList kRowKeys = {
    QStringLiteral("guid"), QStringLiteral("businessname"), QStringLiteral("title"),     QStringLiteral("nowprice"),
    QStringLiteral("licensetime"), QStringLiteral("driverange"), QStringLiteral("city"), QStringLiteral("imagepath"),
    QStringLiteral("date"), QStringLiteral("state"), QStringLiteral("cartype"),
};

// The colours a car can have, as the colour filter names them.
const QStringList kColours = {"黑色", "白色", "银灰色", "深灰色", "红色", "橙色", "绿色", "蓝色",
                              "咖啡色", "紫色", "香槟色", "多彩色", "黄色", "棕色", "其他"};
// Categories of cars that are neither new, nearly new nor cheap; the last two give a car no badge
// and two categories at once.
const QStringList kCategories = {"女性专享", "运动系列", "萌宝专区", "珍藏精品", "折扣专区",
                                 "急售专区", "可迁全国", "高性价比", "改装车", "默认类型"};
const QStringList kCountries = {"德系", "美系", "日系", "法系", "韩系", "英系", "意系"};
const QStringList kGearboxes = {"自动", "手动", "手自一体"};

QJsonArray readArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// A well-mixed number from a car's place in the table, so the market looks varied but is the same
// on every start.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

double roundTo(double value, double step)
{
    return std::round(value / step) * step;
}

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

QVariantMap makeCar(const QJsonObject& dealer, int dealerIndex, int number, const QJsonArray& models,
                    const QDate& today)
{
    const quint64 h = mix(quint64(dealerIndex) * 1000 + quint64(number));
    const QJsonObject model = models.at(int(h % quint64(models.size()))).toObject();
    const int ageMonths = int((h >> 8) % 121);
    const QDate licence = QDate(today.year(), today.month(), 1).addMonths(-ageMonths);
    const double mileage =
        ageMonths == 0 ? 0.01 : roundTo(ageMonths * (0.08 + double((h >> 16) % 20) / 100), 0.1);
    const double newPrice = model[QStringLiteral("newprice")].toDouble();
    const double price =
        std::max(0.5, roundTo(newPrice * std::pow(0.87, ageMonths / 12.0) * (0.9 + double((h >> 24) % 20) / 100), 0.1));
    const QString colour = kColours.at(int((h >> 12) % quint64(kColours.size())));
    const QString city = dealer[QStringLiteral("city")].toString();
    const bool beijing = city == QStringLiteral("北京");
    // Cars older than seven years meet the older standard.
    const bool older = ageMonths > 84;
    const QString effluent = beijing ? (older ? QStringLiteral("京4") : QStringLiteral("京5"))
                                     : (older ? QStringLiteral("国4") : QStringLiteral("国5"));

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

    const QString dealerGuid = dealer[QStringLiteral("guid")].toString();
    const QDateTime listed = QDateTime(today.addDays(-int((h >> 4) % 90)), QTime(9, 0)).addSecs(-60 * number);
    const bool hasPhoto = (quint64(dealerIndex) * 1000 + quint64(number)) % 29 != 7;
    const QString brand = model[QStringLiteral("brand")].toString();
    const QString modelName = model[QStringLiteral("model")].toString();

    return {
        {QStringLiteral("guid"),
         QUuid::createUuidV5(QUuid(), dealerGuid + QLatin1Char('/') + QString::number(number))
             .toString(QUuid::WithoutBraces)},
        {QStringLiteral("businessname"), dealer[QStringLiteral("businessName")].toString()},
        {QStringLiteral("title"), QStringLiteral("%1 %2 %3款 %4")
                                      .arg(brand, modelName, QString::number(licence.year()),
                                           model[QStringLiteral("spec")].toString())},
        {QStringLiteral("nowprice"), QString::number(price)},
        {QStringLiteral("licensetime"), licence.toString(QStringLiteral("yyyy-MM"))},
        {QStringLiteral("driverange"), QString::number(mileage)},
        {QStringLiteral("city"), city},
        {QStringLiteral("imagepath"), hasPhoto ? photoFor(colour, h) : QString()},
        {QStringLiteral("date"), listed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("state"), QStringLiteral("0")},
        {QStringLiteral("cartype"), cartype},
        {QStringLiteral("businessGuid"), dealerGuid},
        {QStringLiteral("brand"), brand},
        {QStringLiteral("model"), modelName},
        {QStringLiteral("gearbox"), model[QStringLiteral("gearbox")].toString()},
        {QStringLiteral("displacement"), model[QStringLiteral("displacement")].toDouble()},
        {QStringLiteral("effluent"), effluent},
        {QStringLiteral("color"), colour},
        {QStringLiteral("country"), model[QStringLiteral("country")].toString()},
        {QStringLiteral("newprice"), newPrice},
        {QStringLiteral("ageMonths"), ageMonths},
    };
}

double number(const QVariantMap& car, const char* key)
{
    return car.value(QString::fromLatin1(key)).toDouble();
}

using Keep = std::function<bool(const QVariantMap&)>;
using Before = std::function<bool(const QVariantMap&, const QVariantMap&)>;

// What one list request asks for; none when its filter cannot be read.
struct Query {
    Keep keep = [](const QVariantMap&) { return true; };
    Before before;
    bool everyCity = false;
};

Query keeping(Keep keep)
{
    Query query;
    query.keep = std::move(keep);
    return query;
}

std::optional<double> numberField(const QVariantMap& form, const char* key)
{
    bool ok = false;
    const double value = form.value(QString::fromLatin1(key)).toString().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<Query> between(const QVariantMap& form, const char* minKey, const char* maxKey,
                             std::function<double(const QVariantMap&)> measure)
{
    const auto low = numberField(form, minKey);
    const auto high = numberField(form, maxKey);
    if (!low || !high)
        return std::nullopt;
    Query query;
    query.keep = [low = *low, high = *high, measure](const QVariantMap& car) {
        const double value = measure(car);
        return value >= low && value <= high;
    };
    return query;
}

// "不限" (or the first value of a coded list) keeps every car.
Query matching(const char* key, const QString& wanted, const QString& everything)
{
    Query query;
    if (wanted != everything)
        query.keep = [key, wanted](const QVariantMap& car) { return car.value(QString::fromLatin1(key)).toString() == wanted; };
    return query;
}

std::optional<Query> sortedBy(const QString& sortType)
{
    Query query;
    if (sortType == QLatin1String("1"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) { return number(a, "nowprice") < number(b, "nowprice"); };
    else if (sortType == QLatin1String("2"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) { return number(a, "ageMonths") < number(b, "ageMonths"); };
    else if (sortType == QLatin1String("3"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) { return number(a, "driverange") < number(b, "driverange"); };
    else if (sortType != QLatin1String("0") && sortType != QLatin1String("4"))
        return std::nullopt;
    return query;
}

std::optional<Query> queryFor(int service, const QVariantMap& form)
{
    const QString type = form.value(QStringLiteral("type")).toString();
    auto has = [&form](const char* key) { return form.contains(QString::fromLatin1(key)); };
    switch (service) {
    case 30301:
        return sortedBy(form.value(QStringLiteral("sortType")).toString());
    case 30302:
        if (!has("brand"))
            return std::nullopt;
        return matching("brand", form.value(QStringLiteral("brand")).toString(), QString());
    case 30303:
        return between(form, "minPrice", "maxPrice", [](const QVariantMap& car) { return number(car, "nowprice"); });
    case 30304:
        return between(form, "minYear", "maxYear", [](const QVariantMap& car) { return number(car, "ageMonths") / 12; });
    case 30305: {
        if (!has("model"))
            return std::nullopt;
        const QString model = form.value(QStringLiteral("model")).toString();
        Query query;
        query.keep = [model](const QVariantMap& car) {
            return !model.isEmpty() && (car.value(QStringLiteral("model")).toString() == model
                                        || car.value(QStringLiteral("title")).toString().contains(model));
        };
        return query;
    }
    case 30306: {
        if (!has("type"))
            return std::nullopt;
        const int index = type.toInt() - 1;
        if (type == QLatin1String("0"))
            return Query{};
        return matching("gearbox", kGearboxes.value(index, QStringLiteral("-")), QString());
    }
    case 30307:
        return between(form, "min", "max", [](const QVariantMap& car) { return number(car, "driverange"); });
    case 30308: {
        if (!has("type"))
            return std::nullopt;
        static const QList<std::pair<double, double>> bands = {
            {0, 100}, {0, 0.95}, {1.0, 1.6}, {1.65, 2.0}, {2.05, 3.0}, {3.05, 100}};
        const int index = type.toInt();
        if (index < 0 || index >= bands.size())
            return keeping([](const QVariantMap&) { return false; });
        const auto band = bands.at(index);
        return keeping([band](const QVariantMap& car) {
            const double litres = number(car, "displacement");
            return litres >= band.first && litres <= band.second;
        });
    }
    case 30309:
        if (!has("type"))
            return std::nullopt;
        return matching("effluent", type, QStringLiteral("不限"));
    case 30310:
        if (!has("color"))
            return std::nullopt;
        return matching("color", form.value(QStringLiteral("color")).toString(), QStringLiteral("不限"));
    case 30311:
        // A filter the app never sends: the city's cars as they come.
        return Query{};
    case 30312: {
        if (!has("country"))
            return std::nullopt;
        const QString country = form.value(QStringLiteral("country")).toString();
        if (country == QLatin1String("0"))
            return Query{};
        return matching("country", kCountries.value(country.toInt() - 1, QStringLiteral("-")), QString());
    }
    case 30313: {
        if (!has("type"))
            return std::nullopt;
        Query query;
        if (type != QStringLiteral("默认")) {
            query.keep = [type](const QVariantMap& car) {
                const QVariant cartype = car.value(QStringLiteral("cartype"));
                return cartype.typeId() == QMetaType::QVariantList ? cartype.toStringList().contains(type)
                                                                    : cartype.toString() == type;
            };
        }
        return query;
    }
    case 30314: {
        if (!has("businessId"))
            return std::nullopt;
        Query query = matching("businessGuid", form.value(QStringLiteral("businessId")).toString(), QString());
        query.everyCity = true;
        return query;
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> count(const QVariantMap& form, const char* key, int least)
{
    bool ok = false;
    const int value = form.value(QString::fromLatin1(key)).toString().toInt(&ok);
    return ok && value >= least ? std::optional<int>(value) : std::nullopt;
}

Reply listCars(int service, const QVariantMap& form)
{
    const auto id = count(form, "id", 0);
    const auto pageSize = count(form, "count", 1);
    const auto query = queryFor(service, form);
    if (!id || !pageSize || !query || !form.contains(QStringLiteral("city")))
        return Reply::result(kBadRequest);

    const QString city = dealerCityKey(form.value(QStringLiteral("city")).toString());
    QList<QVariantMap> found;
    for (const QVariantMap& car : sampleMarket()) {
        if ((query->everyCity || car.value(QStringLiteral("city")).toString() == city) && query->keep(car))
            found.append(car);
    }
    // Newest on the market first, unless the filter orders otherwise.
    std::stable_sort(found.begin(), found.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("date")).toString() > b.value(QStringLiteral("date")).toString();
    });
    if (query->before)
        std::stable_sort(found.begin(), found.end(), query->before);

    QVariantList rows;
    for (const QVariantMap& car : found.mid(*id, *pageSize))
        rows.append(marketRow(car));
    return Reply::success({{QStringLiteral("datas"), rows}});
}

}  // namespace

QList<QVariantMap> sampleMarket()
{
    static const QList<QVariantMap> cars = [] {
        const QJsonArray dealers = readArray(QStringLiteral(":/devserver/home/dealers.json"));
        const QJsonArray models = readArray(QStringLiteral(":/devserver/market/models.json"));
        const QDate today = QDate::currentDate();
        QList<QVariantMap> all;
        if (models.isEmpty())
            return all;
        for (int d = 0; d < dealers.size(); ++d) {
            const QJsonObject dealer = dealers.at(d).toObject();
            const int offered = dealer[QStringLiteral("businessNum")].toString().toInt();
            for (int n = 0; n < offered; ++n)
                all.append(makeCar(dealer, d, n, models, today));
        }
        return all;
    }();
    return cars;
}

QVariantMap marketRow(const QVariantMap& car)
{
    QVariantMap row;
    for (const QString& key : kRowKeys)
        row.insert(key, car.value(key));
    return row;
}

void registerMarketServices(DevServer& server)
{
    for (int service = 30301; service <= 30314; ++service)
        server.registerMainService(QString::number(service),
                                   [service](const QVariantMap& form) { return listCars(service, form); });
}

}  // namespace devserver
