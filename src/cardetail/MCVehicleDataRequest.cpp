/*
 * Posts the parameters to the vehicle-data path and turns each of the three failure callbacks into
 * an error status, two of them with an empty text, so that only success reaches the caller.
 */
#include "cardetail/MCVehicleDataRequest.h"

#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/StatusHUD.h"

void MCVehicleDataRequest::send(const QVariantMap& params, QObject* context,
                                std::function<void(const QVariantMap& reply)> success)
{
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::vehicleApiPath(), params, [] {}, std::move(success),
        [](const QString& message) { platform::StatusHUD::showErrorWithStatus(message); },
        [] { platform::StatusHUD::showErrorWithStatus(QString()); },
        [](const QString&) { platform::StatusHUD::showErrorWithStatus(QString()); },
        context);
}
