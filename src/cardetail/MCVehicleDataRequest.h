#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

// The pickers' request to the vehicle-data server: upper-case keys, no session keys, a new client per
// request. A failure shows the error status (StatusHUD) with the reply-code text (none for an unknown
// code, a cancel or a network failure) and calls nothing back.
class MCVehicleDataRequest
{
public:
    static void send(const QVariantMap& params, QObject* context, std::function<void(const QVariantMap& reply)> success);
};
