/*
 * Gives a screen its navigation bar, content area and hidden retry button, and offers a scrolling
 * form layout with a bottom bar. viewDidLoad runs the setup steps in an order they depend on,
 * since later ones use the buttons made by earlier ones. The busy and failure overlays share one
 * HUD, the netting flag and a generation count; the count lets a delayed timeout tell whether the
 * showing it belongs to is still the current one.
 */
#include "common/MCNavBaseViewController.h"

#include "common/ComponentFactory.h"
#include "common/MCBottomButtonView.h"
#include "common/ZKNavComponentFactory.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

namespace {

constexpr qreal kNavHeight = 64;
constexpr qreal kTabBarHeight = 49;
constexpr qreal kBottomBarHeight = 74;
constexpr int kFailedButtonTag = 1000;
const QString kBackImage = QStringLiteral("返回");
const QString kFailedTitle = QStringLiteral("联网失败，点击重试");
const QString kErrorImage = QStringLiteral("联网失败.png");

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

} // namespace

MCNavBaseViewController::MCNavBaseViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

MCNavBaseViewController::~MCNavBaseViewController()
{
    // The overlay lives in the navigation controller's view, which outlives this screen; it goes
    // with the screen.
    if (HUD) {
        // The delegate is cleared first because deleteLater only deletes later, and until then the
        // overlay could call back into a destroyed screen.
        HUD->setDelegate(nullptr);
        HUD->deleteLater();
    }
}

void MCNavBaseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    selfViewHeight = screenSize().height();
    QWidget* root = view();
    platform::View::fillBackground(root, QColor(247, 247, 248));
    // Lets eventFilter see presses that land on the root view itself.
    root->installEventFilter(this);

    // Has to come before creatNav, which builds both buttons from the image names set here.
    setButtonString();
    creatNav();
    creatFaildUI();
    failedButton->hide();
    // This and the next call use rightButton without a null check, so creatNav must have made it.
    setRightBarButtionItemEnabled();
    setRightBarButtionItemHidden();
}

void MCNavBaseViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    hideHUD(true, 0);
}

void MCNavBaseViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    sendOnce.release();
}

void MCNavBaseViewController::setButtonString()
{
    leftImageString = kBackImage;
    rightImageString = QString();
}

void MCNavBaseViewController::creatNav()
{
    if (platform::Window* window = platform::Window::key())
        window->setStatusBarStyle(platform::Window::StatusBarStyle::LightContent);
    QWidget* root = view();
    viewNav = ZKNavComponentFactory::initNavViewSuperView(root);
    titleLabel = ZKNavComponentFactory::createNavLabelTitle(titleString, viewNav);
    viewShow = ZKNavComponentFactory::initShowViewOriginY(kNavHeight, kTabBarHeight, root);
    leftButton = ZKNavComponentFactory::createButtonReturnImage(
        leftImageString, leftImageString, [this](platform::Button* sender) { backNavButton(sender); }, this, viewNav);
    rightButton = ZKNavComponentFactory::createButtonRightImage(
        rightImageString, rightImageString, QString(), [this](platform::Button* sender) { rightBarButton(sender); },
        this, viewNav);
    rightButton->hide();
}

void MCNavBaseViewController::creatFaildUI()
{
    // The button is made once; a further call only hides it again.
    if (!failedButton) {
        const QFont font = platform::Font::system(16);
        const QSizeF screen = screenSize();
        // Only the size of this rectangle is used: the title is wrapped to the screen width less
        // 17, with ample height, and the frame is then centred on the screen.
        const QRect bounding = QFontMetrics(font).boundingRect(QRect(0, 0, int(screen.width() - 17), 100000),
                                                               Qt::TextWordWrap, kFailedTitle);
        QRectF frame(QPointF(), QSizeF(bounding.size()));
        frame.moveCenter(QPointF(screen.width() / 2, screen.height() / 2));
        failedButton = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, frame, this, kFailedButtonTag, [this](platform::Button*) { retry(); },
            kFailedTitle, QColor(153, 153, 153, 204), font, view());
    }
    failedButton->hide();
}

void MCNavBaseViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
}

void MCNavBaseViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
}

void MCNavBaseViewController::setScrollViewAndButton()
{
    // Both pointers are tested because a screen that has not run creatUI may have neither.
    if (mainScrollView)
        mainScrollView->hide();
    if (m_bottomButtonView)
        m_bottomButtonView->hide();
}

// The retry button's tap ends here; this body does nothing.
void MCNavBaseViewController::retry()
{
}

void MCNavBaseViewController::backNavButton(platform::Button*)
{
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void MCNavBaseViewController::rightBarButton(platform::Button*)
{
}

QWidget* MCNavBaseViewController::hudHost()
{
    // Using the navigation controller's view lets the overlay lie over the whole of it, not just
    // this screen. ensureHUD asks for the host only when it makes the overlay, so a later change
    // of controller does not move an existing one.
    if (platform::NavigationController* nav = navigationController())
        return nav->view();
    return view();
}

platform::ProgressHUD* MCNavBaseViewController::ensureHUD()
{
    if (!HUD) {
        HUD = new platform::ProgressHUD(hudHost());
        HUD->setDelegate(this);
    }
    return HUD;
}

void MCNavBaseViewController::showHUDWithState(const QString& state, platform::ProgressHUD::Mode modeType)
{
    platform::ProgressHUD* hud = ensureHUD();
    netting = true;
    hud->setUserInteractionEnabled(false);
    hud->setMode(modeType);
    hud->setLabelText(state);
    hud->show(true);
    // The guard belongs to this showing: a later request's guard is not cleared by this wait.
    const quint64 generation = ++m_busyGeneration;
    // If no reply ends the showing, this wait does. Say it starts at generation 5: hiding makes it
    // 6 and the next showing 7, so the first wait finds 5 outdated and leaves the newer showing
    // alone.
    platform::Dispatch::after(this, m_busyGuardSeconds, [this, generation] {
        if (generation != m_busyGeneration)
            return;
        netting = false;
        if (HUD)
            HUD->hide(true);
    });
}

void MCNavBaseViewController::hideHUD(bool animated, double afterDelay)
{
    // The showing is over: its wait has nothing left to clear.
    ++m_busyGeneration;
    // The flag clears at once, even when afterDelay keeps the overlay visible a little longer.
    netting = false;
    if (HUD)
        HUD->hide(animated, afterDelay);
}

void MCNavBaseViewController::showErrorHUD(const QString& message)
{
    platform::ProgressHUD* hud = ensureHUD();
    // The busy overlay let taps through; a failure takes those under it while it shows, so a second
    // click of the tap that failed sends nothing.
    hud->setUserInteractionEnabled(true);
    hud->setCustomView(new platform::ImageView(platform::Image::named(kErrorImage)));
    hud->setMode(platform::ProgressHUD::Mode::CustomView);
    hud->setLabelText(message);
    hud->show(true);
    hud->hide(true, kErrorHUDSeconds);
    // Outdates the wait of a busy showing, which would otherwise hide the failure message early.
    ++m_busyGeneration;
    netting = false;
    sendOnce.release();
}

void MCNavBaseViewController::creatUI(QWidget* contentView, double viewHeight, const QString& buttonString)
{
    const QSizeF screen = screenSize();
    QWidget* root = view();
    platform::View::fillBackground(root, Qt::white);
    // The geometry set here is read back below, when the content is placed in the scroll view.
    contentView->setGeometry(QRectF(0, 0, screen.width(), viewHeight).toRect());
    selfViewHeight = viewHeight;

    // The scrolling area is 74 points taller than the content, so the last rows can be scrolled
    // clear of the bar: content 700 high scrolls over 774.
    mainScrollView = ComponentFactory::scrollViewWithFrame(
        QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight),
        QSizeF(screen.width(), viewHeight + kBottomBarHeight), this, root);
    mainScrollView->setShowsHorizontalScrollIndicator(false);
    mainScrollView->setBackgroundColor(QColor(238, 239, 244));

    m_bottomButtonView = new MCBottomButtonView;
    if (screen.height() == 480) {
        // Short screens: the bar scrolls with the content, right below it.
        ComponentFactory::place(m_bottomButtonView, QRectF(0, viewHeight, screen.width(), kBottomBarHeight),
                                mainScrollView->contentView());
        m_bottomButtonView->creatUI(0.8, 1.0, buttonString);
    } else {
        ComponentFactory::place(m_bottomButtonView,
                                QRectF(0, screen.height() - kBottomBarHeight, screen.width(), kBottomBarHeight), root);
        // The bar is pure white when the content fits under the navigation bar and slightly grey
        // when it has to scroll. On a screen 667 high the limit is 603: content of 500 gives 1.0,
        // content of 700 gives 0.95.
        const double white = viewHeight < screen.height() - kNavHeight ? 1.0 : 0.95;
        m_bottomButtonView->creatUI(0.8, white, buttonString);
    }

    // Runs once both views exist, so it hides the scroll view and the bar before the content goes
    // in.
    setScrollViewAndButton();
    ComponentFactory::place(contentView, contentView->geometry(), mainScrollView->contentView());
    // The bar stays above the content it may share the scrolling area with.
    m_bottomButtonView->raise();
}

// The loaded check stands before view() in the condition, so view() is not asked for until the
// screen has one.
bool MCNavBaseViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A touch on the background (nothing above took it) closes the keyboard.
    if (event->type() == QEvent::MouseButtonPress && isViewLoaded() && watched == view()) {
        // With no key window, the widget that has the focus in this view's own window gives it up
        // instead.
        if (platform::Window* window = platform::Window::key())
            window->endEditing();
        else if (QWidget* top = view()->window())
            if (QWidget* focused = top->focusWidget())
                focused->clearFocus();
    }
    // The press is not consumed here; the base class decides whether it goes on to the view.
    return platform::ViewController::eventFilter(watched, event);
}
