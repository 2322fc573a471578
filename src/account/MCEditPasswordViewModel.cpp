/*
 * Turns the reset model into the parameter map of one post; the outcome goes to the caller's
 * callback.
 */
#include "account/MCEditPasswordViewModel.h"

#include "account/MMEditPasswordModel.h"
#include "net/ViewModelRequest.h"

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
    // complete is moved into the call, so it must not be used in this method afterwards.
    ViewModelRequest::post(params, {}, std::move(complete), this);
}
