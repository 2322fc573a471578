#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/ActionSheet.h"
#include "platform/PickedPhoto.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MCSalePhotoView;
class MCSaleCarViewModel;

namespace platform {
class AlbumPicker;
class RepeatingTimer;
} // namespace platform

// The photo screen ("上传照片"): eight slots, four of the car and four of its papers, each filled from
// the camera or the album, scaled down and cropped to the slot's shape. A picked photo is never
// decoded whole when it is larger than the cropper works with: it is decoded at that size, and a
// slot keeps only its crop. "提交" uploads the photos under
// a progress overlay, attaches their stored paths to the order and opens the sale records. While a
// submission runs "提交" is off and the slots keep the photos sent; a failed upload or attachment
// hides the overlay and says so, and the next "提交" uploads only the photos not stored yet.
class MCCarUploadPhotoViewController : public MCNavBaseViewController, public platform::ActionSheetDelegate
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 8;
    // The progress run's tick and how far each photo moves it per tick.
    static constexpr double kProgressTickSeconds = 0.05;
    static constexpr double kProgressPerTick = 0.08;

    explicit MCCarUploadPhotoViewController(QObject* parent = nullptr);

    QString orderGUID() const { return m_orderGUID; }
    void setOrderGUID(const QString& guid) { m_orderGUID = guid; }
    MCSalePhotoView* salePhotoView() const { return m_salePhotoView; }

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    // Asks before the photos are given up; then back to the stack's root.
    void backNavButton(platform::Button* sender) override;

    void setUI();
    void imageTapListen();
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void selectFromCamera();
    void selectFromPhoto();
    // Puts a picked photo, scaled down, behind the cropper for the slot being filled; one too large to
    // decode is refused with a tip.
    void picked(const platform::PickedPhoto& photo);
    // The cropped photo goes into the slot being filled.
    void cropped(const QImage& image);

    // Images as wide as the screen or wider come down so that their shorter side is the screen's width.
    static QImage imageByScalingToMaxSize(const QImage& image);
    // The same of a photo, decoded at no more than that size.
    static QImage imageByScalingToMaxSize(const platform::PickedPhoto& photo);
    static QImage imageByScalingAndCroppingForSourceImage(const QImage& image, const QSizeF& targetSize);

    // The photos of the filled slots in slot order, and their upload keys into imageStringArray.
    QList<QImage> regroupImageArray();
    // The "提交" action.
    void submit();

    QImage photo(int slot) const { return m_photos.value(slot); }
    bool isSubmitting() const { return sendOnce.isTaken(); }
    QStringList imageStringArray() const { return m_imageStringArray; }

private:
    void myProgressTask();
    void uploadsFinished(quint64 submission, bool stored);
    void attach();
    void endSubmission(const QString& failure);

    MCSalePhotoView* m_salePhotoView = nullptr;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QString m_orderGUID;
    QString imageNumber;
    QPointer<platform::ActionSheet> m_actionSheet;
    QList<QImage> m_photos;
    // The stored path of each slot's photo, "" while it is not stored.
    QStringList m_storedPaths;
    QStringList m_imageStringArray;
    QList<int> m_uploadingSlots;
    double stepProcess = 0;
    float m_progress = 0;
    bool finished = false;
    bool m_progressDone = false;
    bool m_uploadsDone = false;
    quint64 m_submission = 0;
    platform::RepeatingTimer* m_progressTimer = nullptr;
};
