/*
 * Keeps users' buy requests and works out dealers' recommendations at the moment a request is
 * read, so no timer runs. submit and addRequest both end in store, which picks the cars a request
 * will be offered, puts it in m_requests and adds its GUID to the user's list in m_byUser; the two
 * tables must change together, as remove also does. The reading calls run advance first, which
 * brings a request up to the current time. markRead then works on the recommendations those reads
 * have produced.
 */
#include "devserver/BuyServices.h"

#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "devserver/ServiceForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace devserver {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
// Validity in days by the request's "period".
constexpr int kPeriodDays[] = {1, 3, 7, 10, 30};
constexpr int kSampleImages = 4;

// How long a request runs, by how soon the buyer wants the car.
QString periodFor(const QString& buyTime)
{
    // The result is an index into kPeriodDays, not a number of days: the first text gives 2 and so
    // 7 days, the second 3 and so 10 days, anything else 4 and so 30 days.
    if (buyTime == QStringLiteral("7天之内"))
        return QStringLiteral("2");
    if (buyTime == QStringLiteral("15天之内"))
        return QStringLiteral("3");
    return QStringLiteral("4");
}

qint64 validityDays(const QString& period)
{
    // A text that is no number reads as 0, and an index outside the table moves to the nearer end,
    // so the lookup stays in range: 9 gives 30 days, -1 gives one day.
    const qint64 index = period.toLongLong();
    return kPeriodDays[std::clamp<qint64>(index, 0, qint64(std::size(kPeriodDays)) - 1)];
}

// The cars of the request's city, one dealer after another in turn, so that several dealers recommend.
QVariantList carsToRecommend(const QString& city, size_t seed, int wanted)
{
    QList<SampleMarket::Dealer> dealers = SampleMarket::dealersOf(SampleMarket::cityKey(city));
    // A city without dealers borrows up to three from the front of the whole market, so its
    // requests can still get recommendations.
    if (dealers.isEmpty() && !SampleMarket::dealers().isEmpty())
        dealers = SampleMarket::dealers().mid(0, 3);
    QList<QList<QVariantMap>> stock;
    for (const SampleMarket::Dealer& dealer : std::as_const(dealers)) {
        const QList<QVariantMap> cars = SampleMarket::carsOf(dealer);
        if (!cars.isEmpty())
            stock.append(cars);
    }
    QVariantList chosen;
    // Each round takes one car from each dealer that has not run out; the seed shifts the first
    // dealer and the first car. With seed 7 and dealers 0 and 1 holding 3 and 2 cars, round 0
    // takes car 7 % 2 = 1 of dealer 1, then car 7 % 3 = 1 of dealer 0; round 1 takes cars 0 and 2,
    // and round 2 only car 0 of dealer 0.
    for (int round = 0; chosen.size() < wanted && !stock.isEmpty(); ++round) {
        bool any = false;
        for (qsizetype d = 0; d < stock.size() && chosen.size() < wanted; ++d) {
            const QList<QVariantMap>& cars = stock.at(qsizetype((seed + size_t(d)) % size_t(stock.size())));
            // A dealer's cars come round again after as many rounds as it has cars, so stopping
            // there keeps a car from being chosen twice.
            if (round < cars.size()) {
                chosen.append(cars.at(qsizetype((seed + size_t(round)) % size_t(cars.size()))));
                any = true;
            }
        }
        if (!any)
            break;
    }
    return chosen;
}

} // namespace

BuyServices::BuyServices(DevServer& server)
    : UserServices(server)
{
    server.registerMainService(QStringLiteral("30203"), [this](const QVariantMap& form) { return submit(form); });
    server.registerMainService(QStringLiteral("30204"), [this](const QVariantMap& form) { return list(form); });
    server.registerMainService(QStringLiteral("30205"), [this](const QVariantMap& form) { return remove(form); });
    server.registerMainService(QStringLiteral("30207"),
                               [this](const QVariantMap& form) { return listRecommendations(form); });
    server.registerMainService(QStringLiteral("30208"), [this](const QVariantMap& form) { return markRead(form); });
}

BuyServices* BuyServices::of(const DevServer& server)
{
    return server.findChild<BuyServices*>(QString(), Qt::FindDirectChildrenOnly);
}

void BuyServices::setRecommendSchedule(int firstSeconds, int intervalSeconds)
{
    // Negative times count as 0. Running requests follow the change too, since advance reads both
    // fields anew on each call.
    m_firstSeconds = std::max(0, firstSeconds);
    m_intervalSeconds = std::max(0, intervalSeconds);
}

void BuyServices::setRecommendationsPerRequest(int count)
{
    // 0 brings back the default number. Requests already stored keep theirs, as store fixes it
    // once.
    m_perRequest = std::clamp(count, 0, kMaxRecommendations);
}

QString BuyServices::store(const QString& phone, QVariantMap row, qint64 madeAt)
{
    const QString guid = newGuid();
    const size_t seed = qHash(guid);
    row.insert(QStringLiteral("buyGUID"), guid);
    row.insert(QStringLiteral("addTime"), timeText(madeAt));
    Request request;
    request.owner = phone;
    request.madeAt = madeAt;
    // Without a set number the GUID's hash decides: a hash of 13 gives 4 + 13 % 5 = 7 cars.
    request.planned = m_perRequest > 0 ? m_perRequest : 4 + int(seed % 5);
    request.cars = carsToRecommend(row.value(QStringLiteral("buyCity")).toString(), seed, request.planned);
    // The market may have had fewer cars than asked for; advance indexes cars up to planned, so
    // the two must agree.
    request.planned = int(request.cars.size());
    request.row = std::move(row);
    m_requests.insert(guid, std::move(request));
    m_byUser[phone].append(guid);
    return guid;
}

QString BuyServices::addRequest(const QString& phone, const QVariantMap& row)
{
    QVariantMap full{{QStringLiteral("model"), QStringLiteral("大众 朗逸 2015款 1.6L 自动舒适版")},
                     {QStringLiteral("buyCity"), QStringLiteral("陕西 西安")},
                     {QStringLiteral("buyTime"), QStringLiteral("7天之内")},
                     {QStringLiteral("price"), 8.5},
                     {QStringLiteral("state"), QStringLiteral("0")},
                     {QStringLiteral("period"), QStringLiteral("2")},
                     {QStringLiteral("recommend"), QStringLiteral("1")},
                     {QStringLiteral("imagePath"), QStringLiteral("sample/car-1.png")}};
    qint64 madeAt = now();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (it.key() == QLatin1String("addTime")) {
            // A time that cannot be read leaves the request made now.
            if (const std::optional<qint64> at = secondsOf(it.value().toString()))
                madeAt = *at;
        } else {
            full.insert(it.key(), it.value());
        }
    }
    const QString guid = store(phone, full, madeAt);
    // store has written its own form of the time, so the caller's text goes back in as given, even
    // when it could not be read.
    if (row.contains(QStringLiteral("addTime")))
        m_requests[guid].row.insert(QStringLiteral("addTime"), row.value(QStringLiteral("addTime")));
    return guid;
}

QVariantList BuyServices::requests(const QString& phone)
{
    QVariantList rows;
    // Each GUID listed here must have its request, since operator[] below would otherwise add an
    // empty one.
    const QList<QString> guids = m_byUser.value(phone);
    for (auto it = guids.crbegin(); it != guids.crend(); ++it) {
        Request& request = m_requests[*it];
        advance(request);
        rows.append(request.row);
    }
    return rows;
}

QVariantList BuyServices::recommendations(const QString& buyGUID)
{
    const auto found = m_requests.find(buyGUID);
    if (found == m_requests.end())
        return {};
    advance(found.value());
    return found->recommendations;
}

void BuyServices::advance(Request& request)
{
    // A finished or expired request is final: its row and recommendations no longer change here.
    if (request.row.value(QStringLiteral("state")).toString() != QLatin1String("0"))
        return;
    const qint64 current = now();
    const qint64 until = request.madeAt
        + validityDays(request.row.value(QStringLiteral("period")).toString()) * kSecondsPerDay;
    // Starting after the recommendations already made lets a read catch up while earlier ones keep
    // their suggestId and readState. With 3 and 5 seconds they fall due 3, 8 and 13 seconds after
    // the request, so a first read at 10 seconds adds two.
    for (qsizetype k = request.recommendations.size(); k < request.planned; ++k) {
        const qint64 at = request.madeAt + m_firstSeconds + k * m_intervalSeconds;
        // The end of validity counts as well as the clock, so a request first read long afterwards
        // gets only what fell due within it.
        if (at > current || at > until)
            break;
        const QVariantMap car = SampleMarket::row(request.cars.at(k).toMap());
        QVariantMap recommendation;
        for (const char* key :
             {"guid", "title", "nowprice", "licensetime", "driverange", "imagepath", "businessname", "cartype"})
            recommendation.insert(QString::fromLatin1(key), car.value(QString::fromLatin1(key)));
        // The market lists prices in 万元; a recommendation card prints its price in 元.
        recommendation.insert(QStringLiteral("nowprice"),
                              QString::number(qRound64(car.value(QStringLiteral("nowprice")).toDouble() * 10000)));
        recommendation.insert(QStringLiteral("suggestId"), newGuid());
        // The day the recommendation fell due, which may lie before the day of this read.
        recommendation.insert(QStringLiteral("date"), timeText(at).left(10));
        recommendation.insert(QStringLiteral("state"), QStringLiteral("0"));
        recommendation.insert(QStringLiteral("readState"), QStringLiteral("0"));
        request.recommendations.append(recommendation);
    }
    if (!request.recommendations.isEmpty()) {
        request.row.insert(QStringLiteral("recommend"), QStringLiteral("0"));
        request.row.insert(QStringLiteral("imagePath"),
                           request.recommendations.constFirst().toMap().value(QStringLiteral("imagepath")));
    }
    // This comes after the loop because a request first read past its end must still get its due
    // recommendations, and whether it has any decides between 1 and 2. Once set, the state stops
    // later calls at the top.
    if (current >= until)
        request.row.insert(QStringLiteral("state"),
                           request.recommendations.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"));
}

// --- Services ------------------------------------------------------------------------------------------

Reply BuyServices::submit(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    // Up to four digits without a leading zero, then optionally a point with at most two digits:
    // 0, 8.5 and 9999.99 pass, while 08, 10000 and 8.555 do not.
    static const QRegularExpression budget(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]{0,3})(\\.[0-9]{0,2})?")));
    for (const char* key : {"carID", "carName", "buyCity", "buyTime", "price"}) {
        const QString value = field(form, QString::fromLatin1(key));
        // Only carID may be blank; the other four need some text.
        if (value.size() > kMaxTextLength || (value.trimmed().isEmpty() && qstrcmp(key, "carID") != 0))
            return Reply::result(kBadRequest);
    }
    const QString price = field(form, QStringLiteral("price"));
    if (!budget.match(price).hasMatch())
        return Reply::result(kBadRequest);
    if (m_byUser.value(phone).size() >= kMaxRequests)
        return Reply::result(kAddRefused);
    const QString buyTime = field(form, QStringLiteral("buyTime"));
    // The sample pictures take turns by the number of requests held: with 5 held, 5 % 4 + 1 picks
    // car-2.png.
    const int picture = int(m_byUser.value(phone).size() % kSampleImages) + 1;
    // The budget goes back as a number, as the maker's server sends it.
    const QVariantMap row{{QStringLiteral("model"), field(form, QStringLiteral("carName"))},
                          {QStringLiteral("buyCity"), field(form, QStringLiteral("buyCity"))},
                          {QStringLiteral("buyTime"), buyTime},
                          {QStringLiteral("price"), price.toDouble()},
                          {QStringLiteral("state"), QStringLiteral("0")},
                          {QStringLiteral("period"), periodFor(buyTime)},
                          {QStringLiteral("recommend"), QStringLiteral("1")},
                          {QStringLiteral("imagePath"), QStringLiteral("sample/car-%1.png").arg(picture)},
                          {QStringLiteral("carID"), field(form, QStringLiteral("carID"))}};
    const QString guid = store(phone, row, now());
    return Reply::success({{QStringLiteral("buyGUID"), guid}});
}

Reply BuyServices::list(const QVariantMap& form)
{
    return listPage(form, kMaxPageSize, [this](const QString& phone) { return requests(phone); });
}

Reply BuyServices::remove(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    // The key itself is required, because an empty buyGUID means all of the user's requests and
    // must not be confused with a missing one.
    if (field(form, QStringLiteral("state")) != QLatin1String("4") || !form.contains(QStringLiteral("buyGUID")))
        return Reply::result(kBadRequest);
    const QString list = field(form, QStringLiteral("buyGUID"));
    QList<QString>& own = m_byUser[phone];
    QStringList doomed;
    if (list.isEmpty()) {
        doomed = own;
    } else {
        // The list goes without its outer quotes and brackets.
        QJsonParseError error{};
        // Brackets and outer quotes are put back, so that a","b is read as an array of two GUIDs.
        const QJsonDocument parsed = QJsonDocument::fromJson(QStringLiteral("[\"%1\"]").arg(list).toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !parsed.isArray())
            return Reply::result(kBadRequest);
        for (const QJsonValue& value : parsed.array())
            doomed.append(value.toString());
    }
    // GUIDs that are repeated or not this user's are passed over, and the answer is still success.
    // doomed is a list of its own, so own can shrink during the walk.
    for (const QString& guid : std::as_const(doomed)) {
        if (!own.contains(guid))
            continue;
        own.removeAll(guid);
        m_requests.remove(guid);
    }
    if (own.isEmpty())
        m_byUser.remove(phone);
    return Reply::success();
}

Reply BuyServices::listRecommendations(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const PageRequest asked = PageRequest::of(form);
    if (!asked.isValid(kMaxPageSize))
        return Reply::result(kBadRequest);
    const auto found = m_requests.find(field(form, QStringLiteral("buyGUID")));
    // Another user's request gets the same answer as an unknown GUID, so the reply does not tell
    // that it exists.
    if (found == m_requests.end() || found->owner != phone)
        return Reply::result(kNoSuchRecord);
    Request& request = found.value();
    advance(request);
    QVariantList newestFirst;
    int unread = 0;
    for (auto it = request.recommendations.crbegin(); it != request.recommendations.crend(); ++it) {
        newestFirst.append(*it);
        // The comparison adds 1 for an unread one. The count covers all recommendations so far,
        // not just the page asked for.
        unread += it->toMap().value(QStringLiteral("readState")).toString() == QLatin1String("0");
    }
    // Counts the dealers of all planned cars, including those not recommended yet, so the number
    // stays the same while the request runs.
    QSet<QString> dealers;
    for (const QVariant& car : std::as_const(request.cars))
        dealers.insert(car.toMap().value(QStringLiteral("businessGuid")).toString());
    return Reply::success({{QStringLiteral("suggestId"), found.key()},
                           {QStringLiteral("totalCount"), int(request.recommendations.size())},
                           {QStringLiteral("unreadCount"), unread},
                           {QStringLiteral("businessConut"), int(dealers.size())},
                           {QStringLiteral("datas"), asked.rows(newestFirst)}});
}

Reply BuyServices::markRead(const QVariantMap& form)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const QString suggestion = field(form, QStringLiteral("suggestGUID"));
    // No advance is needed here: a suggestId is made in advance, so a client can know it only
    // after an earlier read.
    for (const QString& guid : m_byUser.value(phone)) {
        Request& request = m_requests[guid];
        for (QVariant& each : request.recommendations) {
            QVariantMap recommendation = each.toMap();
            if (recommendation.value(QStringLiteral("suggestId")).toString() != suggestion)
                continue;
            recommendation.insert(QStringLiteral("readState"), QStringLiteral("1"));
            // toMap gave a copy, so the changed map has to be stored back.
            each = recommendation;
            return Reply::success();
        }
    }
    return Reply::result(kNoSuchRecord);
}

void registerBuyServices(DevServer& server)
{
    new BuyServices(server);
}

} // namespace devserver
