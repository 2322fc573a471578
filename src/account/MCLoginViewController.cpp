/*
 * Runs the login screen between the form, the saved session and the login view model. Taps arrive
 * as loginButtonString and outcomes as loginState; both handlers put the value back to
 * MCStateDefault and ignore that value when the reset calls them again. Login by hand and the
 * automatic login meet in login(), and netting keeps one from starting while the other is under
 * way. The add-account mode and the popViewContorller marker decide how the screen closes.
 */
#include "account/MCLoginViewController.h"

#include "account/MCEditPasswordViewController.h"
#include "account/MCLoginView.h"
#include "account/MCLoginViewModel.h"
#include "account/MCRegisterViewController.h"
#include "account/PhoneNumberInput.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QPointer>

#include <utility>

namespace {

// Runs during static initialisation, so the screen can be found by name without other code
// referring to this class.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCLoginViewController>("MCLoginViewController");

} // namespace

namespace {

constexpr qreal kNavHeight = 64;
const QString kLoggingIn = QStringLiteral("正在登录，请稍候...");
const QString kYes = QStringLiteral("YES");

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

} // namespace

MCLoginViewController::MCLoginViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_stateString(MCStateDefault)
    , m_first(MCStateDefault)
{
}

void MCLoginViewController::setStateString(const QString& stateString)
{
    m_stateString = stateString;
    emit stateStringChanged(stateString);
}

void MCLoginViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_first = MCStateDefault;
    setNavBar();
    // The form must exist before loginVMListen and loadUserName, whose work ends up in its
    // widgets. creatUI also reads m_isAdd, so the mode has to be set before the view loads.
    creatUI();
    loginVMListen();
    if (!m_isAdd)
        loadUserName();
}

void MCLoginViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    if (platform::NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true);
    // Repeated on each appearance, so a saved phone replaces whatever phone the form held; the
    // password field is left as it is.
    loadUserName();
    if (m_isAdd)
        return;
    // MCStateDefault in m_first means no automatic attempt has been made since the view loaded.
    // Coming back from a pushed screen finds "YES" and does not log in again.
    if (m_first == MCStateDefault) {
        m_first = kYes;
        loginDirectly();
    }
}

void MCLoginViewController::viewWillDisappear(bool animated)
{
    m_directLoginPending = false;
    MCNavBaseViewController::viewWillDisappear(animated);
}

void MCLoginViewController::setButtonString()
{
    // The base fills in its names first, so the ones assigned below win.
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("登录");
    AppState* app = AppState::shared();
    if (app && app->BackState() == QLatin1String("1"))
        leftImageString = QString();
    rightImageString = MCTextRegister;
}

void MCLoginViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCLoginViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCLoginViewController::setNavBar()
{
    // The caption is drawn as text, not as the picture of the same name, and ends 17 points from
    // the right edge.
    const qreal buttonWidth = 80;
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Normal);
    rightButton->setBackgroundImage(QPixmap(), platform::Button::State::Highlighted);
    rightButton->setTitle(MCTextRegister);
    rightButton->setTitleColor(Qt::white);
    rightButton->setTitleFont(platform::Font::system(16));
    rightButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // On a screen 375 wide x is 375 - 17 - 80 = 278, which puts the right edge at 358.
    rightButton->setGeometry(QRectF(screenSize().width() - 17 - buttonWidth, 19, buttonWidth, 32).toRect());
}

void MCLoginViewController::creatUI()
{
    const QSizeF screen = screenSize();
    m_loginView = new MCLoginView(QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight), view());
    m_loginView->creatUI();
    if (m_isAdd) {
        m_loginView->loginButton()->setTitle(QStringLiteral("添加帐号"));
        m_loginView->forgetPasswordButton()->hide();
    }
    platform::observe(m_loginView, &MCLoginView::loginButtonStringChanged, this,
                      [this](const QString& value) { loginButtonTapped(value); });
    m_loginView->show();
}

void MCLoginViewController::loginVMListen()
{
    if (!m_viewModel)
        m_viewModel = new MCLoginViewModel(this);
    platform::observe(m_viewModel, &MCLoginViewModel::loginStateChanged, this,
                      [this](const QString& value) { loginStateChanged(value); });
}

void MCLoginViewController::loadUserName()
{
    // Only the phone is shown: the saved password is used by the automatic login and never put
    // into the form.
    const QString phone = Session::phone();
    if (!phone.isEmpty()) {
        // Setting the text from code is not the end of an edit, which is what normally stores the
        // number. Without this line a tap on login would find the phone on screen but telNumber
        // empty.
        m_loginView->setTelNumber(phone);
        m_loginView->userNameTextField()->setText(PhoneNumberInput::grouped(phone));
    }
    m_loginView->updateImageView();
}

void MCLoginViewController::loginDirectly()
{
    m_directLoginPending = true;
    Session::loadPassword(this, [this] {
        // Reads and clears the flag in one step, so an answer is acted on only if the screen has
        // not disappeared since the request.
        const bool pending = std::exchange(m_directLoginPending, false);
        const QString phone = Session::phone();
        const QString password = Session::password();
        // The password may come late from the keyring, while a login by hand is on its way.
        if (!pending || phone.isEmpty() || password.isEmpty() || netting)
            return;
        login(phone, password);
    });
}

void MCLoginViewController::login(const QString& phone, const QString& password)
{
    // Comes before the request so that the busy state is up whenever the outcome arrives.
    showHUDWithState(kLoggingIn);
    m_viewModel->login(phone, password, m_isAdd);
}

void MCLoginViewController::loginButtonTapped(const QString& value)
{
    // Has to precede the switch: toInt gives 0 for text that is not a number, and 0 is the reset
    // link, so the resets below would otherwise open the password screen.
    if (value == MCStateDefault)
        return;
    switch (value.toInt()) {
    case 1: {
        if (sendOnce.isTaken())
            return;
        const QString phone = m_loginView->telNumber();
        const QString password = m_loginView->passWordTextField()->text();
        QString problem;
        // One message is shown per tap, for the first check that fails. A phone of 7 digits gets
        // the length message, an empty one falls through to the next branch; passwords of 6 and 15
        // characters both pass.
        if (phone.size() != 11 && !phone.isEmpty())
            problem = MCTextPhoneLengthWrong;
        else if (phone.isEmpty())
            problem = MCTextEnterYourPhone;
        else if (!WNTips::isMobileNumber2(phone))
            problem = MCTextPhoneInvalid;
        else if (password.isEmpty())
            problem = MCTextEnterPassword;
        else if (password.size() < 6 || password.size() > 15)
            problem = MCTextPasswordLengthRange;
        // Returning here leaves loginButtonString at "1". The next tap still arrives because the
        // setter emits for equal values too.
        if (!problem.isEmpty()) {
            WNTips::showSubmitTipView(problem);
            return;
        }
        // Catches a login that sendOnce does not know of, such as the automatic one. The button is
        // taken only after this and the input checks, so a refused tap does not use it up.
        if (netting)
            return;
        // A second login would replace the session keys the first reply hands out.
        sendOnce.take(m_loginView->loginButton());
        login(phone, password);
        m_loginView->setLoginButtonString(MCStateDefault);
        break;
    }
    case 0: {
        auto* reset = new MCEditPasswordViewController;
        // Ends an open edit first, since that is what brings telNumber, read next, up to date.
        if (platform::Window* window = platform::Window::key())
            window->endEditing();
        // Only a number of full length is carried over; anything else leaves the reset screen's
        // phone unset.
        if (m_loginView->telNumber().size() == 11)
            reset->setTelNumber(m_loginView->telNumber());
        pushOnNavigationController(reset);
        m_loginView->setLoginButtonString(MCStateDefault);
        break;
    }
    default:
        m_loginView->setLoginButtonString(MCStateDefault);
        break;
    }
}

void MCLoginViewController::loginStateChanged(const QString& value)
{
    if (value == MCStateDefault)
        return;
    // Any value other than "YES" is itself the text to show.
    if (value != kYes) {
        showErrorHUD(value);
        m_viewModel->setLoginState(MCStateDefault);
        return;
    }
    m_viewModel->setLoginState(MCStateDefault);
    // The view model stores its record before it publishes "YES", so this is the record of the
    // login just reported.
    m_loginModel = m_viewModel->loginModel();
    hideHUD(true, 0);
    if (m_isAdd && !m_popViewContorller.isEmpty()) {
        // The screen may be destroyed by the time the dismissal completes, so the callback checks
        // a QPointer instead of using this directly. "YES" is thus reported only after the screen
        // has closed.
        const QPointer<MCLoginViewController> self(this);
        dismissViewControllerAnimated(true, [self] {
            if (self)
                self->setStateString(kYes);
        });
    } else if (m_isAdd) {
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(true);
    } else if (AppState* app = AppState::shared()) {
        app->changeRootView(4);
    }
}

void MCLoginViewController::backNavButton(platform::Button* sender)
{
    // Without the marker the base handles going back and stateString does not change.
    if (m_popViewContorller.isEmpty()) {
        MCNavBaseViewController::backNavButton(sender);
        return;
    }
    const QPointer<MCLoginViewController> self(this);
    dismissViewControllerAnimated(true, [self] {
        if (self)
            self->setStateString(QStringLiteral("NO"));
    });
}

void MCLoginViewController::rightBarButton(platform::Button*)
{
    pushOnNavigationController(new MCRegisterViewController);
}

void MCLoginViewController::showHUDWithState(const QString& state, platform::ProgressHUD::Mode modeType)
{
    // Created on first use and kept for later logins.
    if (!HUD) {
        HUD = new platform::ProgressHUD(view());
        HUD->setDelegate(this);
    }
    netting = true;
    HUD->setUserInteractionEnabled(false);
    HUD->setMode(modeType);
    HUD->setLabelText(state);
    HUD->show(true);
    // Takes the overlay down after 60 seconds if no outcome has done so; netting is not cleared
    // here, so the overlay going away does not by itself mean the login is over.
    HUD->hide(true, kBusySeconds);
}
