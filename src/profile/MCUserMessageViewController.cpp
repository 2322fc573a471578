/*
 * Loads the user's record, shows it as a form and saves the edits when the user goes back. The
 * form reports taps as text values; these open a sheet or picker, whose choice is written to both
 * the visible field and the form's upload model. A new head picture takes its own path: choose,
 * scale, crop and upload at once, after which only its address joins the upload model. Going back
 * adds the typed fields, compares the model with the loaded record and hands any difference to
 * MCSaveOnLeave. Until the record has loaded there is no form, and going back simply closes the
 * screen.
 */
#include "profile/MCUserMessageViewController.h"

#include "account/MCLoginModel.h"
#include "common/AppState.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/MCUploadImage.h"
#include "net/ReplyJudgement.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/ActionSheet.h"
#include "platform/AlbumPicker.h"
#include "platform/Camera.h"
#include "platform/DatePickerSheet.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/ImageCropper.h"
#include "platform/ImageView.h"
#include "platform/Observe.h"
#include "platform/PickerSheet.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "profile/MCMyInfoViewModel.h"
#include "profile/MCMyView.h"
#include "profile/MCSaveOnLeave.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCUserMessageViewController>(
    "MCUserMessageViewController");

const QColor kFormColour(238, 239, 244);
// Applies to the shorter side of a scaled picture; the longer side may exceed it.
constexpr int kMaxPictureSide = 640;
constexpr double kSheetDelaySeconds = 0.1;

// The form reports these values as text and takes them as row numbers in field() and rowTop(), so
// their order must match the form's rows.
enum Row { NickName, Gender, Birth, Region };

} // namespace

QImage MCUserMessageViewController::imageByScalingToMaxSize(const QImage& sourceImage)
{
    // Width alone decides, so a 600 x 2000 picture passes unchanged. A null image has width 0 and
    // also returns here, which keeps the divisions below away from zero.
    if (sourceImage.width() < kMaxPictureSide)
        return sourceImage;
    const qreal w = sourceImage.width();
    const qreal h = sourceImage.height();
    // Brings the shorter side to 640 and keeps the proportions: 1280 x 960 becomes 853 x 640, and
    // 960 x 1280 becomes 640 x 853. A square takes the second branch and becomes 640 x 640.
    const QSizeF target = w > h ? QSizeF(w * kMaxPictureSide / h, kMaxPictureSide)
                                : QSizeF(kMaxPictureSide, h * kMaxPictureSide / w);
    return sourceImage.scaled(target.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

MCUserMessageViewController::MCUserMessageViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCUserMessageViewController::~MCUserMessageViewController() = default;

void MCUserMessageViewController::setButtonString()
{
    titleString = QStringLiteral("个人信息");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCUserMessageViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCUserMessageViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCUserMessageViewController::setScrollViewAndButton()
{
    // The form lives in the scroll view, and the bottom button is hidden because going back is
    // what saves.
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->hide();
}

void MCUserMessageViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    retry();
    saveDate = QDateTime::currentDateTime();
    // The date sheet opens on this date until the user's first choice replaces it.
    m_dateString = WNTips::getDAYAhead20Year(saveDate);
}

void MCUserMessageViewController::retry()
{
    showHUDWithState(QString());
    request();
}

void MCUserMessageViewController::request()
{
    // Created once, so a retry reuses the same view model.
    if (!myInfoViewModel)
        myInfoViewModel = new MCMyInfoViewModel(this);
    myInfoViewModel->getMyInfoRequest([this](const QString& result) {
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // Set only on success. It is the record that backNavButton() compares the edits with, and
        // while it is null nothing can be saved.
        myInfoModel = myInfoViewModel->oldInfoModel();
        setUI();
        hideHUD(true, 0);
    });
}

void MCUserMessageViewController::setUI()
{
    // A later successful load must not build a second form over the first one and its edits.
    if (m_myView)
        return;
    const QSizeF screen = platform::Screen::main().bounds().size();
    platform::View::fillBackground(view(), kFormColour);
    m_myView = new MCMyView;
    const qreal height = m_myView->creatUI(myInfoViewModel->myInfoModel());
    creatUI(m_myView, height, QString());
    mainScrollView->setContentSize(QSizeF(screen.width(), screen.height() + 74));

    platform::observe(m_myView, &MCMyView::currentTextFieldChanged, this,
                      [this](const QString& value) { textFiledSignal(value); });
    platform::observe(m_myView, &MCMyView::selectImageStringChanged, this, [this](const QString& value) {
        if (value != QLatin1String("YES"))
            return;
        // Puts the flag back so that the next tap can raise it again; a report of the reset itself
        // is dropped by the check above.
        m_myView->setSelectImageString(MCStateDefault);
        uploadImage();
    });
}

void MCUserMessageViewController::textFiledSignal(const QString& value)
{
    if (value == MCStateDefault)
        return;
    // Once the tap is over: a sheet shown inside it would take the rest of the tap as its own.
    const int row = value.toInt();
    platform::Dispatch::async(this, [this, row] {
        switch (row) {
        case Gender:
            showGenderSheet();
            break;
        case Birth:
            // Scrolled here because changeDataFunc() does not do it, while showGenderSheet()
            // scrolls for itself.
            scrollForRow(Birth);
            changeDataFunc();
            break;
        case Region:
            showProvincePicker();
            break;
        default:
            break;
        }
    });
}

void MCUserMessageViewController::scrollForRow(int row)
{
    const qreal H = platform::Screen::main().height();
    // The space left below the row on the unscrolled form. If it is 60 less than the sheet's
    // height, the form moves up by 60, and the row ends just above the sheet.
    const qreal room = H - 64 - MCMyView::rowTop(row) - MCMyView::rowHeight();
    if (room <= kSheetHeight)
        mainScrollView->setContentOffset(QPointF(0, kSheetHeight - room), true);
}

void MCUserMessageViewController::scrollViewComeBack()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    mainScrollView->setContentSize(QSizeF(screen.width(), screen.height() + 74));
    mainScrollView->setContentOffset(QPointF(0, 0), true);
}

void MCUserMessageViewController::showGenderSheet()
{
    scrollForRow(Gender);
    auto* sheet = new platform::PickerSheet;
    sheet->setColumns({{QStringLiteral("男"), QStringLiteral("女")}});
    sheet->setWheelBackgroundColor(QColor(245, 245, 248));
    sheet->setTextColor(Qt::black);
    sheet->setRowFont(platform::Font::system(18));
    sheet->selectText(QStringLiteral("男"));
    const QPointer<MCUserMessageViewController> self(this);
    sheet->setDoneHandler([self](const QList<int>&, const QStringList& texts) {
        if (!self)
            return;
        const QString choice = texts.value(0);
        // An empty choice changes nothing. Otherwise the model must be set along with the field,
        // because backNavButton() reads only the nickname and mood from the form's fields.
        if (!choice.isEmpty()) {
            self->m_myView->field(Gender)->setText(choice);
            self->m_myView->uploadModel()->sex = choice;
        }
        self->scrollViewComeBack();
    });
    // Cancelling must undo the scroll too, or the form would stay shifted.
    sheet->setCancelHandler([self] {
        if (self)
            self->scrollViewComeBack();
    });
    sheet->show(view());
}

void MCUserMessageViewController::changeDataFunc()
{
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    sheet->setDate(WNTips::stringToNSDate(m_dateString).date());
    const QPointer<MCUserMessageViewController> self(this);
    sheet->setDoneHandler([self](const QDateTime& chosen) {
        if (!self)
            return;
        // Remembered as well as shown, so that the sheet next opens on the date just chosen.
        self->m_dateString = WNTips::getDayNow(chosen);
        self->m_myView->field(Birth)->setText(self->m_dateString);
        self->m_myView->uploadModel()->birth = self->m_dateString;
        self->scrollViewComeBack();
    });
    sheet->setCancelHandler([self] {
        if (self)
            self->scrollViewComeBack();
    });
    sheet->show(view());
}

void MCUserMessageViewController::showProvincePicker()
{
    auto* picker = new MCSelectProvinceViewController;
    selectProvinceVC = picker;
    platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                      [this, picker](const QString& state) {
                          if (state != QLatin1String("YES"))
                              return;
                          // Reset so that a later choice in the same picker can report "YES"
                          // again.
                          picker->setSelectProvinceState(MCStateDefault);
                          platform::TextField* field = m_myView->field(Region);
                          field->setText(picker->resultString());
                          field->setTextColor(Qt::black);
                          m_myView->uploadModel()->location = picker->resultString();
                      });
    pushOnNavigationController(picker, true);
}

void MCUserMessageViewController::uploadImage()
{
    // No new picture can be chosen while a request is running.
    if (netting)
        return;
    const QPointer<MCUserMessageViewController> self(this);
    platform::Dispatch::after(this, kSheetDelaySeconds, [self] {
        if (!self)
            return;
        auto* sheet = new platform::ActionSheet(QStringLiteral("上传头像"), nullptr, QStringLiteral("取消"), QString(),
                                                {QStringLiteral("拍照"), QStringLiteral("选照片")});
        sheet->setClickedHandler([self](int index) {
            // Only the two picture sources count; cancelling gives another index and ends here.
            if (!self || (index != 0 && index != 1))
                return;
            // The source opens a moment later, outside the sheet's own click handler. Dispatch is
            // tied to the screen, and the pointer was checked just above.
            platform::Dispatch::after(self, kSheetDelaySeconds, [self, index] {
                if (index == 0)
                    self->selectFromCamera();
                else
                    self->selectFromPhoto();
            });
        });
        sheet->showInView(self->view());
    });
}

void MCUserMessageViewController::selectFromCamera()
{
    if (!platform::Camera::isCameraAvailable()) {
        // Without a camera the album serves instead, so the first entry still leads to a picture.
        selectFromPhoto();
        return;
    }
    crop(platform::Camera::takePicture());
}

void MCUserMessageViewController::selectFromPhoto()
{
    auto* picker = new platform::AlbumPicker(this);
    picker->setMaximumNumberOfSelection(1);
    connect(picker, &platform::AlbumPicker::didFinishPicking, this, [this](const QList<QImage>& images) {
        if (!images.isEmpty())
            crop(images.first());
    });
    picker->show(view());
}

void MCUserMessageViewController::crop(const QImage& picture)
{
    // A null picture opens no cropper and leaves the current head image alone.
    if (picture.isNull())
        return;
    const qreal W = platform::Screen::main().width();
    // The picture is scaled before cropping, so the cropper works on the reduced size. The frame
    // is a square as wide as the screen, starting 100 from the top.
    auto* cropper = new platform::ImageCropper(imageByScalingToMaxSize(picture), QRectF(0, 100, W, W), 3);
    const QPointer<MCUserMessageViewController> self(this);
    cropper->setFinishHandler([self](const QImage& cropped) {
        if (self)
            self->upload(cropped);
    });
    presentViewController(cropper, true);
}

void MCUserMessageViewController::upload(const QImage& cropped)
{
    myHeaderImage = cropped;
    // The form shows the picture before the server has answered.
    m_myView->myHeader()->setImage(QPixmap::fromImage(cropped));
    if (!uploadVM)
        uploadVM = new MCUploadImage(this);
    showHUDWithState(QString());
    uploadVM->uploadImage(cropped, [this](const QString& result) {
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // The address changes only on "YES", so after a failed upload a save still sends the
        // previous one. The record itself is not saved until the user goes back.
        m_myView->uploadModel()->iconUrl = uploadVM->imagePath();
        hideHUD(true, 0);
    });
}

void MCUserMessageViewController::backNavButton(platform::Button*)
{
    // Leaving now could drop a picture upload or start a second save, so the user is asked to
    // wait.
    if (netting) {
        WNTips::showSubmitTipView(QStringLiteral("正在处理数据，请稍候"));
        return;
    }
    // Ends typing before the nickname and mood are read below.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    // The record never loaded, so there is nothing to compare or save.
    if (!m_myView || !myInfoModel) {
        MCSaveOnLeave::close(this);
        return;
    }
    // This is the form's own model, already holding the sheet choices and the picture address; the
    // two typed fields are added only now.
    const std::shared_ptr<MMMyInfoModel> edited = m_myView->uploadModel();
    edited->nickName = m_myView->nickName();
    // An empty line shows the placeholder; the placeholder is no mood.
    edited->message = m_myView->myMood()->text();
    // The loaded record is not touched by a failed save, so going back again still finds the
    // difference and sends once more.
    if (edited->sendsSameAs(*myInfoModel)) {
        MCSaveOnLeave::close(this);
        return;
    }
    MCMyInfoViewModel* vm = myInfoViewModel;
    // A copy, so the request and the update after it use the same values whatever happens to the
    // form meanwhile.
    const MMMyInfoModel toSend = *edited;
    MCSaveOnLeave::save(
        this,
        [vm, toSend](const MCSaveOnLeave::Completion& done) {
            // Of what the form sends, only the typed nickname and mood can be refused for their form.
            vm->uploadMyInfoRequest(toSend, [done](const QString& result) {
                // Other results pass through unchanged, "YES" above all, since MCSaveOnLeave
                // compares with that exact text.
                done(result == ReplyJudgement::refusedFieldText() ? QStringLiteral("昵称或心情未被接受，请改短后再试")
                                                                  : result);
            });
        },
        [toSend] {
            // Runs only after a successful save and before the screen closes, so the login model
            // already has the new picture address when the previous screen returns.
            AppState* app = AppState::shared();
            if (app && app->loginModel())
                app->loginModel()->imagePath = toSend.iconUrl;
        });
}
