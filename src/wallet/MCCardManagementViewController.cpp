/*
 * Shows the bank cards in a table with one extra row for adding a card, and keeps the list in step
 * with the server. request() fetches the list each time the screen is about to appear, and a
 * successful reply replaces dataArray and reloads the table. A row index below the size of
 * dataArray means a card and the index equal to it means the add row; drawing, editing and
 * selection all rest on that split. A deletion goes to the server first, and the list is fetched
 * again once it succeeds.
 */
#include "wallet/MCCardManagementViewController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "wallet/MCCardView.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MMCardModel.h"

#include <QPointer>

namespace {

// Makes the screen available by name from the registry, before main() runs or at the latest when
// this code is first used.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCCardManagementViewController>(
    "MCCardManagementViewController");

// The add box is as tall as a card, so its row is as tall as a card's: a shorter row cut off the
// box's lower edge and the words in it.
constexpr qreal kCardRowHeight = 133.5;

} // namespace

MCCardManagementViewController::MCCardManagementViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCCardManagementViewController::~MCCardManagementViewController() = default;

void MCCardManagementViewController::setButtonString()
{
    titleString = QStringLiteral("我的银行卡");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCCardManagementViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatTableView();
    // The progress display goes up here and the fetch follows in viewWillAppear(), so later
    // appearances reload without showing it first.
    showHUDWithState(QString());
}

void MCCardManagementViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Coming back from the add-card screen passes through here as well, which is how a new card
    // gets into the list.
    request();
}

void MCCardManagementViewController::retry()
{
    showHUDWithState(QString());
    request();
}

void MCCardManagementViewController::creatTableView()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The table takes the screen below the 64 point navigation bar, with this object as both data
    // source and delegate.
    tableView = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                     platform::TableView::Style::Plain, this, this, view());
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
}

void MCCardManagementViewController::request()
{
    // The view model is made on the first request, kept for later ones, and owned by this screen
    // as its QObject parent.
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    QPointer<MCCardManagementViewController> self(this);
    myWalletViewModel->listCardCountComplete([self](const QString& result) {
        if (!self)
            return;
        // A failed fetch leaves dataArray alone, so the cards already shown stay in place under
        // the error.
        if (result != QLatin1String("YES")) {
            self->showErrorHUD(result);
            return;
        }
        // The rows are counted and drawn from this list, so it has to be replaced before the table
        // reloads.
        self->dataArray = self->myWalletViewModel->cardListArray;
        self->tableView->reloadData();
        self->hideHUD(true, 0);
    });
}

qreal MCCardManagementViewController::heightForRowAtIndexPath(platform::TableView*,
                                                              const platform::IndexPath&)
{
    return kCardRowHeight;
}

// Makes a new cell for each call: a card face for a row within dataArray, otherwise the white box
// that invites adding a card.
platform::TableViewCell* MCCardManagementViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath& indexPath)
{
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    // Half of the remaining width on each side centres the card.
    const qreal x = (platform::Screen::main().width() - MCCardView::kWidth) / 2;
    if (indexPath.row < dataArray.size()) {
        auto* face = new MCCardView;
        ComponentFactory::place(face, QRectF(x, 15, MCCardView::kWidth, MCCardView::kHeight), cell->contentView());
        face->creatUI(MMCardModel::initModelWithDic(dataArray.at(indexPath.row).toMap()));
        return cell;
    }
    auto* box = ComponentFactory::viewWithFrame(QRectF(x, 15, MCCardView::kWidth, MCCardView::kHeight),
                                                cell->contentView());
    box->setBackgroundColor(Qt::white);
    box->setCornerRadius(10);
    ComponentFactory::imageViewWithFrame(QRectF(123.25, 15, 41, 40),
                                         platform::Image::named(QStringLiteral("添加"), QSizeF(41, 40)), box);
    // The label is as large as the box but starts 25 points lower, so its centred words sit 25
    // points below the middle, leaving room for the sign above.
    ComponentFactory::labelWithFrame(QRectF(0, 25, MCCardView::kWidth, MCCardView::kHeight),
                                     QColor::fromRgbF(0.6, 0.6, 0.6, 0.8), Qt::AlignCenter, platform::Font::system(16),
                                     QStringLiteral("添加新卡"), box);
    return cell;
}

bool MCCardManagementViewController::canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The add row stands for no card, so it cannot be edited.
    return indexPath.row < dataArray.size();
}

platform::TableViewCell::EditingStyle
MCCardManagementViewController::editingStyleForRowAtIndexPath(platform::TableView*,
                                                              const platform::IndexPath& indexPath)
{
    return indexPath.row < dataArray.size() ? platform::TableViewCell::EditingStyle::Delete
                                            : platform::TableViewCell::EditingStyle::None;
}

void MCCardManagementViewController::commitEditingStyle(platform::TableView*,
                                                        platform::TableViewCell::EditingStyle style,
                                                        const platform::IndexPath& indexPath)
{
    // The index is checked against the current list, so the add row or a row beyond the end
    // deletes nothing.
    if (style != platform::TableViewCell::EditingStyle::Delete || indexPath.row >= dataArray.size())
        return;
    const MMCardModel card = MMCardModel::initModelWithDic(dataArray.at(indexPath.row).toMap());
    showHUDWithState(QString());
    QPointer<MCCardManagementViewController> self(this);
    // The view model exists by now, since a card row can come only from a reply to request(),
    // which creates it.
    myWalletViewModel->delCardRequestWithGUID(card.cardGUID, [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            self->hideHUD(true, 0);
            // The row is not removed locally: retry() puts the progress display up again and
            // fetches the list, and the card goes when that reply arrives.
            self->retry();
            return;
        }
        self->showErrorHUD(result);
        // The card is still in dataArray, so the reload draws its row afresh in its place.
        self->tableView->reloadData();
    });
}

void MCCardManagementViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // With three cards, rows 0 to 2 do nothing when tapped and row 3 opens the add-card screen.
    if (indexPath.row == dataArray.size())
        pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCAddCardViewController")), true);
}
