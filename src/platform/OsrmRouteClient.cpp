/*
 * Builds a driving request for an OSRM service and turns the JSON reply into a NaviRoute.
 * requestRoute() sends the URL that routeUrl() makes and hands the reply body to parseReply(),
 * which needs nothing but a body and can be called alone. parseReply() runs every point through
 * coordinateOf() and words the steps with maneuverText(). Coordinates go out in WGS-84 and come
 * back in BD-09, so points of a route must not be used as the ends of a new request. No state is
 * kept between calls.
 */
#include "platform/OsrmRouteClient.h"

#include "platform/CoordinateConverter.h"
#include "platform/HttpClient.h"
#include "platform/NaviRoutePlanner.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cmath>
#include <optional>

namespace platform {

namespace {

const QString kUnreadable = QStringLiteral("路线服务的回复无法识别");
const QString kNoRoute = QStringLiteral("未找到可行驶的路线");
// A route service's reply is a few hundred kilobytes at most, even across the country.
constexpr qint64 kMaxReplyBytes = 2 * 1024 * 1024;

// Reads a pair in GeoJSON order, longitude first, and returns it latitude first in BD-09. A value
// that is not an array reads as an empty one and fails the size test; a third number, such as a
// height, is ignored.
std::optional<LocationCoordinate2D> coordinateOf(const QJsonValue& value)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return std::nullopt;
    const LocationCoordinate2D wgs{pair.at(1).toDouble(), pair.at(0).toDouble()};
    if (!NaviRoutePlanner::isUsable(wgs))
        return std::nullopt;
    // A point on the edge of the globe can leave it in the map's datum.
    const LocationCoordinate2D shown = CoordinateConverter::wgs84ToBd09(wgs);
    if (!NaviRoutePlanner::isUsable(shown))
        return std::nullopt;
    return shown;
}

// The type decides before the modifier: departure, arrival and roundabouts have fixed wording
// whatever their direction. Type "turn" with "slight left" gives 向左前方行驶; an unknown or absent
// modifier gives 继续行驶.
QString maneuverText(const QJsonObject& maneuver)
{
    const QString type = maneuver.value(QStringLiteral("type")).toString();
    const QString modifier = maneuver.value(QStringLiteral("modifier")).toString();
    if (type == QLatin1String("depart"))
        return QStringLiteral("从起点出发");
    if (type == QLatin1String("arrive"))
        return QStringLiteral("到达目的地");
    if (type == QLatin1String("roundabout") || type == QLatin1String("rotary"))
        return QStringLiteral("进入环岛");
    static const QHash<QString, QString> turns = {
        {QStringLiteral("left"), QStringLiteral("左转")},
        {QStringLiteral("right"), QStringLiteral("右转")},
        {QStringLiteral("slight left"), QStringLiteral("向左前方行驶")},
        {QStringLiteral("slight right"), QStringLiteral("向右前方行驶")},
        {QStringLiteral("sharp left"), QStringLiteral("向左后方转弯")},
        {QStringLiteral("sharp right"), QStringLiteral("向右后方转弯")},
        {QStringLiteral("uturn"), QStringLiteral("掉头")},
        {QStringLiteral("straight"), QStringLiteral("直行")},
    };
    return turns.value(modifier, QStringLiteral("继续行驶"));
}

} // namespace

QUrl OsrmRouteClient::routeUrl(const QUrl& base, const LocationCoordinate2D& startWgs84,
                               const LocationCoordinate2D& endWgs84)
{
    QUrl url = base;
    QString path = url.path();
    // Base paths /osrm/ and /osrm// both become /osrm, so the joined path gets no doubled slash.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Fixed notation keeps small values out of exponent form. Latitude 39.9 with longitude 116.4
    // gives 116.400000,39.900000.
    const auto point = [](const LocationCoordinate2D& c) {
        return QStringLiteral("%1,%2").arg(c.longitude, 0, 'f', 6).arg(c.latitude, 0, 'f', 6);
    };
    url.setPath(path + QStringLiteral("/route/v1/driving/") + point(startWgs84) + QLatin1Char(';') + point(endWgs84));
    QUrlQuery query;
    // parseReply() depends on these options: geojson makes the geometry arrays of numbers instead
    // of an encoded string, and without steps the reply would be rejected as unreadable.
    query.addQueryItem(QStringLiteral("overview"), QStringLiteral("full"));
    query.addQueryItem(QStringLiteral("geometries"), QStringLiteral("geojson"));
    query.addQueryItem(QStringLiteral("steps"), QStringLiteral("true"));
    // Replaces any query the base URL carries.
    url.setQuery(query);
    return url;
}

HttpRequestHandle OsrmRouteClient::requestRoute(const QUrl& base, const LocationCoordinate2D& startWgs84,
                                                const LocationCoordinate2D& endWgs84, QObject* context, Done done)
{
    return HttpClient::get(
        routeUrl(base, startWgs84, endWgs84), context,
        [done](const HttpResponse& response) {
            NaviError error;
            // Only status 0 is settled here. OSRM also sends a JSON body with its code on HTTP
            // errors, so every other status goes to parseReply().
            if (response.statusCode == 0) {
                error = {NaviError::kServiceFailed, QStringLiteral("无法连接路线服务")};
                done({}, error);
                return;
            }
            const NaviRoute route = parseReply(response.body, &error);
            done(route, error);
        },
        HttpClient::kUseDefaultTimeout, kMaxReplyBytes);
}

NaviRoute OsrmRouteClient::parseReply(const QByteArray& body, NaviError* error)
{
    // Kept apart from the out parameter, which may be null. It is copied out at the end on success
    // too, so an old error does not stay behind.
    NaviError found;
    NaviRoute route;
    // A body that is not a JSON object gives an empty object, and so ends in the empty-code case
    // below.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    const QString code = reply.value(QStringLiteral("code")).toString();
    const QJsonArray routes = reply.value(QStringLiteral("routes")).toArray();
    if (code.isEmpty()) {
        found = {NaviError::kServiceFailed, kUnreadable};
    } else if (code != QLatin1String("Ok") || routes.isEmpty()) {
        found = {NaviError::kNoRoute, kNoRoute};
    } else {
        const QJsonObject best = routes.first().toObject();
        // An unusable point is skipped, and the line runs on to the next one.
        for (const QJsonValue& point :
             best.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray())
            if (const auto c = coordinateOf(point))
                route.path.append(*c);
        for (const QJsonValue& leg : best.value(QStringLiteral("legs")).toArray()) {
            for (const QJsonValue& stepValue : leg.toObject().value(QStringLiteral("steps")).toArray()) {
                const QJsonObject step = stepValue.toObject();
                const QJsonObject maneuver = step.value(QStringLiteral("maneuver")).toObject();
                const auto start = coordinateOf(maneuver.value(QStringLiteral("location")));
                if (!start)
                    continue;
                NaviRouteStep item;
                item.start = *start;
                // A missing or non-numeric value reads as 0, and a negative one is raised to 0.
                item.distanceMetres = std::max(0.0, step.value(QStringLiteral("distance")).toDouble());
                item.durationSeconds = std::max(0.0, step.value(QStringLiteral("duration")).toDouble());
                item.instruction = maneuverText(maneuver);
                const QString road = step.value(QStringLiteral("name")).toString();
                // A left turn into 中山路 reads 左转，沿中山路行驶 and then the distance. Arrival never names
                // a road. Road and distance go into one arg() call, so a % in a road name is not
                // taken for a placeholder.
                if (!road.isEmpty() && maneuver.value(QStringLiteral("type")).toString() != QLatin1String("arrive"))
                    item.instruction +=
                        QStringLiteral("，沿%1行驶%2").arg(road, NaviRoutePlanner::distanceText(item.distanceMetres));
                else if (item.distanceMetres > 0)
                    item.instruction +=
                        QStringLiteral("，行驶%1").arg(NaviRoutePlanner::distanceText(item.distanceMetres));
                route.steps.append(item);
            }
        }
        route.distanceMetres = std::max(0.0, best.value(QStringLiteral("distance")).toDouble());
        route.durationSeconds = std::max(0.0, best.value(QStringLiteral("duration")).toDouble());
        // Skipped points and steps may leave too little to draw or follow. The route is then
        // emptied, so a caller never gets a partial route along with an error.
        if (route.path.size() < 2 || route.steps.isEmpty()) {
            route = {};
            found = {NaviError::kServiceFailed, kUnreadable};
        }
    }
    if (error)
        *error = found;
    return route;
}

} // namespace platform
