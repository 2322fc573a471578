/*
 * Shows the user's buy requests in a table with one section per request, so that section footers
 * can serve as the gaps between rows. Rows are kept as the maps that the view model delivers, and
 * heights, cells and taps each build a model from the map they need. A timer reloads the table to
 * keep the state texts counting down; it stops in edit mode and starts again when that mode ends.
 * In edit mode the left button clears instead of going back, and m_selectArray collects the GUIDs
 * of marked rows. Both kinds of delete pass through a question and delReport, which fetches the
 * list again after success.
 */
#include "buy/MCBuyCarListViewController.h"

#include "buy/MCBuyCarDetailsViewController.h"
#include "buy/MCBuyCarListTableViewCell.h"
#include "buy/MCBuyCarListView.h"
#include "buy/MCBuyCarViewModel.h"
#include "buy/MMBuyCarListModel.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewHeaderFooterView.h"

namespace {

// The initializer runs when the program loads and registers the screen under its class name; the
// value itself is never read, hence maybe_unused.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCBuyCarListViewController>("MCBuyCarListViewController");

const QString kNoRequests = QStringLiteral("无购车记录");
const QString kEdit = QStringLiteral("编辑");
const QString kDone = QStringLiteral("完成");
const QString kClear = QStringLiteral("清除");
const QString kBack = QStringLiteral("返回");
const QColor kGround(238, 239, 244);
const QString kGapIdentifier = QStringLiteral("BuyCarListGap");
constexpr qreal kBarHeight = 74;
const QRectF kBackFrame(0, 20, 44, 44);

} // namespace

MCBuyCarListViewController::MCBuyCarListViewController(QObject* parent)
    : PagedListViewController(parent)
{
}

void MCBuyCarListViewController::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    const qreal W = screen.width();
    platform::View::fillBackground(view(), kGround);
    m_maxID = 0;
    m_selectArray.clear();

    // The table starts under the 64 point navigation area and reaches kGapHeight past the screen's
    // bottom, so the footer gap after the last row falls outside the screen. On a screen 667 high
    // it is 622 tall and ends at 686.
    creatListTable(platform::TableView::Style::Plain, QRectF(0, 64, W, screen.height() - 64 + kGapHeight));
    m_tableView->setAllowsMultipleSelectionDuringEditing(true);
    m_tableView->hide();
    // The first query also creates buyCarViewModel, which delReport uses without a check of its
    // own.
    retry();

    m_deleteBar = new MCBottomButtonView;
    ComponentFactory::place(m_deleteBar, QRectF(0, screen.height() - kBarHeight, W, kBarHeight), view());
    m_deleteBar->creatUI(0.8, 0.95, QStringLiteral("删除选中"));
    m_deleteBar->confirmButton()->addTarget(this, [this](platform::Button*) {
        // An empty selection must stop here: its GUID list would be empty, and an empty list is
        // how a delete asks for all requests.
        if (m_selectArray.isEmpty()) {
            WNTips::showSubmitTipView(MCTextNoRecordSelected);
            return;
        }
        clearType = QStringLiteral("1");
        showAlertView();
    });
    m_deleteBar->hide();

    const QFont font = platform::Font::system(16);
    const QSizeF edit = StringAdditions::measureTextSize(kEdit, font, W);
    // The text starts at the button's left edge and ends 17 before the screen's right edge. With a
    // text 32 wide the button starts at W - 49, and the rest of its 80 points runs past the edge.
    rightButton->setGeometry(QRectF(W - 17 - edit.width(), 19, 80, 32).toRect());
    rightLabel = ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - edit.height()), edit), Qt::white,
                                                  Qt::AlignRight | Qt::AlignVCenter, font, kEdit, rightButton);
    // The label lies on top of the button, so it has to let taps through for the button to get
    // them.
    rightLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    leftLabel = ComponentFactory::labelWithFrame(QRectF(QPointF(0, 32 - edit.height()), edit), Qt::white,
                                                 Qt::AlignRight | Qt::AlignVCenter, font, QString(), leftButton);
    leftLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MCBuyCarListViewController::viewWillAppear(bool animated)
{
    PagedListViewController::viewWillAppear(animated);
    // In edit mode the timer stays off; it starts again when that mode is left.
    if (!m_editing)
        startTimer();
}

void MCBuyCarListViewController::startTimer()
{
    // Each tick brings the rows through cellForRowAtIndexPath again, where creatUI sets the state
    // text anew.
    dateTimer->start(1, [this] {
        if (m_tableView)
            m_tableView->reloadData();
    });
}

void MCBuyCarListViewController::setButtonString()
{
    PagedListViewController::setButtonString();
    titleString = QStringLiteral("买车记录");
    leftImageString = kBack;
    // The right button carries a text label instead of an image.
    rightImageString.clear();
}

// Both buttons stay enabled even when the list is empty; rightBarButton then answers a tap with a
// tip.
void MCBuyCarListViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCBuyCarListViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCBuyCarListViewController::retry()
{
    showHUDWithState(QString());
    request();
}

void MCBuyCarListViewController::request()
{
    m_maxID = 0;
    queryListRequest(0, kPageSize, false);
}

// An id of 0 asks for the list from its start. The view model is made on first use and belongs to
// this controller, so it is deleted along with it.
void MCBuyCarListViewController::queryListRequest(qint64 id, qint64 count, bool increment)
{
    if (!buyCarViewModel)
        buyCarViewModel = new MCBuyCarViewModel(this);
    buyCarViewModel->buyCarListWithcountNumber(
        QString::number(count), QString::number(id), increment, [this, increment](const QString& result) {
            // After a further page buyCarArray holds the earlier rows as well, so the whole array
            // is handed on rather than the new page alone.
            if (increment && result != QLatin1String("YES"))
                hideHUD(true, 0);
            else
                showListReply(result, buyCarViewModel->buyCarArray(), kNoRequests);
        });
}

void MCBuyCarListViewController::rightBarButton(platform::Button*)
{
    if (m_dataArray.isEmpty()) {
        WNTips::showSubmitTipView(QStringLiteral("没有记录"));
        return;
    }
    if (m_editing) {
        setDel(false);
        startTimer();
    } else {
        setDel(true);
        // Without this stop the table would reload on every tick while the user is marking rows.
        dateTimer->stop();
    }
    m_editing = !m_editing;
    rightButton->setSelected(m_editing);
    m_tableView->reloadData();
}

// Switches the views only. m_editing and the timer are left to the caller, which has to keep them
// in step with the mode set here.
void MCBuyCarListViewController::setDel(bool editing)
{
    if (editing) {
        m_deleteBar->show();
        m_deleteBar->raise();
        rightLabel->setText(kDone);
        m_tableView->setEditing(true, true);
        // The left button gives up its back image in both states, so that the clear text stands
        // alone on it.
        leftButton->setBackgroundImage(QPixmap(), platform::Button::State::Normal);
        leftButton->setBackgroundImage(QPixmap(), platform::Button::State::Highlighted);
        leftLabel->setText(kClear);
        leftButton->setGeometry(QRectF(17, 19, 80, 32).toRect());
        return;
    }
    rightButton->show();
    rightButton->setEnabled(true);
    leaveEditing();
    m_deleteBar->hide();
}

// Shared by the end button of edit mode and by a successful delete. Like setDel it leaves
// m_editing alone, so callers reset the flag themselves.
void MCBuyCarListViewController::leaveEditing()
{
    rightLabel->setText(kEdit);
    m_tableView->setEditing(false, true);
    // The marks went with edit mode; so do the GUIDs they stood for.
    m_selectArray.clear();
    leftButton->setBackgroundImage(platform::Image::named(kBack, kBackFrame.size()), platform::Button::State::Normal);
    leftButton->setBackgroundImage(platform::Image::named(kBack, kBackFrame.size()),
                                   platform::Button::State::Highlighted);
    leftButton->setTitle(QString());
    leftLabel->setText(QString());
    leftButton->setGeometry(kBackFrame.toRect());
}

void MCBuyCarListViewController::backNavButton(platform::Button* sender)
{
    if (m_editing) {
        clearType = QStringLiteral("0");
        showAlertView();
        return;
    }
    PagedListViewController::backNavButton(sender);
}

// The caller sets clearType first. It picks the question here and is read again when the answer
// arrives, so it must not change while the alert is open.
void MCBuyCarListViewController::showAlertView()
{
    const QString message = clearType == QLatin1String("0") ? QStringLiteral("是否清空所有买车记录？")
                                                            : QStringLiteral("是否删除选中买车记录？");
    m_confirmAlert = new platform::AlertView(MCTextTip, message, this, QStringLiteral("否"), {QStringLiteral("是")});
    m_confirmAlert->show();
}

void MCBuyCarListViewController::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Index 1 is "是", the only answer that deletes; clicks reported by an alert other than the
    // current question are ignored.
    if (alertView != m_confirmAlert || buttonIndex != 1)
        return;
    delReport(clearType);
}

void MCBuyCarListViewController::delReport(const QString& type)
{
    // While netting is set the confirmed delete is dropped, not queued; the user has to ask for it
    // again.
    if (netting)
        return;
    const QString list = type == QLatin1String("0") ? QString(QLatin1String(""))
                                                    : MCBuyCarViewModel::guidList(m_selectArray);
    showHUDWithState(QString());
    buyCarViewModel->deleteListWithType(type, list, [this, type](const QString& result) {
        if (result != QLatin1String("YES")) {
            // The marks and the selection stay as they were, for another try.
            showErrorHUD(result);
            return;
        }
        hideHUD(true, 0);
        leaveEditing();
        m_editing = false;
        rightButton->setSelected(false);
        if (type == QLatin1String("0"))
            m_deleteBar->hide();
        startTimer();
        // m_maxID is read before its reset so that the new query covers as much of the list as
        // before. With 30 held it asks for 30 rows from the start; with less than a page it asks
        // for kPageSize.
        const qint64 held = m_maxID;
        m_maxID = 0;
        queryListRequest(0, std::max<qint64>(held, kPageSize), false);
    });
}

QString MCBuyCarListViewController::buyGUIDAt(int section) const
{
    // A section outside the array gives an empty map, and so a model built from no values, instead
    // of an invalid access.
    return MMBuyCarListModel::initModelWithDic(m_dataArray.value(section).toMap()).buyGUID();
}

int MCBuyCarListViewController::numberOfSections(platform::TableView*)
{
    return int(m_dataArray.size());
}

int MCBuyCarListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

qreal MCBuyCarListViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Uses the same map as the cell will, so the height can be known before any cell exists.
    return MCBuyCarListView::heightFor(
        MMBuyCarListModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap()));
}

qreal MCBuyCarListViewController::heightForFooterInSection(platform::TableView*, int)
{
    return kGapHeight;
}

QWidget* MCBuyCarListViewController::viewForFooterInSection(platform::TableView* table, int)
{
    if (platform::TableViewHeaderFooterView* gap = table->dequeueReusableHeaderFooterViewWithIdentifier(kGapIdentifier))
        return gap;
    // The footer has the ground colour of the screen, which makes it look like empty space between
    // two requests.
    auto* gap = new platform::TableViewHeaderFooterView(kGapIdentifier);
    gap->setBackgroundColor(kGround);
    return gap;
}

platform::TableViewCell* MCBuyCarListViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                           const platform::IndexPath& indexPath)
{
    MCBuyCarListTableViewCell* cell = MCBuyCarListTableViewCell::cellWithTableView(table);
    // creatUI takes the model by non-const reference. What it writes goes into this local copy and
    // not into m_dataArray, so the next reload starts from the stored map again.
    MMBuyCarListModel model = MMBuyCarListModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap());
    cell->summary()->creatUI(model);
    return cell;
}

void MCBuyCarListViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                         const platform::IndexPath& indexPath)
{
    if (m_editing) {
        const QString guid = buyGUIDAt(indexPath.section);
        // Keeps each GUID at most once, so the delete list names no request twice.
        if (!m_selectArray.contains(guid))
            m_selectArray.append(guid);
        return;
    }
    auto* details = new MCBuyCarDetailsViewController;
    details->setBuyCarModel(MMBuyCarListModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap()));
    pushOnNavigationController(details);
    // Takes the highlight off the tapped row, so it is not still marked when the user comes back
    // from the details.
    table->deselectRowAtIndexPath(indexPath, false);
}

void MCBuyCarListViewController::didDeselectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (m_editing)
        m_selectArray.removeAll(buyGUIDAt(indexPath.section));
}
