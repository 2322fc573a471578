#pragma once

#include "platform/HttpRequestHandle.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/NaviError.h"
#include "platform/NaviRoute.h"

#include <QByteArray>
#include <QUrl>

#include <functional>

class QObject;

namespace platform {

// Asks a routing service that speaks the OSRM HTTP interface (GET
// <base>/route/v1/driving/<lon>,<lat>;<lon>,<lat>) for a driving route. The service works in WGS-84;
// the route comes back in the map kit's datum, its steps worded like the kit's own.
class OsrmRouteClient
{
public:
    // error.code 0: the route is good.
    using Done = std::function<void(const NaviRoute& route, const NaviError& error)>;

    static QUrl routeUrl(const QUrl& base, const LocationCoordinate2D& startWgs84,
                         const LocationCoordinate2D& endWgs84);
    static HttpRequestHandle requestRoute(const QUrl& base, const LocationCoordinate2D& startWgs84,
                                          const LocationCoordinate2D& endWgs84, QObject* context, Done done);
    // The route of a reply body; an error when it holds none.
    static NaviRoute parseReply(const QByteArray& body, NaviError* error);
};

} // namespace platform
