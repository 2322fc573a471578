#include "account/MCEditPasswordViewModel.h"

#include "account/MMEditPasswordModel.h"
#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

MCEditPasswordViewModel::MCEditPasswordViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCEditPasswordViewModel::editPasswordRequest(const MMEditPasswordModel& model,
                                                  std::function<void(const QString&)> complete)
{
    const QVariantMap params = {
        {QStringLiteral("service"), QStringLiteral("90004")},
        {QStringLiteral("telephone"), model.telString},
        {QStringLiteral("securityCode"), model.pinCodeString},
        {QStringLiteral("password"), model.passwordString},
    };
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, {}, [complete](const QVariantMap&) { complete(QStringLiteral("YES")); },
        [complete](const QString& message, const QString& code) {
            complete(FailureText::forFailedReply(message, code));
        },
        [complete] { complete(QStringLiteral("联接被取消")); },
        [complete](const QString& status) { complete(FailureText::forNetworkError(status)); }, this);
}
