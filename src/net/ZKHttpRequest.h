#pragma once

#include "platform/HttpRequestHandle.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QObject;

namespace platform {
struct HttpResponse;
}

// The transport of one form POST to a service. It keeps itself alive until its reply has been
// handed on, whoever else still holds it.
class ZKHttpRequest : public std::enable_shared_from_this<ZKHttpRequest>
{
public:
    // The parsed reply: any JSON value; an invalid QVariant when the bytes are not JSON.
    using NetCompleted = std::function<void(const QVariant& reply)>;
    // The HTTP status as decimal text, "0" when no reply came (refused, dropped, timed out).
    using NetError = std::function<void(const QString& statusText)>;

    static std::shared_ptr<ZKHttpRequest> create();

    // POSTs the parameters form-encoded to the configured scheme + apiPath (host, port and path),
    // with the configured time-out. The result blocks may be set after this call: they run from
    // the event loop, never from inside it. Nothing runs once `context` (if given) is destroyed.
    void requestDataSimpleFormMKWithHost(const QString& apiPath, const QVariantMap& params, QObject* context = nullptr);

    void completedNet(NetCompleted block);
    void errorNet(NetError block);

    // Stops the exchange; neither block runs afterwards.
    void cancelNet();
    bool isCancelNet() const { return m_isCancelNet; }

    // The form body: keys in ascending order, "key=value" joined by "&", both percent-encoded
    // leaving only letters, digits and "-._~" ("[" and "]" also stay in keys). Numbers go as
    // decimal text, booleans as 1/0, a null value as the empty text; a list sends key[]=each
    // element and a dictionary key[subkey]=value, nested the same way.
    static QByteArray formBody(const QVariantMap& params);

private:
    ZKHttpRequest() = default;
    void finished(const platform::HttpResponse& response);

    platform::HttpRequestHandle m_exchange;
    NetCompleted m_netCompleted;
    NetError m_netError;
    bool m_isCancelNet = false;
};
