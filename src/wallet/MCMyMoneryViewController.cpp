/*
 * Runs the balance screen: one table with the balance in section 0 and the cash records in section
 * 1, plus a right button that leads to withdrawal. Each appearance reloads both parts through two
 * independent requests on one shared view model. The balance stays in the view model, where
 * balanceRow reads it, while the records are copied into dataArray; either reply then reloads the
 * whole table. Withdrawal first passes through the payment password gate, and only its success
 * callback opens the next screen, handing over the balance if it is known.
 */
#include "wallet/MCMyMoneryViewController.h"

#include "common/ComponentFactory.h"
#include "common/PQTableView.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewTag.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MCPayPasswordGate.h"
#include "wallet/MCWalletTipStrip.h"
#include "wallet/MMCashListModel.h"

#include <QLabel>
#include <QPointer>

namespace {

// Initialising this constant registers the class for creation by name; nothing reads the value.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMyMoneryViewController>("MCMyMoneryViewController");

const QColor kGrey(238, 239, 244);
const QColor kTextGrey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);
const QColor kOrange(255, 161, 10);
// The balance row and the records' rows are queued for reuse; their labels are found again by tag.
const QString kBalanceIdentifier = QStringLiteral("BalanceCell");
const QString kRecordIdentifier = QStringLiteral("CashRecordCell");
constexpr int kReasonTag = 1;
constexpr int kTimeTag = 2;
constexpr int kCashTag = 3;
constexpr int kBalanceTag = 4;
constexpr int kYuanTag = 5;

} // namespace

MCMyMoneryViewController::MCMyMoneryViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// The table exists only once viewDidLoad has run, so a controller destroyed before its view was
// loaded has no refresh views to release.
MCMyMoneryViewController::~MCMyMoneryViewController()
{
    if (tableView)
        tableView->freeRefreshView();
}

void MCMyMoneryViewController::setButtonString()
{
    titleString = QStringLiteral("我的零钱");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

// Withdrawal is reached through the right button, so it is kept enabled here and visible in
// setRightBarButtionItemHidden, despite that method's name.
void MCMyMoneryViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(true);
}

void MCMyMoneryViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(false);
}

void MCMyMoneryViewController::viewDidLoad()
{
    // The base class must run first: the code below places rightButton and reads its parent
    // without a null check.
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), Qt::white);
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView = new PQTableView(platform::TableView::Style::Plain);
    ComponentFactory::place(tableView, QRectF(0, 64, screen.width(), screen.height() - 64), view());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    platform::View::fillBackground(tableView, Qt::transparent);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    // Both refresh views are wanted here: the header starts the records over, the footer continues
    // them.
    tableView->hasRefreshViewWithHeader(true, true, this);

    const QString text = QStringLiteral("提现");
    const QFont font = platform::Font::system(16);
    const QSizeF size = StringAdditions::measureTextSize(text, font, 200);
    // The button is placed so that its text, not its own edge, ends 17 before the screen's edge.
    // With a width of 375 and text 32 wide it starts at 326, and its 80 points of width run on
    // past the right side.
    ComponentFactory::place(rightButton, QRectF(screen.width() - 17 - size.width(), 19, 80, 32),
                            rightButton->parentWidget());
    // Subtracting the text height from the button's 32 rests the caption on the button's bottom
    // edge.
    ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - size.height()), size), Qt::white,
                                     Qt::AlignRight | Qt::AlignVCenter, font, text, rightButton);
}

// Loading here and not in viewDidLoad means that the balance and the records are fetched again on
// return from a pushed screen, such as the withdrawal.
void MCMyMoneryViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    reload();
}

// Also serves the retry button of a failed, empty record list. maxID goes back to 0, so later
// footer pulls count from the new first page.
void MCMyMoneryViewController::reload()
{
    request();
    maxID = 0;
    queryListRequest(0, kPageSize, false);
}

// Fetches the balance. A failure shows the reply's text and leaves the table as it is.
void MCMyMoneryViewController::request()
{
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    showHUDWithState(QString());
    // The view model may answer after this screen has been destroyed; the weak pointer lets the
    // callback notice that and return.
    QPointer<MCMyMoneryViewController> self(this);
    myWalletViewModel->getMoneryRequest([self](const QString& result) {
        if (!self)
            return;
        if (result != QLatin1String("YES")) {
            self->showErrorHUD(result);
            return;
        }
        // Nothing is copied here, since balanceRow reads currentCash from the view model when the
        // table asks for its rows again.
        self->tableView->reloadData();
        self->hideHUD(true, 0);
    });
}

// Fetches records from offset maxId on; increment marks a request that continues the list. Unlike
// a balance failure, a failure here can change the table, but only while it has no records.
void MCMyMoneryViewController::queryListRequest(qint64 maxId, qint64 count, bool increment)
{
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    QPointer<MCMyMoneryViewController> self(this);
    myWalletViewModel->listCashCount(QString::number(count), QString::number(maxId), increment, QStringLiteral("2"),
                                     [self](const QString& result) {
                                         if (!self)
                                             return;
                                         if (result != QLatin1String("YES")) {
                                             self->showErrorHUD(result);
                                             // Records already on show stay in place after a
                                             // failure. Only an empty list sets the flag, and the
                                             // reload is needed because the placeholder row
                                             // changes from text to a retry button.
                                             if (self->dataArray.isEmpty()) {
                                                 self->m_recordsFailed = true;
                                                 self->tableView->reloadData();
                                             }
                                             return;
                                         }
                                         self->m_recordsFailed = false;
                                         // The local list is replaced whole by the view model's,
                                         // and maxID takes its size: with 20 records held, the
                                         // next footer pull asks from offset 20.
                                         self->dataArray = self->myWalletViewModel->cashListArray;
                                         self->maxID = self->dataArray.size();
                                         self->tableView->reloadData();
                                         self->hideHUD(true, 0);
                                     });
}

// Both pulls refresh the balance as well. The header asks for the first page with increment false,
// the footer for the page after the rows held with increment true. Any other control is ignored.
void MCMyMoneryViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    if (control == tableView->refreshView_header()) {
        maxID = 0;
        request();
        tableView->isRefresh(true, control);
        queryListRequest(0, kPageSize, false);
    } else if (control == tableView->refreshView_footer()) {
        request();
        tableView->isRefresh(true, control);
        queryListRequest(maxID, kPageSize, true);
    }
}

void MCMyMoneryViewController::rightBarButton(platform::Button*)
{
    // The gate is made on the first tap and kept for later ones, with this controller as its
    // parent.
    if (!m_gate)
        m_gate = new MCPayPasswordGate(0.1, this);
    QPointer<MCMyMoneryViewController> self(this);
    m_gate->requestYesOrNoHavePwd(
        [self] {
            if (self)
                self->tixianrequest();
        },
        [self](const QString& failure) {
            if (self)
                self->showErrorHUD(failure);
        });
}

// Opens the withdrawal screen; rightBarButton calls it from the gate's success callback, so a
// direct call would skip the password check.
void MCMyMoneryViewController::tixianrequest()
{
    platform::ViewController* withdrawal = ScreenRegistry::create(QStringLiteral("MCYiXianController"));
    // The null check is needed because the property is set through this pointer before the push.
    if (!withdrawal)
        return;
    // currentCash is empty until a balance has arrived; the property is then left unset, so the
    // new screen is not given a made-up figure. The value goes in before the push, so it is there
    // when the screen appears. The key must match the receiver's spelling exactly.
    if (myWalletViewModel && myWalletViewModel->currentCash)
        withdrawal->setProperty("currentCrase", *myWalletViewModel->currentCash);
    pushOnNavigationController(withdrawal, true);
}

// Opens the page behind the tip strip's questions. Having no parameter, it is separate from
// QObject::event and does not take part in Qt's event delivery.
void MCMyMoneryViewController::event()
{
    pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCYueViewController")), true);
}

// Section 1 never reports zero rows: an empty list still needs one row for the "no records" text
// or the retry button. heightForRowAtIndexPath and cellForRowAtIndexPath test the same condition
// and must change together with this one.
int MCMyMoneryViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    if (section == 0)
        return 1;
    return dataArray.isEmpty() ? 1 : int(dataArray.size());
}

qreal MCMyMoneryViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return 100;
    // The placeholder fills what is left of the screen after the table's top offset 64, the tip
    // strip 35, the gap 10, the records' header 33 and the balance row 100. A height of 667 leaves
    // 425; a very low screen still gets 45.
    if (dataArray.isEmpty())
        return std::max<qreal>(platform::Screen::main().height() - 64 - 35 - 10 - 33 - 100, 45);
    return 65;
}

qreal MCMyMoneryViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 0 ? 35 : 33;
}

// The 10 below the balance forms the grey gap that viewForFooterInSection paints; the records have
// no footer, and that method returns null for them.
qreal MCMyMoneryViewController::heightForFooterInSection(platform::TableView*, int section)
{
    return section == 0 ? 10 : 0;
}

QWidget* MCMyMoneryViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    const qreal width = platform::Screen::main().width();
    if (section == 0)
        return new MCWalletTipStrip(
            QRectF(0, 0, width, 35), QStringLiteral("常见问题"), {kGrey, kTextGrey, kGrey, 10.25, 42.5, 36},
            [this] { event(); }, nullptr);
    auto* header = new platform::View;
    header->resize(int(width), 33);
    platform::View::fillBackground(header, Qt::white);
    ComponentFactory::labelWithFrame(QRectF(17, 0, width, 33), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(14), QStringLiteral("余额明细"), header);
    // Starting at 32, the line fills the last unit of the 33 that heightForHeaderInSection gives
    // this section.
    platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 32, width, 1), header), kGrey);
    return header;
}

QWidget* MCMyMoneryViewController::viewForFooterInSection(platform::TableView*, int section)
{
    if (section != 0)
        return nullptr;
    auto* footer = new platform::View;
    footer->resize(int(platform::Screen::main().width()), 10);
    platform::View::fillBackground(footer, kGrey);
    return footer;
}

// Chooses among three kinds of row: the balance for section 0, a record if there are any, and
// otherwise the placeholder. The emptiness test must come before a record is read, because the
// placeholder has row 0 without an entry behind it.
platform::TableViewCell* MCMyMoneryViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                         const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return balanceRow(table);
    if (!dataArray.isEmpty())
        return recordRow(table, MMCashListModel(dataArray.value(indexPath.row).toMap()));
    const qreal width = platform::Screen::main().width();
    // This cell is built anew each time and has no reuse identifier, since its content switches
    // between a label and a button with m_recordsFailed.
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    platform::View::fillBackground(cell->contentView(), Qt::white);
    QWidget* content = cell->contentView();
    // No records: the row says so, or offers another try.
    const QRectF whole(0, 0, width, heightForRowAtIndexPath(nullptr, indexPath));
    if (m_recordsFailed)
        ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, whole, this, 0, [this](platform::Button*) { reload(); },
            QString::fromUtf8(kRecordsFailed), kTextGrey, platform::Font::system(16), content);
    else
        ComponentFactory::labelWithFrame(whole, kTextGrey, Qt::AlignCenter, platform::Font::system(16),
                                         QStringLiteral("暂无记录"), content);
    return cell;
}

// Builds or reuses the balance cell. The caption and the unit's text are fixed, while the figure
// and both of their frames are worked out on each call, because the unit moves with the figure's
// width.
platform::TableViewCell* MCMyMoneryViewController::balanceRow(platform::TableView* table)
{
    const qreal width = platform::Screen::main().width();
    auto* cell = table->dequeueReusableCell<platform::TableViewCell>(kBalanceIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kBalanceIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        QWidget* content = cell->contentView();
        platform::View::fillBackground(content, Qt::white);
        ComponentFactory::labelWithFrame(QRectF(17, 5, width, 25), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                         platform::Font::system(16), QStringLiteral("当前余额"), content);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), kOrange, Qt::AlignCenter,
                                                          platform::Font::system(40), QString(), content),
                         kBalanceTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                                          platform::Font::system(14), QStringLiteral("元"), content),
                         kYuanTag);
    }
    // "--" marks a balance that is not known yet, which keeps it apart from a real balance of
    // zero.
    const QString balance = myWalletViewModel && myWalletViewModel->currentCash ? *myWalletViewModel->currentCash
                                                                                : QStringLiteral("--");
    auto* figure = qobject_cast<QLabel*>(platform::viewWithTag(cell->contentView(), kBalanceTag));
    // Measuring with the label's own font keeps the frame right if the font given at creation is
    // changed.
    const QSizeF size = StringAdditions::measureTextSize(balance, figure->font(), width);
    figure->setGeometry(
        QRectF((width - size.width()) / 2, (100 - size.height()) / 2, size.width(), size.height()).toRect());
    figure->setText(balance);
    // The unit starts 10 past the figure and shares its bottom edge: for a figure 48 high, y is 48
    // + 26 - 14 = 60, and both end at 74.
    platform::viewWithTag(cell->contentView(), kYuanTag)
        ->setGeometry(
            QRectF(size.width() / 2 + width / 2 + 10, size.height() + (100 - size.height()) / 2 - 14, 30, 14).toRect());
    return cell;
}

// Fills a record row from the model. Only the amount has a fixed frame, right-aligned over the
// full row height of 65; the reason and the time are placed on each call from the measured reason,
// so a reused cell does not keep the previous record's layout.
platform::TableViewCell* MCMyMoneryViewController::recordRow(platform::TableView* table, const MMCashListModel& model)
{
    const qreal width = platform::Screen::main().width();
    auto* cell = table->dequeueReusableCell<platform::TableViewCell>(kRecordIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kRecordIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        QWidget* content = cell->contentView();
        platform::View::fillBackground(content, Qt::white);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), Qt::black, Qt::AlignLeft | Qt::AlignTop,
                                                          platform::Font::system(18), QString(), content),
                         kReasonTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                                          platform::Font::system(14), QString(), content),
                         kTimeTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(0, 0, width - 17, 65), kOrange,
                                                          Qt::AlignRight | Qt::AlignVCenter, platform::Font::system(18),
                                                          QString(), content),
                         kCashTag);
        platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 64, width, 1), content), kGrey);
    }
    QWidget* content = cell->contentView();
    auto* reason = qobject_cast<QLabel*>(platform::viewWithTag(content, kReasonTag));
    const QSizeF reasonSize = StringAdditions::measureTextSize(model.reason, reason->font(), width - 17);
    reason->setGeometry(QRectF(QPointF(17, 11), reasonSize).toRect());
    reason->setText(model.reason);
    auto* time = qobject_cast<QLabel*>(platform::viewWithTag(content, kTimeTag));
    // The time follows 10 below the reason: a reason 22 high starting at 11 puts it at 43, and it
    // ends at 57, above the foot line at 64.
    time->setGeometry(QRectF(17, 11 + reasonSize.height() + 10, width, 14).toRect());
    time->setText(model.recordTime);
    qobject_cast<QLabel*>(platform::viewWithTag(content, kCashTag))->setText(model.cash);
    return cell;
}
