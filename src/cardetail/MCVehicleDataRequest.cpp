#include "cardetail/MCVehicleDataRequest.h"

#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

void MCVehicleDataRequest::send(const QVariantMap& params, QObject* context,
                                std::function<void(const QVariantMap& reply)> success)
{
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::vehicleApiPath(), params, [] {}, std::move(success),
        [](const QString& message, const QString& code) {
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        [] { ProgressToast::showError(QString()); },
        [](const QString& status) { ProgressToast::showError(FailureText::forNetworkError(status)); }, context);
}
