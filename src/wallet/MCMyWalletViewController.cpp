/*
 * Loads the wallet summary on each appearance and draws it as a list whose rows lead to other
 * pages. Both viewWillAppear and retry end in request, whose reply fills myWalletViewString before
 * creatTableView builds or reloads the table, so rows are asked for only once their values are in.
 * The arrays in myWalletViewString share one index, which ties a row's name, value, image, height
 * and target together. A tap turns the target's class name into a screen through ScreenRegistry
 * and pushes it, either directly or once MCPayPasswordGate opens the way.
 */
#include "wallet/MCMyWalletViewController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MCPayPasswordGate.h"

#include <QPointer>

namespace {

// The initialiser matters for its side effect: it registers the class under its name during static
// initialisation, so a screen can be created from that text. The bool itself is not read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMyWalletViewController>("MCMyWalletViewController");

const QColor kSeparatorColour(238, 239, 244);

// Matches exactly two screen heights, 667 and 736; every other height takes the 45-point row
// layout in cellForRowAtIndexPath.
bool isTall()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736;
}

} // namespace

MCMyWalletViewController::MCMyWalletViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMyWalletViewController::~MCMyWalletViewController() = default;

void MCMyWalletViewController::setButtonString()
{
    titleString = QStringLiteral("我的钱包");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCMyWalletViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCMyWalletViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCMyWalletViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // The rows object has to exist before a reply arrives, because the reply handler writes
    // through this pointer without a check.
    myWalletViewString = std::make_unique<MMMyWalletViewString>();
}

void MCMyWalletViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    request();
}

// Hides the button before asking again; if the new request also fails while there is still no
// table, request shows it once more.
void MCMyWalletViewController::retry()
{
    failedButton->hide();
    showHUDWithState(QString());
    request();
}

void MCMyWalletViewController::request()
{
    // One view model serves all requests of this page and is owned by it as a QObject child.
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    showHUDWithState(QStringLiteral("获取中..."));
    // The reply can arrive after the page is gone, so the handler holds a QPointer and leaves
    // before touching any member.
    QPointer<MCMyWalletViewController> self(this);
    myWalletViewModel->getWalletMessageComplete([self](const QString& result) {
        if (!self)
            return;
        if (result != QLatin1String("YES")) {
            // When a list is already on screen it keeps its earlier values and the failure only
            // adds a message.
            self->showErrorHUD(result);
            // Without a list the page would stay blank: the user gets a way to load it again.
            if (!self->tableView) {
                self->failedButton->show();
                self->failedButton->raise();
            }
            return;
        }
        self->failedButton->hide();
        // The view model stores the parsed reply before it completes with "YES", so walletModel
        // already belongs to this reply here.
        self->walletModel = self->myWalletViewModel->walletModel;
        self->myWalletViewString->setValueArrayJiFen(self->walletModel->currentScore, self->walletModel->coupon,
                                                     self->walletModel->cash, self->walletModel->bankCard);
        self->hideHUD(true, 0);
        // Comes after the values are set, since building or reloading the table makes it read
        // them.
        self->creatTableView();
    });
}

void MCMyWalletViewController::creatTableView()
{
    // One list for the screen's life; each summary reloads it.
    if (tableView) {
        tableView->reloadData();
        return;
    }
    // The list starts 64 points down and gives up the same 64 in height, so it ends at the
    // screen's bottom edge: on a 667-point screen it is 603 high.
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                     platform::TableView::Style::Plain, this, this, view());
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    tableView->setBounces(false);
    tableView->show();
}

int MCMyWalletViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(myWalletViewString->nameArray.size());
}

qreal MCMyWalletViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // QList::value returns a default for an index out of range, so a row without a height entry
    // gets 0 instead of failing.
    return myWalletViewString->walletHeightArray.value(indexPath.row).toDouble();
}

platform::TableViewCell* MCMyWalletViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                         const platform::IndexPath& indexPath)
{
    // A new cell is built on every call, so no subviews or values from an earlier summary can
    // remain in it.
    auto* cell = new platform::TableViewCell;
    const int row = indexPath.row;
    const QString image = myWalletViewString->walletImageArray.value(row);
    // A row without an image name is a separator: a coloured, unselectable strip with no labels.
    if (image.isEmpty()) {
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        platform::View::fillBackground(cell->contentView(), kSeparatorColour);
        return cell;
    }
    const qreal width = platform::Screen::main().width();
    const bool tall = isTall();
    // The vertical offsets below centre each picture in this height: (55 - 22.5) / 2 = 16.25 and
    // (45 - 22.5) / 2 = 11.25 for the icon, (55 - 44) / 2 = 5.5 and (45 - 44) / 2 = 0.5 for the
    // arrow. Change them together.
    const qreal height = tall ? 55 : 45;
    ComponentFactory::imageViewWithFrame(QRectF(17, tall ? 16.25 : 11.25, 22.5, 22.5),
                                         platform::Image::named(image, QSizeF(22.5, 22.5)), cell->contentView());
    ComponentFactory::labelWithFrame(QRectF(49.5, 0, 300, height), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(16), myWalletViewString->nameArray.value(row),
                                     cell->contentView());
    // The value's right edge is 17 + (width - 61) = width - 44, exactly where the arrow's box
    // begins. At a width of 375 both meet at 331.
    ComponentFactory::labelWithFrame(QRectF(17, 0, width - 61, height), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8),
                                     Qt::AlignRight | Qt::AlignVCenter, platform::Font::system(16),
                                     myWalletViewString->valueArray.value(row), cell->contentView());
    auto* arrow = ComponentFactory::imageViewWithFrame(QRectF(width - 44, tall ? 5.5 : 0.5, 44, 44),
                                                       platform::Image::named(QStringLiteral("展开"), QSizeF(10, 16)),
                                                       cell->contentView());
    // The arrow picture is 10 by 16 inside a 44-point box; centring keeps it from being stretched
    // to the box.
    arrow->setContentMode(platform::ImageView::ContentMode::Center);
    return cell;
}

void MCMyWalletViewController::didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath)
{
    const QString className = myWalletViewString->navArray.value(indexPath.row);
    if (!className.isEmpty()) {
        // May be null for a name that yields no screen; both branches below allow for that.
        platform::ViewController* screen = ScreenRegistry::create(className);
        if (className == QLatin1String("MCCardManagementViewController")
            || className == QLatin1String("MCPaymentMgtController")) {
            // The gate runs even while the screen behind it is missing, so a pay password can be set.
            requestYesOrNoHavePwd(screen);
        } else if (screen) {
            // The property is set before the push, so the coupon page already has it when it
            // appears.
            if (className == QLatin1String("MCCouponViewController"))
                screen->setProperty("couponType", QStringLiteral("0"));
            pushOnNavigationController(screen, true);
        }
    }
    table->deselectRowAtIndexPath(indexPath, true);
}

// Takes ownership of screen, which may be null. The unique_ptr sits in a shared_ptr because
// std::function needs copyable lambdas; release then hands the screen to navigation once. If the
// gate never calls open, destroying the handlers deletes the screen.
void MCMyWalletViewController::requestYesOrNoHavePwd(platform::ViewController* screen)
{
    if (!m_gate)
        m_gate = new MCPayPasswordGate(1.0, this);
    // The screen waits for the gate; it is dropped when the gate stays closed.
    auto pending = std::make_shared<std::unique_ptr<platform::ViewController>>(screen);
    QPointer<MCMyWalletViewController> self(this);
    m_gate->requestYesOrNoHavePwd(
        [self, pending] {
            if (self && *pending)
                self->pushOnNavigationController(pending->release(), true);
        },
        [self](const QString& failure) {
            if (self)
                self->showErrorHUD(failure);
        });
}
