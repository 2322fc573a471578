/*
 * Builds the registration request from the model, posts it and, in the success callback, saves the
 * phone with its password through Session.
 */
#include "account/MCRegisterViewModel.h"

#include "account/MMRegisterModel.h"
#include "account/Session.h"
#include "common/WNTips.h"
#include "net/ViewModelRequest.h"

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
    ViewModelRequest::post(
        params,
        [phone = model.userString, password = model.passwordString](const QVariantMap&) {
            // The lambda holds its own copies of both strings, because model is only a reference
            // and the caller may have let it go by the time the reply arrives.
            Session::storeCredentials(phone, password);
        },
        std::move(complete), this);
}
