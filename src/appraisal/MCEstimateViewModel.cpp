/*
 * Turns each appraisal operation into a parameter map with its service number and posts it through
 * ViewModelRequest. A store step keeps the reply in a member, and the caller's completion then
 * reads it through the getters. Each kind of result has its own member, so requests of different
 * kinds can overlap without overwriting each other.
 */
#include "appraisal/MCEstimateViewModel.h"

#include "account/Session.h"
#include "appraisal/MMEstimateSubmitModel.h"
#include "net/ViewModelRequest.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString orEmpty(const QString& text)
{
    // Only a null text is replaced; other texts pass through unchanged, so the parameter is sent
    // in either case.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

const QString MCEstimateViewModel::kCancelledText = QStringLiteral("联接被取消");

MCEstimateViewModel::MCEstimateViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCEstimateViewModel::submitEstimateRequest(const MMEstimateSubmitModel& request, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30001"));
    params.insert(QStringLiteral("carID"), orEmpty(request.carID));
    params.insert(QStringLiteral("licCity"), orEmpty(request.licCity));
    params.insert(QStringLiteral("licTime"), orEmpty(request.licTime));
    params.insert(QStringLiteral("kilometer"), orEmpty(request.kilometer));
    // The GUID is stored before the completion runs, so the caller can read reportGUID() there and
    // pass it to getReportByGUID, which does not use the member by itself.
    ViewModelRequest::post(
        params,
        [this](const QVariantMap& reply) { m_reportGUID = reply.value(QStringLiteral("reportGUID")).toString(); },
        std::move(complete), this);
}

void MCEstimateViewModel::getReportByGUID(const QString& reportGUID, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30002"));
    params.insert(QStringLiteral("reportGUID"), orEmpty(reportGUID));
    // A failure leaves the earlier report in place, so callers must go by the result text and not
    // by whether reportModel() holds a value.
    ViewModelRequest::post(
        params, [this](const QVariantMap& reply) { m_reportModel = MMEstimateReportModel::initModelWithDic(reply); },
        std::move(complete), this);
}

void MCEstimateViewModel::getPriceLine(const QString& carID, Completion complete)
{
    // The map is built by hand because Session::signedIn would add the session keys.
    ViewModelRequest::post(
        {{QStringLiteral("service"), QStringLiteral("30003")}, {QStringLiteral("carID"), orEmpty(carID)}},
        [this](const QVariantMap& reply) { m_priceLineModel = MMPriceLineModel::initModelWithDic(reply); },
        std::move(complete), this);
}

void MCEstimateViewModel::getStoreCarNumber(const QString& carID, Completion complete)
{
    ViewModelRequest::post(
        {{QStringLiteral("service"), QStringLiteral("30004")}, {QStringLiteral("carID"), orEmpty(carID)}},
        [this](const QVariantMap& reply) { m_storeNumberModel = MMStoreCarNumberModel::initModelWithDic(reply); },
        std::move(complete), this);
}

// count comes before id and both are texts, so swapped arguments would still compile.
void MCEstimateViewModel::listEstimateCarCount(const QString& count, const QString& id, bool increment,
                                               Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30005"));
    params.insert(QStringLiteral("id"), id);
    params.insert(QStringLiteral("count"), count);
    // increment is captured with the request, so each reply is merged the way its own call asked.
    ViewModelRequest::post(
        params, [this, increment](const QVariantMap& reply) { saveToArray(reply, increment); }, std::move(complete),
        this);
}

void MCEstimateViewModel::deleteListWithType(const QString& type, const QString& delArray, Completion complete)
{
    QVariantMap params = Session::signedIn(QStringLiteral("30006"));
    params.insert(QStringLiteral("type"), type);
    params.insert(QStringLiteral("reportGUIDArray"), orEmpty(delArray));
    // There is no store step: m_dataArray still holds the deleted rows until a list request
    // without increment replaces them.
    ViewModelRequest::post(params, {}, std::move(complete), this);
}

void MCEstimateViewModel::saveToArray(const QVariantMap& reply, bool increment)
{
    // Changes m_dataArray in place; copies handed out earlier by dataArray() do not follow.
    ViewModelRequest::keepRows(m_dataArray, reply, QStringLiteral("datas"), increment);
}

QString MCEstimateViewModel::reportGUIDArray(const QStringList& guids)
{
    // Building the array through QJsonDocument escapes quotes and backslashes inside a GUID. An
    // empty list gives [], which the list page avoids sending by refusing an empty choice.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(guids)).toJson(QJsonDocument::Compact));
}
