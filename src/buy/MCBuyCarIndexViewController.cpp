/*
 * Wraps a static page in the base class's scroll view and button bar, and turns two taps into
 * pushes of other screens. After the base has loaded, setUI asks the page for its height,
 * stretches it where needed and passes both to the base's creatUI. Within setUI the scroll view
 * and the bar are touched only after that call.
 */
#include "buy/MCBuyCarIndexViewController.h"

#include "buy/MCBuyCarIndexView.h"
#include "buy/MCBuyCarInfoViewController.h"
#include "buy/MCBuyCarListViewController.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"

namespace {

// Initialising this constant is what registers the class under its name, before any screen is
// asked for; nothing reads the value, hence the attribute.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCBuyCarIndexViewController>(
    "MCBuyCarIndexViewController");

constexpr double kNavHeight = 64;
constexpr double kBarHeight = 74;

} // namespace

MCBuyCarIndexViewController::MCBuyCarIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCBuyCarIndexViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    setUI();
}

void MCBuyCarIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("我要买车");
    rightImageString = QStringLiteral("买车记录");
}

void MCBuyCarIndexViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCBuyCarIndexViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCBuyCarIndexViewController::setScrollViewAndButton()
{
    // Both pointers are tested because this override can't assume that creatUI has already run.
    if (mainScrollView)
        mainScrollView->show();
    if (bottomButtonView())
        bottomButtonView()->show();
}

void MCBuyCarIndexViewController::rightBarButton(platform::Button*)
{
    pushOnNavigationController(new MCBuyCarListViewController);
}

void MCBuyCarIndexViewController::setUI()
{
    // On a 568 high screen the space between navigation bar and button bar is 568 - 64 - 74 = 430:
    // a body of 400 is stretched to 430, one of 500 stays 500.
    const qreal H = platform::Screen::main().height();
    m_buyCarIndexView = new MCBuyCarIndexView;
    double h = m_buyCarIndexView->creatUI();
    // A short body still fills the space down to the bar, so nothing scrolls; a body that reaches
    // under the bar keeps its height, so that its end can be scrolled above the bar.
    if (h < H - kNavHeight - kBarHeight)
        h = H - kNavHeight - kBarHeight;
    MCNavBaseViewController::creatUI(m_buyCarIndexView, h, MCTextBuyNow);
    mainScrollView->setBounces(false);
    bottomButtonView()->confirmButton()->addTarget(
        this, [this](platform::Button*) { pushOnNavigationController(new MCBuyCarInfoViewController); });
}
