/*
 * Collects one photo per slot and sends them for the order in m_orderGUID. A tap stores the slot
 * in imageNumber, then the action sheet, the camera or album and the cropper lead to cropped,
 * which fills m_photos. submit uploads the photos that have no stored path, and attach sends the
 * paths with their keys. The upload and the timed progress bar run side by side, and whichever
 * ends last moves on to attach or to the error. m_submission numbers each try, so that answers to
 * an earlier one are ignored.
 */
#include "sell/MCCarUploadPhotoViewController.h"

#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "net/MCNetMessageDictionary.h"
#include "platform/AlbumPicker.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Dispatch.h"
#include "platform/ImageCropper.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/ProgressHUD.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MCSalePhotoView.h"
#include "sell/MMImagePathModel.h"

#include <QPainter>

namespace {

const QString kUploadFailed = QStringLiteral("图片上传失败");
// Width over height of the crop frame: a view 375 points wide gets a frame about 265.6 high.
constexpr double kSlotAspect = 1.412;

// A picture at least as wide as the screen comes down to this size: its shorter side the screen's width.
QSizeF scaledDownSize(const QSize& size)
{
    const qreal W = platform::Screen::main().width();
    // On a screen 375 wide, 4000 x 3000 becomes 500 x 375 and 3000 x 4000 becomes 375 x 500; a
    // square picture takes the second branch and becomes 375 x 375.
    return size.width() > size.height() ? QSizeF(size.width() * W / size.height(), W)
                                        : QSizeF(W, size.height() * W / size.width());
}

} // namespace

// Both lists start with kSlotCount entries, null images and empty paths, so a slot number can
// index them directly. A null image means an empty slot, an empty path a photo still to be
// uploaded.
MCCarUploadPhotoViewController::MCCarUploadPhotoViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_photos(kSlotCount)
    , m_storedPaths(kSlotCount)
    , m_progressTimer(new platform::RepeatingTimer(this))
{
}

void MCCarUploadPhotoViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    setUI();
}

void MCCarUploadPhotoViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("上传照片");
    rightImageString = QStringLiteral("卖车记录");
}

void MCCarUploadPhotoViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(false);
}

void MCCarUploadPhotoViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->hide();
}

void MCCarUploadPhotoViewController::setScrollViewAndButton()
{
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCCarUploadPhotoViewController::backNavButton(platform::Button*)
{
    auto* alert = new platform::AlertView(MCTextTip, QStringLiteral("是否放弃上传图片？"), nullptr,
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    QPointer<MCCarUploadPhotoViewController> self = this;
    alert->setClickedHandler([self](int index) {
        // Confirming returns to the root screen rather than one step back, so the form whose car
        // was already submitted does not come up again.
        if (index == 1 && self && self->navigationController())
            self->navigationController()->popToRootViewControllerAnimated(true);
    });
    alert->show();
}

void MCCarUploadPhotoViewController::setUI()
{
    m_salePhotoView = new MCSalePhotoView;
    const double height = m_salePhotoView->creatUI();
    creatUI(m_salePhotoView, height, QStringLiteral("提交"));
    imageTapListen();
    bottomButtonView()->confirmButton()->addTarget(this, [this](platform::Button*) { submit(); });
}

void MCCarUploadPhotoViewController::imageTapListen()
{
    platform::observe(m_salePhotoView, &MCSalePhotoView::imageViewStringChanged, this, [this](QString value) {
        // The reset just below can raise this signal again; that call ends here.
        if (value == MCStateDefault)
            return;
        // Put back at once, so that a second tap on the same slot counts as a change.
        m_salePhotoView->setImageViewString(MCStateDefault);
        // While a submission runs the slots stay as they were sent: a photo replaced then would lose
        // its stored path.
        if (sendOnce.isTaken())
            return;
        // Remembered until the cropper is done: cropped reads it to find the slot the picture
        // belongs to.
        imageNumber = value;
        platform::Dispatch::after(this, 0.1, [this] {
            // Tested again after the delay, because a submission may have started or a sheet
            // opened in the meantime.
            if (sendOnce.isTaken() || (m_actionSheet && m_actionSheet->isVisible()))
                return;
            m_actionSheet = new platform::ActionSheet(MCTextUploadHeadImage, this, QStringLiteral("取消"), QString(),
                                                      {QStringLiteral("拍照"), QStringLiteral("选照片")});
            m_actionSheet->showInView(view());
        });
    });
}

void MCCarUploadPhotoViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet*, int buttonIndex)
{
    // The index follows the order of the titles given to the sheet, 拍照 then 选照片; any other index,
    // such as that of cancel, does nothing.
    if (buttonIndex == 0)
        platform::Dispatch::after(this, 0.1, [this] { selectFromCamera(); });
    else if (buttonIndex == 1)
        platform::Dispatch::after(this, 0.1, [this] { selectFromPhoto(); });
}

void MCCarUploadPhotoViewController::selectFromCamera()
{
    // Without a camera the picker keeps its own source, the album.
    if (!platform::Camera::isCameraAvailable()) {
        selectFromPhoto();
        return;
    }
    picked(platform::Camera::takePhoto());
}

void MCCarUploadPhotoViewController::selectFromPhoto()
{
    auto* album = new platform::AlbumPicker(this);
    album->setMaximumNumberOfSelection(1);
    connect(album, &platform::AlbumPicker::didFinishPickingPhotos, this,
            [this](const QList<platform::PickedPhoto>& photos) {
                // An empty selection leaves the slot unchanged.
                if (!photos.isEmpty())
                    picked(photos.first());
            });
    album->show(view()->window());
}

void MCCarUploadPhotoViewController::picked(const platform::PickedPhoto& photo)
{
    // Size is checked before any scaling, so an oversized picture is turned down with a tip and
    // the slot keeps its photo.
    if (photo.isTooLarge()) {
        WNTips::showSubmitTipView(platform::PickedPhoto::tooLargeTip());
        return;
    }
    const QImage image = imageByScalingToMaxSize(photo);
    // A null picture opens no cropper.
    if (image.isNull())
        return;
    const qreal V = view()->width();
    // The frame spans the view's full width and has the slots' proportions.
    auto* cropper = new platform::ImageCropper(image, QRectF(0, 100, V, V / kSlotAspect), 3);
    cropper->setFinishHandler([this](const QImage& result) { cropped(result); });
    presentViewController(cropper, true);
}

void MCCarUploadPhotoViewController::cropped(const QImage& image)
{
    const int slot = imageNumber.toInt();
    // A submission may have begun while the cropper was open, and its photos must stay as sent.
    // The range test protects the indexing of both lists below.
    if (sendOnce.isTaken() || image.isNull() || slot < 0 || slot >= kSlotCount)
        return;
    if (platform::ImageView* view = m_salePhotoView->slotView(slot)) {
        view->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
        view->setImage(QPixmap::fromImage(image));
    }
    m_photos[slot] = image;
    // A new photo is not stored yet, whatever its slot held before.
    m_storedPaths[slot].clear();
}

QImage MCCarUploadPhotoViewController::imageByScalingToMaxSize(const QImage& image)
{
    // Only the width decides: on a screen 375 wide, a 300 x 900 picture is returned as it is,
    // although it is tall.
    if (image.width() < platform::Screen::main().width())
        return image;
    return imageByScalingAndCroppingForSourceImage(image, scaledDownSize(image.size()));
}

QImage MCCarUploadPhotoViewController::imageByScalingToMaxSize(const platform::PickedPhoto& photo)
{
    if (photo.size().width() < platform::Screen::main().width())
        return photo.image();
    const QSizeF target = scaledDownSize(photo.size());
    // The photo is first asked for a version that covers the target, then that is centred and
    // trimmed to the exact size. The target is worked out from the photo's own size, so its
    // proportions are kept.
    return imageByScalingAndCroppingForSourceImage(photo.scaledToCover(target.toSize()), target);
}

// Fills the target completely and cuts the overflow equally on both sides. A 1000 x 500 image for
// a 300 x 300 target has ratios 0.3 and 0.6; the larger gives 600 x 300, drawn from x = -150.
QImage MCCarUploadPhotoViewController::imageByScalingAndCroppingForSourceImage(const QImage& image,
                                                                               const QSizeF& targetSize)
{
    const QSize size = targetSize.toSize();
    // A null image would make the ratios below divide by zero, and an empty size leaves nothing to
    // paint on.
    if (image.isNull() || size.isEmpty())
        return image;
    const qreal scale = std::max(targetSize.width() / image.width(), targetSize.height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before painting.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(QPointF((targetSize.width() - drawn.width()) / 2, (targetSize.height() - drawn.height()) / 2), drawn),
        image);
    return result;
}

// Returns the filled slots' photos and, as a side effect, rebuilds m_imageStringArray with their
// keys in the same order. With slots 0 and 3 filled, both lists have two entries, the keys being
// those stored under "0" and "3".
QList<QImage> MCCarUploadPhotoViewController::regroupImageArray()
{
    const QVariantMap keys = MCNetMessageDictionary::imageDictionary();
    QList<QImage> photos;
    m_imageStringArray.clear();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_photos.at(slot).isNull())
            continue;
        photos.append(m_photos.at(slot));
        m_imageStringArray.append(keys.value(QString::number(slot)).toString());
    }
    return photos;
}

void MCCarUploadPhotoViewController::submit()
{
    if (sendOnce.isTaken())
        return;
    // This call also refreshes the keys that attach pairs with the paths, so it is needed even
    // when nothing has to be uploaded.
    if (regroupImageArray().isEmpty()) {
        WNTips::showSubmitTipView(MCTextChoosePhoto);
        return;
    }
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);

    // Only what is not stored yet goes up: after a failure the next try sends the rest.
    m_uploadingSlots.clear();
    QList<QImage> uploads;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!m_photos.at(slot).isNull() && m_storedPaths.at(slot).isEmpty()) {
            m_uploadingSlots.append(slot);
            uploads.append(m_photos.at(slot));
        }
    }
    sendOnce.take(bottomButtonView()->confirmButton());
    const quint64 submission = ++m_submission;
    // With nothing to upload, both halves count as done from the start and attach is called
    // directly. That happens when an earlier try stored the photos but failed to attach them.
    finished = uploads.isEmpty();
    m_uploadsDone = uploads.isEmpty();
    m_progressDone = uploads.isEmpty();
    if (uploads.isEmpty()) {
        showHUDWithState(QStringLiteral("正在更新图片信息..."));
        attach();
        return;
    }

    // The bar advances by time, not by bytes sent; with four photos each tick adds a quarter of
    // what it adds with one.
    stepProcess = kProgressPerTick / double(uploads.size());
    m_progress = 0;
    showHUDWithState(QStringLiteral("正在上传图片..."), platform::ProgressHUD::Mode::Determinate);
    HUD->setProgress(0);
    m_progressTimer->start(kProgressTickSeconds, [this] { myProgressTask(); });

    // The photos as they were sent, so that one replaced meanwhile does not take the old one's path.
    QList<qint64> sent;
    for (int slot : std::as_const(m_uploadingSlots))
        sent.append(m_photos.at(slot).cacheKey());
    saleCarViewModel->uploadImageArray(uploads,
                                       [this, submission, sent, count = uploads.size()](const QString& result) {
                                           // A later submit has refilled m_uploadingSlots, so an
                                           // older answer must not be matched against it.
                                           if (submission != m_submission)
                                               return;
                                           const QStringList paths = saleCarViewModel->uploadedPaths();
                                           // Path i belongs to upload i and so to
                                           // m_uploadingSlots[i]. Fewer paths than uploads may
                                           // come back; those received are kept, and the next try
                                           // sends only the rest.
                                           for (qsizetype i = 0; i < m_uploadingSlots.size() && i < paths.size(); ++i) {
                                               const int slot = m_uploadingSlots.at(i);
                                               if (m_photos.at(slot).cacheKey() == sent.at(i))
                                                   m_storedPaths[slot] = paths.at(i);
                                           }
                                           // Success is the number of photos as text: three
                                           // uploads must answer "3".
                                           uploadsFinished(submission, result == QString::number(count));
                                       });
}

void MCCarUploadPhotoViewController::myProgressTask()
{
    // With a step of 0.25 the bar is full at the fourth tick; until then the method ends at the
    // test below.
    m_progress = float(m_progress + stepProcess);
    if (HUD)
        HUD->setProgress(m_progress);
    if (m_progress < 1)
        return;
    m_progressTimer->stop();
    m_progressDone = true;
    if (HUD) {
        HUD->setMode(platform::ProgressHUD::Mode::Indeterminate);
        HUD->setLabelText(QStringLiteral("正在更新图片信息..."));
    }
    // If the uploads are still running, nothing happens here and uploadsFinished takes the next
    // step.
    if (m_uploadsDone)
        finished ? attach() : endSubmission(kUploadFailed);
}

// Counterpart of myProgressTask: it records the outcome and acts only if the bar is already full.
// A failure that comes early is therefore shown once the bar has run to its end.
void MCCarUploadPhotoViewController::uploadsFinished(quint64 submission, bool stored)
{
    if (submission != m_submission)
        return;
    m_uploadsDone = true;
    finished = stored;
    if (m_progressDone)
        finished ? attach() : endSubmission(kUploadFailed);
}

// Collects the paths of the filled slots in slot order, the order regroupImageArray used for the
// keys, so path i and key i describe the same photo. It relies on every filled slot having its
// stored path by now.
void MCCarUploadPhotoViewController::attach()
{
    QStringList paths;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!m_photos.at(slot).isNull())
            paths.append(m_storedPaths.at(slot));
    const MMImagePathModel model = MMImagePathModel::initModelWithArray(paths, m_imageStringArray);
    const quint64 submission = m_submission;
    saleCarViewModel->uploadImagePath(model, m_orderGUID, [this, submission](const QString& result) {
        if (submission != m_submission)
            return;
        if (result != QLatin1String("YES")) {
            // The stored paths are kept, so the next submit skips the upload and comes straight
            // back to attach.
            endSubmission(result);
            return;
        }
        if (HUD)
            HUD->setLabelText(QStringLiteral("信息提交成功..."));
        hideHUD(true, kErrorHUDSeconds);
        // The list opens 0.1 seconds after the HUD's display time, so the success text can be read
        // first.
        platform::Dispatch::after(this, kErrorHUDSeconds + 0.1,
                                  [this] { pushOnNavigationController(new MCSaleCarListViewController); });
    });
}

// Common end of a failed try. Photos and stored paths are left alone, which lets a later submit
// carry on from what was already uploaded.
void MCCarUploadPhotoViewController::endSubmission(const QString& failure)
{
    m_progressTimer->stop();
    showErrorHUD(failure);
}
