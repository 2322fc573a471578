/*
 * Runs the add-card screen: it lays out the form and the save label, and sends the finished record
 * through the wallet view model. A save first ends editing, then repeats the bank lookup, then
 * checks the record, and only a record that passes is uploaded. The reply comes back as a string,
 * where "YES" means success and other text is shown as the error. After a success the screen stays
 * up for the length of the message and then goes back.
 */
#include "wallet/MCAddCardViewController.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "wallet/MCBandView.h"
#include "wallet/MCMyWalletViewModel.h"

#include <QPointer>

namespace {
// The card list creates this screen by this string, so the two have to stay the same.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCAddCardViewController>("MCAddCardViewController");
}

MCAddCardViewController::MCAddCardViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCAddCardViewController::~MCAddCardViewController() = default;

void MCAddCardViewController::setButtonString()
{
    titleString = QStringLiteral("添加新卡");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCAddCardViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(true);
}

void MCAddCardViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(false);
}

void MCAddCardViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatUI();
    setNavBar();
}

void MCAddCardViewController::creatUI()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    bankView = new MCBandView;
    // The form starts below the 64 point navigation bar and ends 50 points above the bottom edge.
    ComponentFactory::place(bankView, QRectF(0, 64, screen.width(), screen.height() - 64 - 50), view());
    bankView->creatViewWithNameArray(bankViewString.titleArray, bankViewString.placeHolder);
}

void MCAddCardViewController::setNavBar()
{
    const QString text = QStringLiteral("保存");
    const QFont font = platform::Font::system(16);
    // The measured text width sets the button's left edge 17 points plus that width from the right
    // side of the screen, so the words end at the 17 point margin.
    const QSizeF size = StringAdditions::measureTextSize(text, font, 200);
    const qreal width = platform::Screen::main().width();
    ComponentFactory::place(rightButton, QRectF(width - 17 - size.width(), 19, 80, 32), rightButton->parentWidget());
    ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - size.height()), size), Qt::white,
                                     Qt::AlignRight | Qt::AlignVCenter, font, text, rightButton);
}

void MCAddCardViewController::rightBarButton(platform::Button*)
{
    // A request under way or a card already sent makes further taps do nothing.
    if (netting || sendOnce.isTaken())
        return;
    // The number may still be in editing, or changed since its lookup: end editing quietly and look
    // up what the field holds now, so the bank sent is the number's own.
    bankView->setQuietLookup(true);
    // Ending editing makes the form look the number up through its own callback; the quiet flag,
    // set just around this call, keeps that lookup from showing a tip ahead of the checks below.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    bankView->setQuietLookup(false);
    bankView->lookUpBank(false);

    MMBankModel record = bankView->bankRecord();
    // The checks stop at the first failure, so one tap gives one tip. They come before sendOnce is
    // taken, which leaves the button usable after the form is corrected.
    if (record.cardNumber.isEmpty()) {
        WNTips::showSubmitTipView(MCTextEnterCardNumber);
        return;
    }
    if (record.person.isEmpty()) {
        WNTips::showSubmitTipView(MCTextEnterCardHolder);
        return;
    }
    // A holder name of a single character is refused.
    if (record.person.size() == 1) {
        WNTips::showSubmitTipView(MCTextCardHolderInvalid);
        return;
    }
    if (record.bank.isEmpty()) {
        WNTips::showSubmitTipView(MCTextBankNotFound);
        return;
    }
    // One tap, one card: the success clears netting and the screen stays a moment before it leaves.
    sendOnce.take(rightButton);
    showHUDWithState(QString());
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    // The reply may arrive after the screen is gone; the guarded pointer then turns null and the
    // reply is dropped.
    QPointer<MCAddCardViewController> self(this);
    myWalletViewModel->uploadCardInfo(record, [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES"))
            self->showMessage(QStringLiteral("添加成功"));
        else
            self->showErrorHUD(result);
    });
}

// Shows the text for kErrorHUDSeconds and leaves the screen after the same delay, so the message
// can be read first.
void MCAddCardViewController::showMessage(const QString& text)
{
    platform::ProgressHUD* hud = ensureHUD();
    hud->setMode(platform::ProgressHUD::Mode::Text);
    hud->setLabelText(text);
    hud->show(true);
    hud->hide(true, kErrorHUDSeconds);
    netting = false;
    platform::Dispatch::after(this, kErrorHUDSeconds, [this] { backNavButton(nullptr); });
}
