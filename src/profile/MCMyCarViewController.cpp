/*
 * Loads the user's car, shows it in a form and saves it when the user leaves with changes.
 * viewDidLoad starts the request, and the form is built only after a successful reply. Touches in
 * the form arrive as row numbers in textFeildSignal, which opens the date sheet or the car-type
 * screen. The car type comes back through user defaults and is picked up in viewWillAppear. Going
 * back compares the edited record with the loaded one to decide between saving and closing.
 */
#include "profile/MCMyCarViewController.h"

#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "platform/DatePickerSheet.h"
#include "platform/Dispatch.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "profile/MCMyCarView.h"
#include "profile/MCMyInfoViewModel.h"
#include "profile/MCSaveOnLeave.h"

namespace {

// The initializer runs at program start and registers the class under its name, which lets
// ScreenRegistry create it from a string. The bool itself is never read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMyCarViewController>("MCMyCarViewController");

const QString kCarTypeKey = QStringLiteral("CARTYPE");

} // namespace

MCMyCarViewController::MCMyCarViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMyCarViewController::~MCMyCarViewController() = default;

void MCMyCarViewController::setButtonString()
{
    titleString = QStringLiteral("车辆信息");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCMyCarViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCMyCarViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCMyCarViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    saveDate = QDateTime::currentDateTime();
    // The date sheet opens on m_dateString, which starts as today and then follows each date
    // picked.
    m_dateString = WNTips::getDayNow(saveDate);
    retry();
}

void MCMyCarViewController::retry()
{
    failedButton->hide();
    showHUDWithState(QStringLiteral("请求中..."));
    request();
}

void MCMyCarViewController::request()
{
    // The view model is made once and reused by later retries.
    if (!myInfoViewModel)
        myInfoViewModel = new MCMyInfoViewModel(this);
    myInfoViewModel->getMyCarInfoRequest([this](const QString& result) {
        // A result other than "YES" is itself the message to show. The retry button comes up with
        // it, and the form is not built.
        if (result != QLatin1String("YES")) {
            failedButton->show();
            failedButton->raise();
            showErrorHUD(result);
            return;
        }
        hideHUD(true, 0);
        setUI();
    });
}

void MCMyCarViewController::setUI()
{
    // The form is built once. It keeps the record it was given, even if the view model later
    // replaces its own.
    if (m_myCarView)
        return;
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_myCarView = new MCMyCarView(view());
    // The form starts 64 below the top and is shortened by the same amount, so it ends at the
    // bottom of the screen.
    m_myCarView->setGeometry(QRectF(0, 64, screen.width(), screen.height() - 64).toRect());
    m_myCarView->creatUI(myInfoViewModel->myCarModel());
    m_myCarView->show();
    platform::observe(m_myCarView, &MCMyCarView::currentTextFieldChanged, this,
                      [this](const QString& value) { textFeildSignal(value); });
}

void MCMyCarViewController::textFeildSignal(const QString& value)
{
    // The default value names no row and would otherwise be converted to 0, which is CarModel, if
    // it is not a number.
    if (value == MCStateDefault)
        return;
    labelTag = value.toLongLong();
    if (labelTag != MCMyCarView::CarModel && labelTag != MCMyCarView::BuyTime)
        return;
    // Once the tap is over: a sheet shown inside it would take the rest of the tap as its own.
    const qint64 row = labelTag;
    platform::Dispatch::async(this, [this, row] {
        if (row == MCMyCarView::BuyTime) {
            changeDataFunc();
            return;
        }
        // Clearing the stored choice first means that coming back without choosing finds an empty
        // map, not a choice left from before.
        WNTips::saveUserDefaults(QVariant(), kCarTypeKey);
        m_carTypeAsked = true;
        selectCarVC = new MCSelectCarViewController;
        pushOnNavigationController(selectCarVC, true);
    });
}

void MCMyCarViewController::changeDataFunc()
{
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    sheet->setDate(WNTips::stringToNSDate(m_dateString).date());
    // The guarded pointer covers a sheet that reports its date after this controller is gone.
    const QPointer<MCMyCarViewController> self(this);
    sheet->setDoneHandler([self](const QDateTime& chosen) {
        if (!self)
            return;
        self->m_dateString = WNTips::getDayNow(chosen);
        self->m_myCarView->field(MCMyCarView::BuyTime)->setText(self->m_dateString);
        // The field and the record are both set here, because the date field never enters editing
        // and so never stores its own text.
        self->m_myCarView->myCarModel()->buyTimeString = self->m_dateString;
    });
    sheet->show(view());
}

void MCMyCarViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Passes only when the car-type screen was opened from here and CarModel is still the last row
    // touched. The first appearance stops at this check.
    if (!m_carTypeAsked || labelTag != MCMyCarView::CarModel || !m_myCarView)
        return;
    const QVariantMap choice = WNTips::loadUserDefaults(kCarTypeKey).toMap();
    if (choice.isEmpty())
        return;
    // Each choice is taken over once.
    m_carTypeAsked = false;
    m_myCarView->showCarName(QStringLiteral("%1 %2 %3")
                                 .arg(choice.value(QStringLiteral("BRAND")).toString(),
                                      choice.value(QStringLiteral("SERIES")).toString(),
                                      choice.value(QStringLiteral("MODEL")).toString()));
    selectCarID = choice.value(QStringLiteral("MODELID")).toString();
    // The record takes the model id while the label shows brand, series and model, because
    // carNameString is uploaded as vehicleGUID.
    m_myCarView->myCarModel()->carNameString = selectCarID;
}

void MCMyCarViewController::backNavButton(platform::Button*)
{
    if (netting) {
        WNTips::showSubmitTipView(QStringLiteral("正在处理数据，请稍候"));
        return;
    }
    // Typed text reaches the record only when editing ends, so this must come before the
    // comparison below or the last field's change would be missed.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    const std::shared_ptr<MMMyCarModel> loaded = myInfoViewModel ? myInfoViewModel->oldMyCarModel() : nullptr;
    // Without a form or a loaded record there is nothing to compare, and the screen closes without
    // saving.
    if (!m_myCarView || !loaded || m_myCarView->myCarModel()->sendsSameAs(*loaded)) {
        MCSaveOnLeave::close(this);
        return;
    }
    MCMyInfoViewModel* vm = myInfoViewModel;
    // A copy is sent, so the save does not depend on the form's record staying unchanged.
    const MMMyCarModel toSend = *m_myCarView->myCarModel();
    MCSaveOnLeave::save(
        this, [vm, toSend](const MCSaveOnLeave::Completion& done) { vm->uploadMyCarInfoRequest(toSend, done); });
}
