/*
 * Loads the offers on one order and drives a two-section table from them: the order summary, then
 * the offers or a single placeholder row. The table and the bottom bar are made only when the
 * first successful reply arrives; later replies just reload. A one-second timer reloads the table,
 * and the summary row decides on each pass whether the order is still live, stopping the timer and
 * disabling the bar when it is not. The result, m_orderPassBy, is what the offer rows and the
 * placeholder go by. Taps lead to acceptance or to a further screen that shares the same order
 * record.
 */
#include "offers/MCPriceDetailedViewController.h"

#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "net/ReplyJudgement.h"
#include "offers/MCBusinessPriceTableViewCell.h"
#include "offers/MCBusinessPriceViewController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCOnePriceViewController.h"
#include "offers/MCPiceDetialForCarTableViewCell.h"
#include "offers/OfferAcceptance.h"
#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMBusinessPriceModel.h"
#include "sell/MMSaleCarCellModel.h"

namespace {

// Exists for its initialiser, which registers the screen under this name without anyone calling
// into this code.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCPriceDetailedViewController>(
    "MCPriceDetailedViewController");

constexpr qreal kBarHeight = 74;

// A record without a state counts as open, like "0".
bool isOpen(const QString& state)
{
    return state == QLatin1String("0") || state.isEmpty();
}

} // namespace

MCPriceDetailedViewController::MCPriceDetailedViewController(QObject* parent)
    : PagedListViewController(parent)
{
}

// The record is shared, not copied: when the summary cell sets an expired order to "1", every
// holder of the pointer sees it.
void MCPriceDetailedViewController::setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model)
{
    m_cellCarModel = std::move(model);
}

void MCPriceDetailedViewController::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    // The table callbacks dereference the record without a check, so an empty one stands in when
    // none was set.
    if (!m_cellCarModel)
        m_cellCarModel = std::make_shared<MMSaleCarCellModel>();
    creatFaildUI();
}

void MCPriceDetailedViewController::viewWillAppear(bool animated)
{
    PagedListViewController::viewWillAppear(animated);
    // On the first appearance there is no table yet and build starts the timer instead. On a
    // return the timer starts even for a closed order; the summary row stops it again at the next
    // reload.
    if (m_tableView)
        dateTimer->start(1, [this] { m_tableView->reloadData(); });
    // Goes back to the first page, so offers that arrived while another screen was on top are
    // picked up.
    m_maxID = 0;
    queryListRequest(0, kPageSize, false);
}

void MCPriceDetailedViewController::setButtonString()
{
    PagedListViewController::setButtonString();
    titleString = QStringLiteral("报价详情");
}

void MCPriceDetailedViewController::queryListRequest(qint64 id, qint64 counterNumber, bool increment)
{
    // Made on first use and kept, because headers, rows and acceptance read their counts and
    // offers from the same object. The table exists only after a reply, so those callbacks can
    // rely on it.
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    // The page size goes before the start position here, the reverse of this method's own
    // parameters.
    saleCarViewModel->listBusinessPrice(m_cellCarModel->guid(), QString::number(counterNumber), QString::number(id),
                                        increment, [this](const QString& result) {
                                            hideHUD(true, 0);
                                            // Anything but "YES" is a failure: m_dataArray and
                                            // m_maxID stay as they were and only the retry button
                                            // is offered.
                                            if (result != QLatin1String("YES")) {
                                                showRetryButton(kFailedTitle);
                                                return;
                                            }
                                            m_dataArray = saleCarViewModel->priceArray();
                                            // A count, not an offer's id: with 20 offers in the
                                            // list it is 20.
                                            m_maxID = m_dataArray.size();
                                            if (!m_tableView)
                                                build();
                                            else
                                                m_tableView->reloadData();
                                            // Brings the list back after an earlier failure had
                                            // put the retry button up.
                                            m_tableView->show();
                                            failedButton->hide();
                                        });
}

void MCPriceDetailedViewController::build()
{
    const qreal W = OfferStyle::screenWidth();
    const qreal H = OfferStyle::screenHeight();
    auto* bar = new MCBottomButtonView;
    ComponentFactory::place(bar, QRectF(0, H - kBarHeight, W, kBarHeight), view());
    bar->creatUI(0.8, 0.95, QStringLiteral("一口价"));
    connect(bar->confirmButton(), &QAbstractButton::clicked, this, [this] { openOnePrice(); });
    // Set before the table gets its data source, since the summary row may disable this bar as
    // soon as it is made.
    m_bar = bar;

    // The timer first: the summary row stops it when the order is no longer open.
    dateTimer->start(1, [this] { m_tableView->reloadData(); });
    m_tableView = new PQTableView(platform::TableView::Style::Plain);
    // The table fills the space between the top 64 and the bar: on a height of 812 it gets 812 -
    // 64 - 74 = 674.
    ComponentFactory::place(m_tableView, QRectF(0, 64, W, H - 64 - kBarHeight), view());
    // The delegate first: rows laid out before it gives their heights would be made at the default height.
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setDataSource(this);
    m_tableView->setBackgroundColor(OfferStyle::pageGrey());
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->hasRefreshViewWithHeader(true, true, this);
}

int MCPriceDetailedViewController::numberOfSections(platform::TableView*)
{
    return 2;
}

int MCPriceDetailedViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    if (section == 0)
        return 1;
    // An empty list still has one row, which carries the placeholder. Code that takes a row as an
    // offer must therefore check m_dataArray first.
    return m_dataArray.isEmpty() ? 1 : int(m_dataArray.size());
}

qreal MCPriceDetailedViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return MCPiceDetialForCarTableViewCell::kHeight;
    // The placeholder height must match the panel that emptyRow builds, which uses the same H -
    // 255.
    return m_dataArray.isEmpty() ? OfferStyle::screenHeight() - 255 : MCBusinessPriceTableViewCell::kHeight;
}

qreal MCPriceDetailedViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 0 ? 36 : 33;
}

QWidget* MCPriceDetailedViewController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section == 0)
        return OfferStyle::publishedHeader(m_cellCarModel->time(), 36);
    if (m_dataArray.isEmpty()) {
        return OfferStyle::noteHeader(m_cellCarModel->state() == QLatin1String("10")
                                          ? QStringLiteral("暂无商家抢单,请耐心等待...")
                                          : QStringLiteral("暂无报价，请耐心等待..."),
                                      33, OfferStyle::pageGrey());
    }
    QWidget* header = OfferStyle::noteHeader(QString(), 33, OfferStyle::pageGrey());
    // Despite its name, NOReadCount is shown as the number of dealers who made an offer; the
    // unread number is that total less WaitCOnt. A total of 12 and a WaitCOnt of 9 give
    // "12个商家已报价，3个报价待查看".
    const QString total = saleCarViewModel->NOReadCount();
    const QString unread = QString::number(ReplyJudgement::integerValue(total)
                                           - ReplyJudgement::integerValue(saleCarViewModel->WaitCOnt()));
    const QString middle = QStringLiteral("个商家已报价，");
    AttributedText text(total + middle + unread + QStringLiteral("个报价待查看"));
    // Ranges are start and length, taken from the string sizes so they hold for any number of
    // digits. In the example the red range is 0, 2 and the orange one starts at 2 + 7 = 9 with
    // length 1.
    text.addColor(0, int(total.size()), Qt::red);
    text.addColor(int(total.size() + middle.size()), int(unread.size()), OfferStyle::orange());
    if (auto* line = header->findChild<platform::Label*>())
        text.applyTo(line);
    return header;
}

platform::TableViewCell* MCPriceDetailedViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                              const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto* cell = table->dequeueReusableCell<MCPiceDetialForCarTableViewCell>(
            MCPiceDetialForCarTableViewCell::kReuseIdentifier);
        if (!cell)
            cell = new MCPiceDetialForCarTableViewCell;
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        // Must come before the next steps: it saves the time and period that dateFaildwightModel
        // needs, and may turn an open order into "1", so the state is read only afterwards.
        cell->creatCell(m_cellCarModel);
        m_listCell = cell;
        // Also rewrites the state line while time is left, so a state such as "2" shows the
        // countdown in place of the text creatCell had just drawn.
        m_orderPassBy = cell->dateFaildwightModel(*m_cellCarModel);
        const QString state = m_cellCarModel->state();
        if (!isOpen(state))
            m_orderPassBy = false;
        // Reached when time has run out or the state is neither "0" nor empty. There is nothing
        // left to count down, so the reloads end too.
        if (!m_orderPassBy) {
            dateTimer->stop();
            if (m_bar) {
                m_bar->confirmButton()->setBackgroundColor(OfferStyle::grey());
                m_bar->setConfirmButtonState(false);
            }
        }
        // Done after the stop on purpose of order: for "2" and "10" the timer is off and the bar
        // disabled, yet the offer buttons stay live and the placeholder reads "订单已发出". Moved above
        // the block, it would keep both running.
        if (state == QLatin1String("2") || state == QLatin1String("10"))
            m_orderPassBy = true;
        return cell;
    }

    if (m_dataArray.isEmpty()) {
        auto* cell = new platform::TableViewCell;
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        emptyRow(cell);
        return cell;
    }

    const MMBusinessPriceModel offer = MMBusinessPriceModel::initModelWithDic(m_dataArray.value(indexPath.row).toMap());
    auto* cell = table->dequeueReusableCell<MCBusinessPriceTableViewCell>(
        MCBusinessPriceTableViewCell::kReuseIdentifier);
    if (!cell) {
        cell = new MCBusinessPriceTableViewCell;
        // Bound once: a reused row acts on the offer it shows at the time of the tap. A disabled button
        // takes no tap.
        QPointer<MCBusinessPriceTableViewCell> row = cell;
        cell->acceptPriceButton()->addTarget(this, [this, row](platform::Button*) {
            if (const std::optional<QVariantMap> offer = offerShownBy(row))
                accept(MMBusinessPriceModel::initModelWithDic(*offer).priceGUID());
        });
        cell->cutPriceButton()->addTarget(this, [this, row](platform::Button*) {
            if (const std::optional<QVariantMap> offer = offerShownBy(row))
                bargain(*offer);
        });
    }
    cell->creatUI(offer);
    // Uses the value the summary row set last. It starts as false, so offer rows made before any
    // summary row would have dead buttons.
    cell->setButtonStateEnable(m_orderPassBy);
    return cell;
}

// Looks the offer up at the time of the tap instead of keeping it in the handler, because reuse
// and reloads change which offer a row shows.
std::optional<QVariantMap> MCPriceDetailedViewController::offerShownBy(platform::TableViewCell* cell) const
{
    const std::optional<platform::IndexPath> at = cell && m_tableView ? m_tableView->indexPathForCell(cell)
                                                                      : std::nullopt;
    // Rejects a row that has left the table, the summary row, and an index beyond a list that has
    // since become shorter. The handlers then do nothing.
    if (!at || at->section != 1 || at->row >= m_dataArray.size())
        return std::nullopt;
    return m_dataArray.at(at->row).toMap();
}

QWidget* MCPriceDetailedViewController::emptyRow(platform::TableViewCell* cell)
{
    const qreal W = OfferStyle::screenWidth();
    const qreal H = OfferStyle::screenHeight();
    platform::View* panel = ComponentFactory::viewWithFrame(QRectF(0, 0, W, H - 255), cell->contentView());
    // Places two lines of 25 with a gap of 25 between them: a height of 812 gives Y = (812 - 329)
    // / 3 = 161, so they start at 136 and 186.
    const qreal Y = (H - 329) / 3;
    if (m_orderPassBy) {
        OfferStyle::label(QRectF(0, Y - 25, W, 25), OfferStyle::orange(), 18, QStringLiteral("订单已发出"), panel,
                          Qt::AlignCenter);
        const QString waiting = m_cellCarModel->state() == QLatin1String("10") ? QStringLiteral("%1个商家等待抢单")
                                                                               : QStringLiteral("%1个商家将为您报价");
        OfferStyle::label(QRectF(0, Y + 25, W, 25), OfferStyle::orange(), 18,
                          waiting.arg(saleCarViewModel->businessCount()), panel, Qt::AlignCenter);
    } else {
        OfferStyle::label(QRectF(0, Y - 25, W, 25), OfferStyle::grey(), 18, QStringLiteral("订单已过期"), panel,
                          Qt::AlignCenter);
    }
    return panel;
}

void MCPriceDetailedViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    // The summary row and the placeholder have nothing to open; they are only deselected.
    if (indexPath.section != 1 || m_dataArray.isEmpty())
        return;
    auto* detail = new MCBusinessPriceViewController;
    detail->setCellCarModel(m_cellCarModel);
    detail->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
    pushOnNavigationController(detail);
}

void MCPriceDetailedViewController::accept(const QString& priceGUID)
{
    // Acceptance names the order by saleGUID(), whereas the list is requested by guid(); the two
    // are not interchangeable.
    priceModel = OfferAcceptance::model(priceGUID, m_cellCarModel->saleGUID());
    OfferAcceptance::confirm(this, saleCarViewModel, priceModel);
}

void MCPriceDetailedViewController::bargain(const QVariantMap& offer)
{
    const MMBusinessPriceModel model = MMBusinessPriceModel::initModelWithDic(offer);
    auto* cut = new MCCutPriceViewController;
    // The screen gets the order, the offer and the offer's id before it is pushed, so all three
    // are there when it loads.
    cut->setCellCarModel(m_cellCarModel);
    cut->setBusinessPriceModel(model);
    cut->setPriceGUID(model.priceGUID());
    pushOnNavigationController(cut);
}

void MCPriceDetailedViewController::openOnePrice()
{
    auto* onePrice = new MCOnePriceViewController;
    // No offer is passed: a one-price order concerns the order alone, not a dealer's offer.
    onePrice->setCellCarModel(m_cellCarModel);
    pushOnNavigationController(onePrice);
}
