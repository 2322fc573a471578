#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

// The pickers' request to the vehicle-data server: upper-case keys, no session keys, a new client per
// request. A failure shows the error status (StatusHUD) with a readable text (FailureText; none for a
// cancel) and calls nothing back.
class MCVehicleDataRequest
{
public:
    static void send(const QVariantMap& params, QObject* context,
                     std::function<void(const QVariantMap& reply)> success);
};
