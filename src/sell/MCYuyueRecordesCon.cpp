/*
 * Shows the appointments as a paged table and lets the user delete one or read its codes. Pages
 * come through one view model, and the table's methods read the records from m_dataArray, where
 * the section number is the index. A repeating timer redraws the visible rows between requests. A
 * deletion takes two steps: the button stores the guid and asks, and the alert's answer sends the
 * request.
 */
#include "sell/MCYuyueRecordesCon.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewHeaderFooterView.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMYuyueCarModel.h"

namespace {

// Runs during static initialization, so the screen can be found by name without other code
// referring to this class; the value itself is never read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCYuyueRecordesCon>("MCYuyueRecordesCon");

const QString kNoRecords = QStringLiteral("没有出售记录");
const QString kGapIdentifier = QStringLiteral("AppointmentGap");

} // namespace

MCYuyueRecordesCon::MCYuyueRecordesCon(QObject* parent)
    : PagedListViewController(parent)
{
}

void MCYuyueRecordesCon::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    m_maxID = 0;
    creatFaildUI();
    const QSizeF screen = platform::Screen::main().bounds().size();
    creatListTable(platform::TableView::Style::Grouped, QRectF(0, 64, screen.width(), screen.height() - 50));
    // The first page starts from id 0 and replaces whatever is held; it is requested after the
    // table is set up.
    queryListRequest(0, kPageSize, false);
}

void MCYuyueRecordesCon::viewWillAppear(bool animated)
{
    PagedListViewController::viewWillAppear(animated);
    dateTimer->start(1, [this] { tick(); });
}

void MCYuyueRecordesCon::setButtonString()
{
    PagedListViewController::setButtonString();
    titleString = QStringLiteral("预约记录");
}

void MCYuyueRecordesCon::queryListRequest(qint64 id, qint64 count, bool increment)
{
    // Made on first use and then kept, because an incremental page is appended to the rows this
    // same instance already holds. It is a child of the screen and its completions stop with it,
    // which is why the callback can hold a plain this.
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    saleCarViewModel->listYuyueCarCount(
        QString::number(count), QString::number(id), increment,
        [this](const QString& result) { showListReply(result, saleCarViewModel->dataArray(), kNoRecords); });
}

void MCYuyueRecordesCon::tick()
{
    // Every row drawn again from its record, in the views it has.
    for (platform::TableViewCell* cell : m_tableView->visibleCells())
        if (auto* row = qobject_cast<MCSaleCarListTableViewCell*>(cell))
            row->creatCell1(MMYuyueCarModel::initModelWithDic(rowOf(cell)));
}

// Looks the position up at the time of the call, so a recycled or moved cell yields its present
// record. A cell outside the table, or a section past the end of the data, yields an empty map.
QVariantMap MCYuyueRecordesCon::rowOf(platform::TableViewCell* cell) const
{
    const std::optional<platform::IndexPath> at = m_tableView ? m_tableView->indexPathForCell(cell) : std::nullopt;
    return at ? m_dataArray.value(at->section).toMap() : QVariantMap();
}

int MCYuyueRecordesCon::numberOfSections(platform::TableView*)
{
    return int(m_dataArray.size());
}

int MCYuyueRecordesCon::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

qreal MCYuyueRecordesCon::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Measured from the same record that creatCell1 draws, so a change to the row's layout has to
    // be made in both.
    return MCSaleCarListTableViewCell::appointmentHeight(
        MMYuyueCarModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap()));
}

qreal MCYuyueRecordesCon::heightForHeaderInSection(platform::TableView*, int)
{
    return 1;
}

QWidget* MCYuyueRecordesCon::viewForHeaderInSection(platform::TableView* table, int)
{
    if (platform::TableViewHeaderFooterView* gap = table->dequeueReusableHeaderFooterViewWithIdentifier(kGapIdentifier))
        return gap;
    auto* gap = new platform::TableViewHeaderFooterView(kGapIdentifier);
    gap->setGeometry(0, 0, 320, 1);
    return gap;
}

platform::TableViewCell* MCYuyueRecordesCon::cellForRowAtIndexPath(platform::TableView* table,
                                                                   const platform::IndexPath& indexPath)
{
    const QString& identifier = MCSaleCarListTableViewCell::kAppointmentIdentifier;
    auto* cell = table->dequeueReusableCell<MCSaleCarListTableViewCell>(identifier);
    const bool made = !cell;
    if (made)
        cell = new MCSaleCarListTableViewCell(identifier);
    cell->creatCell1(MMYuyueCarModel::initModelWithDic(m_dataArray.value(indexPath.section).toMap()));
    // A recycled cell keeps the targets it got when it was made, so it leaves here with only its
    // contents redrawn.
    if (!made)
        return cell;
    // Bound once: the buttons act on the appointment the row shows at the time of the tap.
    QPointer<MCSaleCarListTableViewCell> row = cell;
    cell->canncelButton()->addTarget(this, [this, row](platform::Button*) {
        if (!row)
            return;
        // Kept before the question is shown, so the answer applies to the appointment that was
        // tapped even if the rows change meanwhile.
        guidString = MMYuyueCarModel::initModelWithDic(rowOf(row)).guid();
        m_deleteAlert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("是否删除订单？"), this,
                                                QStringLiteral("取消"), {QStringLiteral("确定")});
        m_deleteAlert->show();
    });
    // This alert also has the screen as its delegate, but it isn't stored in m_deleteAlert, so
    // closing it deletes nothing.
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
    // Index 1 is "确定", the first button after cancel. An answer given while netting is set is
    // dropped, and the user has to ask again.
    if (alertView != m_deleteAlert || buttonIndex != 1 || netting)
        return;
    showHUDWithState(QStringLiteral("正在删除订单，请稍候..."));
    saleCarViewModel->editSaleOrderGUID1(guidString, QStringLiteral("2"), [this](const QString& result) {
        // Hidden before the result is examined, so a failure also clears the progress display.
        hideHUD(true, 0);
        if (result != QLatin1String("YES")) {
            WNTips::showSubmitTipView(result);
            return;
        }
        reloadHeldRows();
    });
}
