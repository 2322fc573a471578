/*
 * Runs the appraisal form: it opens a chooser for a tapped row, puts each answer both on the row
 * and in the request, checks the request and sends it. Answers return by three routes: the city
 * through an observed state, the date through the sheet's done handler, and the car type through a
 * saved record read when this screen appears again. labelTag remembers the row last opened for a
 * car or a date, and both of those routes depend on it. A successful submission opens the report
 * and leaves the form empty.
 */
#include "appraisal/MCEstimateIndexViewController.h"

#include "appraisal/MCEstimateIndexView.h"
#include "appraisal/MCEstimateListViewController.h"
#include "appraisal/MCEstimateReportViewController.h"
#include "appraisal/MCEstimateViewModel.h"
#include "common/CarTypeChoice.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Button.h"
#include "platform/DatePickerSheet.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

// Initialised at program start, which enters the class in the registry under its name; the
// variable itself is never read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCEstimateIndexViewController>(
    "MCEstimateIndexViewController");

// Eight years, in days: older cars are not appraised.
constexpr int kMaxAgeDays = 2920;
// 万公里: cars that ran this far or more are not appraised.
constexpr double kMaxKilometer = 10;

} // namespace

MCEstimateIndexViewController::MCEstimateIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCEstimateIndexViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    setUI();
    setNavBar();
}

// Also runs on the way back from the car-type screens, and that is the moment their choice is
// collected.
void MCEstimateIndexViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    takeCarType();
}

void MCEstimateIndexViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    hideHUD(false, 0);
}

void MCEstimateIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车辆评估");
}

void MCEstimateIndexViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(true);
}

// Shows the button whatever the name suggests, so the record list stays reachable from this form.
void MCEstimateIndexViewController::setRightBarButtionItemHidden()
{
    rightButton->show();
}

// Both parts may still be missing when this is called, hence the checks.
void MCEstimateIndexViewController::setScrollViewAndButton()
{
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCEstimateIndexViewController::rightBarButton(platform::Button*)
{
    pushOnNavigationController(new MCEstimateListViewController);
}

void MCEstimateIndexViewController::setUI()
{
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    m_estimateIndexView = new MCEstimateIndexView;
    // Must hold a date before the first date sheet opens, as the sheet reads its starting day from
    // here.
    m_dateString = WNTips::getDayNow(QDateTime::currentDateTime());

    const double height = m_estimateIndexView->creatUI();
    MCNavBaseViewController::creatUI(m_estimateIndexView, height, QStringLiteral("立即评估"));
    m_estimateIndexView->observeRows(this, true, [this](int row) { selectSignal(row); });

    // The bar sits between the rows and the words under them, and scrolls with them.
    const qreal W = platform::Screen::main().width();
    MCBottomButtonView* bar = bottomButtonView();
    // The body ends with 240 points of fixed spacing plus its four text heights, so placement
    // counts from the bottom. The bar covers height - 300 to height - 226. It clears the rows when
    // the text heights total at least 60, and the first line, which starts 70 plus that total
    // above the bottom, while they total at most 156.
    ComponentFactory::place(bar, QRectF(0, height - 300, W, 74), mainScrollView->contentView());
    mainScrollView->setContentSize(QSizeF(W, height));
    if (auto* container = qobject_cast<platform::View*>(platform::viewWithTag(bar, 2000)))
        container->setBackgroundColor(QColor(238, 239, 244));
    // Brings the bar in front of the form's body, which shares the scroll view, so that the body
    // does not cover it.
    bar->raise();
    bar->confirmButton()->addTarget(this, [this](platform::Button*) { submit(); });
}

void MCEstimateIndexViewController::setNavBar()
{
    const QString caption = QStringLiteral("记录");
    // Empty pixmaps for both states take the image off the button, so only the caption shows.
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Normal);
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Highlighted);
    rightButton->setTitle(caption);
    rightButton->setTitleColor(Qt::white);
    rightButton->setTitleFont(platform::Font::system(16));
    rightButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption ends 17 points from the right edge.
    const qreal W = platform::Screen::main().width();
    rightButton->setGeometry(QRectF(W - 17 - 80, 19, 80, 32).toRect());
}

void MCEstimateIndexViewController::selectSignal(int row)
{
    switch (row) {
    case MCEstimateIndexView::CarType: {
        labelTag = row;
        // Drops an older record first. Otherwise leaving the car screens without choosing would
        // let takeCarType() pick up a choice made earlier.
        CarTypeChoice::forget();
        m_awaitingCarType = true;
        selectCarVC = new MCSelectCarViewController;
        pushOnNavigationController(selectCarVC);
        break;
    }
    case MCEstimateIndexView::City: {
        auto* picker = new MCSelectProvinceViewController;
        selectProvinceVC = picker;
        platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                          [this, picker](const QString& state) {
                              // Other states are ignored, including the default that is set two
                              // lines further down and may notify this same handler.
                              if (state != QLatin1String("YES"))
                                  return;
                              // Puts the state back so that choosing a city again on the same
                              // picker counts as a new change.
                              picker->setSelectProvinceState(MCStateDefault);
                              m_estimateIndexView->showValue(MCEstimateIndexView::City, picker->resultString());
                              m_estimateIndexView->estimateSubmitModel().licCity = picker->resultString();
                          });
        pushOnNavigationController(picker);
        break;
    }
    case MCEstimateIndexView::FirstRegistration:
        labelTag = row;
        changeDataFunc();
        break;
    default:
        break;
    }
}

// The date travels as text: the day from getDayNow() or dateToNSString() is parsed again by
// stringToNSDate(), so the three have to agree on one format.
void MCEstimateIndexViewController::changeDataFunc()
{
    auto* sheet = new platform::DatePickerSheet(platform::DatePickerSheet::Mode::Date);
    sheet->setMinuteInterval(5);
    sheet->setMaximumDate(QDateTime::currentDateTime());
    sheet->setDate(WNTips::stringToNSDate(m_dateString));
    sheet->setDoneHandler([this](const QDateTime& chosen) {
        m_dateString = WNTips::dateToNSString(chosen);
        // labelTag is read when the user confirms, not when the sheet opens, and only the
        // registration row writes the request.
        m_estimateIndexView->showValue(labelTag, m_dateString);
        if (labelTag == MCEstimateIndexView::FirstRegistration)
            m_estimateIndexView->estimateSubmitModel().licTime = m_dateString;
    });
    sheet->show(view());
}

// Does nothing on ordinary appearances. selectCarVC is a QPointer and turns null once its screen
// is destroyed, so the choice is taken only while that object still exists.
void MCEstimateIndexViewController::takeCarType()
{
    // Only the choice this form asked for, and only once: the record is used up.
    if (!selectCarVC || !m_awaitingCarType || labelTag != MCEstimateIndexView::CarType)
        return;
    // No record means the user came back without choosing; the wait stays on, and a later
    // appearance can still take a choice.
    const std::optional<CarTypeChoice> choice = CarTypeChoice::saved();
    if (!choice)
        return;
    m_awaitingCarType = false;
    CarTypeChoice::forget();

    m_estimateIndexView->showCarName(MCEstimateIndexView::CarType, choice->name);
    selectCarID = choice->modelID;
    m_estimateIndexView->estimateSubmitModel().carID = selectCarID;
}

// Stops at the first empty answer, so one tip shows at a time, in the order of the list. The age
// and mileage limits come afterwards because they need a date and a number to work on.
bool MCEstimateIndexViewController::checkParams()
{
    const MMEstimateSubmitModel& request = m_estimateIndexView->estimateSubmitModel();
    const std::pair<QString, QString> required[] = {
        {request.carID, MCTextChooseCarType},
        {request.licCity, MCTextChooseCity},
        {request.licTime, MCTextChooseRegistrationDate},
        {request.kilometer, MCTextEnterMileage},
    };
    for (const auto& [value, tip] : required) {
        if (value.isEmpty()) {
            WNTips::showSubmitTipView(tip);
            return false;
        }
    }
    const QString today = WNTips::getDayNow(QDateTime::currentDateTime());
    // The limit is 8 times 365 days, without leap days. A mileage of 9.99 passes and 10 is
    // refused; text that is no number converts to 0 and passes this test.
    if (WNTips::differenceBetweenTheNumberOfDayslFromLastDate(request.licTime, today, kMaxAgeDays)
        || request.kilometer.toDouble() >= kMaxKilometer) {
        WNTips::showSubmitTipView(MCTextAppraisalRefusal);
        return false;
    }
    return true;
}

void MCEstimateIndexViewController::submit()
{
    // A tap after the one that sent is ignored: the form empties on success, and would only say so.
    if (sendOnce.isTaken() || !checkParams())
        return;
    if (netting)
        return;
    // Taken before the request starts, so a second tap during the wait already ends at the first
    // check.
    sendOnce.take(bottomButtonView()->confirmButton());
    showHUDWithState(QStringLiteral("正在试算，请稍候..."));
    if (!estimateViewModel)
        estimateViewModel = new MCEstimateViewModel(this);
    estimateViewModel->submitEstimateRequest(m_estimateIndexView->estimateSubmitModel(), [this](const QString& result) {
        // Any result other than "YES" is shown as the error text, and the form keeps its answers.
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // Copied out of the view model, which is reused by later submissions, and given to the
        // report before it is pushed.
        m_reportGUID = estimateViewModel->reportGUID();
        auto* report = new MCEstimateReportViewController;
        report->setReportGUID(m_reportGUID);
        hideHUD(false, 0);
        m_estimateIndexView->clearAllText();
        // The choices went with the request: nothing chosen before is taken up again.
        selectCarID.clear();
        m_awaitingCarType = false;
        pushOnNavigationController(report);
    });
}
