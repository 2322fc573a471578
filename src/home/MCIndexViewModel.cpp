#include "home/MCIndexViewModel.h"

#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

const QString MCIndexViewModel::kCancelledText = QStringLiteral("联接被取消");

MCIndexViewModel::MCIndexViewModel(QObject* parent)
    : QObject(parent)
{
}

void MCIndexViewModel::getIndexMessage(Completion completion)
{
    post(
        {{QStringLiteral("service"), QStringLiteral("30106")}},
        [this](const QVariantMap& reply) { m_indexMessageModel = MMIndexMessage::initModelWithDic(reply); },
        std::move(completion));
}

void MCIndexViewModel::getfeniqiinfowithGuid(const QString& guid, Completion completion)
{
    post(
        {{QStringLiteral("service"), QStringLiteral("30325")}, {QStringLiteral("guid"), guid}},
        [this](const QVariantMap& reply) { m_dict = reply; }, std::move(completion));
}

void MCIndexViewModel::post(const QVariantMap& params, std::function<void(const QVariantMap&)> stored,
                            Completion completion)
{
    // A client per request; the post reports even after the client is dropped.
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
        [done] { done(kCancelledText); }, [done](const QString& status) { done(FailureText::forNetworkError(status)); },
        this);
}
