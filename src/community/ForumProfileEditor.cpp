/*
 * Takes a head image from the camera or the album through scaling, cropping and upload to a commit
 * on the forum, and sends nickname and mood as encoded texts. Control runs through callbacks: both
 * picture sources end in picked, the cropper's result goes to cropped, and a "YES" from the upload
 * leads to commitIcon, which sends the path kept in m_iconUrl. changeHeadImage hides the tab bar,
 * and endHeadImageFlow undoes that on cancel, on a null picture or after cropping. The sheet,
 * cropper and request handlers hold a QPointer to the editor, because they may run after it is
 * gone.
 */
#include "community/ForumProfileEditor.h"

#include "account/Session.h"
#include "common/AppState.h"
#include "common/MCNavBaseViewController.h"
#include "common/StringEncode.h"
#include "net/MCUploadImage.h"
#include "net/ReplyJudgement.h"
#include "platform/ActionSheet.h"
#include "platform/AlbumPicker.h"
#include "platform/Camera.h"
#include "platform/Dispatch.h"
#include "platform/ImageCropper.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

ForumProfileEditor::ForumProfileEditor(MCNavBaseViewController& screen)
    : m_screen(screen)
{
}

// Created at first use and then shared, so the imagePath read after an upload comes from the
// object that did the upload. The editor is its parent and deletes it.
MCUploadImage& ForumProfileEditor::uploader()
{
    if (!m_uploadVM)
        m_uploadVM = new MCUploadImage(this);
    return *m_uploadVM;
}

// Each way out of the head image flow has to come through here, or the tab bar stays hidden as
// changeHeadImage left it.
void ForumProfileEditor::endHeadImageFlow()
{
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void ForumProfileEditor::changeHeadImage()
{
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
    auto* sheet = new platform::ActionSheet(QStringLiteral("上传头像"), nullptr, QStringLiteral("取消"), QString(),
                                            {QStringLiteral("拍照"), QStringLiteral("选照片")});
    QPointer<ForumProfileEditor> self(this);
    sheet->setClickedHandler([self](int index) {
        if (!self)
            return;
        // The index follows the order of the button list above: 0 is "拍照", 1 is "选照片". Any other
        // value ends the flow at once.
        if (index == 0)
            platform::Dispatch::after(self, 0.1, [self] { self->selectFromCamera(); });
        else if (index == 1)
            platform::Dispatch::after(self, 0.1, [self] { self->selectFromPhoto(); });
        else
            self->endHeadImageFlow();
    });
    sheet->showInView(m_screen.view());
}

void ForumProfileEditor::selectFromCamera()
{
    // Without a camera the picker keeps its own source, the album.
    if (!platform::Camera::isCameraAvailable()) {
        selectFromPhoto();
        return;
    }
    // A null picture needs no check here, since picked ends the flow for it.
    picked(platform::Camera::takePicture());
}

void ForumProfileEditor::selectFromPhoto()
{
    auto* album = new platform::AlbumPicker(this);
    album->setMaximumNumberOfSelection(1);
    // value(0) gives a null image when the list is empty, where at(0) would be out of range;
    // picked then ends the flow.
    connect(album, &platform::AlbumPicker::didFinishPicking, this,
            [this](const QList<QImage>& images) { picked(images.value(0)); });
    connect(album, &platform::AlbumPicker::didCancel, this, &ForumProfileEditor::endHeadImageFlow);
    album->show(m_screen.view()->window());
}

void ForumProfileEditor::picked(const QImage& image)
{
    // Scaling comes before the cropper, so the crop is made from the reduced picture and not from
    // the full photo.
    const QImage scaled = image.isNull() ? QImage() : imageByScalingToMaxSize(image);
    if (scaled.isNull()) {
        endHeadImageFlow();
        return;
    }
    const qreal width = m_screen.view()->width();
    // The crop area is a square as wide as the screen's view, 100 below its top: on a view 375
    // wide it is (0, 100, 375, 375).
    auto* cropper = new platform::ImageCropper(scaled, QRectF(0, 100, width, width), 3);
    QPointer<ForumProfileEditor> self(this);
    cropper->setFinishHandler([self](const QImage& result) {
        if (self)
            self->cropped(result);
    });
    cropper->setCancelHandler([self] {
        if (self)
            self->endHeadImageFlow();
    });
    m_screen.presentViewController(cropper, true);
}

void ForumProfileEditor::cropped(const QImage& image)
{
    // The tab bar returns and the signal goes out before the upload starts, so the new picture
    // shows without waiting for the server and stays out even if the upload then fails.
    endHeadImageFlow();
    emit headImageCropped(image);
    MCUploadImage& upload = uploader();
    m_screen.showHUDWithState(QString());
    QPointer<ForumProfileEditor> self(this);
    upload.uploadImage(image, [self](const QString& result) {
        if (!self)
            return;
        // The uploader reports success as the text "YES"; any other text is the message to show.
        // The path has to be stored before commitIcon, which takes it from m_iconUrl.
        if (result == QLatin1String("YES")) {
            self->m_iconUrl = self->m_uploadVM->imagePath();
            self->commitIcon();
        } else {
            self->m_screen.showErrorHUD(result);
        }
    });
}

// Needs an upload that has succeeded, as m_iconUrl is empty until then. A failed commit leaves the
// path in place, so calling this again sends the same picture without a new upload.
void ForumProfileEditor::commitIcon()
{
    m_screen.showHUDWithState(QString());
    QPointer<ForumProfileEditor> self(this);
    uploader().commitImageToCarSay(m_iconUrl, Session::phone(), Session::password(), [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            self->m_screen.showHUDWithState(QStringLiteral("修改头像成功..."));
            self->m_screen.hideHUD(true, 2);
        } else {
            self->m_screen.showErrorHUD(result);
        }
    });
    m_screen.hideHUD(true, 0);
}

bool ForumProfileEditor::fits(const QString& text, bool nickName)
{
    // The limit applies to the encoded text, where each escaped byte takes three characters, so a
    // text can be too long although it looks short. Exactly 20000 still passes, 20001 does not.
    if (StringEncode::encodeString(text).size() <= kMaxFieldLength)
        return true;
    m_tip.show(nickName ? QStringLiteral("昵称过长") : QStringLiteral("心情过长"));
    return false;
}

// Does not check the length itself; the caller asks fits first.
void ForumProfileEditor::commitNickName(const QString& text)
{
    MCUploadImage& upload = uploader();
    m_screen.showHUDWithState(QString());
    QPointer<ForumProfileEditor> self(this);
    upload.commitNickNameToCarSay(StringEncode::encodeString(text), Session::phone(), Session::password(),
                                  [self](const QString& result) {
                                      if (self)
                                          self->textCommitted(result, QStringLiteral("昵称"));
                                  });
}

void ForumProfileEditor::commitMood(const QString& text)
{
    MCUploadImage& upload = uploader();
    m_screen.showHUDWithState(QString());
    QPointer<ForumProfileEditor> self(this);
    upload.commitMoodToCarSay(StringEncode::encodeString(text), Session::phone(), Session::password(),
                              [self](const QString& result) {
                                  if (self)
                                      self->textCommitted(result, QStringLiteral("心情"));
                              });
}

void ForumProfileEditor::textCommitted(const QString& result, const QString& field)
{
    if (result == QLatin1String("YES")) {
        m_screen.showHUDWithState(QStringLiteral("修改成功..."));
        // The success notice stays for 2 seconds before it goes.
        m_screen.hideHUD(true, 2);
    } else if (result == ReplyJudgement::refusedFieldText()) {
        // The general refusal gets words that name the field, for example "昵称未被接受，请改短后再试". This
        // case has to come before the last branch, which shows the reply's own text.
        m_screen.showErrorHUD(QStringLiteral("%1未被接受，请改短后再试").arg(field));
    } else {
        m_screen.showErrorHUD(result);
    }
}

QImage ForumProfileEditor::imageByScalingToMaxSize(const QImage& sourceImage)
{
    constexpr int kMaxSide = 640;
    // Only the width is tested, so a narrow picture comes back unchanged whatever its height.
    if (sourceImage.width() < kMaxSide)
        return sourceImage;
    const qreal w = sourceImage.width();
    const qreal h = sourceImage.height();
    // The shorter side becomes 640 and the other keeps the proportion: 4000 x 3000 gives 853 x
    // 640, and 3000 x 4000 gives 640 x 853.
    const QSize target = w > h ? QSize(qRound(w * kMaxSide / h), kMaxSide) : QSize(kMaxSide, qRound(h * kMaxSide / w));
    return imageByScalingAndCroppingForSourceImage(sourceImage, target);
}

QImage ForumProfileEditor::imageByScalingAndCroppingForSourceImage(const QImage& sourceImage, const QSize& targetSize)
{
    // Also keeps the divisions below from a zero width or height. The null result counts as no
    // picture in picked.
    if (sourceImage.isNull() || targetSize.isEmpty())
        return {};
    // The larger of the two ratios makes the picture cover the whole target; the smaller would
    // leave empty bands. For 4000 x 3000 into 853 x 640 they are 0.21325 and 0.21333, so the drawn
    // size is 853.33 x 640.
    const qreal scale = std::max(qreal(targetSize.width()) / sourceImage.width(),
                                 qreal(targetSize.height()) / sourceImage.height());
    const QSizeF drawn(sourceImage.width() * scale, sourceImage.height() * scale);
    QImage result(targetSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before anything is blended onto
    // it.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset is zero or negative, which centres the picture and cuts the excess equally on
    // both sides: (853 - 853.33) / 2 is about -0.17.
    painter.drawImage(
        QRectF(QPointF((targetSize.width() - drawn.width()) / 2, (targetSize.height() - drawn.height()) / 2), drawn),
        sourceImage);
    return result;
}
