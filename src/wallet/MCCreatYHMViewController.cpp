/*
 * Builds a form of twelve table rows, checks the entries and posts them in one request that
 * creates a promo code. Cells are made on first display and store their text fields in members;
 * field() maps a row to its member, and both the checks and the request read through it. Choice
 * rows open a picker that writes to the cell's label and to a string member. A tap on the right
 * button runs the checks, then send(), and sendOnce blocks further taps until a failure releases
 * it. viewDidLoad has to come first, as it sets the default choices and creates the table.
 */
#include "wallet/MCCreatYHMViewController.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "common/danli.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/PickerSheet.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "wallet/WalletAmount.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// The initialiser runs for its side effect: it enters the class under this name during static
// initialisation. Nothing reads the variable, but removing it would drop the screen from the
// registry.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCCreatYHMViewController>("MCCreatYHMViewController");

// Rows are 55 high on screens exactly 667 or 736 high and 45 on all others. Cell frames and
// heightForRowAtIndexPath both use this, so fields and dividers fit their row.
qreal rowHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

// What the server keeps of the dealer's name, the title and the code; it refuses a longer one.
constexpr int kMaxTextLength = 64;

// Must match the empty entries of titleArr in MCCreateYHModel: the two rows are told apart by
// index, not by their empty title.
bool isSpacer(int row)
{
    return row == 1 || row == 7;
}

// Accepts 1 to 9999 without a sign, a leading zero or a decimal point: "30" passes, while "0",
// "07", "1.5" and "10000" fail. The expression is static, so it is compiled once.
bool isPositiveWholeNumber(const QString& text)
{
    static const QRegularExpression days(QStringLiteral("^[1-9]\\d{0,3}$"));
    return days.match(text).hasMatch();
}

} // namespace

MCCreatYHMViewController::MCCreatYHMViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCCreatYHMViewController::~MCCreatYHMViewController()
{
    // The picker's done handler holds a raw pointer to one of this object's strings, so the picker
    // must not outlive the form. m_picker is a QPointer and is null if the sheet has already gone.
    if (m_picker)
        m_picker->close();
}

void MCCreatYHMViewController::setButtonString()
{
    titleString = QStringLiteral("创建优惠码");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCCreatYHMViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(true);
}

void MCCreatYHMViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(false);
}

void MCCreatYHMViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // These defaults are what is sent when the user opens no picker. The rows show their starting
    // text from UintArr instead, so the first option of each list has to equal UintArr entries 9,
    // 10 and 11, or the form would display one choice and send another.
    userstr = saleCarSelect.Usertype.value(0);
    bussinennstr = saleCarSelect.bussinessType.value(0);
    carstr = saleCarSelect.carType.value(0);
    createTableview();
    setNavBar();
}

void MCCreatYHMViewController::createTableview()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The table begins 64 below the top and gives up the same height, so it ends at the screen's
    // bottom edge: on a 667 high screen it is 603 high.
    m_table = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                   platform::TableView::Style::Grouped, this, this, view());
    m_table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
}

void MCCreatYHMViewController::setNavBar()
{
    const QString text = QStringLiteral("确定");
    const QFont font = platform::Font::system(16);
    // The measured width places the button so that its text ends 17 from the right edge. On a 375
    // wide screen with text 32 wide, the button starts at 326 and the text ends at 358.
    // rightButton is used unchecked here, so it must exist before this runs.
    const QSizeF size = StringAdditions::measureTextSize(text, font, 200);
    const qreal width = platform::Screen::main().width();
    ComponentFactory::place(rightButton, QRectF(width - 17 - size.width(), 19, 80, 32), rightButton->parentWidget());
    ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - size.height()), size), Qt::white,
                                     Qt::AlignRight | Qt::AlignVCenter, font, text, rightButton);
}

qreal MCCreatYHMViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return isSpacer(indexPath.row) ? 10 : rowHeight();
}

QWidget* MCCreatYHMViewController::viewForHeaderInSection(platform::TableView*, int)
{
    auto* header = new platform::View;
    header->resize(int(platform::Screen::main().width()), 1);
    return header;
}

// Returns null for spacer and choice rows, and also for a text row whose cell has not been built
// yet, since the members are filled in cellForRowAtIndexPath. Callers have to allow for that
// unless they have already checked the row.
platform::TextField* MCCreatYHMViewController::field(Row row) const
{
    switch (row) {
    case Dealer:
        return bussinessT;
    case Title:
        return YHMTitle;
    case Code:
        return moneyT;
    case Price:
        return THMT;
    case PromoDays:
        return TimeI;
    case CodeDays:
        return DET;
    case Limit:
        return YHMM;
    default:
        return nullptr;
    }
}

// Gives the current choice of the three picker rows and an empty string for any other row.
QString MCCreatYHMViewController::choice(Row row) const
{
    return row == UserType ? userstr : row == Platform ? bussinennstr : row == Payment ? carstr : QString();
}

platform::TableViewCell* MCCreatYHMViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    // One reuse identifier per row: a row that scrolls back gets its own cell, with its field and
    // what was typed into it.
    const int row = indexPath.row;
    // The row number in the identifier also keeps the field members right: if rows shared cells, a
    // member such as THMT could point at a field now shown in another row.
    const QString identifier = QStringLiteral("cellid%1").arg(row);
    if (platform::TableViewCell* kept = tableView->dequeueReusableCellWithIdentifier(identifier))
        return kept;

    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Value1, identifier);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    if (isSpacer(row)) {
        cell->setBackgroundColor(Qt::transparent);
        return cell;
    }
    cell->setBackgroundColor(Qt::white);
    const qreal width = platform::Screen::main().width();
    const qreal height = rowHeight();
    const QString title = createYHModel.titleArr.value(row);
    // A one-unit line along the bottom edge separates the rows. The Dealer row goes without it, as
    // a spacer follows.
    if (row != Dealer) {
        platform::View::fillBackground(
            ComponentFactory::viewWithFrame(QRectF(0, height - 1, width, 1), cell->contentView()),
            QColor(240, 240, 240));
    }
    // Each field gets this object as its delegate, which is what routes typing through
    // shouldChangeCharactersInRange. The lambda captures by reference and is used only within this
    // call.
    const auto makeField = [&](const QRectF& frame, const QString& placeholder, Qt::Alignment alignment) {
        return ComponentFactory::textFieldWithFrame(
            frame, placeholder, platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, alignment,
            Qt::AlignVCenter, platform::Font::system(16), QPixmap(), QColor(), this, false,
            platform::TextInputTraits::AutocapitalizationType::None, platform::TextInputTraits::AutocorrectionType::No,
            cell->contentView());
    };
    // The three plain text rows use their title as the placeholder and return early, so they get
    // no label and no unit.
    switch (row) {
    case Dealer:
        bussinessT = makeField(QRectF(17, 0, width - 34, height), title, Qt::AlignLeft);
        return cell;
    case Title:
        YHMTitle = makeField(QRectF(17, 0, width - 34, height), title, Qt::AlignLeft);
        return cell;
    case Code:
        moneyT = makeField(QRectF(17, 0, width - 34, height), title, Qt::AlignLeft);
        return cell;
    default:
        break;
    }
    cell->textLabel()->setFont(platform::Font::system(16));
    cell->textLabel()->setText(title);
    cell->textLabel()->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 204);"));
    cell->detailTextLabel()->setFont(platform::Font::system(16));
    // Relies on the enum order: UserType, Platform and Payment are the last rows, 9 to 11. The
    // text set here is only the starting one; choose() overwrites it later, and the kept cell
    // holds on to it.
    if (row >= UserType) {
        cell->setAccessoryType(platform::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->detailTextLabel()->setText(createYHModel.UintArr.value(row));
        return cell;
    }
    cell->detailTextLabel()->setText(createYHModel.UintArr.value(row));
    cell->detailTextLabel()->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 204);"));
    // The field stops short of the right edge to leave room for the unit. On a 375 wide screen it
    // spans 185 to 335, leaving 40; the Limit row spans 170 to 320, leaving 55 for its
    // two-character unit.
    platform::TextField* entry = makeField(QRectF(width - (row == Limit ? 205 : 190), 0, 150, height),
                                           QStringLiteral("请输入"), Qt::AlignRight);
    const bool days = row == PromoDays || row == CodeDays;
    // The keyboard is only a help, as pasted text can hold other characters. The day rows are not
    // filtered while typing, so rightBarButton checks them before the send.
    entry->setKeyboardType(days ? platform::TextInputTraits::KeyboardType::NumberPad
                                : platform::TextInputTraits::KeyboardType::DecimalPad);
    (row == Price ? THMT : row == PromoDays ? TimeI : row == CodeDays ? DET : YHMM) = entry;
    return cell;
}

bool MCCreatYHMViewController::shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                                             const QString& replacement)
{
    // Deletions pass before any check, so the user can always shorten or clear an entry, whatever
    // it holds.
    if (replacement.isEmpty())
        return true;
    // The rules apply to the text as it would be after the edit, not to the typed piece: pasting 5
    // characters into a name of 60 gives 65 and is refused whole, while 4 give 64 and pass.
    const QString after = platform::TextAfterEdit::of(textField->text(), start, length, replacement);
    // Amount fields take amounts, no more.
    if (textField == THMT || textField == YHMM)
        return WalletAmount::mayType(after);
    const std::pair<platform::TextField*, QString> named[] = {{bussinessT, QStringLiteral("商家名称")},
                                                              {YHMTitle, QStringLiteral("优惠码标题")},
                                                              {moneyT, QStringLiteral("优惠码")}};
    for (const auto& [field, name] : named) {
        if (field == textField && after.size() > kMaxTextLength) {
            m_tip.show(QStringLiteral("%1不能超过%2个字").arg(name).arg(kMaxTextLength));
            return false;
        }
    }
    return true;
}

void MCCreatYHMViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                       const platform::IndexPath& indexPath)
{
    // The picker writes its result to the cell's label, so without a cell there is nothing to open
    // it for.
    platform::TableViewCell* cell = tableView->cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    switch (indexPath.row) {
    case UserType:
        selecttype(cell);
        break;
    case Platform:
        selectbussiness(cell);
        break;
    case Payment:
        selectcar(cell);
        break;
    default:
        break;
    }
}

void MCCreatYHMViewController::selecttype(platform::TableViewCell* cell)
{
    choose(cell, saleCarSelect.Usertype, &userstr);
}

void MCCreatYHMViewController::selectbussiness(platform::TableViewCell* cell)
{
    choose(cell, saleCarSelect.bussinessType, &bussinennstr);
}

void MCCreatYHMViewController::selectcar(platform::TableViewCell* cell)
{
    choose(cell, saleCarSelect.carType, &carstr);
}

// The choice pointer must refer to a member of this object, because the done handler writes
// through it long after this call has returned.
void MCCreatYHMViewController::choose(platform::TableViewCell* cell, const QStringList& options, QString* choice)
{
    // Ends any text entry first, so the keyboard is not left open under the sheet.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    selectedString = options.value(0);
    auto* sheet = new platform::PickerSheet;
    sheet->setColumns({options});
    sheet->selectText(selectedString);
    sheet->setRowFont(platform::Font::system(18));
    sheet->setTextColor(Qt::black);
    sheet->setWheelBackgroundColor(QColor(245, 245, 248));
    // The sheet stays open after this function returns, so the cell is held weakly. If it is gone,
    // or the picked text is empty, neither label nor string changes and the two stay in agreement.
    QPointer<platform::TableViewCell> target(cell);
    sheet->setDoneHandler([target, choice](const QList<int>&, const QStringList& texts) {
        const QString chosen = texts.value(0);
        if (chosen.isEmpty() || !target)
            return;
        target->detailTextLabel()->setText(chosen);
        *choice = chosen;
    });
    m_picker = sheet;
    sheet->show(view());
}

void MCCreatYHMViewController::rightBarButton(platform::Button*)
{
    // Taken from the send until a failure, so a second tap during the request or after a success
    // does nothing.
    if (sendOnce.isTaken())
        return;
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    // A row whose cell was never built has no field and reads as empty, so it is reported as
    // missing. Entries of spaces alone are trimmed to nothing and treated the same way.
    const auto text = [this](Row row) { return field(row) ? field(row)->text().trimmed() : QString(); };
    const QList<std::pair<Row, QString>> required = {{Dealer, QStringLiteral("请输入商家名称")},
                                                     {Title, QStringLiteral("请输入优惠码标题")},
                                                     {Code, QStringLiteral("请输入优惠码")},
                                                     {Price, QStringLiteral("请输入优惠金额")},
                                                     {PromoDays, QStringLiteral("请输入活动时长")},
                                                     {CodeDays, QStringLiteral("请输入优惠卷有效时长")},
                                                     {Limit, QStringLiteral("请输入优惠卷使用金额限制")}};
    // Runs before the format checks so that a blank entry gets its own message. The first gap in
    // row order is reported and the rest wait for the next tap.
    for (const auto& [row, message] : required) {
        if (text(row).isEmpty()) {
            WNTips::showSubmitTipView(message);
            return;
        }
    }
    const std::optional<qint64> price = WalletAmount::fen(text(Price));
    // All four conditions are worked out while the list is built, and the first that fails is
    // shown. A price of zero is refused, but a limit of zero passes, since only an unreadable
    // limit fails.
    const QList<std::pair<bool, QString>> checks = {
        {!price || *price == 0, QStringLiteral("优惠金额应为不超过两位小数的金额")},
        {!isPositiveWholeNumber(text(PromoDays)), QStringLiteral("活动时长应为正整数天数")},
        {!isPositiveWholeNumber(text(CodeDays)), QStringLiteral("优惠卷有效时长应为正整数天数")},
        {!WalletAmount::fen(text(Limit)), QStringLiteral("优惠卷使用金额限制应为不超过两位小数的金额")}};
    for (const auto& [fails, message] : checks) {
        if (fails) {
            WNTips::showSubmitTipView(message);
            return;
        }
    }
    send();
}

void MCCreatYHMViewController::send()
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    // No null check here, unlike the lambda in rightBarButton: send() may run only after the
    // required loop has found text in all seven fields.
    const auto text = [this](Row row) { return field(row)->text().trimmed(); };
    // Amounts and days go out as the trimmed text the user typed; the value parsed by
    // WalletAmount::fen serves the check alone. The three choices are sent as the words shown in
    // their rows.
    const QVariantMap form = {
        {QStringLiteral("service"), QStringLiteral("30702")},
        {QStringLiteral("userType"), QStringLiteral("1")},
        {QStringLiteral("checkCode"), WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString()},
        {QStringLiteral("clientGUID"), WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString()},
        {QStringLiteral("whoAdded"), text(Dealer)},
        {QStringLiteral("forWhom"), userstr},
        {QStringLiteral("promoValidity"), text(PromoDays)},
        {QStringLiteral("couponValidity"), text(CodeDays)},
        {QStringLiteral("promoCode"), text(Code)},
        {QStringLiteral("couponTitle"), text(Title)},
        {QStringLiteral("price"), text(Price)},
        {QStringLiteral("limPrice"), text(Limit)},
        {QStringLiteral("limPlatform"), bussinennstr},
        {QStringLiteral("limPay"), carstr}};
    // One tap, one code: the form stays a moment after "已生成..." before it leaves.
    sendOnce.take(rightButton);
    QWidget* host = view();
    QPointer<MCCreatYHMViewController> self(this);
    // Copied now, so the code handed on after success is the one that was sent, even if the field
    // is edited while the request runs.
    const QString promoCode = text(Code);
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(), form,
        [host] { ProgressToast::showMessage(QStringLiteral("正在生成优惠码..."), host); },
        [self, host, promoCode](const QVariantMap&) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showSuccess(QStringLiteral("已生成..."));
            danli::shear()->setStr(promoCode);
            // The code is stored before this one-second wait, so it is in place when the form
            // closes. The user may leave in the meantime, hence the weak pointer and the test
            // inside. sendOnce is not released on this path.
            platform::Dispatch::after(self, 1.0, [self] {
                if (self)
                    self->backNavButton(nullptr);
            });
        },
        [this, host](const QString& message, const QString& code) {
            ProgressToast::hideHUDForView(host);
            // The other entries are checked before the send: a refused field is one of the texts.
            ProgressToast::showError(code == QString::number(ReplyJudgement::kRefusedFieldCode)
                                         ? QStringLiteral("商家名称、优惠码标题或优惠码未被接受，请改短后再试")
                                         : FailureText::forFailedReply(message, code));
            sendOnce.release();
        },
        [this, host] {
            ProgressToast::hideHUDForView(host);
            sendOnce.release();
        },
        [this, host](const QString& status) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showError(FailureText::forNetworkError(status));
            sendOnce.release();
        },
        this);
}
