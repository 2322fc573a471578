/*
 * Lays out the one-price form: the car, the amount field, and the rules followed by a blank row.
 * When testsOrder() holds, a repeating timer refreshes the car cell's state while the seller
 * types. Building the car cell also checks that state, and the first one that is neither empty nor
 * "0" stops the timer and disables the confirm button. The inherited form supplies the amount row
 * and the bar, and calls on this class for the request and the highest price.
 */
#include "offers/MCOnePriceViewController.h"

#include "offers/MCInputPriceTableViewCell.h"
#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "offers/MCYouKonwTableViewCell.h"
#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/RepeatingTimer.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "sell/MMSaleCarCellModel.h"

namespace {

constexpr qreal kGapRowHeight = 74;

} // namespace

MCOnePriceViewController::MCOnePriceViewController(QObject* parent)
    : MCPriceFormViewController(parent)
    , dateTimer(new platform::RepeatingTimer(this))
{
}

void MCOnePriceViewController::viewDidLoad()
{
    MCPriceFormViewController::viewDidLoad();
    // Relies on the base call above having created the table, as there is no null check.
    m_tableView->setBackgroundColor(OfferStyle::pageGrey());
    if (testsOrder())
        dateTimer->start(1, [this] { timeFireMethod(); });
}

void MCOnePriceViewController::viewDidAppear(bool animated)
{
    MCPriceFormViewController::viewDidAppear(animated);
    if (m_tableView && testsOrder())
        timeFireMethod();
}

void MCOnePriceViewController::viewWillDisappear(bool animated)
{
    MCPriceFormViewController::viewWillDisappear(animated);
    // Keeps the ticks from going on while the page is out of view.
    dateTimer->stop();
}

bool MCOnePriceViewController::isTicking() const
{
    return dateTimer->isActive();
}

void MCOnePriceViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("一口价");
}

void MCOnePriceViewController::timeFireMethod()
{
    // There is no car cell until the table has asked for one. Refreshing just this cell leaves the
    // amount row, and the text being typed in it, alone.
    if (m_listCell)
        m_listCell->refreshState(m_cellCarModel);
}

QString MCOnePriceViewController::highestPrice() const
{
    // Only missing figures or a missing key give "--"; a value that is present is shown as it is,
    // even if empty. The counter-price form shows "0" in these cases.
    if (!m_infoDict || !m_infoDict->contains(QStringLiteral("highestPrice")))
        return QStringLiteral("--");
    return m_infoDict->value(QStringLiteral("highestPrice")).toString();
}

void MCOnePriceViewController::send(const QString& price, MCSaleCarViewModel::Completion complete)
{
    MMGivePriceModel model;
    model.setType(QStringLiteral("1"));
    model.setSaleGUID(m_cellCarModel->guid());
    model.setPrice(price);
    // A one-price request answers no particular offer, so its price GUID is empty.
    model.setPriceGUID(QStringLiteral(""));
    viewModel()->givePriceRequest111(model, std::move(complete));
}

// Returns a new cell that the caller owns. The height is known only once the content is laid out,
// so it is handed out through the optional pointer.
platform::TableViewCell* MCOnePriceViewController::rulesRow(qreal* height) const
{
    auto* cell = new MCYouKonwTableViewCell;
    const qreal needed = cell->creatUI();
    if (height)
        *height = needed;
    return cell;
}

int MCOnePriceViewController::numberOfSections(platform::TableView*)
{
    return 3;
}

int MCOnePriceViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    return section == 2 ? 2 : 1;
}

qreal MCOnePriceViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case 0:
        return MCPiceDetialForCarTableViewCell::kHeight;
    case 1:
        return MCInputPriceTableViewCell::kHeight;
    default:
        if (indexPath.row == 1)
            return kGapRowHeight;
        qreal height = 0;
        // The rules cell is built just to be measured and deleted at once, so each height query
        // for this row costs a full layout.
        delete rulesRow(&height);
        return height;
    }
}

qreal MCOnePriceViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    // The 36 is repeated in viewForHeaderInSection, where the published header is drawn to that
    // height; change both together.
    return section == 0 ? 36 : headerHeight();
}

QWidget* MCOnePriceViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section == 0)
        return OfferStyle::publishedHeader(m_cellCarModel->time(), 36);
    if (section == 1)
        return countHeader(QStringLiteral("已有使用一口价功能"), QStringLiteral("暂无人使用报价功能"), headerHeight(),
                           OfferStyle::pageGrey());
    return OfferStyle::noteHeader(QStringLiteral("一口价须知"), headerHeight(), OfferStyle::pageGrey());
}

platform::TableViewCell* MCOnePriceViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                         const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        // This is the one cell taken from the reuse queue, so creatCell may be filling a cell that
        // has already been shown.
        auto* cell = table->dequeueReusableCell<MCPiceDetialForCarTableViewCell>(
            MCPiceDetialForCarTableViewCell::kReuseIdentifier);
        if (!cell)
            cell = new MCPiceDetialForCarTableViewCell;
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        cell->creatCell(m_cellCarModel);
        m_listCell = cell;
        if (testsOrder()) {
            const QString state = m_cellCarModel->state();
            // m_orderPassBy lets this run once: with state "2" and the flag set, the flag is
            // cleared, the timer stops and the button turns grey and inactive. Later builds of the
            // cell skip the block.
            if (state != QLatin1String("0") && !state.isEmpty() && m_orderPassBy) {
                m_orderPassBy = false;
                dateTimer->stop();
                bar()->confirmButton()->setBackgroundColor(OfferStyle::grey());
                bar()->setConfirmButtonState(false);
            }
        }
        return cell;
    }
    if (indexPath.section == 1)
        return priceRow();
    if (indexPath.row == 0)
        return rulesRow(nullptr);
    // The blank row below the rules; its 74 units come from kGapRowHeight.
    auto* gap = new platform::TableViewCell;
    gap->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    platform::View::fillBackground(gap->contentView(), OfferStyle::pageGrey());
    return gap;
}
