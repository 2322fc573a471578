#include "account/MCRegisterViewModel.h"

#include "account/MMRegisterModel.h"
#include "account/Session.h"
#include "common/FailureText.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

MCRegisterViewModel::MCRegisterViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCRegisterViewModel::registerRequest(const MMRegisterModel& model, std::function<void(const QString&)> complete)
{
    const QVariantMap params = {
        {QStringLiteral("service"), QStringLiteral("90003")}, {QStringLiteral("user"), model.userString},
        {QStringLiteral("password"), model.passwordString},   {QStringLiteral("securityCode"), model.pinCodeString},
        {QStringLiteral("type"), QStringLiteral("0")},        {QStringLiteral("recommend"), model.refereesString},
        {QStringLiteral("uuid"), WNTips::getMacaddress()},
    };
    TRQHttpApi api;
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, {},
        [complete, phone = model.userString, password = model.passwordString](const QVariantMap&) {
            Session::storeCredentials(phone, password);
            complete(QStringLiteral("YES"));
        },
        [complete](const QString& message, const QString& code) {
            complete(FailureText::forFailedReply(message, code));
        },
        [complete] { complete(QStringLiteral("联接被取消")); },
        [complete](const QString& status) { complete(FailureText::forNetworkError(status)); }, this);
}
