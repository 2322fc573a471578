/*
 * Loads the appointment records through the sale-car view model and shows each as one table
 * section, so a section number is also an index into m_dataArray. A successful load replaces
 * m_dataArray with the view model's list, takes the next offset from its length and reloads the
 * table; an empty or failed load shows the retry button instead. Row buttons and the timer look up
 * their record when they run. A deletion goes from a row button through a question to the view
 * model and ends in a fresh load.
 */
#include "cardetail/MCYuyueRecordesCon.h"

#include "cardetail/MMYuyueCarModel.h"
#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/RefreshBaseView.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCSaleCarViewModel.h"

namespace {

// Evaluated at static initialisation, which is what lets other screens create this one by name
// without its header.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCYuyueRecordesCon>("MCYuyueRecordesCon");

const QString kNoRecords = QStringLiteral("没有出售记录");
const QString kFailed = QStringLiteral("联网失败，点击重试");

} // namespace

MCYuyueRecordesCon::MCYuyueRecordesCon(QObject* parent)
    : MCNavBaseViewController(parent)
    , dateTimer(new platform::RepeatingTimer(this))
{
}

MCYuyueRecordesCon::~MCYuyueRecordesCon()
{
    // The table exists only once viewDidLoad has run, and the QPointer is also null if the table
    // was destroyed first.
    if (m_tableView)
        m_tableView->freeRefreshView();
}

void MCYuyueRecordesCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_maxID = 0;
    creatFaildUI();
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_tableView = new PQTableView(platform::TableView::Style::Grouped);
    ComponentFactory::place(m_tableView, QRectF(0, 64, screen.width(), screen.height() - 50), view());
    m_tableView->setDataSource(this);
    // The cast picks the table's interface among the several delegate bases of this class.
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->hasRefreshViewWithHeader(true, true, this);
    // Comes last because the reply handler uses the table.
    queryListRequest(0, kPageSize, false);
}

void MCYuyueRecordesCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // The timer runs only while the screen is on show: viewWillDisappear stops it and the next
    // appearance starts it again.
    dateTimer->start(1, [this] { tick(); });
}

void MCYuyueRecordesCon::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    dateTimer->stop();
}

bool MCYuyueRecordesCon::isTicking() const
{
    return dateTimer->isActive();
}

void MCYuyueRecordesCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("预约记录");
}

void MCYuyueRecordesCon::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
    leftButton->setEnabled(true);
}

void MCYuyueRecordesCon::setRightBarButtionItemHidden()
{
    rightButton->hide();
    leftButton->show();
}

void MCYuyueRecordesCon::retry()
{
    // The reply handler of queryListRequest takes this down again, on success and on failure.
    showHUDWithState(QString());
    m_maxID = 0;
    queryListRequest(0, kPageSize, false);
}

// id counts the records already held: 0 for a fresh list, m_maxID for the next page. After a first
// page of ten, the pull-up control asks with id 10 and count 10. increment is true only for that
// further page.
void MCYuyueRecordesCon::queryListRequest(qint64 id, qint64 count, bool increment)
{
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    saleCarViewModel->listYuyueCarCount(QString::number(count), QString::number(id), increment,
                                        [this](const QString& result) {
                                            // YES is the one result that means success; anything
                                            // else is handled as a failed load.
                                            if (result == QLatin1String("YES")) {
                                                m_dataArray = saleCarViewModel->dataArray();
                                                // Despite its name this is the length of the list,
                                                // not the id of a record.
                                                m_maxID = m_dataArray.size();
                                                m_tableView->reloadData();
                                                if (m_dataArray.isEmpty()) {
                                                    // An empty list and a failure share the one button
                                                    // and differ only in its text.
                                                    showRetryButton(kNoRecords);
                                                } else {
                                                    m_tableView->show();
                                                    failedButton->hide();
                                                }
                                            } else {
                                                // The table stays hidden from here until a load
                                                // brings at least one record.
                                                showRetryButton(kFailed);
                                            }
                                            hideHUD(true, 0);
                                        });
}

void MCYuyueRecordesCon::showRetryButton(const QString& title)
{
    failedButton->setTitle(title);
    failedButton->show();
    failedButton->raise();
    m_tableView->hide();
}

void MCYuyueRecordesCon::tick()
{
    // Every row drawn again from its record, in the views it has.
    for (platform::TableViewCell* cell : m_tableView->visibleCells())
        if (auto* row = qobject_cast<MCSaleCarListTableViewCell*>(cell))
            row->creatCell1(MMYuyueCarModel::initModelWithDic(rowOf(cell)));
}

// Asks the table where the cell is now, so the answer follows reloads. A cell the table no longer
// places, or a section past the end of the list, gives an empty map, and the model built from that
// has null texts.
QVariantMap MCYuyueRecordesCon::rowOf(platform::TableViewCell* cell) const
{
    const std::optional<platform::IndexPath> at = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt;
    return at ? m_dataArray.value(at->section).toMap() : QVariantMap();
}

void MCYuyueRecordesCon::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    if (control == m_tableView->refreshView_header()) {
        m_maxID = 0;
        queryListRequest(0, kPageSize, false);
        // Called as soon as the request has been handed over, not from its reply handler.
        m_tableView->isRefresh(true, control);
    } else if (control == m_tableView->refreshView_footer()) {
        queryListRequest(m_maxID, kPageSize, true);
        m_tableView->isRefresh(true, control);
    }
}

void MCYuyueRecordesCon::loadingIsCompleteToRefreshView(const QString& refreshType)
{
    if (refreshType == QLatin1String("重载"))
        m_tableView->isRefresh(true, m_tableView->refreshView_header());
    else if (refreshType == QLatin1String("分页加载"))
        m_tableView->isRefresh(true, m_tableView->refreshView_footer());
}

int MCYuyueRecordesCon::numberOfSections(platform::TableView*)
{
    return int(m_dataArray.size());
}

int MCYuyueRecordesCon::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

qreal MCYuyueRecordesCon::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

// With one record per section, this header of height 1 stands between neighbouring records.
qreal MCYuyueRecordesCon::heightForHeaderInSection(platform::TableView*, int)
{
    return 1;
}

QWidget* MCYuyueRecordesCon::viewForHeaderInSection(platform::TableView*, int)
{
    return ComponentFactory::viewWithFrame(QRectF(0, 0, 320, 1), nullptr);
}

platform::TableViewCell* MCYuyueRecordesCon::cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath)
{
    // A new cell for each call, so the three handlers below are attached once to each cell; a
    // reused cell would already carry them.
    auto* cell = new MCSaleCarListTableViewCell;
    cell->creatCell1(MMYuyueCarModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap()));
    // Turns null when the row is destroyed, so a handler that runs later does nothing instead of
    // reaching a dead row.
    QPointer<MCSaleCarListTableViewCell> row = cell;
    cell->canncelButton()->addTarget(this, [this, row](platform::Button*) {
        if (!row)
            return;
        // Fixed when the question opens, because the list may be reloaded before the user answers
        // and the row may then show another order.
        guidString = MMYuyueCarModel::initModelWithDic(rowOf(row)).guid();
        m_deleteAlert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否删除订单？"), this,
                                                QStringLiteral("取消"), {QStringLiteral("确定")});
        m_deleteAlert->show();
    });
    cell->getCarButton()->addTarget(this, [this, row](platform::Button*) {
        if (row)
            (new platform::AlertView(
                 QString(),
                 QStringLiteral("收车码:%1").arg(MMYuyueCarModel::initModelWithDic(rowOf(row)).appointcode()), this,
                 QStringLiteral("知道了")))
                ->show();
    });
    cell->checkCarButton()->addTarget(this, [this, row](platform::Button*) {
        if (row)
            (new platform::AlertView(
                 QString(),
                 QStringLiteral("验车码:%1").arg(MMYuyueCarModel::initModelWithDic(rowOf(row)).tradingcode()), this,
                 QStringLiteral("知道了")))
                ->show();
    });
    return cell;
}

void MCYuyueRecordesCon::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // The code alerts report here too, so the pointer tells the question apart from them. Button 1
    // is the confirming one; cancelling changes nothing.
    if (alertView != m_deleteAlert || buttonIndex != 1 || netting)
        return;
    showHUDWithState(QStringLiteral("正在删除订单，请稍候..."));
    saleCarViewModel->editSaleOrderGUID1(guidString, QStringLiteral("2"), [this](const QString& result) {
        hideHUD(true, 0);
        if (result != QLatin1String("YES")) {
            WNTips::showSubmitTipView(result);
            return;
        }
        // Reloads as many records as were held, so a user who had paged further keeps the same
        // depth: with 23 held, one request asks for 23 from 0. The lower limit of 1 keeps the
        // count from being zero.
        const qint64 held = m_dataArray.size();
        m_maxID = 0;
        showHUDWithState(QStringLiteral("正在更新数据..."));
        HUD->setUserInteractionEnabled(true);
        queryListRequest(0, std::max<qint64>(held, 1), false);
    });
}
