/*
 * Answers the car detail page's services from the sample market: a car's overview and inspection
 * report, similar cars, its dealer, a viewing appointment and a price offer. What the market does
 * not give is drawn from Dice seeded with the car's or dealer's GUID, so repeated calls agree and
 * the report matches the overview's checkinfo without being stored. Appointments and offers need a
 * signed-in user, whom sender finds through AccountServices. An appointment is handed to
 * SellServices, while offers stay in m_offers, by phone.
 */
#include "devserver/CarDetailServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/HomeServices.h"
#include "devserver/SampleMarket.h"
#include "devserver/SellServices.h"
#include "devserver/ServiceForm.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace devserver {

namespace {

const QString kBadData = QStringLiteral("100005");
const QString kUnknownDealer = QStringLiteral("100202");
const QString kServerFault = QStringLiteral("100002");

// Most similar cars one reply lists.
constexpr int kMostSimilar = 50;

QString text(const QVariantMap& car, const char* key)
{
    return car.value(QString::fromLatin1(key)).toString();
}

// --- Fixed rules per car -------------------------------------------------------------------------

quint64 mix(quint64 x)
{
    // Folding high bits into low ones between the multiplications makes neighbouring inputs, such
    // as a counter's values, give numbers that look unrelated. The arithmetic is unsigned and
    // wraps, so the result is the same on every platform.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A stream of well-mixed numbers seeded by a text, the same on every start.
class Dice
{
public:
    explicit Dice(const QString& seed)
    {
        quint64 h = 0xCBF29CE484222325ULL;
        // The cast to quint8 keeps bytes above 127 from counting as negative where char is signed,
        // so the seed does not depend on the platform.
        for (const char byte : seed.toUtf8()) {
            h ^= quint8(byte);
            h *= 0x100000001B3ULL;
        }
        m_state = h;
    }
    // 0 to n − 1.
    int below(int n) { return n <= 0 ? 0 : int(mix(m_state++) % quint64(n)); }
    // One draw among 10000 equal steps: p = 0.2 holds for the draws 0 to 1999. The draw is used up
    // whatever the outcome.
    bool chance(double p) { return double(mix(m_state++) % 10000) < p * 10000; }

private:
    // Moves on by one with each draw, so an added, dropped or reordered draw changes the values
    // drawn after it from the same stream.
    quint64 m_state = 0;
};

double roundTo(double value, double step)
{
    // 7.83 in steps of 0.1 becomes 78 steps and so 7.8, give or take the last binary digits.
    return std::round(value / step) * step;
}

// Matches kPassFailSizes place by place: collision has 18 items, fire 2, water 11. The keys go
// into replies and are looked up again by reportFor, so their spelling must stay the same
// throughout.
const QStringList kPassFailGroups = {"collision",       "fire", "water",      "engineCompartment", "engineOil",
                                     "transmissionBox", "tire", "safesystem", "brakesystem",       "electricsytem"};
const QList<int> kPassFailSizes = {18, 2, 11, 15, 9, 7, 4, 5, 6, 8};
constexpr int kBodyParts = 17;
constexpr int kSeats = 5;
// Phase n has the systems at place n of kPhaseSystems, so both lists must keep the same length and
// order.
const QStringList kPhases = {"启动", "起步", "加速", "匀速", "减速制动"};
const QList<QStringList> kPhaseSystems = {
    {"发动机", "制动系统"},
    {"发动机", "变速箱", "悬挂系统"},
    {"发动机", "变速箱", "传动系统"},
    {"发动机", "变速箱", "悬挂系统", "转向系统", "制动系统"},
    {"发动机", "变速箱", "悬挂系统", "传动系统"},
};
// Groups an inspector may leave out of a report.
const QStringList kOptionalGroups = {"fire", "water", "interior", "tire", "drive"};
const QStringList kCheckers = {"王建国", "李明", "张伟", "刘洋", "陈静", "杨帆", "赵磊"};
const QStringList kLevels = {"", "三级", "四级", "五级"};
const QStringList kRanges = {"二手车销售、置换、评估", "二手车经纪、按揭、过户代办",
                             "二手车销售、收购、寄售、评估、按揭贷款、保险代理、上牌过户一条龙服务",
                             "新车与二手车销售"};

// What an inspection found on one car: the state of each item, and what was left out.
struct Inspection
{
    QHash<QString, QList<bool>> passed; // pass/fail groups, by item
    QList<int> bodyParts; // 0 intact, 1 scratched, 2 repainted, 3 panel-beaten, 4 replaced
    QList<int> seats; // 0 as delivered, 1 damaged, 2 stained, 3 replaced
    QList<QList<bool>> drive; // by phase and system
    QStringList missing;
    QString checker;
    QString level;
    QDateTime time;
};

Inspection inspect(const QVariantMap& car)
{
    // Report and overview both call this for the same car, and the seed from its GUID makes them
    // agree. The suffix keeps this stream apart from the one overviewFor draws from.
    Dice dice(text(car, "guid") + QStringLiteral("/inspection"));
    const int ageMonths = car.value(QStringLiteral("ageMonths")).toInt();
    // A car of 60 months has wear 0.3, hence a 15% chance of a mark on each body part and 9% on
    // each seat; from 120 months on the cap of 0.6 holds these at 30% and 18%.
    const double wear = std::min(0.6, ageMonths / 200.0);

    Inspection found;
    for (int g = 0; g < kPassFailGroups.size(); ++g)
        found.passed.insert(kPassFailGroups.at(g), QList<bool>(kPassFailSizes.at(g), true));
    for (const QStringList& systems : kPhaseSystems)
        found.drive.append(QList<bool>(systems.size(), true));
    for (int n = 0; n < kBodyParts; ++n)
        found.bodyParts.append(dice.chance(wear * 0.5) ? 1 + dice.below(4) : 0);
    for (int n = 0; n < kSeats; ++n)
        found.seats.append(dice.chance(wear * 0.3) ? 1 + dice.below(3) : 0);

    // Four kinds of report: clean, a few failed items, a group left out, both.
    const int kind = dice.below(10);
    // Of ten equally likely kinds, 0 to 3 fail no item, 4 to 8 draw 1 to 3 failures and 9 draws 4
    // to 8; 7 and 8 also leave out a group.
    if (kind >= 4) {
        const int failures = kind == 9 ? 4 + dice.below(5) : 1 + dice.below(3);
        // Two draws may hit the same item, so fewer items can end up failed than were drawn.
        for (int f = 0; f < failures; ++f) {
            // About one failure in five goes to the road test, which is kept by phase and system
            // apart from the pass/fail groups.
            if (dice.chance(0.2)) {
                const int phase = dice.below(int(kPhases.size()));
                found.drive[phase][dice.below(int(kPhaseSystems.at(phase).size()))] = false;
            } else {
                QList<bool>& items = found.passed[kPassFailGroups.at(dice.below(int(kPassFailGroups.size())))];
                items[dice.below(int(items.size()))] = false;
            }
        }
    }
    // A failure in a group left out here stays in the record but is not shown, as checkGroups and
    // the failure counts skip missing groups.
    if (kind == 7 || kind == 8)
        found.missing.append(kOptionalGroups.at(dice.below(int(kOptionalGroups.size()))));

    found.checker = kCheckers.at(dice.below(int(kCheckers.size())));
    found.level = kLevels.at(dice.below(int(kLevels.size())));
    const QDateTime listed = QDateTime::fromString(text(car, "date"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // One to three days back, then 1 hour to 5 hours 59 minutes forward, so the inspection still
    // lies before the listing. For a car listed at 10:00, draws of 1 and 90 give 12:30 two days
    // earlier.
    found.time = listed.addDays(-1 - dice.below(3)).addSecs(3600 + 60 * dice.below(300));
    return found;
}

QVariantList groupValues(const QList<bool>& passed)
{
    QVariantList items;
    // Each item is a map of its own with its index from 0 as the key, in a list that keeps the
    // order: passed, failed gives 0 → 1 and then 1 → 0.
    for (int i = 0; i < passed.size(); ++i)
        items.append(QVariantMap{{QString::number(i), passed.at(i) ? QStringLiteral("1") : QStringLiteral("0")}});
    return items;
}

// Codes keyed from 1.
QVariantList codeValues(const QList<int>& codes)
{
    QVariantList items;
    // The codes 0 and 2 give 1 → 0 and then 2 → 2.
    for (int i = 0; i < codes.size(); ++i)
        items.append(QVariantMap{{QString::number(i + 1), QString::number(codes.at(i))}});
    return items;
}

// The thirteen item groups, as the overview's "checkinfo" and the report carry them.
QVariantMap checkGroups(const Inspection& found)
{
    QVariantMap groups;
    for (auto it = found.passed.cbegin(); it != found.passed.cend(); ++it)
        groups.insert(it.key(), groupValues(it.value()));
    groups.insert(QStringLiteral("appearance"), codeValues(found.bodyParts));
    groups.insert(QStringLiteral("interior"), codeValues(found.seats));
    QVariantList drive;
    // Each phase is a map with one entry inside a list, because a single map would sort the phases
    // by name.
    for (int p = 0; p < kPhases.size(); ++p) {
        QVariantMap systems;
        for (int s = 0; s < kPhaseSystems.at(p).size(); ++s)
            systems.insert(kPhaseSystems.at(p).at(s),
                           found.drive.at(p).at(s) ? QStringLiteral("1") : QStringLiteral("0"));
        drive.append(QVariantMap{{kPhases.at(p), systems}});
    }
    groups.insert(QStringLiteral("drive"), drive);
    // Goes last, so that a group left out has no key at all instead of a list of results.
    for (const QString& left : found.missing)
        groups.remove(left);
    return groups;
}

int failuresIn(const Inspection& found, const QStringList& groups)
{
    int failures = 0;
    for (const QString& group : groups) {
        // Works for the groups in passed only; a name not in there, such as drive, gives an empty
        // list and counts 0.
        if (!found.missing.contains(group))
            failures += int(found.passed.value(group).count(false));
    }
    return failures;
}

QString summaryOf(int failures, const QString& clean, const QString& faulty, const QStringList& groups,
                  const Inspection& found)
{
    // faulty has to hold a %1 for the count. Whichever text is chosen, a sentence follows for each
    // of the given groups that was left out.
    QString summary = failures == 0 ? clean : faulty.arg(failures);
    for (const QString& group : groups) {
        if (found.missing.contains(group))
            summary += QStringLiteral("本次未检测%1项目。")
                           .arg(group == QLatin1String("drive") ? QStringLiteral("路试") : QStringLiteral("部分"));
    }
    return summary;
}

QString appearanceSummary(const Inspection& found)
{
    static const QStringList states = {"划痕", "补漆", "钣金修复", "更换"};
    QStringList parts;
    // Counting starts at code 1, since 0 is intact and has no word, hence the code - 1 below: the
    // codes 0, 1, 1, 3 give 2处划痕 and 1处钣金修复.
    for (int code = 1; code <= 4; ++code) {
        if (const qsizetype n = found.bodyParts.count(code))
            parts.append(QStringLiteral("%1处%2").arg(n).arg(states.at(code - 1)));
    }
    QString summary = parts.isEmpty() ? QStringLiteral("外观漆面完好，")
                                      : QStringLiteral("外观有%1，").arg(parts.join(QStringLiteral("、")));
    const qsizetype seats = kSeats - found.seats.count(0);
    summary += seats == 0 ? QStringLiteral("内饰整洁，座椅为原厂状态；")
                          : QStringLiteral("内饰有%1个座椅存在破损、污渍或更换；").arg(seats);
    const int tires = failuresIn(found, {QStringLiteral("tire")});
    summary += tires == 0 ? QStringLiteral("轮胎状况良好。") : QStringLiteral("轮胎有%1项需要关注。").arg(tires);
    return summary;
}

QVariantMap reportFor(const QVariantMap& car)
{
    const Inspection found = inspect(car);
    QVariantMap report = checkGroups(found);
    // Counted here because failuresIn looks only at passed, while the road test's results live in
    // drive.
    int driveFailures = 0;
    if (!found.missing.contains(QStringLiteral("drive"))) {
        for (const QList<bool>& phase : found.drive)
            driveFailures += int(phase.count(false));
    }
    // Adds the texts beside the item groups; none of these keys is a group name, so no group is
    // replaced.
    report.insert({
        {QStringLiteral("vehicle"), text(car, "title")},
        {QStringLiteral("checktime"), found.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("checkperson"), found.checker},
        {QStringLiteral("accidentSummary"),
         summaryOf(
             failuresIn(found, {"collision", "fire", "water"}), QStringLiteral("无重大事故，无火烧痕迹，无泡水痕迹。"),
             QStringLiteral("事故排查有%1项未通过，相关部位有修复痕迹，建议到店查看。"), {"fire", "water"}, found)},
        {QStringLiteral("engineSummary"),
         summaryOf(failuresIn(found, {"engineCompartment", "engineOil", "transmissionBox"}),
                   QStringLiteral("发动机舱整洁，油液正常，变速箱换挡平顺。"),
                   QStringLiteral("主要部件有%1项需要关注，已在报告中标出。"), {}, found)},
        {QStringLiteral("appearanceSummary"), appearanceSummary(found)},
        {QStringLiteral("systemSummary"),
         summaryOf(failuresIn(found, {"safesystem", "brakesystem", "electricsytem"}),
                   QStringLiteral("安全、刹车与电子设备工作正常。"),
                   QStringLiteral("系统设备有%1项未通过检测，建议维修后使用。"), {}, found)},
        {QStringLiteral("driveSummary"),
         summaryOf(driveFailures, QStringLiteral("路试各阶段表现正常，无异响。"),
                   QStringLiteral("路试中有%1项表现异常，建议试驾确认。"), {"drive"}, found)},
    });
    return report;
}

// The next day after today on which the date comes round again.
QString nextAnniversary(const QDate& from, int extraDays)
{
    const QDate today = QDate::currentDate();
    // Without a valid date, a day 180 days ahead plus the extra days stands in.
    if (!from.isValid())
        return today.addDays(180 + extraDays).toString(QStringLiteral("yyyy-MM-dd"));
    // A date that falls on today moves on a year too. For a past licence date on the 1st of a
    // month, 12 extra days give the 13th, this year if that day is still to come and next year
    // otherwise.
    QDate next = from.addDays(extraDays);
    while (next <= today)
        next = next.addYears(1);
    return next.toString(QStringLiteral("yyyy-MM-dd"));
}

QString descriptionOf(const QVariantMap& car, Dice& dice)
{
    static const QStringList openings = {"车主自用一手车，", "个人二手，手续齐全，", "公司名下车辆，", "女士用车，"};
    static const QStringList bodies = {"定期在4S店保养，记录完整，", "内饰干净整洁，无异味，",
                                       "发动机动力充沛，底盘扎实，", "配置丰富，原版原漆，"};
    const int ageMonths = car.value(QStringLiteral("ageMonths")).toInt();
    // The draws come from the caller's stream, so they also shift what overviewFor draws
    // afterwards.
    return openings.at(dice.below(int(openings.size()))) + bodies.at(dice.below(int(bodies.size())))
        + (ageMonths <= 12 ? QStringLiteral("几乎新车，价格实惠。") : QStringLiteral("车况与描述相符，欢迎到店看车。"));
}

QVariantMap overviewFor(const QVariantMap& car)
{
    Dice dice(text(car, "guid") + QStringLiteral("/overview"));
    const Inspection found = inspect(car);
    const double price = car.value(QStringLiteral("nowprice")).toDouble();
    const QString photo = text(car, "imagepath");
    const QDate licence = QDate::fromString(text(car, "licensetime") + QStringLiteral("-01"),
                                            QStringLiteral("yyyy-MM-dd"));
    const int ageMonths = car.value(QStringLiteral("ageMonths")).toInt();
    const QVariantMap instalment = instalmentFigures(price);

    QVariantMap checkinfo = checkGroups(found);
    checkinfo.insert(QStringLiteral("level"), found.level);
    checkinfo.insert(QStringLiteral("checker"), found.checker);

    // Entries of a braced list are evaluated in order, so moving one that draws from dice changes
    // the ones after it. bargain is 1 for about one car in three, and offer refuses those cars.
    // minPrice is 88% to 95% of the price: a price of 10 with a draw of 3 gives 10 * 0.91 = 9.1.
    QVariantMap overview{
        {QStringLiteral("guid"), text(car, "guid")},
        {QStringLiteral("title"), text(car, "title")},
        {QStringLiteral("nowprice"), text(car, "nowprice")},
        {QStringLiteral("newprice"), QString::number(car.value(QStringLiteral("newprice")).toDouble(), 'f', 2)},
        {QStringLiteral("bargain"), dice.below(3) == 0 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("minPrice"), QString::number(roundTo(price * (0.88 + dice.below(8) / 100.0), 0.1))},
        {QStringLiteral("businessGuid"), text(car, "businessGuid")},
        {QStringLiteral("businessname"), text(car, "businessname")},
        {QStringLiteral("attentioncount"), dice.below(5) == 0 ? QString() : QString::number(5 + dice.below(400))},
        {QStringLiteral("browsecount"), dice.below(5) == 0 ? QString() : QString::number(40 + dice.below(3000))},
        {QStringLiteral("firstpayment"), instalment.value(QStringLiteral("firstpayment"))},
        {QStringLiteral("monthpayment"), instalment.value(QStringLiteral("monthpayment"))},
        {QStringLiteral("licencetime"), text(car, "licensetime")},
        {QStringLiteral("driverangeinfo"), text(car, "driverange")},
        {QStringLiteral("effluent"), text(car, "effluent")},
        {QStringLiteral("address"), text(car, "city")},
        {QStringLiteral("cartype"), car.value(QStringLiteral("cartype"))},
        {QStringLiteral("description"), descriptionOf(car, dice)},
        {QStringLiteral("otherImage"), photo.isEmpty() ? QVariantList() : QVariantList{photo}},
        {QStringLiteral("carImage"), QVariantList()},
        {QStringLiteral("useInfo"),
         QVariantMap{
             {QStringLiteral("yearly"), nextAnniversary(licence, 0)},
             {QStringLiteral("insurancetime"), nextAnniversary(licence, 12)},
             {QStringLiteral("businessinsurancetime"), nextAnniversary(licence, 12)},
             {QStringLiteral("transfercount"), QString::number(ageMonths > 36 ? dice.below(3) : 0)},
             {QStringLiteral("useful"), dice.below(12) == 0 ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("maintenance"), dice.below(4) == 0 ? QStringLiteral("0") : QStringLiteral("1")},
         }},
        {QStringLiteral("checkinfo"), checkinfo},
    };
    // The eight photo places of a listing; this sample car has one of them taken.
    for (const char* place : {"lic3", "left45", "lic2", "lic1", "center", "right45", "driverLic", "top"})
        overview.insert(QString::fromLatin1(place), QString());
    // Has to follow the loop, which would otherwise blank the photo again.
    overview.insert(QStringLiteral("left45"), photo);
    return overview;
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString digits(int count)
{
    // Random on each call, unlike Dice. The code is built as text, so leading zeros stay and its
    // length is always count.
    QString code;
    for (int i = 0; i < count; ++i)
        code += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return code;
}

} // namespace

CarDetailServices::CarDetailServices(DevServer& server)
    : QObject(&server)
    , m_server(server)
{
    server.registerMainService(QStringLiteral("30316"), [this](const QVariantMap& form) { return overview(form); });
    server.registerMainService(QStringLiteral("30317"), [this](const QVariantMap& form) { return similarCars(form); });
    server.registerMainService(QStringLiteral("30318"), [this](const QVariantMap& form) { return dealer(form); });
    server.registerMainService(QStringLiteral("30321"), [this](const QVariantMap& form) { return report(form); });
    server.registerMainService(QStringLiteral("30322"), [this](const QVariantMap& form) { return appoint(form); });
    server.registerMainService(QStringLiteral("30324"), [this](const QVariantMap& form) { return offer(form); });
}

CarDetailServices* CarDetailServices::of(const DevServer& server)
{
    return server.findChild<CarDetailServices*>(QString(), Qt::FindDirectChildrenOnly);
}

QVariantMap CarDetailServices::overviewOf(const QString& carGuid)
{
    const auto car = SampleMarket::car(carGuid);
    // An unknown car gives an empty map here, where the service answers kNoSuchRecord. Both use
    // the same builder, so their values agree.
    return car ? overviewFor(*car) : QVariantMap();
}

QVariantMap CarDetailServices::reportOf(const QString& carGuid)
{
    const auto car = SampleMarket::car(carGuid);
    return car ? reportFor(*car) : QVariantMap();
}

QList<QVariantMap> CarDetailServices::offersOf(const QString& phone) const
{
    // Oldest first; a phone without offers gives an empty list and gets no entry.
    return m_offers.value(phone);
}

Reply CarDetailServices::overview(const QVariantMap& form) const
{
    if (!hasFields(form, {"guid"}))
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(field(form, "guid"));
    return car ? Reply::success(overviewFor(*car)) : Reply::result(kNoSuchRecord);
}

Reply CarDetailServices::similarCars(const QVariantMap& form) const
{
    // id is the zero-based place in the ranking to start from, not a car's identity: id 20 with
    // count 10 gives the cars ranked 21 to 30.
    const auto id = intAtLeast(form, "id", 0);
    const auto pageSize = intAtLeast(form, "count", 1);
    if (!hasFields(form, {"guid"}) || !id || !pageSize)
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(field(form, "guid"));
    if (!car)
        return Reply::result(kNoSuchRecord);

    // The city's cars by how near their price lies to this one's, a car of the same brand counting
    // as a fifth nearer; the car itself ranks first, as a search on its own terms finds it.
    const double price = std::max(0.1, car->value(QStringLiteral("nowprice")).toDouble());
    const QString brand = text(*car, "brand");
    // The difference is relative to the price, which is held at 0.1 or more so that the division
    // works. At a price of 10, a car of the same brand at 12 scores 0.2 - 0.2 = 0 and goes before
    // one of another brand at 11, which scores 0.1.
    auto distance = [price, brand](const QVariantMap& other) {
        return std::abs(other.value(QStringLiteral("nowprice")).toDouble() - price) / price
            - (text(other, "brand") == brand ? 0.2 : 0);
    };
    QList<QVariantMap> similar = SampleMarket::carsOfCity(text(*car, "city"));
    // A stable sort keeps cars of equal distance in the order of the city's list, so that pages
    // asked for one by one fit together.
    std::stable_sort(similar.begin(), similar.end(),
                     [&distance](const QVariantMap& a, const QVariantMap& b) { return distance(a) < distance(b); });
    QVariantList rows;
    for (const QVariantMap& other : similar.mid(*id, std::min(*pageSize, kMostSimilar)))
        rows.append(SampleMarket::row(other));
    // A real server sends an empty text where it has no rows.
    return Reply::success({{QStringLiteral("datas"), rows.isEmpty() ? QVariant(QString()) : QVariant(rows)}});
}

Reply CarDetailServices::dealer(const QVariantMap& form) const
{
    if (!hasFields(form, {"guid"}))
        return Reply::result(kBadRequest);
    const auto found = SampleMarket::dealer(field(form, "guid"));
    if (!found)
        return Reply::result(kUnknownDealer);
    // Seeded by the dealer's GUID, so each call shows the same numbers and range. A mobile number
    // takes one more draw before the range is picked.
    Dice dice(found->guid + QStringLiteral("/dealer"));
    QString phone = found->phone;
    // Some dealers give a mobile number besides the landline.
    if (dice.below(3) == 0)
        phone += QStringLiteral("，139%1").arg(10000000 + dice.below(90000000));
    return Reply::success({
        {QStringLiteral("guid"), found->guid},
        {QStringLiteral("businessname"), found->name},
        {QStringLiteral("operationrange"), kRanges.at(dice.below(int(kRanges.size())))},
        {QStringLiteral("businesstelphone"), phone},
        {QStringLiteral("onsale"), QString::number(SampleMarket::carsOf(*found).size())},
        {QStringLiteral("businessaddress"), found->detail},
    });
}

Reply CarDetailServices::report(const QVariantMap& form) const
{
    if (!hasFields(form, {"guid"}))
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(field(form, "guid"));
    return car ? Reply::success(reportFor(*car)) : Reply::result(kNoSuchRecord);
}

Reply CarDetailServices::appoint(const QVariantMap& form)
{
    const QString phone = sender(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    if (!hasFields(form, {"carGuid", "seetime", "name", "lock"}))
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(field(form, "carGuid"));
    if (!car)
        return Reply::result(kNoSuchRecord);
    static const QRegularExpression dayPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    const QString seetime = field(form, "seetime");
    const QDate day = QDate::fromString(seetime, QStringLiteral("yyyy-MM-dd"));
    const QString lock = field(form, "lock");
    // The pattern fixes the shape, and QDate refuses days that do not exist, such as the 31st of
    // April. Today is still accepted.
    if (!dayPattern.match(seetime).hasMatch() || !day.isValid() || day < QDate::currentDate()
        || field(form, "name").trimmed().isEmpty() || (lock != QLatin1String("0") && lock != QLatin1String("1")))
        return Reply::result(kBadData);
    // The booking joins the user's viewing appointments (30323), as the records screen lists them.
    SellServices* sell = SellServices::of(m_server);
    // Looked up on each call, so the order in which the services register does not matter; without
    // SellServices the booking could not be kept.
    if (!sell)
        return Reply::result(kServerFault);
    // Taken from the clock of SellServices, which keeps the booking. The record's date is the
    // first ten characters of this text, the day alone.
    const QString added = QDateTime::fromSecsSinceEpoch(sell->now(), QTimeZone("Asia/Shanghai"))
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The type may come as something other than text; the record then gets an empty carType.
    const QVariant cartype = car->value(QStringLiteral("cartype"));
    // appointtime is the day of the visit, addTime the moment of booking. The two six-digit codes
    // are drawn separately for each booking.
    const QString guid = sell->addAppointment(
        phone,
        {
            {QStringLiteral("addTime"), added},
            {QStringLiteral("appointcode"), digits(6)},
            {QStringLiteral("appointcodestate"), QStringLiteral("0")},
            {QStringLiteral("appointtime"), seetime},
            {QStringLiteral("business"), text(*car, "businessname")},
            {QStringLiteral("carType"), cartype.typeId() == QMetaType::QString ? cartype.toString() : QString()},
            {QStringLiteral("city"), text(*car, "city")},
            {QStringLiteral("date"), added.left(10)},
            {QStringLiteral("driverange"), text(*car, "driverange")},
            {QStringLiteral("imagePath"), text(*car, "imagepath")},
            {QStringLiteral("licensetime"), text(*car, "licensetime")},
            {QStringLiteral("nowprice"), text(*car, "nowprice")},
            {QStringLiteral("pushDate"), text(*car, "date").left(10)},
            {QStringLiteral("state"), QStringLiteral("0")},
            {QStringLiteral("title"), text(*car, "title")},
            {QStringLiteral("tradingcode"), digits(6)},
            {QStringLiteral("tradingcodestate"), QStringLiteral("0")},
            {QStringLiteral("vehicle"), text(*car, "title")},
            {QStringLiteral("contactPhone"), phone},
            // What the booking said besides, kept with it.
            {QStringLiteral("carGuid"), text(*car, "guid")},
            {QStringLiteral("name"), field(form, "name").trimmed()},
            {QStringLiteral("lock"), lock},
        });
    return Reply::success({{QStringLiteral("guid"), guid}});
}

Reply CarDetailServices::offer(const QVariantMap& form)
{
    const QString phone = sender(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    if (!hasFields(form, {"carGuid", "price"}))
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(field(form, "carGuid"));
    if (!car)
        return Reply::result(kNoSuchRecord);
    static const QRegularExpression pricePattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}(\\.[0-9]{1,2})?")));
    const QString price = field(form, "price");
    // The pattern lets 0 and 0.00 through, so the value is tested as well. Building the overview
    // again gives the same bargain as the page showed, because the draws depend on the car alone.
    if (!pricePattern.match(price).hasMatch() || price.toDouble() <= 0
        || overviewFor(*car).value(QStringLiteral("bargain")).toString() != QLatin1String("0"))
        return Reply::result(kBadData);
    keep(m_offers[phone],
         {{QStringLiteral("guid"), newGuid()},
          {QStringLiteral("carGuid"), text(*car, "guid")},
          {QStringLiteral("price"), price},
          {QStringLiteral("addTime"), now()}});
    return Reply::success();
}

QString CarDetailServices::sender(const QVariantMap& form) const
{
    // Without account services nobody counts as signed in, and both appoint and offer answer
    // kNotLoggedIn.
    const AccountServices* accounts = AccountServices::of(m_server);
    return accounts ? accounts->signedInPhone(form) : QString();
}

void CarDetailServices::keep(QList<QVariantMap>& list, const QVariantMap& entry)
{
    // Appending first and trimming afterwards keeps the newest entry and drops the oldest once
    // there are more than kPerUser.
    list.append(entry);
    while (list.size() > kPerUser)
        list.removeFirst();
}

void registerCarDetailServices(DevServer& server)
{
    // The constructor makes the server its QObject parent, which deletes it, so no pointer is kept
    // here.
    new CarDetailServices(server);
}

} // namespace devserver
