#pragma once

#include "common/MCNavBaseViewController.h"
#include "profile/MMMyInfoModel.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class MCMyInfoViewModel;
class MCMyView;
class MCSelectProvinceViewController;
class MCUploadImage;

namespace platform {
class PickerSheet;
class DatePickerSheet;
} // namespace platform

// "个人信息": edits the user's profile. The head image is replaced at once (camera or album, cropped
// square, uploaded); the other fields are saved when the user leaves with back, only when one of
// them changed, and the screen closes once the save went through.
class MCUserMessageViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    // Shorter side 640 at the most for a picture 640 or wider, proportions kept.
    static QImage imageByScalingToMaxSize(const QImage& sourceImage);
    static constexpr qreal kSheetHeight = 280;

    explicit MCUserMessageViewController(QObject* parent = nullptr);
    ~MCUserMessageViewController() override;

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    void retry() override;
    void backNavButton(platform::Button* sender) override;

    void request();
    // The head image's road: the source sheet, then the camera or the album, the cropper, the upload.
    void uploadImage();
    void selectFromCamera();
    void selectFromPhoto();
    void changeDataFunc();
    void scrollViewComeBack();

    MCMyView* myView() const { return m_myView; }
    MCMyInfoViewModel* viewModel() const { return myInfoViewModel; }
    QString dateString() const { return m_dateString; }

private:
    void setUI();
    void textFiledSignal(const QString& value);
    void showGenderSheet();
    void showProvincePicker();
    // Moves the form up so that the row stays above a sheet of kSheetHeight.
    void scrollForRow(int row);
    void crop(const QImage& picture);
    void upload(const QImage& cropped);

    MCMyInfoViewModel* myInfoViewModel = nullptr;
    std::shared_ptr<MMMyInfoModel> myInfoModel;
    MCMyView* m_myView = nullptr;
    QImage myHeaderImage;
    MCUploadImage* uploadVM = nullptr;
    QPointer<MCSelectProvinceViewController> selectProvinceVC;
    QDateTime saveDate;
    QString m_dateString;
};
