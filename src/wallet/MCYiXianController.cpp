/*
 * Runs a withdrawal from the wallet balance to a chosen bank card. Each appearance requests the
 * card list, and the reply fills MenuList and rebuilds the form through createUI. clickMenu offers
 * that list in a sheet, whose answer comes back to didSelectIndex and sets modelZuihou.
 * affiromTixian checks amount, balance and card in turn before asking for the password, and
 * withdraw then sends the request. The password sheet and the screen can each go away before the
 * reply, so the handlers hold guarded pointers to both.
 */
#include "wallet/MCYiXianController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/PayPasswordSheet.h"
#include "platform/Screen.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "wallet/DownSheet.h"
#include "wallet/MCBankButton.h"
#include "wallet/WalletAmount.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCYiXianController>("MCYiXianController");

const QColor kGreyText = QColor::fromRgbF(0.6, 0.6, 0.6);
// Positions below are written as screen heights less this bar, as m_content starts under it: 84
// becomes 20 and 281 becomes 217.
constexpr qreal kBarHeight = 64;

// The fields both requests share. The stored values are read afresh on each call, so a form
// carries what is saved at that moment.
QVariantMap sessionForm(const QString& service)
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("userType"), QStringLiteral("0")},
            {QStringLiteral("checkCode"), WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString()},
            {QStringLiteral("clientGUID"), WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString()}};
}

// Makes a menu row that is not a card. It is given no cardGUID, which is how affiromTixian tells
// it from a card.
DownSheetModel fixedRow(const QString& name)
{
    DownSheetModel row;
    row.bankName = name;
    return row;
}

} // namespace

MCYiXianController::MCYiXianController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCYiXianController::~MCYiXianController()
{
    // The sheet has this object as its delegate, so it must not outlive the screen. The guarded
    // pointer is null if the sheet has already been destroyed.
    if (m_sheet)
        m_sheet->close();
}

void MCYiXianController::setCurrentCrase(const QString& currentCrase)
{
    // createUI reads this value when it builds the balance label, while affiromTixian reads it at
    // each confirmation.
    m_currentCrase = currentCrase;
    emit currentCraseChanged(currentCrase);
}

void MCYiXianController::setButtonString()
{
    titleString = QStringLiteral("提现");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCYiXianController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    MenuList.clear();
    // Asking again on each appearance lets a card added on the pushed screen turn up in the list
    // on return.
    requsetCardInfo();
}

void MCYiXianController::requsetCardInfo()
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    QVariantMap form = sessionForm(QStringLiteral("30712"));
    form.insert(QStringLiteral("id"), QStringLiteral("0"));
    form.insert(QStringLiteral("count"), QString::number(kCardPage));
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form, {},
        [this](const QVariantMap& reply) {
            // Cleared here as well as in viewWillAppear: with two requests under way, the second
            // reply would otherwise add its rows after the first one's.
            MenuList.clear();
            for (const QVariant& card : reply.value(QStringLiteral("cardList")).toList())
                MenuList.append(DownSheetModel::heroWithDict(card.toMap()));
            // The three fixed rows must stay last and in this order, because didSelectIndex finds
            // them by counting from the end.
            MenuList.append(fixedRow(QStringLiteral("支付宝账户")));
            MenuList.append(fixedRow(QStringLiteral("使用新卡")));
            MenuList.append(fixedRow(QStringLiteral("取消")));
            createUI();
        },
        [](const QString&, const QString&) {}, [] {}, [](const QString&) {}, this);
}

void MCYiXianController::createUI()
{
    // Deleting null is harmless on the first build. Later it takes the old form's child widgets
    // with it, typed amount included, so the member pointers to them have to be set again below.
    delete m_content;
    const qreal width = platform::Screen::main().width();
    const qreal height = platform::Screen::main().height();
    m_content = ComponentFactory::viewWithFrame(QRectF(0, kBarHeight, width, height - kBarHeight), view());
    // The first card is preselected. With no cards this is the first fixed row, and an empty list
    // would give a default model rather than fail.
    modelZuihou = MenuList.value(0);

    button = new MCBankButton;
    ComponentFactory::place(button, QRectF(0, 84 - kBarHeight, width, 55), m_content);
    button->createSubViewsui();
    button->showAccount(modelZuihou);
    button->addTarget(this, [this](platform::Button*) { clickMenu(); });

    auto* amountRow = ComponentFactory::viewWithFrame(QRectF(0, 154 - kBarHeight, width, 55), m_content);
    platform::View::fillBackground(amountRow, Qt::white);
    ComponentFactory::labelWithFrame(QRectF(10, 0, 80, 55), kGreyText, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(16), QStringLiteral("转账金额"), amountRow);
    textfieldCrase = ComponentFactory::textFieldWithFrame(
        QRectF(110, 0, 200, 55), QStringLiteral("请输入提现金额"), platform::TextField::ClearButtonMode::WhileEditing,
        QString(), Qt::black, Qt::AlignLeft, Qt::AlignVCenter, platform::Font::system(16), QPixmap(), QColor(), this,
        false, platform::TextInputTraits::AutocapitalizationType::None,
        platform::TextInputTraits::AutocorrectionType::No, amountRow);
    textfieldCrase->setKeyboardType(platform::TextInputTraits::KeyboardType::DecimalPad);

    // The balance is turned into whole fen and back into text, so the label shows the same figure
    // that the confirmation check compares with.
    m_balanceLabel = ComponentFactory::labelWithFrame(
        QRectF(10, 216 - kBarHeight, width - 20, 15), kGreyText, Qt::AlignLeft | Qt::AlignVCenter,
        platform::Font::system(15),
        QStringLiteral("可用余额: %1 元").arg(WalletAmount::text(WalletAmount::balanceFen(m_currentCrase))), m_content);

    m_confirmButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(10, 281 - kBarHeight, width - 20, 45), this, 0,
        [this](platform::Button*) { affiromTixian(); }, QStringLiteral("确认提现"), Qt::white,
        platform::Font::system(18), m_content);
    m_confirmButton->setBackgroundColor(QColor(3, 180, 242));
    m_confirmButton->setCornerRadius(10);
    // A Qt widget added to a parent that is already visible stays hidden until it is shown, as
    // happens when a reply rebuilds the form.
    m_content->show();
}

void MCYiXianController::clickMenu()
{
    auto* sheet = new DownSheet(MenuList, 0);
    sheet->setDelegate(this);
    m_sheet = sheet;
    sheet->showInView(nullptr);
}

void MCYiXianController::didSelectIndex(int index)
{
    const int rows = int(MenuList.size());
    // With two cards there are 5 rows: 0 and 1 are the cards, 2 and 4 end here, and 3 opens the
    // add-card screen below. The range tests keep MenuList.at within bounds.
    if (index == rows - 1 || index == rows - 3 || index < 0 || index >= rows)
        return;
    if (index == rows - 2) {
        pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCAddCardViewController")), true);
        return;
    }
    // A copy, so the choice stays valid when MenuList is cleared for the next load.
    modelZuihou = MenuList.at(index);
    button->showAccount(modelZuihou);
}

bool MCYiXianController::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                       const QString& replacement)
{
    // Deleting is always allowed. For anything else the whole text after the edit is judged, not
    // just the new characters: adding "4" at the end of "12.3" asks about "12.34".
    return replacement.isEmpty()
        || WalletAmount::mayType(platform::TextAfterEdit::of(textField->text(), start, length, replacement));
}

void MCYiXianController::affiromTixian()
{
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    const QString typed = textfieldCrase->text().trimmed();
    // Has no value when the text is not an amount. The order of the checks matters: the comparison
    // with the balance dereferences it, so the missing case must have returned by then.
    const std::optional<qint64> fen = WalletAmount::fen(typed);
    if (typed.isEmpty() || (fen && *fen == 0)) {
        WNTips::showSubmitTipView(QStringLiteral("请输入想要提现的金额"));
        return;
    }
    if (!fen) {
        WNTips::showSubmitTipView(QStringLiteral("请输入正确的提现金额"));
        return;
    }
    // Whole fen are compared, so no floating-point rounding takes part. An amount equal to the
    // balance passes.
    if (*fen > WalletAmount::balanceFen(m_currentCrase)) {
        WNTips::showSubmitTipView(QStringLiteral("没有这么多余额"));
        return;
    }
    if (modelZuihou.cardGUID.isEmpty()) {
        WNTips::showSubmitTipView(QStringLiteral("请选择要提现到的银行卡"));
        return;
    }
    // m_passwordView follows one sheet at a time, so an earlier one is closed before it is
    // replaced.
    if (m_passwordView)
        m_passwordView->close();
    auto* sheet = new platform::PayPasswordSheet(QStringLiteral("输入交易密码"));
    m_passwordView = sheet;
    // The amount is captured by value, so the text sent is the one that was checked, even if the
    // field is edited or rebuilt meanwhile.
    sheet->setConfirmHandler([this, typed](const QString& password) {
        // Returns without closing the sheet, so the user can go on typing.
        if (password.size() < platform::PayPasswordSheet::kLength) {
            WNTips::showSubmitTipView(QStringLiteral("密码不能小于6位"));
            return;
        }
        withdraw(password, typed);
    });
    sheet->show();
}

void MCYiXianController::withdraw(const QString& password, const QString& amount)
{
    // The handlers keep their own guarded pointer, so they go on addressing this sheet even if
    // m_passwordView later points to another.
    QPointer<platform::PayPasswordSheet> sheet = m_passwordView;
    if (!sheet)
        return;
    sheet->hideKeyboard();
    sheet->startLoading();
    QVariantMap form = sessionForm(QStringLiteral("30713"));
    form.insert(QStringLiteral("cardGUID"), modelZuihou.cardGUID);
    form.insert(QStringLiteral("cashPassword"), password);
    // The amount goes as it was typed: the rule above let only a plain decimal through.
    form.insert(QStringLiteral("cash"), amount);
    // The sheet lies over the window: its outcome shows even when this screen has gone.
    QPointer<MCYiXianController> self(this);
    // Leaves the outcome readable for a second before closing. The null context does not tie the
    // delay to the screen, and the sheet is checked again because it may be gone by then.
    const auto closeLater = [sheet] {
        platform::Dispatch::after(nullptr, 1.0, [sheet] {
            if (sheet)
                sheet->close();
        });
    };
    // Needs the httpApi that requsetCardInfo created. The sheet is passed last, where the card
    // request passes the screen.
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form, {},
        [sheet, self](const QVariantMap&) {
            if (sheet) {
                sheet->showSuccess(QStringLiteral("提现成功"));
                sheet->stopLoading();
            }
            // Goes back after a second, which leaves time to read the success message; the screen
            // is checked again when the delay ends.
            platform::Dispatch::after(self, 1.0, [self] {
                if (self)
                    self->backNavButton(nullptr);
            });
        },
        [sheet, closeLater](const QString& message, const QString& code) {
            if (!sheet)
                return;
            sheet->showFailure(FailureText::forFailedReply(message, code));
            sheet->stopLoading();
            // A refusal closes just the sheet, so the form stays for another try.
            closeLater();
        },
        [sheet] {
            if (sheet)
                sheet->stopLoading();
        },
        [sheet, closeLater](const QString&) {
            // This message does not depend on the sheet, so it appears even when the sheet has
            // gone.
            ProgressToast::showError(QStringLiteral("请检查网络连接"));
            if (sheet)
                sheet->stopLoading();
            closeLater();
        },
        sheet);
}
