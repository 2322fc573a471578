/*
 * Lists coupons page by page, either the usable ones or the expired ones, depending on
 * m_couponType. viewDidLoad sets up the table and calls retry; retry and the two refresh controls
 * go through queryListRequest, whose callback fills dataArray and then shows either the table or
 * failedButton. The table reads its rows back from dataArray through the data source methods. Set
 * the type before the view loads, because the title, the table header and the first request depend
 * on it.
 */
#include "wallet/MCCouponViewController.h"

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
#include "wallet/MCCouponView.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MCWalletTipStrip.h"
#include "wallet/MMCouponModel.h"

#include <QPointer>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCCouponViewController>("MCCouponViewController");

const QColor kGrey(238, 239, 244);
// The same identifier is used to create a cell and to ask for a free one; if they differed, no
// cell would be found for reuse.
const QString kTicketIdentifier = QStringLiteral("CouponCell");

} // namespace

MCCouponViewController::MCCouponViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCouponViewController::setCouponType(const QString& type)
{
    m_couponType = type;
    emit couponTypeChanged(m_couponType);
}

void MCCouponViewController::setButtonString()
{
    titleString = isUsable() ? QStringLiteral("我的优惠券") : QStringLiteral("过期优惠券");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCCouponViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(isUsable());
}

void MCCouponViewController::setRightBarButtionItemHidden()
{
    if (!rightButton)
        return;
    // The way to the expired list is offered from the usable list alone, so the expired screen
    // does not open another copy of itself.
    rightButton->setHidden(!isUsable());
    if (!isUsable())
        return;
    const QString text = QStringLiteral("过期");
    const QFont font = platform::Font::system(16);
    const QSizeF size = StringAdditions::measureTextSize(text, font, 200);
    // The button is 80 wide but placed by its text, so that the text ends 17 from the screen edge.
    // With a text 32 wide on a 375 screen, x is 375 - 17 - 32 = 326 and the text ends at 358.
    ComponentFactory::place(rightButton, QRectF(platform::Screen::main().width() - 17 - size.width(), 19, 80, 32),
                            rightButton->parentWidget());
    // The label sits at the button's left and on its lower edge, 19 + 32 = 51 from the top of the
    // parent.
    ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - size.height()), size), Qt::white,
                                     Qt::AlignRight | Qt::AlignVCenter, font, text, rightButton);
}

void MCCouponViewController::rightBarButton(platform::Button*)
{
    // Made directly rather than by name, because the type has to be set before the push loads the
    // view.
    auto* expired = new MCCouponViewController;
    expired->setCouponType(QStringLiteral("1"));
    pushOnNavigationController(expired, true);
}

void MCCouponViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView = new PQTableView(platform::TableView::Style::Plain);
    ComponentFactory::place(tableView, QRectF(0, 64, screen.width(), screen.height() - 64), view());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    platform::View::fillBackground(tableView, Qt::transparent);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setShowsHorizontalScrollIndicator(false);
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    tableView->hasRefreshViewWithHeader(true, true, this);
    // The strip is the table's header view, so it belongs to the scrolled content; the expired
    // list goes without it.
    if (isUsable()) {
        auto* header = new MCWalletTipStrip(
            QRectF(0, 0, screen.width(), 36), QStringLiteral("优惠券使用说明"), {kGrey, kGrey, Qt::white},
            [this] { pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCYHMViewController")), true); },
            nullptr);
        tableView->setTableHeaderView(header);
    }
    // Hidden until the first reply brings rows, so that no empty table shows behind the HUD.
    tableView->hide();
    retry();
}

void MCCouponViewController::retry()
{
    showHUDWithState(QString());
    // Zero asks for the list from its beginning.
    maxID = 0;
    queryListRequest(0, false);
}

void MCCouponViewController::queryListRequest(qint64 maxId, bool increment)
{
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    // Guards against a reply that comes after the user has left the screen.
    QPointer<MCCouponViewController> self(this);
    myWalletViewModel->listCouponCount(QString::number(kPageSize), QString::number(maxId), increment, m_couponType,
                                       [self, increment](const QString& result) {
                                           if (!self)
                                               return;
                                           if (result == QLatin1String("YES")) {
                                               // The view model's whole array replaces the rows,
                                               // and its size becomes the position for the next
                                               // page: with 20 rows held, the next footer pull
                                               // sends "20".
                                               self->dataArray = self->myWalletViewModel->couponArray;
                                               self->maxID = self->dataArray.size();
                                               if (!self->dataArray.isEmpty()) {
                                                   self->tableView->reloadData();
                                                   self->tableView->show();
                                                   self->failedButton->hide();
                                               } else {
                                                   // An empty list is a success, not a failure, but it
                                                   // uses the same button to show its message, worded
                                                   // for the kind of list.
                                                   self->failedButton->setTitle(
                                                       self->isUsable() ? QStringLiteral("暂无任何优惠券可用")
                                                                        : QStringLiteral("没有过期的优惠券"));
                                                   self->failedButton->show();
                                                   self->failedButton->raise();
                                                   self->tableView->hide();
                                               }
                                           } else if (increment && !self->dataArray.isEmpty()) {
                                               // A further page that failed keeps the rows already shown.
                                               self->showErrorHUD(result);
                                               return;
                                           } else {
                                               // Reached when a load from the beginning fails, even
                                               // if rows were showing, and when a further page
                                               // fails with no rows held.
                                               self->tableView->hide();
                                               self->failedButton->setTitle(QStringLiteral("联网失败，点击重试"));
                                               self->failedButton->show();
                                               self->failedButton->raise();
                                           }
                                           self->hideHUD(true, 0);
                                       });
}

void MCCouponViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    // A pull on the header starts over from zero; one on the footer continues after the rows held.
    // Neither shows the HUD that retry puts up.
    if (control == tableView->refreshView_header()) {
        maxID = 0;
        queryListRequest(0, false);
    } else if (control == tableView->refreshView_footer()) {
        queryListRequest(maxID, true);
    }
    tableView->isRefresh(true, control);
}

int MCCouponViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(dataArray.size());
}

platform::TableViewCell* MCCouponViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                       const platform::IndexPath& indexPath)
{
    auto* cell = table->dequeueReusableCell<platform::TableViewCell>(kTicketIdentifier);
    // A coupon view is added only to a new cell. A reused cell already has one, and findChild
    // below relies on finding it.
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kTicketIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        ComponentFactory::place(new MCCouponView, QRectF(0, 0, platform::Screen::main().width(), 160),
                                cell->contentView());
    }
    // value() gives an invalid QVariant for a row outside the array, which becomes an empty map
    // instead of an out-of-range access. A reused cell still shows its previous coupon until this
    // call redraws it.
    cell->contentView()->findChild<MCCouponView*>()->creatUI(MMCouponModel(dataArray.value(indexPath.row).toMap()),
                                                             m_couponType);
    return cell;
}
