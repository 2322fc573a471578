/*
 * Requests verification codes by SMS for two services that differ only in their parameters. Both
 * requests go through send, which turns success, refusal, cancellation and network failure into
 * one pinCodeState value, so observers need not know which service was asked.
 */
#include "account/MCPinCodeViewModel.h"

#include "account/MMPinCodeModel.h"
#include "account/Session.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

MCPinCodeViewModel::MCPinCodeViewModel(QObject* parent)
    : QObject(parent)
    , m_pinCodeState(MCStateDefault)
{
}

void MCPinCodeViewModel::setPinCodeState(const QString& pinCodeState)
{
    m_pinCodeState = pinCodeState;
    // Emitted for equal values too, so the same failure twice in a row is reported twice.
    emit pinCodeStateChanged(pinCodeState);
}

void MCPinCodeViewModel::pinCodeRequest(const MMPinCodeModel& model)
{
    send({
        {QStringLiteral("service"), QStringLiteral("90002")},
        {QStringLiteral("telephone"), model.telephone},
        {QStringLiteral("type"), model.type},
    });
}

void MCPinCodeViewModel::pinCodeRequest1(const MMPinCodeModel& model)
{
    // The check code is read from the session at the moment of the call, so a user must be signed
    // in by then.
    send({
        {QStringLiteral("service"), QStringLiteral("30717")},
        {QStringLiteral("userType"), QStringLiteral("0")},
        {QStringLiteral("checkCode"), Session::checkCode()},
        {QStringLiteral("clientGUID"), model.clietGUID},
        {QStringLiteral("phoneNum"), model.telephone},
    });
}

void MCPinCodeViewModel::send(const QVariantMap& params)
{
    TRQHttpApi api;
    // The content of a successful reply is not looked at; that it succeeded is enough for "YES".
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, {}, [this](const QVariantMap&) { setPinCodeState(QStringLiteral("YES")); },
        [this](const QString& message, const QString& code) {
            setPinCodeState(FailureText::forFailedReply(message, code));
        },
        [this] { setPinCodeState(QStringLiteral("连接被取消")); },
        [this](const QString& status) { setPinCodeState(FailureText::forNetworkError(status)); }, this);
}
