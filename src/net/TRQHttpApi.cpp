/*
 * Sends form posts and picture uploads and hands what comes back to the caller's blocks. A post
 * starts a ZKHttpRequest; its parsed reply passes through processResponseData, is judged against
 * the message table and ends in `success` or `failed`. The client keeps just the latest request,
 * for cancelNet, while m_self tells a late reply whether the client still lives. Uploads are
 * static and use none of that state: both overloads turn their pictures into encoding jobs for
 * uploadEach, which posts each result as a form of its own.
 */
#include "net/TRQHttpApi.h"

#include "net/MCNetMessageDictionary.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "net/SessionEvents.h"
#include "net/ZKHttpRequest.h"
#include "platform/HttpClient.h"
#include "platform/ImageEncoder.h"

#include <QDate>
#include <QUrl>
#include <QtDebug>

namespace {

const QStringList kUploadReplyTypes = {
    QStringLiteral("text/json"),       QStringLiteral("text/javascript"), QStringLiteral("application/json"),
    QStringLiteral("text/plain"),      QStringLiteral("text/html"),       QStringLiteral("application/xhtml+xml"),
    QStringLiteral("application/xml"),
};

// A ratio of 0.85 gives quality 85; 0, 1, 1.5 or NaN fall outside the open range and give 100.
int jpegQuality(float compressionRatio)
{
    return qRound((compressionRatio > 0.0f && compressionRatio < 1.0f ? compressionRatio : 1.0f) * 100.0f);
}

// "Text/HTML; charset=utf-8" becomes "text/html", the form in which kUploadReplyTypes lists its
// types.
QString mimeType(const QString& contentType)
{
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

// Empty when the upload server's reply is one to take.
QString uploadFailure(const platform::HttpResponse& response)
{
    // Status 0 stands for no reply at all, so it is tested before the range check, which would
    // otherwise report it as a status.
    if (response.statusCode == 0)
        return response.timedOut ? QStringLiteral("no reply in time")
                                 : QStringLiteral("no reply: ") + response.errorString;
    if (response.statusCode < 200 || response.statusCode > 299)
        return QStringLiteral("request failed with status ") + QString::number(response.statusCode);
    // An empty body passes with any type, so success here does not prove a stored picture;
    // UploadReply::storedPath decides that from the body.
    if (!response.body.isEmpty() && !kUploadReplyTypes.contains(mimeType(response.contentType)))
        return QStringLiteral("unacceptable reply type: ") + response.contentType;
    return {};
}

// Posts one form for each picture, as JPEG at compressionRatio.
void uploadEach(const QString& url, QList<platform::ImageEncoder::Picture> pictures, float compressionRatio,
                const QVariantMap& parametersDict, TRQHttpApi::UploadSucceeded succeedBlock,
                TRQHttpApi::UploadFailed failedBlock, TRQHttpApi::UploadProgress uploadProgressBlock, QObject* context)
{
    const qsizetype count = pictures.size();
    if (count == 0) {
        qInfo("上传内容没有包含图片");
        return;
    }

    // Values go as QVariant's plain text, so a nested map arrives empty, where
    // ZKHttpRequest::formBody would spread it over several pairs.
    QList<platform::FormField> fields;
    for (auto it = parametersDict.constBegin(); it != parametersDict.constEnd(); ++it)
        fields.append({it.key(), it.value().toString()});

    // Several pictures all go under index 0: each travels in a request of its own.
    const bool single = count == 1;
    const QString fileName = QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")) + QStringLiteral("0.png");
    const QString partName = single ? QStringLiteral("fileToUpload") : QStringLiteral("fileToUpload0");
    // Each picture is encoded off the window's thread and goes as soon as it is ready.
    const auto post = [=](qsizetype, const QByteArray& jpeg) {
        // Runs once per encoded picture, possibly after uploadEach has returned, which is why the
        // lambda copies what it uses.
        const platform::FilePart part{partName, fileName, QStringLiteral("image/jpg/png/jpeg"), jpeg};
        platform::HttpClient::postMultipart(
            QUrl(url), fields, {part}, context,
            [succeedBlock, failedBlock](const platform::HttpResponse& response) {
                const QString failure = uploadFailure(response);
                // One outcome per picture: three pictures can run the blocks three times, and the
                // encoder's index is not passed on to them.
                if (failure.isEmpty()) {
                    if (succeedBlock)
                        succeedBlock(response, response.body);
                } else if (failedBlock) {
                    failedBlock(response, failure);
                }
            },
            [uploadProgressBlock](qint64 written, qint64 expected) {
                if (uploadProgressBlock)
                    uploadProgressBlock(written, expected, float(written) / float(expected));
            },
            ServerConfig::timeoutSeconds() * 1000);
    };
    platform::ImageEncoder::encode(std::move(pictures), "JPEG", jpegQuality(compressionRatio), context, post);
}

} // namespace

// The shared slot holds the client's address. Reply blocks copy the shared_ptr, so the slot
// outlives the client and can still be read after it is gone.
TRQHttpApi::TRQHttpApi()
    : m_self(std::make_shared<TRQHttpApi*>(this))
{
}

TRQHttpApi::~TRQHttpApi()
{
    *m_self = nullptr;
}

const QVariantMap& TRQHttpApi::netMessageDic()
{
    // A flag marks the load, since an empty table would otherwise look like one not loaded yet and
    // be fetched on every call.
    if (!m_netMessageDicLoaded) {
        m_netMessageDic = MCNetMessageDictionary::netMessageDictionary();
        m_netMessageDicLoaded = true;
    }
    return m_netMessageDic;
}

void TRQHttpApi::postWithApiPath(const QString& apiPath, const QVariantMap& params, Sending sending, Success success,
                                 Failed failed, Cancelled /*cancelled*/, NetworkError networkError, QObject* context)
{
    if (sending)
        sending();

    // Replaces the previous request without stopping it: that one keeps itself alive and still
    // reports, but cancelNet can no longer reach it.
    m_net = ZKHttpRequest::create();
    const QString service = params.value(QStringLiteral("service")).toString();
    m_net->requestDataSimpleFormMKWithHost(apiPath, params, context);

    // Set after the request has started, which works because results come from the event loop;
    // both blocks must be in place before control returns there.
    m_net->completedNet(
        [self = m_self, service, success = std::move(success), failed = std::move(failed)](const QVariant& reply) {
            QVariantMap table;
            // The client is used just inside this branch and the table is a copy, so the blocks
            // called below may destroy the client.
            if (TRQHttpApi* api = *self) {
                table = api->netMessageDic();
                api->processResponseData(reply, service);
            } else {
                table = MCNetMessageDictionary::netMessageDictionary();
            }
            const ReplyJudgement::Outcome outcome = ReplyJudgement::judge(reply, table);
            if (outcome.success) {
                if (success)
                    success(outcome.reply);
                return;
            }
            if (failed)
                failed(outcome.message, outcome.code);
            if (outcome.loginRequired)
                emit SessionEvents::instance()->loginRequired();
        });
    m_net->errorNet([networkError = std::move(networkError)](const QString& statusText) {
        if (networkError)
            networkError(statusText);
    });
}

void TRQHttpApi::processResponseData(const QVariant& /*reply*/, const QString& /*service*/)
{
}

void TRQHttpApi::cancelNet()
{
    // Before the first post there is nothing to stop. The post's `cancelled` block stays uncalled
    // as well.
    if (m_net)
        m_net->cancelNet();
}

void TRQHttpApi::startMultiPartUploadTaskWithURL(const QString& url, const QList<QImage>& imagesArray,
                                                 const QString& /*parameterOfimages*/,
                                                 const QVariantMap& parametersDict, float compressionRatio,
                                                 UploadSucceeded succeedBlock, UploadFailed failedBlock,
                                                 UploadProgress uploadProgressBlock, QObject* context)
{
    uploadEach(url, platform::ImageEncoder::picturesOf(imagesArray), compressionRatio, parametersDict,
               std::move(succeedBlock), std::move(failedBlock), std::move(uploadProgressBlock), context);
}

void TRQHttpApi::startMultiPartUploadTaskWithURL(const QString& url, const QList<platform::PickedPhoto>& photos,
                                                 const QString& /*parameterOfimages*/,
                                                 const QVariantMap& parametersDict, float compressionRatio,
                                                 UploadSucceeded succeedBlock, UploadFailed failedBlock,
                                                 UploadProgress uploadProgressBlock, QObject* context)
{
    QList<platform::ImageEncoder::Picture> pictures;
    // image() reads only what the photo was made with, so it may run on the encoding thread while
    // a grid still shows the photo.
    for (const platform::PickedPhoto& photo : photos)
        pictures.append([photo] { return photo.image(); });
    uploadEach(url, std::move(pictures), compressionRatio, parametersDict, std::move(succeedBlock),
               std::move(failedBlock), std::move(uploadProgressBlock), context);
}
