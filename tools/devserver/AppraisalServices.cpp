/*
 * Answers six car valuation requests: making, reading, listing and removing a user's price
 * reports, and showing a model's price trend and market stock. Each handler checks its form and
 * answers with a code on failure; those on reports first need a signed-in phone, while trend and
 * stock work from the model number alone. A report's prices come from the catalogue's factory
 * price, the model year and the mileage. Reports sit in one map by GUID, and a second map keeps
 * each phone's GUIDs newest first; adding and removing must change both together.
 */
#include "devserver/AppraisalServices.h"

#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "devserver/ServiceForm.h"
#include "devserver/VehicleCatalogue.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

// Answered when the form's carID is not a model number of the catalogue.
const QString kUnknownModel = QStringLiteral("100601");
// Answered when the licence date cannot be read or lies more than a day ahead.
const QString kBadData = QStringLiteral("100005");

// A year's loss of value, and what condition and mileage change.
constexpr double kYearlyDepreciation = 0.85;
// Both factors multiply the price in normal condition: 10.00 becomes 10.80 in good condition and
// 9.00 in bad.
constexpr double kGoodFactor = 1.08;
constexpr double kBadFactor = 0.9;
// 万公里 a car runs in a usual year; each 万公里 beyond costs this share of the value, at most half.
constexpr double kUsualYearlyKilometers = 1.5;
constexpr double kExcessKilometerCost = 0.03;
// Exclusive: submit takes 99.99 and refuses 100.
constexpr double kMaxKilometers = 100;
constexpr int kTrendYears = 5;
constexpr int kHalfMonths = 6;

// A model with the series and brand it was found under, pointing into the shared catalogue. Either
// all three pointers are set or all are null, so callers test only the model.
struct ModelRef
{
    const VehicleCatalogue::Brand* brand = nullptr;
    const VehicleCatalogue::Series* series = nullptr;
    const VehicleCatalogue::Model* model = nullptr;
};

ModelRef findModel(const QString& number)
{
    // Without this, a form that lacks carID would match a catalogue model whose number is empty,
    // if there were one.
    if (number.isEmpty())
        return {};
    for (const VehicleCatalogue::Brand& brand : VehicleCatalogue::shared().brands())
        for (const VehicleCatalogue::Series& series : brand.series)
            for (const VehicleCatalogue::Model& model : series.models)
                if (model.number == number)
                    return {&brand, &series, &model};
    return {};
}

QString carName(const ModelRef& ref)
{
    const QString& brand = ref.brand->name;
    const QString& series = ref.series->name;
    // A series name that already starts with the brand is not given it twice: brand "AB" with
    // series "AB 3" or with series "3" both give "AB 3".
    const QString name = series.startsWith(brand) ? series : brand + QLatin1Char(' ') + series;
    return name + QLatin1Char(' ') + ref.model->vehicle();
}

// A car's age in years, counted from the start of its model year: the report prices the car and the
// trend draws the model from the same age, since the trend is asked for by model alone.
double ageInYears(const VehicleCatalogue::Model& model, const QDate& today)
{
    // A model year that has not begun counts as age 0; a negative age would raise the price above
    // the factory price, since 0.85 to a negative power exceeds 1. A 2021 model on 1 January 2024
    // is 1095 days old, or about 2.998 years.
    return std::max<qint64>(0, QDate(model.year, 1, 1).daysTo(today)) / 365.25;
}

QString price(double value)
{
    // Rounds to two decimals and keeps trailing zeros, so 11.54555 gives "11.55" and 9.4 gives
    // "9.40".
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

// The market's cars in short: per series the days they were listed, and every car's new price.
struct MarketSummary
{
    QHash<QString, QList<QDate>> listedBySeries; // "brand/series"
    QList<double> newPrices;
};

const MarketSummary& market()
{
    // Filled on the first call and kept until the process ends, so cars that change in the sample
    // market afterwards are not seen.
    static const MarketSummary summary = [] {
        MarketSummary made;
        for (const SampleMarket::Dealer& dealer : SampleMarket::dealers()) {
            for (const QVariantMap& car : SampleMarket::carsOf(dealer)) {
                // The car's "model" field is matched with the catalogue's series name: stock
                // builds its key from brand and series in the same form, and the two must stay
                // alike.
                const QString key = car.value(QStringLiteral("brand")).toString() + QLatin1Char('/')
                    + car.value(QStringLiteral("model")).toString();
                const QDate listed = QDateTime::fromString(car.value(QStringLiteral("date")).toString(),
                                                           QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                         .date();
                // One entry per car, equal dates included, so the list's length is the number of
                // cars of the series.
                made.listedBySeries[key].append(listed);
                made.newPrices.append(car.value(QStringLiteral("newprice")).toDouble());
            }
        }
        return made;
    }();
    return summary;
}

// The six latest half-month dates (the 15th and the month's last day) not after the day, oldest first.
QList<QDate> halfMonths(const QDate& today)
{
    // Starts at the latest half-month date that has been reached, then steps back in turn between
    // a 15th and the last day of the month before. On 10 March 2024 this gives 15 and 31 December,
    // 15 and 31 January, 15 and 29 February.
    QDate date = today.day() == today.daysInMonth() ? today
        : today.day() >= 15                         ? QDate(today.year(), today.month(), 15)
                                                    : QDate(today.year(), today.month(), 1).addDays(-1);
    QList<QDate> dates;
    for (int i = 0; i < kHalfMonths; ++i) {
        dates.prepend(date);
        date = date.day() == 15 ? QDate(date.year(), date.month(), 1).addDays(-1)
                                : QDate(date.year(), date.month(), 15);
    }
    return dates;
}

} // namespace

AppraisalServices::AppraisalServices(DevServer& server)
    : UserServices(server)
{
    // The handlers capture this object, so it has to live for as long as the server may call them.
    server.registerMainService(QStringLiteral("30001"), [this](const QVariantMap& form) { return submit(form); });
    server.registerMainService(QStringLiteral("30002"), [this](const QVariantMap& form) { return report(form); });
    server.registerMainService(QStringLiteral("30003"), [this](const QVariantMap& form) { return priceLine(form); });
    server.registerMainService(QStringLiteral("30004"), [this](const QVariantMap& form) { return stock(form); });
    server.registerMainService(QStringLiteral("30005"), [this](const QVariantMap& form) { return list(form); });
    server.registerMainService(QStringLiteral("30006"), [this](const QVariantMap& form) { return remove(form); });
}

AppraisalServices* AppraisalServices::of(const DevServer& server)
{
    // Finds the object by type among the server's direct children, whatever its name; null when
    // there is none.
    return server.findChild<AppraisalServices*>(QString(), Qt::FindDirectChildrenOnly);
}

// The carID must be in the catalogue, as the model is used here unchecked; addReport makes sure of
// it first. The licence date is only copied into the report and does not affect the price.
QVariantMap AppraisalServices::makeReport(const QVariantMap& request) const
{
    const ModelRef ref = findModel(request.value(QStringLiteral("carID")).toString());
    const QDateTime now = localNow();
    const QDate licence = QDate::fromString(request.value(QStringLiteral("licTime")).toString(),
                                            QStringLiteral("yyyy-MM-dd"));
    const double kilometers = request.value(QStringLiteral("kilometer")).toDouble();

    const double years = ageInYears(*ref.model, now.date());
    const double factory = ref.model->factoryPrice;
    // Mileage beyond 1.5 for each year of age. A car younger than a year is still allowed a full
    // year's 1.5, so that a few months' driving is not counted as excess.
    const double excess = std::max(0.0, kilometers - std::max(1.0, years) * kUsualYearlyKilometers);
    // The floor of one half is reached at an excess of about 16.7.
    const double worn = std::max(0.5, 1 - excess * kExcessKilometerCost);
    // With a factory price of 20, an age of 3 and a mileage of 6.5, the excess is 2 and worn is
    // 0.94, so normal is 20 * 0.614125 * 0.94, shown as 11.55; bad is then 10.39 and good 12.47.
    const double normal = factory * std::pow(kYearlyDepreciation, years) * worn;
    // The series' picture: the same of the four sample cars for every model of it.
    const int picture = int(qHash(ref.series->name, 0) % 4) + 1;

    return {
        {QStringLiteral("carName"), carName(ref)},
        {QStringLiteral("carID"), ref.model->number},
        {QStringLiteral("licTime"), licence.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("licCity"), request.value(QStringLiteral("licCity")).toString()},
        {QStringLiteral("kilometer"), request.value(QStringLiteral("kilometer")).toString()},
        {QStringLiteral("reportTime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("purchasePrice"), price(factory * 0.88)},
        {QStringLiteral("factoryPrice"), price(factory)},
        {QStringLiteral("salePrice"), price(factory * 0.96)},
        // In 元: a tenth of the price without value-added tax.
        {QStringLiteral("tax"), QString::number(std::round(factory * 10000 / 1.13 * 0.1))},
        {QStringLiteral("badCondition"), price(normal * kBadFactor)},
        {QStringLiteral("normalCondition"), price(normal)},
        {QStringLiteral("goodCondition"), price(normal * kGoodFactor)},
        {QStringLiteral("imagePath"), QStringLiteral("sample/car-%1.png").arg(picture)},
    };
}

// Returns the new report's GUID, or an empty string, with nothing stored, when the model is
// unknown.
QString AppraisalServices::addReport(const QString& phone, const QVariantMap& request)
{
    if (!findModel(request.value(QStringLiteral("carID")).toString()).model)
        return {};
    QVariantMap made = makeReport(request);
    const QString guid = newGuid();
    made.insert(QStringLiteral("reportGUID"), guid);
    // Kept for the ownership check in report, which takes it out again before replying.
    made.insert(QStringLiteral("owner"), phone);
    m_reports.insert(guid, made);
    QList<QString>& own = m_lists[phone];
    own.prepend(guid);
    // The oldest GUIDs are at the end. Each one dropped from the list takes its report along, or
    // the report would stay in the map with no list leading to it.
    while (own.size() > kMaxReports)
        m_reports.remove(own.takeLast());
    return guid;
}

QVariantList AppraisalServices::reports(const QString& phone) const
{
    QVariantList rows;
    for (const QString& guid : m_lists.value(phone)) {
        const QVariantMap report = m_reports.value(guid);
        QVariantMap row;
        for (const char* key :
             {"carName", "carID", "licTime", "licCity", "kilometer", "reportTime", "reportGUID", "imagePath"})
            row.insert(QString::fromLatin1(key), report.value(QString::fromLatin1(key)));
        // The row shows a single price, the one for normal condition.
        row.insert(QStringLiteral("price"), report.value(QStringLiteral("normalCondition")));
        rows.append(row);
    }
    return rows;
}

// --- Services ------------------------------------------------------------------------------------------

Reply AppraisalServices::submit(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const ModelRef ref = findModel(form.value(QStringLiteral("carID")).toString());
    if (!ref.model)
        return Reply::result(kUnknownModel);
    const QString city = form.value(QStringLiteral("licCity")).toString();
    if (city.trimmed().isEmpty() || city.size() > kMaxTextLength)
        return Reply::result(kBadRequest);
    // Any day the form's date sheet offers: up to the user's today, which may be a day ahead of
    // Shanghai's. Anything else cannot be priced.
    const QDate licence = QDate::fromString(form.value(QStringLiteral("licTime")).toString(),
                                            QStringLiteral("yyyy-MM-dd"));
    // An unreadable date gives an invalid QDate, which is refused here together with dates past
    // tomorrow.
    if (!licence.isValid() || licence > localNow().date().addDays(1))
        return Reply::result(kBadData);
    static const QRegularExpression mileage(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}(\\.[0-9]{1,2})?")));
    const QString kilometer = form.value(QStringLiteral("kilometer")).toString();
    if (!mileage.match(kilometer).hasMatch() || kilometer.toDouble() >= kMaxKilometers)
        return Reply::result(kBadRequest);
    // The model was found above, so the GUID is not empty here.
    const QString guid = addReport(phone, form);
    return Reply::success({{QStringLiteral("reportGUID"), guid}});
}

Reply AppraisalServices::report(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const auto found = m_reports.constFind(form.value(QStringLiteral("reportGUID")).toString());
    // Another user's report gets the same answer as an unknown GUID, so the reply does not reveal
    // that it exists.
    if (found == m_reports.constEnd() || found->value(QStringLiteral("owner")).toString() != phone)
        return Reply::result(kNoSuchRecord);
    // A copy, so that removing the fields leaves the stored report and its owner intact.
    QVariantMap fields = *found;
    fields.remove(QStringLiteral("owner"));
    fields.remove(QStringLiteral("reportGUID"));
    return Reply::success(fields);
}

Reply AppraisalServices::priceLine(const QVariantMap& form)
{
    const ModelRef ref = findModel(form.value(QStringLiteral("carID")).toString());
    if (!ref.model)
        return Reply::result(kUnknownModel);
    const double factory = ref.model->factoryPrice;
    const double age = ageInYears(*ref.model, localNow().date());
    QJsonArray good, normal, bad;
    for (int year = 1; year <= kTrendYears; ++year) {
        // The value after that many more years, without any mileage, which the form does not give.
        // With a factory price of 20 and an age of 3, the first year gives 20 * 0.85^4, shown as
        // 10.44.
        const double value = factory * std::pow(kYearlyDepreciation, age + year);
        good.append(price(value * kGoodFactor));
        normal.append(price(value));
        bad.append(price(value * kBadFactor));
    }
    // The cars of the market whose new price lies within a sixth of this model's.
    const QList<double>& prices = market().newPrices;
    // Both ends count: for a factory price of 18, new prices from 15 to 21 are included.
    const auto band = std::count_if(prices.begin(), prices.end(),
                                    [factory](double each) { return std::abs(each - factory) <= factory / 6; });
    return Reply::success({{QStringLiteral("count"), QString::number(band)},
                           {QStringLiteral("message"), QStringLiteral("以上为预测价格，仅供参考")},
                           {QStringLiteral("GoodConditions"), good.toVariantList()},
                           {QStringLiteral("NormalConditions"), normal.toVariantList()},
                           {QStringLiteral("BadConditions"), bad.toVariantList()}});
}

Reply AppraisalServices::stock(const QVariantMap& form)
{
    const ModelRef ref = findModel(form.value(QStringLiteral("carID")).toString());
    if (!ref.model)
        return Reply::result(kUnknownModel);
    const QDate today = localNow().date();
    const QList<QDate> listed = market().listedBySeries.value(ref.brand->name + QLatin1Char('/') + ref.series->name);
    QVariantList counts;
    // Each figure is a running total of the cars listed up to and including that date, not the
    // number added in that half month.
    for (const QDate& date : halfMonths(today))
        counts.append(QString::number(
            std::count_if(listed.begin(), listed.end(), [&date](const QDate& day) { return day <= date; })));
    // Includes cars listed since the latest half-month date, so it can exceed the last of the
    // counts. A series with no cars on the market gives 0 and the scarcest state.
    const qsizetype now = listed.size();
    const QString state = now >= 20 ? QStringLiteral("库存充足")
        : now >= 5                  ? QStringLiteral("库存一般")
                                    : QStringLiteral("库存紧张");
    return Reply::success({{QStringLiteral("count"), QString::number(now)},
                           {QStringLiteral("state"), state},
                           {QStringLiteral("mounthCount"), counts}});
}

Reply AppraisalServices::list(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const PageRequest asked = PageRequest::of(form);
    if (!asked.isValid(kMaxPageSize) || asked.size == 0)
        return Reply::result(kBadRequest);
    return Reply::success({{QStringLiteral("datas"), asked.rows(reports(phone))}});
}

Reply AppraisalServices::remove(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const QString type = form.value(QStringLiteral("type")).toString();
    QList<QString>& own = m_lists[phone];
    // "0" removes all of the user's reports; "1" removes those named in a JSON array of GUIDs.
    if (type == QLatin1String("0")) {
        for (const QString& guid : std::as_const(own))
            m_reports.remove(guid);
        own.clear();
        return Reply::success();
    }
    if (type != QLatin1String("1"))
        return Reply::result(kBadRequest);
    const QJsonDocument chosen = QJsonDocument::fromJson(
        form.value(QStringLiteral("reportGUIDArray")).toString().toUtf8());
    if (!chosen.isArray() || chosen.array().isEmpty())
        return Reply::result(kBadRequest);
    // The whole array is checked before anything is removed, so a request with one bad element
    // changes nothing.
    for (const QJsonValue& value : chosen.array()) {
        if (!value.isString())
            return Reply::result(kBadRequest);
    }
    // Reports of others or already gone are passed over.
    for (const QJsonValue& value : chosen.array()) {
        const QString guid = value.toString();
        // Finding the GUID in the user's own list is the ownership check; the shared map is
        // touched only after it. A GUID named twice is simply not found the second time.
        if (own.removeAll(guid) > 0)
            m_reports.remove(guid);
    }
    return Reply::success();
}

void registerAppraisalServices(DevServer& server)
{
    // No pointer is kept here: the object is reached as a child of the server, where of() looks
    // for it.
    new AppraisalServices(server);
}

} // namespace devserver
