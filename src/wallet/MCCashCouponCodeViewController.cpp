/*
 * Takes a promo code from the user and sends it through MCMyWalletViewModel. setUI builds the
 * rules strip, the field and the bottom bar; the bar's button leads to submit, which checks the
 * text, takes the sendOnce guard, shows a waiting HUD and hands the code over. The reply reaches a
 * lambda that treats "YES" as success and any other string as the error text to show. The strip
 * leads to event, which pushes another screen by its registered name.
 */
#include "wallet/MCCashCouponCodeViewController.h"

#include "common/ComponentFactory.h"
#include "common/MCBottomButtonView.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MCWalletTipStrip.h"

#include <QPointer>

namespace {

// Initialising this constant is what registers the class, so that ScreenRegistry can create the
// screen from its name. The value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCCashCouponCodeViewController>(
    "MCCashCouponCodeViewController");

const QColor kGrey(238, 239, 244);

} // namespace

MCCashCouponCodeViewController::MCCashCouponCodeViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCashCouponCodeViewController::setButtonString()
{
    titleString = QStringLiteral("兑换优惠码");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCCashCouponCodeViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCCashCouponCodeViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCCashCouponCodeViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    setUI();
}

void MCCashCouponCodeViewController::setUI()
{
    const qreal width = platform::Screen::main().width();
    const qreal height = platform::Screen::main().height();
    // Screens 667 or 736 high get the box 10 lower. The strip ends at 64 + 36 = 100, so the gap
    // above the box is 33 there and 23 on other heights.
    const bool tall = height == 667 || height == 736;
    new MCWalletTipStrip(
        QRectF(0, 64, width, 36), QStringLiteral("兑换规则"), {Qt::white, kGrey, Qt::white}, [this] { event(); },
        view());

    auto* box = ComponentFactory::viewWithFrame(QRectF(17, tall ? 133 : 123, width - 34, 45), view());
    platform::View::fillBackground(box, Qt::white);
    box->setCornerRadius(3);
    codeTextField = ComponentFactory::textFieldWithFrame(QRectF(0, 0, width - 34, 45), QStringLiteral("请输入优惠码"),
                                                         platform::TextField::ClearButtonMode::WhileEditing, QString(),
                                                         Qt::black, Qt::AlignCenter, Qt::AlignVCenter,
                                                         platform::Font::system(16), QPixmap(), Qt::transparent, this,
                                                         false, platform::TextInputTraits::AutocapitalizationType::None,
                                                         platform::TextInputTraits::AutocorrectionType::No, box);
    codeTextField->setKeyboardType(platform::TextInputTraits::KeyboardType::ASCIICapable);

    auto* bar = new MCBottomButtonView;
    ComponentFactory::place(bar, QRectF(0, 214, width, 74), view());
    bar->creatUI(1, 1, QStringLiteral("兑换"));
    // The null check lets the bar keep its own background when it has no view tagged 2000.
    if (QWidget* background = platform::viewWithTag(bar, 2000))
        platform::View::fillBackground(background, kGrey);
    m_redeemButton = bar->confirmButton();
    connect(m_redeemButton, &QAbstractButton::clicked, this, [this] { submit(); });
    bar->show();
}

void MCCashCouponCodeViewController::submit()
{
    const QString code = codeTextField->text();
    // Tested before the guard is taken, so a tap on an empty field does not use up the one
    // redemption.
    if (code.isEmpty()) {
        WNTips::showSubmitTipView(QStringLiteral("请输入兑换码"));
        return;
    }
    // Created at the first redemption and kept for later ones; as a child of this screen it is
    // deleted with it.
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    // One tap, one redemption: a second one would only add "优惠码已兑换" over the success.
    if (!sendOnce.take(m_redeemButton))
        return;
    showHUDWithState(QStringLiteral("正在验证..."));
    // The reply may arrive after the screen is gone; the QPointer is null by then and the reply is
    // dropped.
    QPointer<MCCashCouponCodeViewController> self(this);
    myWalletViewModel->couponCode(code, [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            WNTips::showSubmitTipView(QStringLiteral("兑换成功"));
            self->hideHUD(true, 0);
            // The screen stays for another code; the tip is in front of the button meanwhile.
            self->sendOnce.release();
        } else {
            self->showErrorHUD(result);
        }
    });
}

void MCCashCouponCodeViewController::event()
{
    pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCYHMViewController")), true);
}
