/*
 * Runs the vehicle form from the first tap to the new order. A chooser's result is written twice,
 * to the row on screen and to the record held by the form view, and submit sends that record.
 * Typed values reach the record when checkParams collects them. City, date and picker sheets
 * answer through callbacks, while the car type is left in CarTypeChoice and fetched when this
 * screen appears again. Once the order exists, its GUID goes to the photo screen.
 */
#include "sell/MCCarMessageViewController.h"

#include "common/CarTypeChoice.h"
#include "common/MCStringDefine.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/DatePickerSheet.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/PickerSheet.h"
#include "platform/ScrollView.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarInfoView.h"
#include "sell/MCSaleCarViewModel.h"

#include <QDateTime>

MCCarMessageViewController::MCCarMessageViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCarMessageViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatUI();
}

void MCCarMessageViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Returning from the car chooser brings this screen back to the front, which is the moment its
    // saved choice can be read. On other appearances takeCarType returns without touching the
    // form.
    takeCarType();
}

void MCCarMessageViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // m_pickerSheet is a QPointer, so a sheet that has been destroyed reads as null here.
    if (m_pickerSheet)
        m_pickerSheet->cancel();
}

void MCCarMessageViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车辆信息");
    rightImageString = QStringLiteral("卖车记录");
}

void MCCarMessageViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(false);
}

void MCCarMessageViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->hide();
}

void MCCarMessageViewController::setScrollViewAndButton()
{
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCCarMessageViewController::backNavButton(platform::Button*)
{
    auto* alert = new platform::AlertView(MCTextTip, QStringLiteral("是否放弃本次填写的信息？"), nullptr,
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    // The handler runs later, when the alert is answered; the QPointer turns null if the screen is
    // gone by then. Index 1 is 确定, and other answers leave the form as it is.
    QPointer<MCCarMessageViewController> self = this;
    alert->setClickedHandler([self](int index) {
        if (index == 1 && self && self->navigationController())
            self->navigationController()->popViewControllerAnimated(true);
    });
    alert->show();
}

void MCCarMessageViewController::creatUI()
{
    selectedString = saleCarSelect.engStanderArray.first();
    m_dateString = WNTips::getDayNow(QDateTime::currentDateTime());

    m_saleCarInfoView = new MCSaleCarInfoView;
    const double height = m_saleCarInfoView->creatUI(m_reportModel);
    m_saleCarInfoView->observeRows(this, true, [this](int row) { selectSignal(row); });
    // The class name is required: the creatUI() declared in this class hides the base's overload
    // that takes a view, a height and a button title.
    MCNavBaseViewController::creatUI(m_saleCarInfoView, height, MCTextSellNow);

    // The form view was given the report to display; the record behind it is filled here, so that
    // checkParams and submit find the same values. It must follow the creation of the view, which
    // owns the record.
    if (m_reportModel) {
        MMSaleCarInfoModel& record = m_saleCarInfoView->saleCarInfoModel();
        record.setVehicleString(m_reportModel->carName);
        // The report names the car model: its GUID goes with the car.
        record.setVehicleID(m_reportModel->carID);
        record.setCityString(m_reportModel->licCity);
        record.setLicTimeString(m_reportModel->licTime);
        record.setKilometerString(m_reportModel->kilometer);
    }
    bottomButtonView()->confirmButton()->addTarget(this, [this](platform::Button*) { submit(); });
}

void MCCarMessageViewController::selectSignal(int row)
{
    switch (row) {
    case MCSaleCarInfoView::CarType: {
        labelTag = row;
        // An older choice is dropped before the chooser opens. Backing out without choosing then
        // leaves nothing for takeCarType to mistake for a new answer.
        CarTypeChoice::forget();
        m_awaitingCarType = true;
        pushOnNavigationController(new MCSelectCarViewController);
        break;
    }
    case MCSaleCarInfoView::City: {
        auto* picker = new MCSelectProvinceViewController;
        selectProvinceVC = picker;
        platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                          [this, picker](const QString& state) {
                              if (state != QLatin1String("YES"))
                                  return;
                              // The state goes back to its default before the result is used, so
                              // that the same picker can report "YES" again.
                              picker->setSelectProvinceState(MCStateDefault);
                              m_saleCarInfoView->showValue(MCSaleCarInfoView::City, picker->resultString());
                              m_saleCarInfoView->saleCarInfoModel().setCityString(picker->resultString());
                          });
        pushOnNavigationController(picker);
        break;
    }
    case MCSaleCarInfoView::FirstRegistration:
    case MCSaleCarInfoView::CompulsoryInsurance:
    case MCSaleCarInfoView::CommercialInsurance:
    case MCSaleCarInfoView::Inspection:
        // The four date rows share one sheet; labelTag tells changeDataFunc which of them was
        // tapped.
        labelTag = row;
        changeDataFunc();
        break;
    case MCSaleCarInfoView::Emission:
        // The wheel starts at the first option on each opening, whatever value the row shows.
        selectedString = saleCarSelect.engStanderArray.first();
        showPicker(saleCarSelect.engStanderArray, row);
        break;
    case MCSaleCarInfoView::Colour:
        selectedString = saleCarSelect.colorArray.first();
        showPicker(saleCarSelect.colorArray, row);
        break;
    default:
        break;
    }
}

void MCCarMessageViewController::showPicker(const QStringList& options, int row)
{
    // One picker sheet at a time: an earlier one is cancelled before its pointer is overwritten,
    // since viewWillDisappear can only reach the sheet stored here.
    if (m_pickerSheet)
        m_pickerSheet->cancel();
    auto* sheet = new platform::PickerSheet;
    sheet->setColumns({options});
    sheet->setWheelBackgroundColor(QColor(245, 245, 248));
    sheet->setTextColor(Qt::black);
    sheet->setRowFont(platform::Font::system(18));
    sheet->selectText(selectedString);
    sheet->setDoneHandler([this, row](const QList<int>&, const QStringList& texts) {
        // There is one column, so the choice is text 0; value(0) gives an empty text for an empty
        // list, and the row then keeps what it had.
        const QString choice = texts.value(0);
        if (choice.isEmpty())
            return;
        m_saleCarInfoView->showValue(row, choice);
        // selectSignal opens this sheet for two rows only, so whatever is not Emission is Colour.
        // A third picker row would need its own case here.
        if (row == MCSaleCarInfoView::Emission)
            m_saleCarInfoView->saleCarInfoModel().setEffluentString(choice);
        else
            m_saleCarInfoView->saleCarInfoModel().setColorString(choice);
    });
    m_pickerSheet = sheet;
    sheet->show(view());
}

void MCCarMessageViewController::changeDataFunc()
{
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    // The four rows share m_dateString: after a first registration date is chosen, the insurance
    // sheet opens at that same date. It changes only in the done handler, so a sheet closed
    // without done leaves it alone.
    sheet->setDate(WNTips::stringToNSDate(m_dateString));
    // The row is copied because labelTag changes with later taps, while the handler must write to
    // the row the sheet was opened for.
    const int row = labelTag;
    sheet->setDoneHandler([this, row](const QDateTime& chosen) {
        m_dateString = WNTips::dateToNSString(chosen);
        m_saleCarInfoView->showValue(row, m_dateString);
        MMSaleCarInfoModel& record = m_saleCarInfoView->saleCarInfoModel();
        switch (row) {
        case MCSaleCarInfoView::FirstRegistration:
            record.setLicTimeString(m_dateString);
            break;
        case MCSaleCarInfoView::CompulsoryInsurance:
            record.setForceInsString(m_dateString);
            break;
        case MCSaleCarInfoView::CommercialInsurance:
            record.setInsuranceString(m_dateString);
            break;
        case MCSaleCarInfoView::Inspection:
            record.setCheckString(m_dateString);
            break;
        default:
            break;
        }
    });
    sheet->show(view());
}

void MCCarMessageViewController::takeCarType()
{
    // Only the choice this form asked for, and only once: the record is used up.
    if (!m_awaitingCarType || labelTag != MCSaleCarInfoView::CarType)
        return;
    const std::optional<CarTypeChoice> choice = CarTypeChoice::saved();
    // With no choice saved the flag stays set, so a later appearance can still take one.
    if (!choice)
        return;
    m_awaitingCarType = false;
    CarTypeChoice::forget();

    m_saleCarInfoView->showCarName(MCSaleCarInfoView::CarType, choice->name);
    MMSaleCarInfoModel& record = m_saleCarInfoView->saleCarInfoModel();
    record.setVehicleString(choice->name);
    // Name and model GUID are replaced together; a new name with the former GUID would describe
    // two different cars.
    record.setVehicleID(choice->modelID);
}

// Stops at the first empty value, so one tip shows at a time: with both city and mileage missing,
// the tip asks for the city. Colour and the model GUID are not among the checks.
bool MCCarMessageViewController::checkParams()
{
    // Typed fields are copied into the record first; without this a mileage just entered would
    // still read as empty below.
    m_saleCarInfoView->takeTypedValues();
    const MMSaleCarInfoModel& record = m_saleCarInfoView->saleCarInfoModel();
    const std::pair<QString, QString> checks[] = {
        {record.vehicleString(), MCTextChooseCarType},
        {record.cityString(), MCTextChooseCity},
        {record.licTimeString(), MCTextChooseRegistrationDate},
        {record.kilometerString(), MCTextEnterMileage},
        {record.transferString(), MCTextEnterTransferCount},
        {record.effluentString(), MCTextChooseEmissionStandard},
        {record.forceInsString(), MCTextChooseCompulsoryInsuranceExpiry},
        {record.insuranceString(), MCTextChooseCommercialInsuranceExpiry},
        {record.checkString(), MCTextChooseInspectionExpiry},
    };
    for (const auto& [value, tip] : checks) {
        if (value.isEmpty()) {
            WNTips::showSubmitTipView(tip);
            return false;
        }
    }
    return true;
}

void MCCarMessageViewController::submit()
{
    // The taken test comes first, so a tap during a running submission neither checks the form nor
    // shows a tip.
    if (sendOnce.isTaken() || !checkParams())
        return;
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    if (netting)
        return;
    // One tap, one order: a quick reply clears netting before a double click's second tap.
    sendOnce.take(bottomButtonView()->confirmButton());
    showHUDWithState(QStringLiteral("正在提交卖车信息，请稍候..."));
    saleCarViewModel->submitSaleCarInfo(m_saleCarInfoView->saleCarInfoModel(), [this](const QString& result) {
        // Anything but "YES" is the failure text itself and is shown as it is; no order GUID is
        // taken then.
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        m_orderGUID = saleCarViewModel->orderGUID();
        // The photo screen is reused while it exists; the QPointer reads null once it has been
        // destroyed, and a new one is made. Either way it gets the current order's GUID before it
        // is pushed.
        if (!carUploadPhotoViewContorller)
            carUploadPhotoViewContorller = new MCCarUploadPhotoViewController;
        carUploadPhotoViewContorller->setOrderGUID(m_orderGUID);
        hideHUD(true, 0);
        pushOnNavigationController(carUploadPhotoViewContorller);
    });
}
