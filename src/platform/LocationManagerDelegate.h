#pragma once

#include "platform/Location.h"

#include <QList>

namespace platform {

class LocationManager;

// What a location manager tells its delegate, always on the main thread. Every method is optional.
class LocationManagerDelegate
{
public:
    // No fix to be had (none is configured).
    enum class Error { LocationUnknown };
    enum class AuthorizationStatus { NotDetermined, AuthorizedAlways, AuthorizedWhenInUse };

    virtual ~LocationManagerDelegate() = default;

    // The most recent fix last.
    virtual void didUpdateLocations(LocationManager*, const QList<Location>& /*locations*/) {}
    virtual void didFailWithError(LocationManager*, Error /*error*/) {}
    virtual void didChangeAuthorizationStatus(LocationManager*, AuthorizationStatus /*status*/) {}
};

} // namespace platform
