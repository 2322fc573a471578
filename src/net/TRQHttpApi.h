#pragma once

#include "net/ZKHTTPBaseApi.h"
#include "platform/PickedPhoto.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class ZKHttpRequest;

namespace platform {
struct HttpResponse;
}

// The request client of the main service, vehicle-data and forum servers. Each post is
// independent; a client may carry several at once, each calling its own blocks. A post goes on
// and reports even when the client is dropped before the reply (only processResponseData is
// then skipped); pass a context to tie the blocks to a screen instead. A reply code 100004 also
// sends SessionEvents::loginRequired, after `failed`. Parameters and replies are never logged.
class TRQHttpApi : public ZKHTTPBaseApi
{
public:
    // The multipart upload's blocks: the finished exchange with the reply body; the exchange
    // with a description of what went wrong; bytes written so far, bytes expected and the fraction.
    using UploadSucceeded = std::function<void(const platform::HttpResponse& exchange, const QByteArray& body)>;
    using UploadFailed = std::function<void(const platform::HttpResponse& exchange, const QString& error)>;
    using UploadProgress = std::function<void(qint64 written, qint64 expected, float fraction)>;

    TRQHttpApi();
    ~TRQHttpApi() override;

    // apiPath is host, port and path without a scheme (see ServerConfig's api paths).
    void postWithApiPath(const QString& apiPath, const QVariantMap& params, Sending sending, Success success,
                         Failed failed, Cancelled cancelled, NetworkError networkError,
                         QObject* context = nullptr) override;

    // Called with every reply, parsed, before it is judged; `service` is the request's "service"
    // parameter. Does nothing here.
    virtual void processResponseData(const QVariant& reply, const QString& service);

    // Stops the most recent exchange; its blocks do not run.
    void cancelNet();

    std::shared_ptr<ZKHttpRequest> net() const { return m_net; }

    // Posts each image as its own multipart form to `url`: the fields of parametersDict first, then
    // the image as JPEG at compressionRatio (strictly between 0 and 1, else full quality), encoded off
    // the window's thread one after another, each form going as soon as its image is encoded. A reply
    // counts when its status is 2xx and its type one the upload server uses. An empty list sends
    // nothing and calls no block. parameterOfimages is not used.
    static void startMultiPartUploadTaskWithURL(const QString& url, const QList<QImage>& imagesArray,
                                                const QString& parameterOfimages, const QVariantMap& parametersDict,
                                                float compressionRatio, UploadSucceeded succeedBlock,
                                                UploadFailed failedBlock, UploadProgress uploadProgressBlock,
                                                QObject* context = nullptr);
    // The same for photos kept as their files or bytes: each is decoded whole only as it is encoded,
    // one at a time, and goes as the JPEG an image of it would.
    static void startMultiPartUploadTaskWithURL(const QString& url, const QList<platform::PickedPhoto>& photos,
                                                const QString& parameterOfimages, const QVariantMap& parametersDict,
                                                float compressionRatio, UploadSucceeded succeedBlock,
                                                UploadFailed failedBlock, UploadProgress uploadProgressBlock,
                                                QObject* context = nullptr);

private:
    const QVariantMap& netMessageDic();

    std::shared_ptr<ZKHttpRequest> m_net;
    QVariantMap m_netMessageDic;
    bool m_netMessageDicLoaded = false;
    // Points at this client while it lives; replies that outlive it find it null.
    std::shared_ptr<TRQHttpApi*> m_self;
};
