#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

// Uploads a head image to the upload server and keeps the stored path it returns; updates the
// forum profile (head image, nickname, mood). Completions run once on the main thread, and not
// at all once the uploader is destroyed, so a screen keeps one as its child.
class MCUploadImage : public QObject
{
    Q_OBJECT
public:
    using Complete = std::function<void(const QString& result)>;

    // The upload form carries the fixed field "fdsfd"; its value is the settings file's
    // "server/uploadFieldValue", "izqpwu" when unset.
    static QString uploadFieldValue();

    explicit MCUploadImage(QObject* parent = nullptr);

    // "Default" until an upload finished; then the stored path, or "NO" after a failure.
    QString imagePath() const { return m_imagePath; }

    // The picture as PNG. Completion "YES"; on failure FailureText's words for the network failure
    // or, when the reply does not say the picture was stored (UploadReply), "图片上传失败".
    void uploadImage(const QImage& image, Complete complete);

    // Completion "YES", or FailureText's words for the failed reply or the network failure.
    void commitImageToCarSay(const QString& headImage, const QString& userName, const QString& pwd, Complete complete);
    void commitNickNameToCarSay(const QString& nickName, const QString& userName, const QString& pwd,
                                Complete complete);
    void commitMoodToCarSay(const QString& mood, const QString& userName, const QString& pwd, Complete complete);

    static const QString kUploadFailedText;

private:
    void commitProfile(const QString& operation, const QString& key, const QString& value, const QString& userName,
                       const QString& pwd, Complete complete);

    QString m_imagePath;
};
