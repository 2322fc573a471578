/*
 * Wraps a single POST to the vehicle API path: the caller's success callback is moved into the
 * client, and each of the three handlers after it turns its own arguments into an error status,
 * capturing nothing.
 */
#include "pickers/MCVehicleDataRequest.h"

#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/StatusHUD.h"

void MCVehicleDataRequest::send(const QVariantMap& params, QObject* context,
                                std::function<void(const QVariantMap& reply)> success)
{
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::vehicleApiPath(), params, [] {}, std::move(success),
        [](const QString& message, const QString& code) {
            platform::StatusHUD::showErrorWithStatus(FailureText::forFailedReply(message, code));
        },
        [] { platform::StatusHUD::showErrorWithStatus(QString()); },
        [](const QString& status) { platform::StatusHUD::showErrorWithStatus(FailureText::forNetworkError(status)); },
        context);
}
