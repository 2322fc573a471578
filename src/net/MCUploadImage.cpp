/*
 * Sends an image to the upload server as a multipart form, and sends single profile fields to the
 * forum service. An upload first updates m_imagePath and then calls the completion, so the
 * completion can already read the new path through imagePath(). The three profile updates share
 * commitProfile and leave m_imagePath alone.
 */
#include "net/MCUploadImage.h"

#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "net/ServerConfig.h"
#include "net/UploadReply.h"
#include "net/ViewModelRequest.h"
#include "platform/HttpClient.h"
#include "platform/ImageEncoder.h"

#include <QSettings>
#include <QUrl>

namespace {

const QString kUploadFieldName = QStringLiteral("fdsfd");
const QString kDefaultUploadFieldValue = QStringLiteral("izqpwu");

} // namespace

const QString MCUploadImage::kUploadFailedText = QStringLiteral("图片上传失败");

// Reads the settings at each upload, so a changed value applies from the next one without a
// restart.
QString MCUploadImage::uploadFieldValue()
{
    return QSettings().value(QStringLiteral("server/uploadFieldValue"), kDefaultUploadFieldValue).toString();
}

MCUploadImage::MCUploadImage(QObject* parent)
    : QObject(parent)
    , m_imagePath(MCStateDefault)
{
}

// The image is encoded before the request starts, so the caller's image is not needed afterwards.
// With two uploads running, the one that finishes last decides m_imagePath.
void MCUploadImage::uploadImage(const QImage& image, Complete complete)
{
    const platform::FilePart part{QStringLiteral("fileToUpload"), QStringLiteral("test.png"),
                                  QStringLiteral("image/png"), platform::ImageEncoder::encoded(image, "PNG")};
    platform::HttpClient::postMultipart(
        QUrl(ServerConfig::uploadUrl()), {{kUploadFieldName, uploadFieldValue()}}, {part}, this,
        [this, complete = std::move(complete)](const platform::HttpResponse& response) {
            // Starts as success; the two failure branches replace it.
            QString result = QStringLiteral("YES");
            const QString path = UploadReply::storedPath(response.body);
            // The status is judged before the path, so a 404 reports a network failure even if its
            // body happens to contain a path. Only a status from 200 to 299 with a non-null path
            // counts as stored.
            if (response.statusCode < 200 || response.statusCode > 299) {
                m_imagePath = QStringLiteral("NO");
                result = FailureText::forNetworkError(QString::number(response.statusCode));
            } else if (path.isNull()) {
                m_imagePath = QStringLiteral("NO");
                result = kUploadFailedText;
            } else {
                m_imagePath = path;
            }
            // An empty completion is allowed; the outcome can then be read from imagePath().
            if (complete)
                complete(result);
        },
        {}, ServerConfig::timeoutSeconds() * 1000);
}

void MCUploadImage::commitImageToCarSay(const QString& headImage, const QString& userName, const QString& pwd,
                                        Complete complete)
{
    commitProfile(QStringLiteral("putHeadImage"), QStringLiteral("headImage"), headImage, userName, pwd,
                  std::move(complete));
}

void MCUploadImage::commitNickNameToCarSay(const QString& nickName, const QString& userName, const QString& pwd,
                                           Complete complete)
{
    commitProfile(QStringLiteral("putNickName"), QStringLiteral("nickName"), nickName, userName, pwd,
                  std::move(complete));
}

void MCUploadImage::commitMoodToCarSay(const QString& mood, const QString& userName, const QString& pwd,
                                       Complete complete)
{
    commitProfile(QStringLiteral("putMood"), QStringLiteral("mood"), mood, userName, pwd, std::move(complete));
}

// Sends the user name, the password and one further field whose name is given in key. A nickname
// update, for example, posts to the operation "putNickName" with the value under "nickName".
// Passing this as the last argument ties the request to the uploader.
void MCUploadImage::commitProfile(const QString& operation, const QString& key, const QString& value,
                                  const QString& userName, const QString& pwd, Complete complete)
{
    const QVariantMap params{{QStringLiteral("userName"), userName}, {QStringLiteral("password"), pwd}, {key, value}};
    ViewModelRequest::postTo(ServerConfig::forumApiPath(operation), params, {}, std::move(complete), this);
}
