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
    post(
        requestParams(QStringLiteral("30720")),
        [this](const QVariantMap& reply) {
            m_myInfoReply = reply;
            m_myInfoModel = MMMyInfoModel::initModelWithDic(reply);
            m_oldInfoModel = MMMyInfoModel::initModelWithDic(reply);
        },
        std::move(completion));
}

void MCMyInfoViewModel::uploadMyInfoRequest(const MMMyInfoModel& model, Completion completion)
{
    QVariantMap params = requestParams(QStringLiteral("30721"));
    params.insert(QStringLiteral("nickName"), model.nickName);
    params.insert(QStringLiteral("message"), model.message);
    params.insert(QStringLiteral("iconUrl"), model.iconUrl);
    params.insert(QStringLiteral("sex"), model.sex);
    params.insert(QStringLiteral("birth"), model.birth);
    params.insert(QStringLiteral("location"), model.location);
    params.insert(QStringLiteral("operationRange"), QString());
    post(
        params, [this](const QVariantMap& reply) { m_myInfoModel = MMMyInfoModel::initModelWithDic(reply); },
        std::move(completion));
}

void MCMyInfoViewModel::getMyCarInfoRequest(Completion completion)
{
    post(
        requestParams(QStringLiteral("30722")),
        [this](const QVariantMap& reply) {
            m_myCarModel = MMMyCarModel::initModelWithDic(reply);
            m_oldMyCarModel = MMMyCarModel::initModelWithDic(reply);
        },
        std::move(completion));
}

void MCMyInfoViewModel::uploadMyCarInfoRequest(const MMMyCarModel& model, Completion completion)
{
    QVariantMap params = requestParams(QStringLiteral("30725"));
    params.insert(QStringLiteral("vehicleGUID"), model.carNameString);
    params.insert(QStringLiteral("licensePlate"), model.licString);
    params.insert(QStringLiteral("VIN"), model.vinString);
    params.insert(QStringLiteral("engCode"), model.engNoString);
    params.insert(QStringLiteral("buyTime"), model.buyTimeString);
    post(
        params,
        [this](const QVariantMap& reply) {
            m_myCarModel = MMMyCarModel::initModelWithDic(reply);
            m_oldMyCarModel = MMMyCarModel::initModelWithDic(reply);
        },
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
