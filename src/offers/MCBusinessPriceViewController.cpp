/*
 * Loads one offer's details and shows them in a two-section table with a rating popup above it.
 * viewDidLoad starts the request, and its success callback stores the detail model, then builds
 * the table and the hidden popup, so neither exists before the reply. Tapping the rating row shows
 * the popup; confirming it sends the grade, which on success is written into the detail model
 * before the table reloads. The two buttons lead to the acceptance dialog and to the counter-price
 * screen. Cells and headers are built from the models on each request, so a changed model needs
 * only reloadData to show.
 */
#include "offers/MCBusinessPriceViewController.h"

#include "common/ComponentFactory.h"
#include "common/StringAdditions.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCEvaluateTableViewCell.h"
#include "offers/MCMapView.h"
#include "offers/MCPriceButtonTableViewCell.h"
#include "offers/MCPriceForBusinessTableViewCell.h"
#include "offers/MCStarView.h"
#include "offers/OfferAcceptance.h"
#include "offers/OfferStyle.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "sell/MCSaleCarViewModel.h"
#include "sell/MMSaleCarCellModel.h"

#include <cmath>

namespace {

// The map is 230 high with a margin of 10 above and below it, which makes 250; change this
// together with the frame in cellForRowAtIndexPath.
constexpr qreal kMapRowHeight = 250;

// One part of a position: a decimal number and nothing else.
std::optional<double> degrees(const QString& part)
{
    bool ok = false;
    const double value = part.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// The car model starts as an empty object, not null, because the header, rate() and
// showAlertView() dereference it unchecked. For the same reason setCellCarModel must not be given
// null.
MCBusinessPriceViewController::MCBusinessPriceViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_cellCarModel(std::make_shared<MMSaleCarCellModel>())
{
}

std::optional<platform::LocationCoordinate2D> MCBusinessPriceViewController::positionOf(const QString& businessGPS)
{
    const QStringList parts = businessGPS.split(QLatin1Char(','));
    // split keeps empty parts: "31.2," still has two and fails in degrees(), while "1,2,3" has
    // three and is turned down here.
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = degrees(parts.at(0));
    const std::optional<double> longitude = degrees(parts.at(1));
    // The limits are inclusive, so "90,180" is a position. A swapped pair such as "121.47,31.23"
    // gives none, since 121.47 is no latitude.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return platform::LocationCoordinate2D{*latitude, *longitude};
}

void MCBusinessPriceViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), Qt::white);
    priceDetial();
}

void MCBusinessPriceViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("报价明细");
}

void MCBusinessPriceViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
    leftButton->setEnabled(true);
}

void MCBusinessPriceViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
    leftButton->show();
}

void MCBusinessPriceViewController::priceDetial()
{
    // Created once and parented to this controller, which therefore frees it. rate() and
    // showAlertView() use the same object without a null check.
    if (!saleCarViewModel)
        saleCarViewModel = new MCSaleCarViewModel(this);
    saleCarViewModel->priceDetailedRequest(m_businessPriceModel.priceGUID(), [this](const QString& result) {
        // Any result other than "YES" is itself the error text to show. The page then stays
        // without table and popup.
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // The model must be stored before the table is built, because the cells and the address
        // header read it. The popup comes last so that it is stacked above the table.
        m_priceDetailedModel = saleCarViewModel->priceDetialModel();
        creatTableView();
        selectEvaluate();
    });
}

void MCBusinessPriceViewController::creatTableView()
{
    const qreal W = OfferStyle::screenWidth();
    const qreal H = OfferStyle::screenHeight();
    // A repeated call replaces the table. deleteLater keeps the old one alive until control
    // returns to the event loop.
    if (m_tableView)
        m_tableView->deleteLater();
    m_tableView = new platform::TableView(platform::TableView::Style::Plain);
    // The top 64 units stay free and the table takes the rest: 603 of a screen height of 667.
    ComponentFactory::place(m_tableView, QRectF(0, 64, W, H - 64), view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    // Comes after the data source and the delegate are set, since rows and heights are asked of
    // them.
    m_tableView->reloadData();
}

void MCBusinessPriceViewController::selectEvaluate()
{
    if (m_starView)
        m_starView->deleteLater();
    m_starView = new MCStarView(QRectF(0, 0, OfferStyle::screenWidth(), OfferStyle::screenHeight()), view());
    m_starView->setStarNumberComplete([this](const QString& result) {
        // The popup goes away on every answer, but only "YES" goes on to send the grade.
        m_starView->hide();
        if (result == QLatin1String("YES"))
            rate();
    });
    m_starView->hide();
}

void MCBusinessPriceViewController::rate()
{
    // The popup cannot confirm without a star; nothing to send otherwise.
    if (!m_starView->gradeString())
        return;
    // Copied before the request, so that the callback records the grade that was sent even if
    // another star is picked in the meantime.
    const QString grade = *m_starView->gradeString();
    MMEditPriceModel model;
    model.setPriceGUID(m_priceDetailedModel.priceGUID());
    model.setType(QStringLiteral("1"));
    model.setMessage(grade);
    model.setSaleGUid(m_cellCarModel->saleGUID());
    saleCarViewModel->priceEditRequest1(model, [this, grade](const QString& result) {
        if (result != QLatin1String("YES")) {
            showErrorHUD(result);
            return;
        }
        // Updating the local model spares a second detail request; the reload then rebuilds the
        // star row from it.
        m_priceDetailedModel.setGrade(grade);
        m_tableView->reloadData();
    });
}

// Needs a successful priceDetial() first, which supplies both the view model and the detail's
// priceGUID. The accept button meets this, as its table is built only after that.
void MCBusinessPriceViewController::showAlertView()
{
    priceModel = OfferAcceptance::model(m_priceDetailedModel.priceGUID(), m_cellCarModel->saleGUID());
    OfferAcceptance::confirm(this, saleCarViewModel, priceModel);
}

void MCBusinessPriceViewController::bargain()
{
    // The new screen gets all its models before it is pushed, because its rows and headers are
    // built from them.
    auto* cut = new MCCutPriceViewController;
    cut->setCellCarModel(m_cellCarModel);
    cut->setBusinessPriceModel(m_businessPriceModel);
    cut->setPriceDetailedModel(m_priceDetailedModel);
    cut->setPriceGUID(m_businessPriceModel.priceGUID());
    pushOnNavigationController(cut);
}

// Used both to measure the address header and to fill it, so the height fits the text shown.
QString MCBusinessPriceViewController::addressText() const
{
    return QStringLiteral("商家地址：%1").arg(m_priceDetailedModel.businessAddress());
}

int MCBusinessPriceViewController::numberOfSections(platform::TableView*)
{
    return 2;
}

int MCBusinessPriceViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    return section == 0 ? 3 : 1;
}

qreal MCBusinessPriceViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    const bool tall = OfferStyle::isTall();
    if (indexPath.section == 1)
        return kMapRowHeight;
    switch (indexPath.row) {
    case 0:
        return 100;
    case 1:
        // MCEvaluateTableViewCell works out the same 55 or 45 for itself and draws its bottom line
        // at that height less 1, so the two must change together.
        return tall ? 55 : 45;
    default:
        return tall ? 73 : 63;
    }
}

qreal MCBusinessPriceViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    if (section == 0)
        return OfferStyle::isTall() ? 55 : 45;
    const qreal W = OfferStyle::screenWidth();
    // Font size and width must match the address label in viewForHeaderInSection. On a screen 375
    // wide the text wraps at 341, and a text 40 high gives a header of 70.
    return StringAdditions::measureTextSize(addressText(), platform::Font::system(16), W - 34).height() + 30;
}

QWidget* MCBusinessPriceViewController::viewForHeaderInSection(platform::TableView* table, int section)
{
    const qreal W = OfferStyle::screenWidth();
    const qreal height = heightForHeaderInSection(table, section);
    auto* header = new platform::View;
    header->resize(int(W), int(height));
    platform::View::fillBackground(header, Qt::white);
    if (section == 0) {
        OfferStyle::label(QRectF(17, 0, W, height), Qt::black, 16, m_cellCarModel->vehicleString(), header);
        OfferStyle::line(QRectF(0, height - 1, W, 1), header);
    } else {
        platform::Label* address = OfferStyle::label(QRectF(17, 0, W - 34, height), Qt::black, 16, addressText(),
                                                     header);
        // Zero lifts the line limit, so a long address can wrap within the measured height.
        address->setNumberOfLines(0);
    }
    return header;
}

platform::TableViewCell* MCBusinessPriceViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                              const platform::IndexPath& indexPath)
{
    if (indexPath.section == 1) {
        auto* cell = new platform::TableViewCell;
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        platform::View::fillBackground(cell->contentView(), OfferStyle::pageGrey());
        const std::optional<platform::LocationCoordinate2D> place = positionOf(m_priceDetailedModel.businessGPS());
        m_mapView = new MCMapView(QRectF(10, 10, OfferStyle::screenWidth() - 20, 230), cell->contentView());
        // Without a valid position both values are kNoPosition, the pair for which MCMapView shows
        // its notice instead of a pin.
        m_mapView->creatUI(place ? place->latitude : MCMapView::kNoPosition,
                           place ? place->longitude : MCMapView::kNoPosition);
        return cell;
    }
    // These cells are made anew and not reused, so each creatUI runs on a fresh cell and no button
    // collects a second handler.
    switch (indexPath.row) {
    case 0: {
        auto* cell = new MCPriceForBusinessTableViewCell;
        cell->creatUI(m_priceDetailedModel);
        return cell;
    }
    case 1: {
        auto* cell = new MCEvaluateTableViewCell;
        cell->creatUI(m_priceDetailedModel.grade());
        return cell;
    }
    default: {
        auto* cell = new MCPriceButtonTableViewCell;
        cell->creatUI();
        cell->acceptPriceButton()->addTarget(this, [this](platform::Button*) { showAlertView(); });
        cell->cutPriceButton()->addTarget(this, [this](platform::Button*) { bargain(); });
        return cell;
    }
    }
}

void MCBusinessPriceViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    // Row 1 of section 0 is the rating row. Raising the popup puts it above a table that was
    // created after it.
    if (indexPath.section == 0 && indexPath.row == 1 && m_starView) {
        m_starView->show();
        m_starView->raise();
    }
}
