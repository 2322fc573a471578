#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The operations a request client offers. Both do nothing unless a client implements them.
//
// The five blocks: `sending` runs at once, before anything goes out; then exactly one of
// `success` (the whole reply), `failed` (the reply-code text, a null QString when there is none,
// and the reply's code as the server sent it, empty when the reply carried none) or
// `networkError` (the HTTP status as text, "0" without a reply). `cancelled` is never called.
// Any block may be empty. With a `context`, no block runs once the context is destroyed.
// FailureText turns a failure into what a person reads.
class ZKBaseApiDelegate
{
public:
    using Sending = std::function<void()>;
    using Success = std::function<void(const QVariantMap& reply)>;
    using Failed = std::function<void(const QString& message, const QString& code)>;
    using Cancelled = std::function<void()>;
    using NetworkError = std::function<void(const QString& statusText)>;

    virtual ~ZKBaseApiDelegate() = default;

    virtual void postWithApiPath(const QString& /*apiPath*/, const QVariantMap& /*params*/, Sending /*sending*/,
                                 Success /*success*/, Failed /*failed*/, Cancelled /*cancelled*/,
                                 NetworkError /*networkError*/, QObject* /*context*/ = nullptr)
    {
    }

    virtual void getWithApiPath(const QString& /*apiPath*/, const QVariantMap& /*params*/, Sending /*sending*/,
                                Success /*success*/, Failed /*failed*/, Cancelled /*cancelled*/,
                                NetworkError /*networkError*/, QObject* /*context*/ = nullptr)
    {
    }
};
