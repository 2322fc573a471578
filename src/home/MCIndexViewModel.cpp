/*
 * Sends two posts through ViewModelRequest and keeps each reply in its own member, one as a parsed
 * model and one as the raw map. Storing and the caller's completion go in as separate callbacks,
 * so neither method handles failures itself.
 */
#include "home/MCIndexViewModel.h"

#include "net/ViewModelRequest.h"

const QString MCIndexViewModel::kCancelledText = QStringLiteral("联接被取消");

MCIndexViewModel::MCIndexViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCIndexViewModel::getIndexMessage(Completion completion)
{
    ViewModelRequest::post(
        {{QStringLiteral("service"), QStringLiteral("30106")}},
        [this](const QVariantMap& reply) { m_indexMessageModel = MMIndexMessage::initModelWithDic(reply); },
        std::move(completion), this);
}

void MCIndexViewModel::getfeniqiinfowithGuid(const QString& guid, Completion completion)
{
    ViewModelRequest::post(
        {{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), guid}},
        [this](const QVariantMap& reply) { m_dict = reply; }, std::move(completion), this);
}
