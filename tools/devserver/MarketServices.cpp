/*
 * Answers the market list services, which share one path: listCars checks the paging fields,
 * queryFor turns the service number and form into a Query, and the matching cars are sorted, cut
 * to a page and made into rows. A Query that cannot be built makes the request a bad one, while a
 * filter that no car meets, or an unknown dealer, gives a successful reply without rows. Nothing
 * is kept here between requests.
 */
#include "devserver/MarketServices.h"

#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "devserver/ServiceForm.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace devserver {

namespace {

// Service 30312 reads its country as a one-based position in this list, so the order matters: "1"
// is 德系 and "7" is 意系. kGearboxes works the same way for 30306.
const QStringList kCountries = {"德系", "美系", "日系", "法系", "韩系", "英系", "意系"};
const QStringList kGearboxes = {"自动", "手动", "手自一体"};

// A car without the key, or with a value that is no number, counts as 0 in filters and sorts.
double number(const QVariantMap& car, const char* key)
{
    return car.value(QString::fromLatin1(key)).toDouble();
}

using Keep = std::function<bool(const QVariantMap&)>;
using Before = std::function<bool(const QVariantMap&, const QVariantMap&)>;

// What one list request asks for; none when its filter cannot be read.
struct Query
{
    // listCars calls keep without testing it, so it must hold a function; an empty one would
    // throw.
    Keep keep = [](const QVariantMap&) { return true; };
    Before before;
    std::optional<QString> dealer; // the cars of this dealer, wherever they are, in place of the city's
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

// Both bounds must be sent as numbers and both are inclusive. A low bound above the high one is no
// error; it just keeps no car.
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
    // The filter holds key as a bare pointer, so callers must pass text that outlives the Query,
    // as string literals do.
    Query query;
    if (wanted != everything)
        query.keep = [key, wanted](const QVariantMap& car) {
            return car.value(QString::fromLatin1(key)).toString() == wanted;
        };
    return query;
}

// 1 sorts by nowprice, 2 by ageMonths and 3 by driverange, all ascending. 0 and 4 leave before
// empty and so keep the newest-first order; other values, a missing one included, are a bad
// request.
std::optional<Query> sortedBy(const QString& sortType)
{
    Query query;
    if (sortType == QLatin1String("1"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) {
            return number(a, "nowprice") < number(b, "nowprice");
        };
    else if (sortType == QLatin1String("2"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) {
            return number(a, "ageMonths") < number(b, "ageMonths");
        };
    else if (sortType == QLatin1String("3"))
        query.before = [](const QVariantMap& a, const QVariantMap& b) {
            return number(a, "driverange") < number(b, "driverange");
        };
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
        // The division is not rounded, so 30 months count as 2.5 years: a range of 1 to 2 leaves
        // that car out, while one of 24 months is still in.
        return between(form, "minYear", "maxYear",
                       [](const QVariantMap& car) { return number(car, "ageMonths") / 12; });
    case 30305: {
        if (!has("model"))
            return std::nullopt;
        const QString model = form.value(QStringLiteral("model")).toString();
        Query query;
        query.keep = [model](const QVariantMap& car) {
            // Every title contains the empty string, so without this test an empty model would
            // match all cars instead of none.
            return !model.isEmpty()
                && (car.value(QStringLiteral("model")).toString() == model
                    || car.value(QStringLiteral("title")).toString().contains(model));
        };
        return query;
    }
    case 30306: {
        if (!has("type"))
            return std::nullopt;
        // Type "1" gives index 0, the first gearbox. A type outside the list, such as "4", is not
        // refused but looked for as "-".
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
        // The type is the position of its band, and both ends are inclusive: type 2 keeps 1.0 to
        // 1.6 litres. The bands leave gaps, so 1.62 litres is found only under type 0.
        static const QList<std::pair<double, double>> bands = {{0, 100},    {0, 0.95},   {1.0, 1.6},
                                                               {1.65, 2.0}, {2.05, 3.0}, {3.05, 100}};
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
                // A car may hold one type or a list of them; a list matches when it has an entry
                // equal to the wanted type.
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
        Query query;
        // keep stays at its default, so all the dealer's cars are listed. listCars still demands a
        // city field, though its value is not used here.
        query.dealer = form.value(QStringLiteral("businessId")).toString();
        return query;
    }
    default:
        return std::nullopt;
    }
}

Reply listCars(int service, const QVariantMap& form)
{
    const auto id = intAtLeast(form, "id", 0);
    const auto pageSize = intAtLeast(form, "count", 1);
    const auto query = queryFor(service, form);
    if (!id || !pageSize || !query || !form.contains(QStringLiteral("city")))
        return Reply::result(kBadRequest);

    QList<QVariantMap> cars;
    if (!query->dealer)
        cars = SampleMarket::carsOfCity(form.value(QStringLiteral("city")).toString());
    else if (const auto dealer = SampleMarket::dealer(*query->dealer))
        cars = SampleMarket::carsOf(*dealer);
    QList<QVariantMap> found;
    for (const QVariantMap& car : std::as_const(cars))
        if (query->keep(car))
            found.append(car);
    // Newest on the market first, unless the filter orders otherwise.
    std::stable_sort(found.begin(), found.end(), [](const QVariantMap& a, const QVariantMap& b) {
        // The dates are compared as text, so this is chronological only for a form such as
        // yyyy-MM-dd, where text order and time order agree.
        return a.value(QStringLiteral("date")).toString() > b.value(QStringLiteral("date")).toString();
    });
    // A stable sort keeps the earlier order among equals: of two cars at the same price, the newer
    // one comes first.
    if (query->before)
        std::stable_sort(found.begin(), found.end(), query->before);

    // With 45 matches, an id of 40 and a count of 20 give the last 5 rows; an id of 45 or more
    // gives none.
    QVariantList rows;
    for (const QVariantMap& car : found.mid(*id, *pageSize))
        rows.append(SampleMarket::row(car));
    return Reply::success({{QStringLiteral("datas"), rows}});
}

} // namespace

void registerMarketServices(DevServer& server)
{
    for (int service = 30301; service <= 30314; ++service)
        server.registerMainService(QString::number(service),
                                   [service](const QVariantMap& form) { return listCars(service, form); });
}

} // namespace devserver
