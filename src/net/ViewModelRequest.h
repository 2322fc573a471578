#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The request routine the view models share: a post that stores its reply and completes once with
// "YES", or with the words to show for what went wrong ("联接被取消" for a cancelled post).
class ViewModelRequest
{
public:
    using Completion = std::function<void(const QString& result)>;
    using Stored = std::function<void(const QVariantMap& reply)>;

    static const QString kCancelledText;

    // Posts to the main server. On success `stored` (when set) takes the reply before the completion
    // runs; a failure stores nothing. Both stop once `context` is gone.
    static void post(const QVariantMap& params, Stored stored, Completion complete, QObject* context);
    // The same to another server's api path.
    static void postTo(const QString& apiPath, const QVariantMap& params, Stored stored, Completion complete,
                       QObject* context);

    // A list page's rows under `key`: they replace `rows`, or follow them with increment.
    static void keepRows(QVariantList& rows, const QVariantMap& reply, const QString& key, bool increment);
};
