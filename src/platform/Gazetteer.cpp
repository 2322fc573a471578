/*
 * Looks up cities by coordinates and by text in tables built once from JSON. The constructor
 * decodes each city's rings and stores their areas and common bounds beside them, so that cityAt
 * can reject distant cities cheaply and pick the smallest ring around a point. find matches full
 * and shortened names of cities and provinces against an address stripped of whitespace. No method
 * changes the city list after construction, so the pointers cityAt returns into it stay good as
 * long as the Gazetteer does.
 */
#include "platform/Gazetteer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcGazetteer, "mingcheng.geocoder")

constexpr double kGrid = 100; // rings are stored in hundredths of a degree

// Each pair is a step from the point before, the first from 0,0: 12000, 3000, 50, -20 gives (120,
// 30) and (120.5, 29.8). The sums stay in stored units until the division. An odd number at the
// end is dropped.
QPolygonF decodeRing(const QJsonArray& flat)
{
    QPolygonF ring;
    double x = 0;
    double y = 0;
    for (qsizetype i = 0; i + 1 < flat.size(); i += 2) {
        x += flat[i].toDouble();
        y += flat[i + 1].toDouble();
        ring.append(QPointF(x / kGrid, y / kGrid));
    }
    return ring;
}

// Shoelace formula, with the last point joined to the first. The absolute value makes the winding
// direction irrelevant; the unit square gives 2 / 2 = 1.
qreal areaOf(const QPolygonF& ring)
{
    qreal twice = 0;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF& a = ring[i];
        const QPointF& b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// Where the earliest of the names occurs in the text (the longer name first at the same place):
// position and length, or -1.
std::pair<qsizetype, qsizetype> earliest(const QString& text, const QStringList& names)
{
    qsizetype best = -1;
    qsizetype length = 0;
    for (const QString& name : names) {
        // A single character would turn up in too many addresses by chance; this also skips empty
        // names.
        if (name.size() < 2)
            continue;
        const qsizetype at = text.indexOf(name);
        if (at < 0)
            continue;
        if (best < 0 || at < best || (at == best && name.size() > length)) {
            best = at;
            length = name.size();
        }
    }
    return {best, length};
}

QStringList cityNames(const QString& city)
{
    QStringList names{city};
    // 西安市 is also sought as 西安. A two-character name is not shortened, since earliest would skip
    // the single character left.
    if (city.endsWith(QStringLiteral("市")) && city.size() > 2)
        names.append(city.chopped(1));
    return names;
}

} // namespace

const Gazetteer& Gazetteer::shared()
{
    static const Gazetteer gazetteer = [] {
        QFile file(QStringLiteral(":/gazetteer.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcGazetteer, "The gazetteer resource is missing; geocoding finds nothing.");
            // Empty JSON parses to an empty object, so both lists stay empty and lookups find
            // nothing.
            return Gazetteer(QByteArray());
        }
        return Gazetteer(file.readAll());
    }();
    return gazetteer;
}

Gazetteer::Gazetteer(const QByteArray& json)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    for (const QJsonValue& province : root.value(QStringLiteral("provinces")).toArray())
        m_provinces.append(province.toString());
    for (const QJsonValue& value : root.value(QStringLiteral("cities")).toArray()) {
        const QJsonObject entry = value.toObject();
        City city;
        city.province = entry.value(QStringLiteral("province")).toString();
        city.city = entry.value(QStringLiteral("city")).toString();
        city.seat.latitude = entry.value(QStringLiteral("lat")).toDouble();
        city.seat.longitude = entry.value(QStringLiteral("lon")).toDouble();
        for (const QJsonValue& ring : entry.value(QStringLiteral("rings")).toArray()) {
            QPolygonF polygon = decodeRing(ring.toArray());
            // Fewer than three points enclose nothing; skipping them here keeps rings and
            // ringAreas in step.
            if (polygon.size() < 3)
                continue;
            city.bounds = city.bounds.isNull() ? polygon.boundingRect() : city.bounds.united(polygon.boundingRect());
            city.ringAreas.append(areaOf(polygon));
            city.rings.append(std::move(polygon));
        }
        if (!city.city.isEmpty())
            m_cities.append(std::move(city));
    }
}

const Gazetteer::City* Gazetteer::cityAt(const Location& location) const
{
    const QPointF point(location.longitude, location.latitude);
    const City* nearest = nullptr;
    double nearestMetres = std::numeric_limits<double>::max();
    const City* containing = nullptr;
    qreal containingArea = std::numeric_limits<qreal>::max();
    for (const City& city : m_cities) {
        const double metres = location.distanceFromLocation(city.seat);
        if (metres < nearestMetres) {
            nearest = &city;
            nearestMetres = metres;
        }
        // Bounds are closed on the outline's edge; containsPoint settles the rest.
        if (point.x() < city.bounds.left() || point.x() > city.bounds.right() || point.y() < city.bounds.top()
            || point.y() > city.bounds.bottom())
            continue;
        for (qsizetype i = 0; i < city.rings.size(); ++i) {
            // The area is compared first, which saves the costlier point test for rings that could
            // not win.
            if (city.ringAreas[i] < containingArea && city.rings[i].containsPoint(point, Qt::OddEvenFill)) {
                containing = &city;
                containingArea = city.ringAreas[i];
            }
        }
    }
    if (containing)
        return containing;
    // Without cities the distance is still the maximum, so this gives nullptr.
    return nearestMetres <= kNearbyMetres ? nearest : nullptr;
}

std::optional<Gazetteer::Match> Gazetteer::find(const QString& address) const
{
    QString text = address;
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    if (text.isEmpty())
        return std::nullopt;

    auto provinceNamed = [&text](const QString& province) {
        return earliest(text, {province, shortProvinceName(province)}).first >= 0;
    };

    const City* best = nullptr;
    bool bestWithProvince = false;
    qsizetype bestAt = 0;
    qsizetype bestLength = 0;
    for (const City& city : m_cities) {
        const auto [at, length] = earliest(text, cityNames(city.city));
        if (at < 0)
            continue;
        const bool withProvince = provinceNamed(city.province);
        // A named province outranks position: in 南京路1号广东省中山市, 中山 at 8 beats 南京 at 0, because 江苏 is
        // not mentioned. Otherwise the earlier name wins, then the longer, then the city listed
        // first.
        const bool better = !best || (withProvince && !bestWithProvince)
            || (withProvince == bestWithProvince && (at < bestAt || (at == bestAt && length > bestLength)));
        if (better) {
            best = &city;
            bestWithProvince = withProvince;
            bestAt = at;
            bestLength = length;
        }
    }
    if (best)
        return Match{best->province, best->city, best->seat};

    for (const QString& province : m_provinces) {
        if (!provinceNamed(province))
            continue;
        // A province without a listed city is passed over and the next one named is tried.
        for (const City& city : m_cities)
            if (city.province == province)
                return Match{province, QString(), city.seat};
    }
    return std::nullopt;
}

QString Gazetteer::shortProvinceName(const QString& province)
{
    QString name = province;
    for (const QString& suffix :
         {QStringLiteral("特别行政区"), QStringLiteral("自治区"), QStringLiteral("省"), QStringLiteral("市")}) {
        // Only one of these endings goes, and never the whole name.
        if (name.endsWith(suffix) && name.size() > suffix.size()) {
            name.chop(suffix.size());
            break;
        }
    }
    // Needed after the first loop: 新疆维吾尔自治区 has become 新疆维吾尔, which ends as 新疆.
    for (const QString& people : {QStringLiteral("壮族"), QStringLiteral("回族"), QStringLiteral("维吾尔")})
        if (name.endsWith(people) && name.size() > people.size())
            name.chop(people.size());
    return name;
}

} // namespace platform
