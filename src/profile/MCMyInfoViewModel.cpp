#include "profile/MCMyInfoViewModel.h"

#include "account/Session.h"
#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

MCMyInfoViewModel::MCMyInfoViewModel(QObject* parent)
    : QObject(parent)
{
}

QVariantMap MCMyInfoViewModel::requestParams(const QString& service)
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("userType"), QStringLiteral("0")},
            {QStringLiteral("clientGUID"), Session::userGUID()},
            {QStringLiteral("checkCode"), Session::checkCode()}};
}

void MCMyInfoViewModel::getMyInfoRequest(Completion completion)
{
    post(requestParams(QStringLiteral("30720")), [this](const QVariantMap& reply) { m_myInfoReply = reply; },
         std::move(completion));
}

void MCMyInfoViewModel::post(const QVariantMap& params, std::function<void(const QVariantMap&)> stored,
                             Completion completion)
{
    TRQHttpApi api;
    auto done = [completion](const QString& result) {
        if (completion)
            completion(result);
    };
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, [] {},
        [stored, done](const QVariantMap& reply) {
            stored(reply);
            done(QStringLiteral("YES"));
        },
        [done](const QString& message, const QString& code) { done(FailureText::forFailedReply(message, code)); },
        [done] { done(QStringLiteral("联接被取消")); },
        [done](const QString& status) { done(FailureText::forNetworkError(status)); }, this);
}
