#include "appraisal/MCEstimateViewModel.h"

#include "account/Session.h"
#include "appraisal/MMEstimateSubmitModel.h"
#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString orEmpty(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

const QString MCEstimateViewModel::kCancelledText = QStringLiteral("联接被取消");

MCEstimateViewModel::MCEstimateViewModel(QObject* parent)
    : QObject(parent)
{
}

QVariantMap MCEstimateViewModel::signedIn(const QString& service)
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("checkCode"), orEmpty(Session::checkCode())},
            {QStringLiteral("clientGUID"), orEmpty(Session::userGUID())}};
}

void MCEstimateViewModel::submitEstimateRequest(const MMEstimateSubmitModel& request, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30001"));
    params.insert(QStringLiteral("carID"), orEmpty(request.carID));
    params.insert(QStringLiteral("licCity"), orEmpty(request.licCity));
    params.insert(QStringLiteral("licTime"), orEmpty(request.licTime));
    params.insert(QStringLiteral("kilometer"), orEmpty(request.kilometer));
    post(
        params,
        [this](const QVariantMap& reply) { m_reportGUID = reply.value(QStringLiteral("reportGUID")).toString(); },
        std::move(complete));
}

void MCEstimateViewModel::getReportByGUID(const QString& reportGUID, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30002"));
    params.insert(QStringLiteral("reportGUID"), orEmpty(reportGUID));
    post(
        params, [this](const QVariantMap& reply) { m_reportModel = MMEstimateReportModel::initModelWithDic(reply); },
        std::move(complete));
}

void MCEstimateViewModel::getPriceLine(const QString& carID, Completion complete)
{
    post(
        {{QStringLiteral("service"), QStringLiteral("30003")}, {QStringLiteral("carID"), orEmpty(carID)}},
        [this](const QVariantMap& reply) { m_priceLineModel = MMPriceLineModel::initModelWithDic(reply); },
        std::move(complete));
}

void MCEstimateViewModel::getStoreCarNumber(const QString& carID, Completion complete)
{
    post(
        {{QStringLiteral("service"), QStringLiteral("30004")}, {QStringLiteral("carID"), orEmpty(carID)}},
        [this](const QVariantMap& reply) { m_storeNumberModel = MMStoreCarNumberModel::initModelWithDic(reply); },
        std::move(complete));
}

void MCEstimateViewModel::listEstimateCarCount(const QString& count, const QString& id, bool increment,
                                               Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30005"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    post(
        params, [this, increment](const QVariantMap& reply) { saveToArray(reply, increment); }, std::move(complete));
}

void MCEstimateViewModel::deleteListWithType(const QString& type, const QString& delArray, Completion complete)
{
    QVariantMap params = signedIn(QStringLiteral("30006"));
    params.insert(QStringLiteral("type"), type);
    params.insert(QStringLiteral("reportGUIDArray"), orEmpty(delArray));
    post(
        params, [](const QVariantMap&) {}, std::move(complete));
}

void MCEstimateViewModel::saveToArray(const QVariantMap& reply, bool increment)
{
    const QVariantList rows = reply.value(QStringLiteral("datas")).toList();
    if (increment)
        m_dataArray.append(rows);
    else
        m_dataArray = rows;
}

QString MCEstimateViewModel::reportGUIDArray(const QStringList& guids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(guids)).toJson(QJsonDocument::Compact));
}

void MCEstimateViewModel::post(const QVariantMap& params, std::function<void(const QVariantMap&)> stored,
                               Completion complete)
{
    // A client per request; its blocks stop with this view model.
    TRQHttpApi api;
    auto done = [complete](const QString& result) {
        if (complete)
            complete(result);
    };
    api.postWithApiPath(
        ServerConfig::mainApiPath(), params, [] {},
        [stored, done](const QVariantMap& reply) {
            stored(reply);
            done(QStringLiteral("YES"));
        },
        [done](const QString& message, const QString& code) { done(FailureText::forFailedReply(message, code)); },
        [done] { done(kCancelledText); }, [done](const QString& status) { done(FailureText::forNetworkError(status)); },
        this);
}
