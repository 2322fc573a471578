/*
 * Walks through three password entries with one PasscodeField and posts the change after the last.
 * A tap on the button runs next, which stores the digits for the current step and lets goTo change
 * the prompt and empty the boxes, or calls send when the two new entries match. m_step decides
 * which string receives the digits. The sendOnce guard, taken in send and tested in next, blocks
 * further taps while a request is out. Nothing is checked against the old password here: it
 * travels with the request.
 */
#include "wallet/MCChangePayPAssWController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/PasscodeField.h"
#include "platform/Screen.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCChangePayPAssWController>("MCChangePayPAssWController");

QString promptOf(MCChangePayPAssWController::Step step)
{
    switch (step) {
    case MCChangePayPAssWController::Step::Old:
        return QStringLiteral("请输入原支付密码,以验证身份");
    case MCChangePayPAssWController::Step::New:
        return QStringLiteral("请输入新的支付密码");
    case MCChangePayPAssWController::Step::Again:
        return QStringLiteral("请再次输入新的支付密码");
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new step has no prompt.
    return {};
}

} // namespace

MCChangePayPAssWController::MCChangePayPAssWController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCChangePayPAssWController::~MCChangePayPAssWController()
{
    wipe(fanalStr);
    wipe(newPWDStr);
    wipe(newArginStr);
}

void MCChangePayPAssWController::wipe(QString& secret)
{
    // The characters are overwritten before clear(), because clear() alone lets go of the buffer
    // without changing what is in it.
    for (QChar& c : secret)
        c = QChar(u'\0');
    secret.clear();
}

void MCChangePayPAssWController::setButtonString()
{
    titleString.clear();
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCChangePayPAssWController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(243, 243, 243));
    const qreal width = platform::Screen::main().width();
    introLbl = ComponentFactory::labelWithFrame(QRectF(20, 84, width - 40, 35), Qt::black,
                                                Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(20),
                                                promptOf(Step::Old), view());
    // The six boxes take the digits from the number pad and show a dot for each.
    topTX = new platform::PasscodeField(6);
    ComponentFactory::place(topTX, QRectF(20, 139, width - 40, 50), view());
    // The sixth digit only gives up the focus. The step does not advance until the button is
    // tapped, so the user can still correct an entry.
    connect(topTX, &platform::PasscodeField::completed, this, [this] { topTX->clearFocus(); });
    btn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(20, 239, width - 40, 40), this, 0, [this](platform::Button*) { next(); },
        QStringLiteral("下一步"), Qt::white, platform::Font::system(18), view());
    btn->setBackgroundColor(QColor(3, 180, 242));
    btn->setCornerRadius(10);
}

void MCChangePayPAssWController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    // The focus is set once the screen has appeared, so the first digit can be typed without
    // tapping the boxes.
    topTX->setFocus();
}

bool MCChangePayPAssWController::eventFilter(QObject* watched, QEvent* event)
{
    // Only a press counts: the view's own destruction sends other events after the boxes are gone.
    const bool background = event->type() == QEvent::MouseButtonPress && isViewLoaded() && watched == view();
    // Read before the base class handles the press, since that may move the focus. Read
    // afterwards, a pad just put away would look as if it had been down and would be brought
    // straight back.
    const bool padWasUp = background && topTX && topTX->hasFocus();
    const bool handled = MCNavBaseViewController::eventFilter(watched, event);
    // A tap beside the boxes puts the number pad away, or brings it back.
    if (background && !padWasUp && topTX)
        topTX->setFocus();
    return handled;
}

void MCChangePayPAssWController::next()
{
    // Covers the time after a success too: that path does not release the guard, so taps stay
    // without effect during the two seconds before the screen goes back.
    if (sendOnce.isTaken())
        return;
    // Only what the boxes hold now counts: six digits typed and one deleted is not a password.
    if (!topTX->isComplete()) {
        WNTips::showSubmitTipView(QStringLiteral("请输入6位有效密码"));
        return;
    }
    // Copied out before goTo, which clears the boxes.
    const QString digits = topTX->code();
    switch (m_step) {
    case Step::Old:
        fanalStr = digits;
        goTo(Step::New);
        return;
    case Step::New:
        newPWDStr = digits;
        goTo(Step::Again);
        return;
    case Step::Again:
        newArginStr = digits;
        // On a mismatch the step stays at Again and newPWDStr is kept: after 123456, an entry of
        // 123457 shows the tip, and typing 123456 then goes through. The first new entry is not
        // asked for again.
        if (newArginStr != newPWDStr) {
            WNTips::showSubmitTipView(QStringLiteral("两次输入的新密码不一样"));
            return;
        }
        send();
        return;
    }
}

void MCChangePayPAssWController::goTo(Step step)
{
    m_step = step;
    introLbl->setText(promptOf(step));
    topTX->clear();
    topTX->setFocus();
}

void MCChangePayPAssWController::send()
{
    // Created for the first request and reused when the user tries again after an error.
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    const QVariantMap form = {
        {QStringLiteral("service"), QStringLiteral("30716")},
        {QStringLiteral("userType"), QStringLiteral("0")},
        {QStringLiteral("checkCode"), WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString()},
        {QStringLiteral("clientGUID"), WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString()},
        {QStringLiteral("oldPassword"), fanalStr},
        {QStringLiteral("newPassword"), newPWDStr}};
    // One tap, one change: a second would be judged against the password just replaced.
    sendOnce.take(btn);
    QPointer<MCChangePayPAssWController> self(this);
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form, {},
        [self](const QVariantMap&) {
            ProgressToast::showSuccess(QStringLiteral("修改支付密码成功..."));
            // Leaves the success message up for two seconds. The user may leave the screen in that
            // time, so self is tested again when the delay is over.
            platform::Dispatch::after(self, 2.0, [self] {
                if (self)
                    self->backNavButton(nullptr);
            });
        },
        [this](const QString& message, const QString& code) {
            // After an error the step is still Again and the boxes keep their digits, so one more
            // tap on the button compares and sends again.
            ProgressToast::showError(FailureText::forFailedReply(message, code));
            sendOnce.release();
        },
        [this] { sendOnce.release(); },
        [this](const QString& status) {
            ProgressToast::showError(FailureText::forNetworkError(status));
            sendOnce.release();
        },
        this);
}
