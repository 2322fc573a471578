#pragma once

#include "wallet/InputTip.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class MCNavBaseViewController;
class MCUploadImage;

// Changes the user's forum profile from the community tab: the head image (the sheet, the camera or
// the album, the cropper, the upload, putHeadImage), the nickname and the mood. Its busy and error
// notices show on the screen.
class ForumProfileEditor : public QObject
{
    Q_OBJECT

public:
    explicit ForumProfileEditor(MCNavBaseViewController& screen);

    // The sheet: the camera, the album or nothing.
    void changeHeadImage();
    void selectFromCamera();
    void selectFromPhoto();
    // Sends the uploaded head image's path to the forum.
    void commitIcon();
    // The forum keeps a field of up to this many characters as it is sent (the text percent-encoded).
    static constexpr int kMaxFieldLength = 20000;
    // Whether the nickname (or the mood) field may hold the text; when not, a tip naming the field
    // says so.
    bool fits(const QString& text, bool nickName);
    // The texts as typed; they go encoded.
    void commitNickName(const QString& text);
    void commitMood(const QString& text);
    QString iconUrl() const { return m_iconUrl; }

    // Pictures wider than 640 come down to 640 on their shorter side, filled and centred.
    static QImage imageByScalingToMaxSize(const QImage& sourceImage);
    static QImage imageByScalingAndCroppingForSourceImage(const QImage& sourceImage, const QSize& targetSize);

signals:
    // The cropped head image, to show while it uploads.
    void headImageCropped(const QImage& image);

private:
    void picked(const QImage& image);
    void cropped(const QImage& image);
    void endHeadImageFlow();
    MCUploadImage& uploader();
    // The reply to a nickname or mood change; `field` names it when the forum refuses it.
    void textCommitted(const QString& result, const QString& field);

    MCNavBaseViewController& m_screen;
    MCUploadImage* m_uploadVM = nullptr;
    QString m_iconUrl;
    InputTip m_tip;
};
