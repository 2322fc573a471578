/*
 * Sends the reads and saves of the user's profile and car, and keeps the records built from the
 * replies. Each operation collects its parameters, posts them, and passes one handler that stores
 * the reply and one completion for the caller. Reads build two independent records from the same
 * reply, so that an edited one can be compared with the loaded one.
 */
#include "profile/MCMyInfoViewModel.h"

#include "account/Session.h"
#include "net/ViewModelRequest.h"

MCMyInfoViewModel::MCMyInfoViewModel(QObject* parent)
    : QObject(parent)
{
}

// The map is returned by value, so what a caller adds to it stays in that one request.
QVariantMap MCMyInfoViewModel::requestParams(const QString& service)
{
    QVariantMap params = Session::signedIn(service);
    params.insert(QStringLiteral("userType"), QStringLiteral("0"));
    return params;
}

void MCMyInfoViewModel::getMyInfoRequest(Completion completion)
{
    ViewModelRequest::post(
        requestParams(QStringLiteral("30720")),
        [this](const QVariantMap& reply) {
            m_myInfoReply = reply;
            m_myInfoModel = MMMyInfoModel::initModelWithDic(reply);
            // The reply is parsed a second time on purpose: copying the shared pointer would make
            // both names point to one record, and edits would change the old one too.
            m_oldInfoModel = MMMyInfoModel::initModelWithDic(reply);
        },
        std::move(completion), this);
}

void MCMyInfoViewModel::uploadMyInfoRequest(const MMMyInfoModel& model, Completion completion)
{
    // The values are copied into the map, so the model need not outlive this call.
    QVariantMap params = requestParams(QStringLiteral("30721"));
    params.insert(QStringLiteral("nickName"), model.nickName);
    params.insert(QStringLiteral("message"), model.message);
    params.insert(QStringLiteral("iconUrl"), model.iconUrl);
    params.insert(QStringLiteral("sex"), model.sex);
    params.insert(QStringLiteral("birth"), model.birth);
    params.insert(QStringLiteral("location"), model.location);
    params.insert(QStringLiteral("operationRange"), QString());
    ViewModelRequest::post(
        params, [this](const QVariantMap& reply) { m_myInfoModel = MMMyInfoModel::initModelWithDic(reply); },
        std::move(completion), this);
}

void MCMyInfoViewModel::getMyCarInfoRequest(Completion completion)
{
    ViewModelRequest::post(
        requestParams(QStringLiteral("30722")),
        [this](const QVariantMap& reply) {
            m_myCarModel = MMMyCarModel::initModelWithDic(reply);
            m_oldMyCarModel = MMMyCarModel::initModelWithDic(reply);
        },
        std::move(completion), this);
}

void MCMyInfoViewModel::uploadMyCarInfoRequest(const MMMyCarModel& model, Completion completion)
{
    QVariantMap params = requestParams(QStringLiteral("30725"));
    // carNameString must hold the vehicle id by now; the car screen puts the chosen MODELID there.
    params.insert(QStringLiteral("vehicleGUID"), model.carNameString);
    params.insert(QStringLiteral("licensePlate"), model.licString);
    params.insert(QStringLiteral("VIN"), model.vinString);
    params.insert(QStringLiteral("engCode"), model.engNoString);
    params.insert(QStringLiteral("buyTime"), model.buyTimeString);
    ViewModelRequest::post(
        params,
        [this](const QVariantMap& reply) {
            // This replaces the pointers, not the contents. A form that was given the earlier
            // record keeps that object and does not see the saved one.
            m_myCarModel = MMMyCarModel::initModelWithDic(reply);
            m_oldMyCarModel = MMMyCarModel::initModelWithDic(reply);
        },
        std::move(completion), this);
}
