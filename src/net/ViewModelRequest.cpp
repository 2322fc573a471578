/*
 * Funnels each way a post can end into one completion text, through a single `done` that the reply
 * blocks share, and merges list pages into the view models' rows.
 */
#include "net/ViewModelRequest.h"

#include "common/FailureText.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"

const QString ViewModelRequest::kCancelledText = QStringLiteral("联接被取消");

void ViewModelRequest::post(const QVariantMap& params, Stored stored, Completion complete, QObject* context)
{
    postTo(ServerConfig::mainApiPath(), params, std::move(stored), std::move(complete), context);
}

void ViewModelRequest::postTo(const QString& apiPath, const QVariantMap& params, Stored stored, Completion complete,
                              QObject* context)
{
    // An empty completion is caught here once for the four blocks below, each of which holds its
    // own copy.
    auto done = [complete = std::move(complete)](const QString& result) {
        if (complete)
            complete(result);
    };
    // A client per request; the post reports after the client is gone, but not after the context.
    TRQHttpApi api;
    api.postWithApiPath(
        apiPath, params, {},
        [stored = std::move(stored), done](const QVariantMap& reply) {
            if (stored)
                stored(reply);
            done(QStringLiteral("YES"));
        },
        [done](const QString& message, const QString& code) { done(FailureText::forFailedReply(message, code)); },
        [done] { done(kCancelledText); }, [done](const QString& status) { done(FailureText::forNetworkError(status)); },
        context);
}

void ViewModelRequest::keepRows(QVariantList& rows, const QVariantMap& reply, const QString& key, bool increment)
{
    // A missing key gives an empty page: with increment the rows stay as they are, without it they
    // are cleared. Three rows and a page of two make five with increment, two without.
    const QVariantList page = reply.value(key).toList();
    if (increment)
        rows.append(page);
    else
        rows = page;
}
