/*
 * Runs the sell start from loading its content to opening the next screen. viewDidLoad sends the
 * first request, and its successful reply builds the body and wires the bottom button to saleCar.
 * saleCar asks for the progress of the last sale and stores the order's GUID, which the alert's
 * answer then uses to go on with that order or change its state. The form and photo screens are
 * held through QPointers with this screen as their keeper, so they can be pushed again after being
 * popped.
 */
#include "sell/MCSaleCarIndexViewController.h"

#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/ReplyJudgement.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarIndexView.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSaleCarViewModel.h"

namespace {

// Registered during static initialisation under this name; the variable exists just to run the
// call.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCSaleCarIndexViewController>(
    "MCSaleCarIndexViewController");

const QString kFailed = QStringLiteral("联网失败，点击重试");

// The screen comes back to its keeper when popped, so that it shows again as it was left.
template <class Screen>
Screen* keptBy(QObject* keeper, Screen* screen)
{
    // Returns the screen it was given, so that creating and keeping fit in one assignment.
    platform::NavigationController::setKeeper(screen, keeper);
    return screen;
}

} // namespace

MCSaleCarIndexViewController::MCSaleCarIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCSaleCarIndexViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    request();
}

void MCSaleCarIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    // Assigned after the base call so that these values are the ones that stand.
    titleString = QStringLiteral("我要卖车");
    rightImageString = QStringLiteral("卖车记录");
}

void MCSaleCarIndexViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCSaleCarIndexViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCSaleCarIndexViewController::setScrollViewAndButton()
{
    // Each pointer is checked, so a call made before the body exists skips what is not there yet.
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCSaleCarIndexViewController::retry()
{
    // The progress display is taken down by request's reply, on success and failure alike.
    showHUDWithState(QString());
    request();
}

void MCSaleCarIndexViewController::rightBarButton(platform::Button*)
{
    // A new records screen for each tap; unlike the form, it is given no keeper here.
    pushOnNavigationController(new MCSaleCarListViewController);
}

void MCSaleCarIndexViewController::request()
{
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    // Any result other than "YES" counts as failure. The retry button then appears if there is no
    // body yet; once there is one, a failure leaves it showing.
    saleCarViewModel->getIndexMessage([this](const QString& result) {
        if (result == QLatin1String("YES")) {
            m_indexModel = saleCarViewModel->saleCarIndexModel();
            // Once: a later retry that succeeds again leaves the body as it is.
            if (!m_saleCarIndexView)
                creatUI();
            failedButton->hide();
        } else if (!m_saleCarIndexView) {
            failedButton->setTitle(kFailed);
            failedButton->show();
            failedButton->raise();
        }
        hideHUD(true, 0);
    });
}

void MCSaleCarIndexViewController::creatUI()
{
    m_saleCarIndexView = new MCSaleCarIndexView;
    // The model goes in first because the view reads it while building.
    m_saleCarIndexView->setIndexModel(m_indexModel);
    const double height = m_saleCarIndexView->creatUI();
    MCNavBaseViewController::creatUI(m_saleCarIndexView, height, MCTextSellNow);
    // Wired after the base call, since the bottom view is used here without a null check.
    bottomButtonView()->confirmButton()->addTarget(this, [this](platform::Button*) { saleCar(); });
}

void MCSaleCarIndexViewController::saleCar()
{
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    // A tap while netting is set is dropped, before the progress display or a second query starts.
    if (netting)
        return;
    showHUDWithState(QStringLiteral("正在查询进度，请稍候..."));
    saleCarViewModel->queryProcessRequest([this](const QString& result) {
        if (result != QLatin1String("YES")) {
            // Returns early so that the hideHUD below does not take the error message down at
            // once.
            showErrorHUD(result);
            return;
        }
        // Stored before the switch, because the alert's handler reads it after this callback has
        // ended.
        m_orderGUID = saleCarViewModel->orderGUID();
        // 1 asks whether to go on, 0 opens a fresh form, and other numbers just hide the progress
        // display.
        switch (ReplyJudgement::integerValue(saleCarViewModel->processString())) {
        case 1:
            showAlertView();
            break;
        case 0:
            pushForm(true);
            break;
        default:
            break;
        }
        hideHUD(true, 0);
    });
}

void MCSaleCarIndexViewController::showAlertView()
{
    auto* alert = new platform::AlertView(MCTextTip, QStringLiteral("您有未完成的提交，是否继续？"), this,
                                          QStringLiteral("取消"), {QStringLiteral("继续")});
    alert->show();
}

void MCSaleCarIndexViewController::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex)
{
    // Index 1 is the "继续" button; any other index takes the path that changes the order's state.
    if (buttonIndex == 1) {
        if (!carUploadPhotoViewContorller)
            carUploadPhotoViewContorller = keptBy(this, new MCCarUploadPhotoViewController);
        // Set on each visit, as a kept screen may still carry an earlier order's GUID.
        carUploadPhotoViewContorller->setOrderGUID(m_orderGUID);
        pushOnNavigationController(carUploadPhotoViewContorller);
        return;
    }
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    // The form opens after the server has accepted the change; on failure a tip shows and no
    // screen is pushed.
    saleCarViewModel->editSaleOrderGUID(m_orderGUID, QStringLiteral("8"), [this](const QString& result) {
        if (result == QLatin1String("YES"))
            pushForm(false);
        else
            WNTips::showSubmitTipView(MCTextOrderStateChangeFailed);
    });
}

// With fresh false, a form still held is shown again with what it contains; with fresh true it is
// let go and a new one is made.
void MCSaleCarIndexViewController::pushForm(bool fresh)
{
    if (fresh && carMessageViewController) {
        // Dropped: a form still on the stack is the stack's to end, a held one ends here.
        platform::NavigationController::setKeeper(carMessageViewController, nullptr);
        if (!carMessageViewController->parentViewController())
            carMessageViewController->deleteLater();
        // deleteLater destroys the form later, so the QPointer would still be set at the next
        // check and the old form would be pushed again.
        carMessageViewController = nullptr;
    }
    if (!carMessageViewController)
        carMessageViewController = keptBy(this, new MCCarMessageViewController);
    pushOnNavigationController(carMessageViewController);
}
