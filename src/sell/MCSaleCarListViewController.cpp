/*
 * Drives the order list from request to row. An appearance starts the one-second timer and asks
 * for the first page; the view model keeps the rows, showListReply takes them over, and the table
 * callbacks turn m_dataArray entries into cells. A tap on cancel or delete copies the order's guid
 * and state, asks in an alert, and sends the change from the alert's callback. The change reply
 * carries no rows, so a success reloads the list.
 */
#include "sell/MCSaleCarListViewController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "sell/MCCellCarModelHolder.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMSaleCarCellModel.h"
#include "sell/SaleOrderState.h"

namespace {

// Registers the screen by name during static initialisation, so it can be created without its
// header. The constant exists just to run that call, hence maybe_unused.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCSaleCarListViewController>(
    "MCSaleCarListViewController");

const QString kNoOrders = QStringLiteral("没有出售记录");
// The dealers' offers of an order; opened by name, it lies above this screen's feature.
const QString kOfferList = QStringLiteral("MCPriceDetailedViewController");

} // namespace

MCSaleCarListViewController::MCSaleCarListViewController(QObject* parent)
    : PagedListViewController(parent)
{
}

void MCSaleCarListViewController::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    creatFaildUI();
    const QSizeF screen = platform::Screen::main().bounds().size();
    creatListTable(platform::TableView::Style::Plain, QRectF(0, 64, screen.width(), screen.height() - 50));
}

void MCSaleCarListViewController::viewWillAppear(bool animated)
{
    PagedListViewController::viewWillAppear(animated);
    // Starting before the rows arrive does no harm: tick walks the visible cells, and an empty
    // table has none.
    dateTimer->start(1, [this] { tick(); });
    // Goes back to 0 together with the id asked for below, so that this appearance starts again
    // from the first page instead of where earlier paging stopped.
    m_maxID = 0;
    queryListRequest(0, kPageSize, false);
}

void MCSaleCarListViewController::setButtonString()
{
    PagedListViewController::setButtonString();
    // Set after the base call, so that a title given there cannot replace this one.
    titleString = QStringLiteral("卖车记录");
}

// With a stack of root, A, B and this screen, back goes to A and skips B. With just the root
// below, with this screen second in the stack, or without a navigation controller, the base class
// decides.
void MCSaleCarListViewController::backNavButton(platform::Button* sender)
{
    platform::NavigationController* nav = navigationController();
    const QList<platform::ViewController*> stack = nav ? nav->viewControllers() : QList<platform::ViewController*>();
    if (stack.size() > 2 && stack.at(1) != this)
        nav->popToViewController(stack.at(1), true);
    else
        PagedListViewController::backNavButton(sender);
}

void MCSaleCarListViewController::queryListRequest(qint64 id, qint64 count, bool increment)
{
    // Made at the first query and kept, so later pages extend the rows the same object holds. It
    // is a child of this screen and goes with it.
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    // dataArray() is read inside the callback, so the list gets the rows as they stand when the
    // reply is in, not as they were when asking.
    saleCarViewModel->listSaleCarCount(
        QString::number(count), QString::number(id), increment,
        [this](const QString& result) { showListReply(result, saleCarViewModel->dataArray(), kNoOrders); });
}

// Rows scrolled out of sight are not ticked; they catch up when creatCell draws them again, since
// it ends in refreshState.
void MCSaleCarListViewController::tick()
{
    for (platform::TableViewCell* cell : m_tableView->visibleCells())
        if (auto* order = qobject_cast<MCSaleCarListTableViewCell*>(cell))
            order->refreshState();
}

int MCSaleCarListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_dataArray.size());
}

qreal MCSaleCarListViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    // The row is 216 high and the card 198, which leaves an 18-point strip of background between
    // orders.
    return kRowHeight;
}

platform::TableViewCell* MCSaleCarListViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                            const platform::IndexPath& indexPath)
{
    const QString& identifier = MCSaleCarListTableViewCell::kOrderIdentifier;
    auto* cell = table->dequeueReusableCell<MCSaleCarListTableViewCell>(identifier);
    const bool made = !cell;
    if (made)
        cell = new MCSaleCarListTableViewCell(identifier);
    // Must come before the binding below, because a new row has no buttons until its first
    // creatCell. An index past the end yields an empty map rather than a failed access.
    cell->creatCell(MMSaleCarCellModel::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
    // A reused row already has its targets; binding again would add a second set to the same
    // buttons.
    if (!made)
        return cell;
    // Bound once: a reused row acts on the order it shows at the time of the tap.
    QPointer<MCSaleCarListTableViewCell> row = cell;
    // The QPointer turns null if the row is destroyed, so a late tap does nothing. Cancel and
    // delete share this handler because the order's state decides both the question and the
    // change.
    const auto change = [this, row](platform::Button*) {
        if (row)
            askToChange(row);
    };
    cell->canncelButton()->addTarget(this, change);
    cell->delButton()->addTarget(this, change);
    cell->getCarButton()->addTarget(this, [this, row](platform::Button*) {
        if (row)
            showCode(QStringLiteral("收车码:%1"), row->model()->completeCode());
    });
    cell->checkCarButton()->addTarget(this, [this, row](platform::Button*) {
        if (row)
            showCode(QStringLiteral("验车码:%1"), row->model()->validateCode());
    });
    return cell;
}

// The model is built afresh from the list's data, not taken from the cell, so a state the cell
// changed to "1" on its own is not passed on. If the registry knows no such screen, the tap has no
// effect.
void MCSaleCarListViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                          const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    platform::ViewController* offers = ScreenRegistry::create(kOfferList);
    if (!offers)
        return;
    if (auto* holder = dynamic_cast<MCCellCarModelHolder*>(offers))
        holder->setCellCarModel(MMSaleCarCellModel::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
    pushOnNavigationController(offers);
}

void MCSaleCarListViewController::askToChange(MCSaleCarListTableViewCell* cell)
{
    // The state as the row drew it: an open order whose time ran out is deleted, not cancelled.
    cell->refreshState();
    // Copied now, because the row may show another order by the time the question is answered.
    guidString = cell->model()->guid();
    state = cell->model()->state();
    // Kept so that the delegate callback can tell this alert from the code alerts, which report to
    // the same delegate.
    m_changeAlert = new platform::AlertView(QStringLiteral("提示"), SaleOrderState::questionFor(state), this,
                                            QStringLiteral("否"), {QStringLiteral("是")});
    m_changeAlert->show();
}

// Has a single button to close it. It is not stored in m_changeAlert, so closing it never changes
// an order.
void MCSaleCarListViewController::showCode(const QString& title, const QString& code)
{
    auto* alert = new platform::AlertView(QString(), title.arg(code), this, QStringLiteral("知道了"));
    alert->show();
}

void MCSaleCarListViewController::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Index 1 is 是. Other alerts, a 否, and an answer given while netting is set all end here
    // without a request.
    if (alertView != m_changeAlert || buttonIndex != 1 || netting)
        return;
    showHUDWithState(QStringLiteral("正在取消订单，请稍候..."));
    // The view model is used without a null check: it exists because the first appearance has
    // already queried the list. The HUD goes before the result is looked at, so it does not cover
    // a failure tip; any text other than "YES" is shown as that tip.
    saleCarViewModel->editSaleOrderGUID(guidString, SaleOrderState::changeFor(state), [this](const QString& result) {
        hideHUD(true, 0);
        if (result != QLatin1String("YES")) {
            WNTips::showSubmitTipView(result);
            return;
        }
        // The rows come back with the new state.
        reloadHeldRows();
    });
}
