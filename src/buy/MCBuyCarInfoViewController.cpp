/*
 * Runs a form from choosing values to sending them. Tapped rows arrive in selectSignal, which
 * pushes a picker; city and buy time come back through observers, whereas the car type is left in
 * CarTypeChoice and collected when the form appears again. Choices go both into the visible row
 * and into the view's model, and that model is what gets checked and sent. Submitting runs from
 * the bar's observed string through confirm, a short delay and checkParams to submit.
 */
#include "buy/MCBuyCarInfoViewController.h"

#include "buy/MCBuyCarInfoView.h"
#include "buy/MCBuyCarViewModel.h"
#include "common/AppState.h"
#include "common/CarTypeChoice.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "pickers/MCSelectSaleItemViewController.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

namespace {

const QColor kGround(238, 239, 244);
// Where the bar sits: above the notices, this far up from the content's end.
constexpr double kBarFromEnd = 300;
constexpr int kBarTag = 2000;

} // namespace

MCBuyCarInfoViewController::MCBuyCarInfoViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCBuyCarInfoViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    setNavBar();
    setUI();
}

void MCBuyCarInfoViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Also runs on the first appearance, where takeCarType returns at once because no car picker
    // has been opened yet.
    takeCarType();
}

void MCBuyCarInfoViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("我要买车");
    // No picture here: setNavBar puts a text label on the right button instead.
    rightImageString.clear();
}

void MCBuyCarInfoViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCBuyCarInfoViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCBuyCarInfoViewController::setScrollViewAndButton()
{
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCBuyCarInfoViewController::setNavBar()
{
    const qreal W = platform::Screen::main().width();
    const QFont font = platform::Font::system(16);
    const QSizeF text = StringAdditions::measureTextSize(MCTextBrowseMarket, font, W);
    // The extra 17 is the margin to the screen's edge. With W = 320 and a text 64 wide the button
    // covers 239 to 320 and the label inside it ends at 303.
    const qreal width = text.width() + 17;
    rightButton->setGeometry(QRectF(W - width, 19, width, 32).toRect());
    platform::Label* label = ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - text.height()), text), Qt::white,
                                                              Qt::AlignRight | Qt::AlignBottom, font,
                                                              MCTextBrowseMarket, rightButton);
    // Lets taps pass through the label to the button it lies on.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MCBuyCarInfoViewController::rightBarButton(platform::Button*)
{
    // The stack is popped without animation before the tab changes; without a navigation
    // controller only the tab changes.
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(false);
    AppState::shared()->changeTabbar(1);
}

void MCBuyCarInfoViewController::setUI()
{
    platform::View::fillBackground(view(), kGround);
    m_buyCarInfoView = new MCBuyCarInfoView;
    const double h = m_buyCarInfoView->creatUI();
    // Must come before the lines below: they use the scroll view and the bar that the base sets
    // up.
    MCNavBaseViewController::creatUI(m_buyCarInfoView, h, QStringLiteral("确认提交"));
    m_buyCarInfoView->observeRows(this, false, [this](int row) { selectSignal(row); });

    const qreal W = platform::Screen::main().width();
    MCBottomButtonView* bar = bottomButtonView();
    // Moves the bar into the scrolled content, so it travels with the form instead of staying at
    // the screen's bottom. For a content height of 700 it sits at 400.
    ComponentFactory::place(bar, QRectF(0, h - kBarFromEnd, W, bar->height()), mainScrollView->contentView());
    mainScrollView->setContentSize(QSizeF(W, h));
    // The cast gives null both when no view has the tag and when it is another kind of widget; the
    // colour is then left alone.
    if (auto* strip = qobject_cast<platform::View*>(platform::viewWithTag(bar, kBarTag)))
        strip->setBackgroundColor(kGround);
    bar->show();
    // "1000" is the value that stands for a tap here. The string is set back before confirming, so
    // that the next tap is a change again; the notification from that reset ends at the first
    // test.
    platform::observe(bar, &MCBottomButtonView::buttonStringChanged, this, [this](QString value) {
        if (value != QLatin1String("1000"))
            return;
        bottomButtonView()->setButtonString(MCStateDefault);
        confirm();
    });
}

// The budget row has no chooser and ends in the default branch.
void MCBuyCarInfoViewController::selectSignal(int row)
{
    switch (row) {
    case MCBuyCarInfoView::CarType: {
        labelTag = row;
        // Dropping the saved choice first lets takeCarType tell a new choice from none: leaving
        // the picker without choosing then finds nothing saved.
        CarTypeChoice::forget();
        auto* picker = new MCSelectCarViewController;
        picker->setBuyCarFlag(true);
        // labelTag starts at 0, which is also CarType's value, so the tag alone can't show that
        // the row was used. This flag does.
        m_carTypeUsed = true;
        pushOnNavigationController(picker);
        break;
    }
    case MCBuyCarInfoView::City: {
        auto* picker = new MCSelectProvinceViewController;
        platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                          [this, picker](const QString& state) {
                              // Other states, including the default set just below, are ignored,
                              // so the reset doesn't run the handler's work twice.
                              if (state != QLatin1String("YES"))
                                  return;
                              picker->setSelectProvinceState(MCStateDefault);
                              m_buyCarInfoView->showValue(MCBuyCarInfoView::City, picker->resultString());
                              m_buyCarInfoView->buyCarInfoModel().setBuyCity(picker->resultString());
                          });
        pushOnNavigationController(picker);
        break;
    }
    case MCBuyCarInfoView::BuyTime: {
        auto* list = new MCSelectSaleItemViewController;
        list->setNameArray(buyCarTimeSelect.buyTimeArray);
        list->setTitle(QStringLiteral("购车时间"));
        platform::observe(list, &MCSelectSaleItemViewController::comeBackStringChanged, this,
                          [this, list](QString choice) {
                              // Setting kNothingChosen at the end notifies this handler again, and
                              // this test stops it there.
                              if (choice.isEmpty() || choice == MCSelectSaleItemViewController::kNothingChosen)
                                  return;
                              m_buyCarInfoView->showValue(MCBuyCarInfoView::BuyTime, choice);
                              m_buyCarInfoView->buyCarInfoModel().setBuyTime(choice);
                              list->setComeBackString(MCSelectSaleItemViewController::kNothingChosen);
                          });
        // The push happens later, so the list is held by a QPointer, which turns null if the list
        // is destroyed in the meantime.
        QPointer<MCSelectSaleItemViewController> pending = list;
        platform::Dispatch::async(this, [this, pending] {
            if (pending)
                pushOnNavigationController(pending);
        });
        break;
    }
    default:
        break;
    }
}

void MCBuyCarInfoViewController::takeCarType()
{
    if (!m_carTypeUsed || labelTag != MCBuyCarInfoView::CarType)
        return;
    const std::optional<CarTypeChoice> choice = CarTypeChoice::saved();
    // Left without a choice: the earlier one stays.
    if (!choice)
        return;
    m_buyCarInfoView->showCarName(MCBuyCarInfoView::CarType, choice->name);
    selectCarID = choice->modelID;
    MMBuyCarInfoModel& record = m_buyCarInfoView->buyCarInfoModel();
    // checkParams looks at the name only, so ID and name are always written together to keep both
    // on the same car.
    record.setCarID(selectCarID);
    record.setCarName(choice->name);
}

bool MCBuyCarInfoViewController::checkParams()
{
    const MMBuyCarInfoModel& record = m_buyCarInfoView->buyCarInfoModel();
    // A budget of nothing ("0", "0.00") is no budget.
    const QString budget = record.price().toDouble() > 0 ? record.price() : QString();
    // The order of the entries decides which tip appears: with city and budget both missing, the
    // city's tip is shown and the loop stops. Text that isn't a number converts to 0 and so counts
    // as a missing budget too.
    const std::pair<QString, QString> checks[] = {
        {record.carName(), MCTextChooseCarType},
        {record.buyCity(), MCTextChooseCity},
        {record.buyTime(), MCTextChooseBuyTime},
        {budget, MCTextEnterPrice},
    };
    for (const auto& [value, tip] : checks) {
        if (value.isEmpty()) {
            WNTips::showSubmitTipView(tip);
            return false;
        }
    }
    return true;
}

void MCBuyCarInfoViewController::confirm()
{
    // The button stays off from here until a check or the request fails, or the form has left.
    if (netting || !sendOnce.take(bottomButtonView()->confirmButton()))
        return;
    // Ending the editing closes the field; its text is then read directly below, so the model is
    // up to date before the delayed check.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    // What the field shows is the budget, whether or not its editing ended.
    if (platform::TextField* budget = m_buyCarInfoView->budgetField())
        m_buyCarInfoView->buyCarInfoModel().setPrice(budget->text());
    platform::Dispatch::after(this, kCheckDelaySeconds, [this] {
        if (!checkParams()) {
            // Gives the button back, so that the missing value can be filled in and sent with
            // another tap.
            sendOnce.release();
            return;
        }
        submit();
    });
}

void MCBuyCarInfoViewController::submit()
{
    showHUDWithState(QStringLiteral("正在提交买车信息，请稍候..."));
    // Created at the first submission and kept for later ones.
    if (!buyCarViewModel)
        buyCarViewModel = new MCBuyCarViewModel(this);
    // The result is either "YES" or the text to show as the error.
    buyCarViewModel->submitInfo(m_buyCarInfoView->buyCarInfoModel(), [this](const QString& result) {
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // Only this alert gets the form as its delegate. It is kept so that the click handler can
        // recognise it.
        m_doneAlert = WNTips::showSubmitTipView(QStringLiteral("信息提交成功"));
        if (m_doneAlert)
            m_doneAlert->setDelegate(this);
        hideHUD(true, 0);
    });
}

void MCBuyCarInfoViewController::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Clicks on another alert or another button don't close the form.
    if (alertView != m_doneAlert || buttonIndex != 0)
        return;
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
