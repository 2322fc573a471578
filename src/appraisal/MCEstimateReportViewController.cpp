/*
 * Loads one appraisal report and builds the page from it, then fills two chart rows as further
 * replies arrive. request drives the page: a successful report rebuilds the table, header and sell
 * bar, and then asks for the price trend and the stock by the report's carID. Results live in the
 * view model, and cellForRowAtIndexPath draws whatever is there at each reload. A tap on a
 * condition in the header changes m_type and redraws the trend without a new request.
 */
#include "appraisal/MCEstimateReportViewController.h"

#include "appraisal/MCEstimateHeaderView.h"
#include "appraisal/MCEstimateItemTableViewCell.h"
#include "appraisal/MCEstimateViewModel.h"
#include "appraisal/MCExistCarTableViewCell.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "platform/Button.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MMSaleCarPrefillModel.h"

namespace {

constexpr qreal kBarHeight = 74;
const QColor kBand(238, 239, 244);

} // namespace

MCEstimateReportViewController::MCEstimateReportViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCEstimateReportViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // Starts on the average condition.
    m_type = 1;
    request();
}

void MCEstimateReportViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("评估报告");
}

void MCEstimateReportViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(true);
}

void MCEstimateReportViewController::setRightBarButtionItemHidden()
{
    rightButton->show();
}

void MCEstimateReportViewController::retry()
{
    // The HUD shown here is taken down by hideHUD in the reply, on success and failure alike.
    showHUDWithState(QString());
    request();
}

void MCEstimateReportViewController::request()
{
    if (!m_estimateViewModel)
        m_estimateViewModel = new MCEstimateViewModel(this);
    m_estimateViewModel->getReportByGUID(m_reportGUID, [this](const QString& result) {
        hideHUD(false, 0);
        if (result != QLatin1String("YES")) {
            // On a first load that fails, neither the table nor the bar has been built, hence the
            // null checks.
            if (m_tableView)
                m_tableView->hide();
            if (m_sellBar)
                m_sellBar->hide();
            failedButton->show();
            failedButton->raise();
            return;
        }
        // Runs only after "YES", because it dereferences the report model, which is stored before
        // the completion is called. It leaves the table and bar hidden, so they are shown right
        // after.
        creatTableView();
        m_tableView->show();
        if (m_sellBar)
            m_sellBar->show();
        failedButton->hide();
        m_tableView->reloadData();
        const QString carID = m_estimateViewModel->reportModel()->carID;
        const auto reload = [this](const QString& answer) {
            // A failed trend or stock request is not reported: its row simply stays blank while
            // the rest of the page works.
            if (answer == QLatin1String("YES") && m_tableView)
                m_tableView->reloadData();
        };
        // Neither request waits for the other. Each success reloads the table, and a row whose
        // model has not arrived keeps its plain cell.
        m_estimateViewModel->getPriceLine(carID, reload);
        m_estimateViewModel->getStoreCarNumber(carID, reload);
    });
}

void MCEstimateReportViewController::creatTableView()
{
    // A retry after a later failure builds everything anew.
    delete m_tableView;
    // On short screens the bar was handed to the table as its footer. If it was destroyed along
    // with the table, the QPointer is already null and this delete does nothing.
    delete m_sellBar;
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_tableView = new platform::TableView(platform::TableView::Style::Plain);
    ComponentFactory::place(m_tableView, QRectF(0, 64, screen.width(), screen.height() - 64), view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);

    auto* header = new MCEstimateHeaderView;
    m_headerView = header;
    platform::observe(header, &MCEstimateHeaderView::selectStringChanged, this, [this](QString value) {
        // The handler sets the string back to MCStateDefault itself, and this return keeps that
        // reset from being read as a condition. A tap giving "2" sets m_type to 2, resets the
        // string and redraws the trend. Text that is not a number would become 0, the poor
        // condition.
        if (value == MCStateDefault)
            return;
        m_type = value.toInt();
        m_headerView->setSelectString(MCStateDefault);
        if (m_tableView)
            m_tableView->reloadData();
    });
    // The height is known only once creatUI has laid out the content. reportModel() returns a
    // copy, so the object passed here lasts just for this statement.
    const double height = header->creatUI(*m_estimateViewModel->reportModel());
    header->setGeometry(QRectF(0, 0, screen.width(), height).toRect());
    m_tableView->setTableHeaderView(header);

    auto* bar = new MCBottomButtonView;
    m_sellBar = bar;
    if (screen.height() == 480) {
        // Short screens: the bar ends the list and scrolls with it.
        bar->setGeometry(QRectF(0, 0, screen.width(), kBarHeight).toRect());
        bar->creatUI(1, 1, QStringLiteral("现在卖车"));
        m_tableView->setTableFooterView(bar);
    } else {
        // Here the bar stays fixed over the bottom 74 points of the table, and the single row of
        // section 1 lets the charts scroll clear of it.
        ComponentFactory::place(bar, QRectF(0, screen.height() - kBarHeight, screen.width(), kBarHeight), view());
        bar->creatUI(0.5, 0.95, QStringLiteral("现在卖车"));
    }
    bar->confirmButton()->addTarget(this, [this](platform::Button*) { sellNow(); });
    // Hidden until request shows both, once the build is complete.
    m_tableView->hide();
    bar->hide();
}

void MCEstimateReportViewController::sellNow()
{
    // The optional is empty until a report has loaded, and dereferencing it then would be
    // undefined.
    if (!m_estimateViewModel || !m_estimateViewModel->reportModel())
        return;
    auto* form = new MCCarMessageViewController;
    // The form gets its prefill before the push, so the data is in place when the page opens.
    form->setReportModel(MMSaleCarPrefillModel::initModelWithDic(m_estimateViewModel->reportModel()->saleCarPrefill()));
    pushOnNavigationController(form);
}

int MCEstimateReportViewController::numberOfSections(platform::TableView*)
{
    return 2;
}

int MCEstimateReportViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    // Section 0 holds the trend in row 0 and the stock in row 1; section 1 is one spacer row.
    return section == 0 ? 2 : 1;
}

qreal MCEstimateReportViewController::heightForRowAtIndexPath(platform::TableView*,
                                                              const platform::IndexPath& indexPath)
{
    // Chart rows have their full height even while blank, so the page does not jump when a reply
    // comes in.
    return indexPath.section == 0 ? MCChartTableViewCell::kCellHeight : kBarHeight;
}

platform::TableViewCell* MCEstimateReportViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath& indexPath)
{
    // Made anew each time: a chart is drawn from the records as they stand.
    if (indexPath.section == 0 && indexPath.row == 0 && m_estimateViewModel->priceLineModel()) {
        auto* cell = new MCEstimateItemTableViewCell;
        cell->creatUI(*m_estimateViewModel->priceLineModel(), m_type);
        return cell;
    }
    if (indexPath.section == 0 && indexPath.row == 1 && m_estimateViewModel->storeNumberModel()) {
        auto* cell = new MCExistCarTableViewCell;
        cell->creatUI(*m_estimateViewModel->storeNumberModel());
        return cell;
    }
    // Stands in for a chart still awaited, in white, and for the spacer, in the band colour.
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(indexPath.section == 0 ? QColor(Qt::white) : kBand);
    return cell;
}
