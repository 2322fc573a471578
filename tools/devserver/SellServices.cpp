/*
 * Keeps sellers' sale orders and viewing appointments and answers the main-server services for
 * them. submit stores an order, attachPhotos lists it, and from then on advance makes the offers
 * and changes the states from the clock. No timer does this: the methods that read or change a
 * listed order call advance, so a state is brought up to date when somebody looks. Orders live in
 * m_orders by guid while each seller keeps a list of guids, so both must be changed together. A
 * seller's record is made on first use, with a few sample appointments in it.
 */
#include "devserver/SellServices.h"

#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "devserver/ServiceForm.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace devserver {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// The photo keys of 30104, in slot order: four of the car, then four of its papers.
const QStringList kPhotoKeys = {QStringLiteral("left45"), QStringLiteral("center"),    QStringLiteral("right45"),
                                QStringLiteral("top"),    QStringLiteral("driverLic"), QStringLiteral("lic1"),
                                QStringLiteral("lic2"),   QStringLiteral("lic3")};

// The answers of 30103 that must not be empty.
const QStringList kRequiredAnswers = {
    QStringLiteral("vehicle"),        QStringLiteral("city"),      QStringLiteral("licenseTime"),
    QStringLiteral("mileage"),        QStringLiteral("transfer"),  QStringLiteral("effluent"),
    QStringLiteral("forceInsurance"), QStringLiteral("insurance"), QStringLiteral("check")};
// These may be empty, but submit still holds them to the length limit and stores them.
const QStringList kOptionalAnswers = {QStringLiteral("vehicleGUID"), QStringLiteral("color")};
// Each of these must parse as a real yyyy-MM-dd date or submit refuses the form.
const QStringList kDateAnswers = {QStringLiteral("licenseTime"), QStringLiteral("forceInsurance"),
                                  QStringLiteral("insurance"), QStringLiteral("check")};

// States a seller may cancel ("8") or delete ("9") an order from.
const QStringList kCancellable = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10")};
// "8" is in this list so that a cancelled order can be deleted afterwards; an order in a
// cancellable state has to be cancelled first. States "5" and "6" are in neither list, so an order
// in one of them can be neither cancelled nor deleted.
const QStringList kDeletable = {QStringLiteral("1"), QStringLiteral("4"),  QStringLiteral("7"),
                                QStringLiteral("8"), QStringLiteral("11"), QStringLiteral("12")};
// Appointment states whose delete button does not show: booked and not yet seen, or in talks.
const QStringList kAppointmentsKept = {QStringLiteral("0"), QStringLiteral("3")};

// vehicle and carType hold UTF-8 Chinese text and must go through fromUtf8; the other fields are
// plain ASCII.
struct SampleCar
{
    const char* vehicle;
    const char* carType;
    const char* nowprice;
    const char* driverange;
    const char* licensetime;
};

const SampleCar kSampleCars[] = {
    {"大众 朗逸 2015款 1.6L 自动舒适版", "准新车", "8.30", "3.20", "2015-06-18"},
    {"丰田 卡罗拉 2014款 1.6L CVT GL", "练手车", "7.50", "5.60", "2014-03-11"},
    {"本田 飞度 2016款 1.5L CVT 时尚型", "女性专享", "6.80", "2.10", "2016-09-02"},
};
// Read with the same index as kSampleCars, so a car added there needs a state here. "1" can be
// deleted at once, while "0" and "3" are refused by changeAppointment.
const char* const kSampleAppointmentStates[] = {"0", "1", "3"};

// Random decimal digits as text rather than as a number, so leading zeros stay and the length is
// exact: code(6) may give "042917".
QString code(int digits)
{
    QString text;
    for (int i = 0; i < digits; ++i)
        text.append(QChar(u'0' + QRandomGenerator::global()->bounded(10)));
    return text;
}

// The part of a dealer an offer needs. Rows are filled by position, so the order of the fields
// must match the braces in dealers() and offerDealers().
struct Dealer
{
    QString guid;
    QString city;
    QString name;
    QString address;
    QString gps; // latitude first
};

// A file that can't be opened or parsed gives a null document, whose array() and object() are
// empty. The tables built from it then come out empty instead of failing.
QJsonDocument readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

// Offers give a position latitude first; the dealer tables write longitude first.
QString latitudeFirst(const QString& lonLat)
{
    // "108.94,34.26" becomes "34.26,108.94". Text that does not split into exactly two parts gives
    // an empty string.
    const QStringList parts = lonLat.split(QLatin1Char(','));
    return parts.size() == 2 ? parts.at(1) + QLatin1Char(',') + parts.at(0) : QString();
}

// The hand-written dealers, read once on first use and kept for the life of the process. They
// supply the sample appointments and are the last resort of offerDealers.
const QList<Dealer>& dealers()
{
    static const QList<Dealer> table = [] {
        QList<Dealer> all;
        for (const QJsonValue& value : readJson(QStringLiteral(":/devserver/home/dealers.json")).array()) {
            const QJsonObject row = value.toObject();
            all.append({row[QStringLiteral("guid")].toString(), row[QStringLiteral("city")].toString(),
                        row[QStringLiteral("businessName")].toString(),
                        row[QStringLiteral("businessDetail")].toString(),
                        latitudeFirst(row[QStringLiteral("businessGPS")].toString())});
        }
        return all;
    }();
    return table;
}

// fullName keeps the gazetteer's own spelling for use in addresses; the key of the table is the
// shortened form.
struct Seat
{
    QString fullName;
    double longitude = 0;
    double latitude = 0;
};

// Each city's seat from the gazetteer, by the city's key.
const QHash<QString, Seat>& seats()
{
    // Keys go through cityKey, as the lookup in offerDealers does, so "西安市" and "陕西 西安" both
    // arrive at "西安". If two places share a key, the later one replaces the earlier.
    static const QHash<QString, Seat> table = [] {
        QHash<QString, Seat> all;
        const QJsonArray cities =
            readJson(QStringLiteral(":/devserver/gazetteer.json")).object().value(QStringLiteral("cities")).toArray();
        for (const QJsonValue& value : cities) {
            const QJsonObject place = value.toObject();
            const QString name = place.value(QStringLiteral("city")).toString();
            all.insert(
                SampleMarket::cityKey(name),
                {name, place.value(QStringLiteral("lon")).toDouble(), place.value(QStringLiteral("lat")).toDouble()});
        }
        return all;
    }();
    return table;
}

// "%1" takes the city key. Names are picked by n modulo the table size, so the sixth made dealer
// has the first name again but a guid of its own.
const char* const kOfferDealerNames[] = {"%1车易收二手车", "%1诚达汽车收购", "%1好车行", "%1顺通车业", "%1安信二手车"};

// The dealers who make offers on an order of the city: the market's dealers there, topped up with a few
// more round the city's seat, so that every offer comes from another dealer and every pin lies in the
// city. A city the gazetteer does not know falls back to the hand-written dealers.
QList<Dealer> offerDealers(const QString& cityText)
{
    // The pool is built anew on each call, and makeOffer picks from it by position. The order and
    // the contents must therefore depend on the city alone, or the offers of one order could name
    // the same dealer twice.
    const QString key = SampleMarket::cityKey(cityText);
    QList<Dealer> pool;
    for (const SampleMarket::Dealer& dealer : SampleMarket::dealersOf(key))
        pool.append({dealer.guid, dealer.city, dealer.name, dealer.detail, latitudeFirst(dealer.gps)});
    const auto seat = seats().constFind(key);
    if (seat == seats().constEnd())
        return pool.isEmpty() ? dealers() : pool;
    // Each round adds one dealer, so the loop ends at kMaxOffers. A city whose market already has
    // that many gets none added.
    for (int n = 0; pool.size() < SellServices::kMaxOffers; ++n) {
        const size_t h = qHash(key + QString::number(n));
        // The remainder runs from 0 to 2000, so the shift is at most 0.04 degrees either way. A
        // remainder of 1500 gives 500 * 0.00004 = 0.02 degrees north.
        const double latitude = seat->latitude + (double(h % 2001) - 1000) * 0.00004;
        // Takes higher bits of the same hash, so that the shift east or west does not simply
        // follow the one north or south. It is at most 0.05 degrees.
        const double longitude = seat->longitude + (double((h >> 11) % 2001) - 1000) * 0.00005;
        // A version 5 UUID is computed from the namespace and the name, so city and n give the
        // same guid each time the pool is rebuilt. A random guid would make an offer's dealer
        // impossible to find again.
        pool.append({QUuid::createUuidV5(QUuid(QStringLiteral("{6c1f3e0a-52a4-4bd8-9d0e-0ffe75000000}")),
                                         key + QLatin1Char('#') + QString::number(n))
                         .toString(QUuid::WithoutBraces),
                     key, QString::fromUtf8(kOfferDealerNames[n % std::size(kOfferDealerNames)]).arg(key),
                     QStringLiteral("%1中心大道%2号").arg(seat->fullName).arg(h % 300 + 1),
                     QString::number(latitude, 'f', 6) + QLatin1Char(',') + QString::number(longitude, 'f', 6)});
    }
    return pool;
}

} // namespace

// The handlers capture this, so the object must live as long as the server can call them.
SellServices::SellServices(DevServer& server)
    : UserServices(server)
{
    server.registerMainService(QStringLiteral("30101"), [this](const QVariantMap& form) { return progress(form); });
    server.registerMainService(QStringLiteral("30103"), [this](const QVariantMap& form) { return submit(form); });
    server.registerMainService(QStringLiteral("30104"), [this](const QVariantMap& form) { return attachPhotos(form); });
    server.registerMainService(QStringLiteral("30105"), [this](const QVariantMap& form) { return listOrders(form); });
    server.registerMainService(QStringLiteral("30112"), [this](const QVariantMap& form) { return changeOrder(form); });
    server.registerMainService(QStringLiteral("30323"),
                               [this](const QVariantMap& form) { return listAppointments(form); });
    server.registerMainService(QStringLiteral("30327"),
                               [this](const QVariantMap& form) { return changeAppointment(form); });
}

// Finds the object among the server's direct children; null if registerSellServices has not been
// called for this server.
SellServices* SellServices::of(const DevServer& server)
{
    return server.findChild<SellServices*>(QString(), Qt::FindDirectChildrenOnly);
}

// Negative values count as 0, and with both at 0 all offers are due as soon as an order is listed.
// advance reads the schedule on each call, so a change also moves the offers not yet made of
// orders already listed.
void SellServices::setOfferSchedule(int firstOfferSeconds, int offerIntervalSeconds)
{
    m_firstOfferSeconds = std::max(0, firstOfferSeconds);
    m_offerIntervalSeconds = std::max(0, offerIntervalSeconds);
}

// Makes the seller's record on first use, even when the caller only wants to read. The seeded
// flag, not an empty list, decides about the samples, so a seller who deletes them all does not
// get them back.
SellServices::Seller& SellServices::seller(const QString& phone)
{
    Seller& found = m_sellers[phone];
    if (!found.seeded) {
        // A few viewings booked earlier, so that the records have something to show.
        found.seeded = true;
        // Times are counted from the first use. The first car was pushed ten days ago, booked two
        // days ago and is to be seen tomorrow at 10:00; each following car moves the past dates a
        // day back and the viewing a day on.
        const qint64 today = now();
        for (int i = 0; i < int(std::size(kSampleCars)); ++i) {
            const SampleCar& car = kSampleCars[i];
            // value() gives an empty dealer when the table has fewer rows than there are sample
            // cars.
            const Dealer dealer = dealers().value(i);
            found.appointments.append(QVariantMap{
                {QStringLiteral("addTime"), timeText(today - (i + 2) * kSecondsPerDay)},
                {QStringLiteral("appointcode"), code(6)},
                {QStringLiteral("appointcodestate"), QStringLiteral("0")},
                {QStringLiteral("appointtime"),
                 timeText(today + (i + 1) * kSecondsPerDay).left(11) + QStringLiteral("10:00")},
                {QStringLiteral("business"), dealer.name},
                {QStringLiteral("carType"), QString::fromUtf8(car.carType)},
                {QStringLiteral("city"), dealer.city},
                {QStringLiteral("date"), timeText(today - (i + 2) * kSecondsPerDay).left(10)},
                {QStringLiteral("driverange"), QString::fromLatin1(car.driverange)},
                {QStringLiteral("guid"), newGuid()},
                {QStringLiteral("imagePath"), QStringLiteral("sample/car-%1.png").arg(i + 1)},
                {QStringLiteral("licensetime"), QString::fromLatin1(car.licensetime)},
                {QStringLiteral("nowprice"), QString::fromLatin1(car.nowprice)},
                {QStringLiteral("pushDate"), timeText(today - (i + 10) * kSecondsPerDay).left(10)},
                {QStringLiteral("state"), QString::fromLatin1(kSampleAppointmentStates[i])},
                {QStringLiteral("title"), QString::fromUtf8(car.vehicle)},
                {QStringLiteral("tradingcode"), code(6)},
                {QStringLiteral("tradingcodestate"), QStringLiteral("0")},
                {QStringLiteral("vehicle"), QString::fromUtf8(car.vehicle)},
                {QStringLiteral("contactPhone"), phone},
            });
        }
    }
    return found;
}

// Null both for an unknown guid and for another seller's order, so callers answer the two alike.
// The pointer leads into m_orders and must not be used after an order has been added or removed.
SellServices::Order* SellServices::ownOrder(const QString& phone, const QString& guid)
{
    const auto found = m_orders.find(guid);
    if (found == m_orders.end() || found->owner != phone)
        return nullptr;
    return &found.value();
}

// Both places must be cleared: a guid left in the seller's list would make orders() create an
// empty order through m_orders[guid].
void SellServices::dropOrder(const QString& phone, const QString& guid)
{
    m_orders.remove(guid);
    seller(phone).orders.removeAll(guid);
}

// --- Order states and offers -------------------------------------------------------------------------

void SellServices::listOrder(Order& order, qint64 at)
{
    // listedAt is what offers and windows are reckoned from; addTime in the row is the same moment
    // as text for the client.
    order.listed = true;
    order.listedAt = at;
    order.row.insert(QStringLiteral("addTime"), timeText(at));
    order.row.insert(QStringLiteral("state"), QStringLiteral("0"));
}

QVariantMap SellServices::makeOffer(const Order& order, int index, qint64 at) const
{
    // The guid's hash sets the starting place in the pool and index steps on from there, so
    // neighbouring offers come from different dealers as long as the pool is no smaller than the
    // number of offers.
    const QList<Dealer> pool = offerDealers(order.row.value(QStringLiteral("city")).toString());
    const size_t seed = qHash(order.row.value(QStringLiteral("saleGUID")).toString());
    const Dealer dealer = pool.isEmpty() ? Dealer() : pool.at(int((seed + size_t(index)) % size_t(pool.size())));

    // A price the car's age and mileage make plausible, each dealer a little apart from the others.
    const int year = QDate::fromString(order.row.value(QStringLiteral("licenseTime")).toString(),
                                       QStringLiteral("yyyy-MM-dd"))
                         .year();
    // An unreadable date has year 0, and the car then counts as five years old. A date in the
    // future counts as age 0.
    const int age = year > 0 ? std::max(0, QDate::currentDate().year() - year) : 5;
    const double mileage = order.row.value(QStringLiteral("kilometer")).toString().toDouble();
    // With a seed remainder of 600, an age of 4 and a mileage of 3.2, this is 6 + 6 - 3.6 - 0.48 =
    // 7.92. The first offer is then 7.92 * 0.94 = 7.44 and the second 7.92 * 0.965 = 7.64. The
    // floor of 1.5 keeps old cars from a price of zero or less.
    const double base = std::max(1.5, 6.0 + double(seed % 1500) / 100.0 - age * 0.9 - mileage * 0.15);
    const double price = base * (0.94 + 0.025 * index);

    return {{QStringLiteral("priceGUID"), newGuid()},
            {QStringLiteral("businessGUID"), dealer.guid},
            {QStringLiteral("businessName"), dealer.name},
            {QStringLiteral("businessAddress"), dealer.address},
            {QStringLiteral("businessGPS"), dealer.gps},
            {QStringLiteral("imagePath"), QStringLiteral("sample/car-%1.png").arg(index % 4 + 1)},
            {QStringLiteral("price"), QString::number(price, 'f', 2)},
            {QStringLiteral("priceTime"), timeText(at)},
            {QStringLiteral("readState"), QStringLiteral("1")},
            {QStringLiteral("grade"), QStringLiteral("0")}};
}

// Brings a listed order up to the present: first the offers that have fallen due, then the states,
// then the counts. Calling it again at the same moment changes nothing, so callers may do so
// freely. An order still without photos is left alone.
void SellServices::advance(Order& order)
{
    if (!order.listed)
        return;
    const qint64 current = now();
    const QString state = order.row.value(QStringLiteral("state")).toString();
    // A period that is missing or not a number reads as 0, which closes its window at the moment
    // of listing.
    const qint64 openUntil = order.listedAt + order.row.value(QStringLiteral("period")).toLongLong() * kSecondsPerDay;
    if (state == QLatin1String("0")) {
        // Hashing the guid gives the same target on every call without storing it; a random number
        // would change from one look to the next. With limits of 3 and 6 the remainder runs from 0
        // to 3, so both limits can occur.
        const int expected = kMinOffers
            + int(qHash(order.row.value(QStringLiteral("saleGUID")).toString()) % (kMaxOffers - kMinOffers + 1));
        // Starts after the offers already made, so none is made twice. With a first delay of 10
        // seconds and an interval of 60, offers fall due at 10, 70 and 130 seconds; a look at 100
        // seconds finds two.
        for (int k = int(order.offers.size()); k < expected; ++k) {
            const qint64 at = order.listedAt + m_firstOfferSeconds + qint64(k) * m_offerIntervalSeconds;
            if (at > current || at > openUntil)
                break;
            order.offers.append(makeOffer(order, k, at));
        }
        // Must come after the loop: an order not looked at until its period is over still gets the
        // offers due within it, and so goes to "2" rather than "1".
        if (current >= openUntil)
            order.row.insert(QStringLiteral("state"),
                             order.offers.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const qint64 acceptUntil = order.listedAt
        + order.row.value(QStringLiteral("acceptPeriod")).toLongLong() * kSecondsPerDay;
    // Reads the state again instead of using the variable above, since it may just have become
    // "2". One call after a long pause can thus go from "0" through "2" to "4".
    if (order.row.value(QStringLiteral("state")).toString() == QLatin1String("2") && current >= acceptUntil)
        order.row.insert(QStringLiteral("state"), QStringLiteral("4"));
    // Every window counts from the listing, as the app's countdowns do.
    const struct
    {
        const char* state;
        const char* period;
        const char* expired;
    } windows[] = {{"3", "bargainingPeriod", "12"}, {"10", "pricePeriod", "11"}};
    // These states are not reached by the clock but set through updateOrder or addOrder. Neither
    // expired state starts another window, so at most one of the two rounds applies.
    for (const auto& window : windows) {
        const qint64 until = order.listedAt
            + order.row.value(QString::fromLatin1(window.period)).toLongLong() * kSecondsPerDay;
        if (order.row.value(QStringLiteral("state")).toString() == QLatin1String(window.state) && current >= until)
            order.row.insert(QStringLiteral("state"), QString::fromLatin1(window.expired));
    }

    // New offers carry readState "1", so any other value counts as read. Both counts are written
    // anew each time, replacing whatever addOrder or updateOrder put there.
    int read = 0;
    for (const QVariant& offer : std::as_const(order.offers))
        read += offer.toMap().value(QStringLiteral("readState")).toString() != QLatin1String("1");
    order.row.insert(QStringLiteral("totalCount"), QString::number(order.offers.size()));
    order.row.insert(QStringLiteral("readCount"), QString::number(read));
}

// --- Services ------------------------------------------------------------------------------------------

Reply SellServices::progress(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    // Reports an order that was submitted but has no photos yet, with its guid, so that the client
    // can go on with it.
    for (const QString& guid : std::as_const(seller(phone).orders)) {
        if (!m_orders.value(guid).listed)
            return Reply::success({{QStringLiteral("process"), QStringLiteral("1")}, {QStringLiteral("guid"), guid}});
    }
    return Reply::success({{QStringLiteral("process"), QStringLiteral("0")}});
}

Reply SellServices::submit(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    // All checks come before the first change, so a refused form leaves an earlier unfinished
    // order in place.
    for (const QString& key : kRequiredAnswers + kOptionalAnswers) {
        const QString value = field(form, key);
        if (value.size() > kMaxTextLength || (kRequiredAnswers.contains(key) && value.trimmed().isEmpty()))
            return Reply::result(kBadRequest);
    }
    for (const QString& key : kDateAnswers)
        if (!QDate::fromString(field(form, key), QStringLiteral("yyyy-MM-dd")).isValid())
            return Reply::result(kBadRequest);
    static const QRegularExpression mileage(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}(\\.[0-9]{0,2})?")));
    // Up to four digits, then optionally a point and up to two decimals: "3.2" and "3." pass, ".5"
    // and "3.255" do not.
    if (!mileage.match(field(form, QStringLiteral("mileage"))).hasMatch()
        || wholeNumber(form, QStringLiteral("transfer"), 2) < 0)
        return Reply::result(kBadRequest);
    // The message must be a JSON array of exactly five strings, each "0" or "1". A bare number 1
    // is refused too, because toString() gives an empty string for it.
    const QJsonArray answers = QJsonDocument::fromJson(field(form, QStringLiteral("message")).toUtf8()).array();
    if (answers.size() != 5)
        return Reply::result(kBadRequest);
    for (const QJsonValue& answer : answers)
        if (answer.toString() != QLatin1String("0") && answer.toString() != QLatin1String("1"))
            return Reply::result(kBadRequest);

    // The loop below walks a copy of the list, because dropOrder removes guids from owner.orders
    // as it goes.
    Seller& owner = seller(phone);
    // A new order replaces one whose photos never came.
    for (const QString& guid : QList<QString>(owner.orders))
        if (!m_orders.value(guid).listed)
            dropOrder(phone, guid);
    // Counted after the unfinished order is dropped, so that one takes no place. Cancelled orders
    // do count until they are deleted.
    if (owner.orders.size() >= kMaxOrders)
        return Reply::result(kAddRefused);

    Order order;
    order.owner = phone;
    const QString guid = newGuid();
    // Keeps the answers as they were sent, including those that have no place in the row;
    // submission() gives them back.
    for (const QString& key : kRequiredAnswers + kOptionalAnswers + QStringList{QStringLiteral("message")})
        order.submitted.insert(key, field(form, key));
    // The row as the client's lists show it, where "mileage" is called "kilometer". Its state is
    // already "0", but the order stays out of the records until attachPhotos lists it; addTime is
    // then set again.
    order.row = {
        {QStringLiteral("saleGUID"), guid},
        {QStringLiteral("imagePath"), QString()},
        {QStringLiteral("vehicle"), field(form, QStringLiteral("vehicle"))},
        {QStringLiteral("licenseTime"), field(form, QStringLiteral("licenseTime"))},
        {QStringLiteral("city"), field(form, QStringLiteral("city"))},
        {QStringLiteral("kilometer"), field(form, QStringLiteral("mileage"))},
        {QStringLiteral("addTime"), timeText(now())},
        {QStringLiteral("period"), QString::number(kPeriodDays)},
        {QStringLiteral("acceptPeriod"), QString::number(kAcceptPeriodDays)},
        {QStringLiteral("acceptTime"), QString()},
        {QStringLiteral("aPriceTime"), QString()},
        {QStringLiteral("type"), QStringLiteral("0")},
        {QStringLiteral("state"), QStringLiteral("0")},
        {QStringLiteral("price"), QString()},
        {QStringLiteral("orderNumber"),
         QStringLiteral("MC") + timeText(now()).left(10).remove(QLatin1Char('-')) + code(6)},
        {QStringLiteral("validateCode"), code(6)},
        {QStringLiteral("completeCode"), code(6)},
        {QStringLiteral("quoteState"), QStringLiteral("0")},
        {QStringLiteral("bargainingPeriod"), QString::number(kBargainingPeriodDays)},
        {QStringLiteral("pricePeriod"), QString::number(kPricePeriodDays)},
    };
    m_orders.insert(guid, order);
    owner.orders.append(guid);
    return Reply::success({{QStringLiteral("guid"), guid}});
}

Reply SellServices::attachPhotos(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    Order* order = ownOrder(phone, field(form, QStringLiteral("saleGUID")));
    if (!order)
        return Reply::result(kNoSuchRecord);
    // The state must be current before it is judged, or photos could still be changed after the
    // offer period has run out.
    advance(*order);
    if (order->listed && order->row.value(QStringLiteral("state")).toString() != QLatin1String("0"))
        return Reply::result(kChangeRefused);

    QStringList paths;
    // All eight keys must be present, though single ones may be empty. Nothing is stored until
    // every path has passed, so a bad one leaves the earlier photos as they were.
    for (const QString& key : kPhotoKeys) {
        if (!form.contains(key))
            return Reply::result(kBadRequest);
        const QString path = field(form, key);
        // Only pictures the upload server holds.
        if (!path.isEmpty() && (path.size() > kMaxTextLength || m_server.image(path).isEmpty()))
            return Reply::result(kBadRequest);
        paths.append(path);
    }
    // The first filled slot becomes the cover: with "left45" empty and "center" filled, it is
    // "center". At least one picture is needed.
    const auto cover = std::find_if(paths.begin(), paths.end(), [](const QString& path) { return !path.isEmpty(); });
    if (cover == paths.end())
        return Reply::result(kBadRequest);

    for (int slot = 0; slot < kPhotoKeys.size(); ++slot)
        order->submitted.insert(kPhotoKeys.at(slot), paths.at(slot));
    order->row.insert(QStringLiteral("imagePath"), *cover);
    // New photos for an order already listed do not restart its clock or touch its offers.
    if (!order->listed)
        listOrder(*order, now());
    return Reply::success({{QStringLiteral("GUID"), order->row.value(QStringLiteral("saleGUID"))}});
}

Reply SellServices::listOrders(const QVariantMap& form)
{
    // Goes through orders(), so each state on the page is current.
    return listPage(form, kMaxPageSize, [this](const QString& phone) { return orders(phone); });
}

Reply SellServices::changeOrder(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const QString guid = field(form, QStringLiteral("saleGUID"));
    const QString wanted = field(form, QStringLiteral("state"));
    if (wanted != QLatin1String("8") && wanted != QLatin1String("9"))
        return Reply::result(kBadRequest);
    Order* order = ownOrder(phone, guid);
    if (!order)
        return Reply::result(kNoSuchRecord);
    // The clock may have moved the order on since the seller last saw it, so the request is judged
    // by the state as it is now.
    advance(*order);
    const QString state = order->row.value(QStringLiteral("state")).toString();
    if (wanted == QLatin1String("8")) {
        if (!order->listed) {
            // Never shown in the records: it goes as if it had never been.
            dropOrder(phone, guid);
            return Reply::success();
        }
        if (!kCancellable.contains(state))
            return Reply::result(kChangeRefused);
        // A cancelled order stays in the records; a second request with "9" removes it. advance
        // makes no more offers for it, as it does so only in state "0".
        order->row.insert(QStringLiteral("state"), QStringLiteral("8"));
        return Reply::success();
    }
    if (!order->listed || !kDeletable.contains(state))
        return Reply::result(kChangeRefused);
    // The order pointer is dead after this call.
    dropOrder(phone, guid);
    return Reply::success();
}

Reply SellServices::listAppointments(const QVariantMap& form)
{
    return listPage(form, kMaxPageSize, [this](const QString& phone) { return appointments(phone); });
}

Reply SellServices::changeAppointment(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    if (field(form, QStringLiteral("state")) != QLatin1String("2"))
        return Reply::result(kBadRequest);
    const QString guid = field(form, QStringLiteral("guid"));
    // appointments() returns a copy, so rows can be erased from the seller's own list inside the
    // loop.
    for (const QVariant& each : appointments(phone)) {
        const QVariantMap row = each.toMap();
        if (row.value(QStringLiteral("guid")).toString() != guid)
            continue;
        // Booked viewings stay booked ("0") until the car has been seen.
        if (kAppointmentsKept.contains(row.value(QStringLiteral("state")).toString()))
            return Reply::result(kChangeRefused);
        QVariantList& own = seller(phone).appointments;
        own.erase(std::remove_if(own.begin(), own.end(),
                                 [&guid](const QVariant& kept) {
                                     return kept.toMap().value(QStringLiteral("guid")).toString() == guid;
                                 }),
                  own.end());
        return Reply::success();
    }
    return Reply::result(kNoSuchRecord);
}

// --- Access for tests and neighbouring services ----------------------------------------------------------

QString SellServices::addOrder(const QString& phone, const QVariantMap& row)
{
    // Adds an order that is listed at once, past the checks and the limit of submit. Whatever the
    // caller's row leaves out keeps the defaults set below.
    Seller& owner = seller(phone);
    Order order;
    order.owner = phone;
    const QString guid = newGuid();
    listOrder(order, now());
    order.row.insert(QStringLiteral("saleGUID"), guid);
    order.row.insert(QStringLiteral("imagePath"), QStringLiteral("sample/car-1.png"));
    order.row.insert(QStringLiteral("vehicle"), QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版"));
    order.row.insert(QStringLiteral("licenseTime"), QStringLiteral("2015-06-18"));
    order.row.insert(QStringLiteral("city"), QStringLiteral("陕西 西安"));
    order.row.insert(QStringLiteral("kilometer"), QStringLiteral("3.2"));
    order.row.insert(QStringLiteral("period"), QString::number(kPeriodDays));
    order.row.insert(QStringLiteral("acceptPeriod"), QString::number(kAcceptPeriodDays));
    order.row.insert(QStringLiteral("bargainingPeriod"), QString::number(kBargainingPeriodDays));
    order.row.insert(QStringLiteral("pricePeriod"), QString::number(kPricePeriodDays));
    order.row.insert(QStringLiteral("price"), QString());
    order.row.insert(QStringLiteral("validateCode"), code(6));
    order.row.insert(QStringLiteral("completeCode"), code(6));
    for (auto it = row.begin(); it != row.end(); ++it)
        order.row.insert(it.key(), it.value());
    // Set again after the caller's values, because the row's guid must equal the key in m_orders.
    order.row.insert(QStringLiteral("saleGUID"), guid);
    // A caller's addTime moves the listing itself. An order dated into the past then gets its due
    // offers and expired states at the next advance.
    if (const std::optional<qint64> listed = secondsOf(order.row.value(QStringLiteral("addTime")).toString()))
        order.listedAt = *listed;
    m_orders.insert(guid, order);
    owner.orders.append(guid);
    return guid;
}

QVariantList SellServices::orders(const QString& phone)
{
    // Pointers into m_orders hold here because each guid in the list already has its order, so the
    // lookups add nothing.
    QList<Order*> listed;
    for (const QString& guid : std::as_const(seller(phone).orders)) {
        Order& order = m_orders[guid];
        advance(order);
        if (order.listed)
            listed.append(&order);
    }
    // Newest first; orders listed in the same second keep the order in which they were added.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Order* a, const Order* b) { return a->listedAt > b->listedAt; });
    QVariantList rows;
    for (const Order* order : listed)
        rows.append(order->row);
    return rows;
}

QVariantList SellServices::offers(const QString& saleGUID)
{
    const auto found = m_orders.find(saleGUID);
    if (found == m_orders.end())
        return {};
    // Makes the offers that have fallen due, so the list is complete up to now.
    advance(found.value());
    return found->offers;
}

std::optional<QVariantMap> SellServices::order(const QString& phone, const QString& saleGUID)
{
    Order* found = ownOrder(phone, saleGUID);
    // An order without photos counts as absent, as it does in the records.
    if (!found || !found->listed)
        return std::nullopt;
    advance(*found);
    return found->row;
}

QString SellServices::orderOfOffer(const QString& phone, const QString& priceGUID)
{
    // An offer row without a priceGUID reads as empty and would otherwise match.
    if (priceGUID.isEmpty())
        return QString();
    for (const QString& guid : std::as_const(seller(phone).orders)) {
        Order& order = m_orders[guid];
        advance(order);
        for (const QVariant& offer : std::as_const(order.offers))
            if (offer.toMap().value(QStringLiteral("priceGUID")).toString() == priceGUID)
                return guid;
    }
    return QString();
}

// Writes to the row only. A changed state or period counts from the next advance, but a changed
// addTime does not move listedAt as it does in addOrder.
void SellServices::updateOrder(const QString& saleGUID, const QVariantMap& changes)
{
    const auto found = m_orders.find(saleGUID);
    if (found == m_orders.end())
        return;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        found->row.insert(it.key(), it.value());
}

bool SellServices::updateOffer(const QString& saleGUID, const QString& priceGUID, const QVariantMap& changes)
{
    const auto found = m_orders.find(saleGUID);
    if (found == m_orders.end())
        return false;
    for (QVariant& each : found->offers) {
        QVariantMap offer = each.toMap();
        if (offer.value(QStringLiteral("priceGUID")).toString() != priceGUID)
            continue;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            offer.insert(it.key(), it.value());
        // toMap() gave a copy, so the changed offer has to be written back.
        each = offer;
        // Refreshes readCount when readState was changed. This may add offers and move the list,
        // so the loop must be left right after it.
        advance(found.value());
        return true;
    }
    return false;
}

int SellServices::dealerCount(const QString& city)
{
    // The size of the pool makeOffer draws from, made dealers and fallback included.
    return int(offerDealers(city).size());
}

QVariantMap SellServices::submission(const QString& saleGUID) const
{
    // An unknown guid gives an empty map, and so does an order from addOrder, which had no form.
    return m_orders.value(saleGUID).submitted;
}

QString SellServices::addAppointment(const QString& phone, const QVariantMap& row)
{
    QVariantList& rows = seller(phone).appointments;
    // The newest appointment serves as the pattern, so a caller needs to pass only the values that
    // differ.
    QVariantMap appointment = rows.isEmpty() ? QVariantMap() : rows.first().toMap();
    for (auto it = row.begin(); it != row.end(); ++it)
        appointment.insert(it.key(), it.value());
    const QString guid = newGuid();
    // Comes after the caller's values, so the new row never shares the guid of its pattern.
    appointment.insert(QStringLiteral("guid"), guid);
    // Rows are kept newest first, so at the limit the last one, the oldest, makes room.
    if (rows.size() >= kMaxAppointments)
        rows.removeLast();
    rows.prepend(appointment);
    return guid;
}

QVariantList SellServices::appointments(const QString& phone)
{
    return seller(phone).appointments;
}

void registerSellServices(DevServer& server)
{
    // No pointer is kept here; of() finds the object again through the server.
    new SellServices(server);
}

} // namespace devserver
