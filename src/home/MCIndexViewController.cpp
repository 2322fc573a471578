/*
 * Runs the home screen: it loads the index content, then shows a table with a banner on top and
 * rows for prices, all cars, the entry tiles, nearby dealers and the car categories. retry shows
 * the progress display and calls request, whose answer leads either to creatTableView or to the
 * failure view. Taps that choose cars write a filter into AppState and then switch to the market
 * tab. Taps on the entry tiles go through exitAction, which asks for a login first when needed and
 * then opens the entry screen.
 */
#include "home/MCIndexViewController.h"

#include "account/MCLoginViewController.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "buy/MCBuyCarIndexViewController.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/ScreenRegistry.h"
#include "home/MCFunctionTableViewCell.h"
#include "home/MCIndexViewModel.h"
#include "home/MCNearByTableViewCell.h"
#include "home/MMIndexMessage.h"
#include "home/MMMarketIndexSearchModel.h"
#include "net/ServerConfig.h"
#include "platform/Button.h"
#include "platform/FocusImageFrame.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "sell/MCSaleCarIndexViewController.h"

#include <QPalette>
#include <QPixmap>
#include <QUrl>

namespace {

// Registers the screen by name during static initialisation, before any of its objects exist.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCIndexViewController>("MCIndexViewController");

} // namespace

namespace {

const QColor kPageGrey(238, 239, 244);
const QColor kAccentOrange(255, 123, 50);
const QColor kDividerGrey(200, 199, 204);
constexpr qreal kNavHeight = 64;
// Width over height: a screen 400 wide gets a banner about 158 high.
constexpr qreal kBannerRatio = 2.53;
constexpr qreal kPriceStripHeight = 50;
constexpr int kPriceBands = 8;
constexpr int kMarketTab = 1;
const QString kLoginMarker = QStringLiteral("123");

// Describes the picture of a category row and the badge laid over it; a null badge means there is
// none, and the numbers after it are then not read.
struct Category
{
    const char* placeholder;
    const char* badge;
    qreal badgeX; // from the left; negative: from the image's right edge
    qreal badgeY;
    qreal badgeWidth;
    qreal badgeHeight;
};

// Rows 7, 9, …, 29 in order; a row's market category is its position here plus 1.
const Category kCategories[] = {
    {"首页准新车", nullptr, 0, 0, 0, 0},
    {"首页练手车", nullptr, 0, 0, 0, 0},
    {"首页全新车", nullptr, 0, 0, 0, 0},
    {"首页女性专享", "女性专享", 30, 35, 110, 67.55},
    {"首页运动系列", nullptr, 0, 0, 0, 0},
    {"首页萌宝专区", nullptr, 0, 0, 0, 0},
    {"首页珍藏精品", nullptr, 0, 0, 0, 0},
    {"首页折扣专区", nullptr, 0, 0, 0, 0},
    {"首页急售专区", nullptr, 0, 0, 0, 0},
    {"首页可迁全国", nullptr, 0, 0, 0, 0},
    {"首页高性价比", "高性价比", -130, 55, 110, 32.78},
    {"首页改装车", "改装车", 30, 45, 110, 49.16},
};

// Category rows are the odd ones in the range; the even rows between them fall through to the
// spacer.
bool isCategoryRow(int row)
{
    return row >= MCIndexViewController::kFirstCategoryRow && row <= MCIndexViewController::kLastCategoryRow
        && row % 2 == 1;
}

int categoryOfRow(int row)
{
    // Counts from 1: row 7 gives 1, row 9 gives 2 and row 29 gives 12. It holds only for rows that
    // pass isCategoryRow.
    return (row - MCIndexViewController::kFirstCategoryRow) / 2 + 1;
}

// The home rows are few and each is built for its place, so none is queued for reuse: a row that
// leaves the view is let go, and a queue that nothing takes from would only grow.
platform::TableViewCell* newCell()
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QString());
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

} // namespace

MCIndexViewController::MCIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

// Defined here, where the included types are complete, as the destruction of a std::unique_ptr
// member requires.
MCIndexViewController::~MCIndexViewController() = default;

void MCIndexViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_nearby = new NearbyDealerSearch(this);
    retry();
    // The price strip takes its labels from this model, so it has to be in place before the table
    // builds its first row.
    m_searchModel = std::make_unique<MMMarketIndexSearchModel>();
}

void MCIndexViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    m_nearby->screenWillAppear();
}

void MCIndexViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared()) {
        app->hideTabbar(false, false);
        // Coming back to the home screen drops the earlier choice. "0" is the value the all-cars
        // row sets too, and "9" is none of the price bands, whose tags run from 0 to 7.
        app->setCarType(QStringLiteral("0"));
        app->setPriceType(QStringLiteral("9"));
    }
    platform::View::fillBackground(view(), kPageGrey);
}

void MCIndexViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // The counterpart of screenWillAppear, so the nearby search learns of both ends of the
    // screen's time in view.
    m_nearby->screenWillDisappear();
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
}

void MCIndexViewController::setButtonString()
{
    titleString = QStringLiteral("首页");
    leftImageString.clear();
    rightImageString.clear();
}

void MCIndexViewController::retry()
{
    // The progress display goes up before the request, because the answer's handler is what takes
    // it down or replaces it with the error.
    showHUDWithState(QString(), platform::ProgressHUD::Mode::Indeterminate);
    request();
}

void MCIndexViewController::request()
{
    // Created on the first attempt and kept as a child of the screen, so further attempts use the
    // same object.
    if (!m_indexViewModel)
        m_indexViewModel = new MCIndexViewModel(this);
    m_indexViewModel->getIndexMessage([this](const QString& result) {
        // The result is either "YES" or the text to show as the error.
        if (result == QLatin1String("YES")) {
            // Stored before creatTableView runs, since the banner and the first category rows read
            // it.
            m_indexMessageModel = m_indexViewModel->indexMessageModel();
            hideHUD(true, 0);
            creatTableView();
            return;
        }
        showErrorHUD(result);
        creatFaildUI();
        failedButton->show();
    });
}

// --- The list.

void MCIndexViewController::creatTableView()
{
    failedButton->hide();
    // After a repeated load the table stays; only its banner is replaced and its rows are asked
    // for again.
    if (m_tableView) {
        m_tableView->setTableHeaderView(creatHeaderView());
        m_tableView->reloadData();
        return;
    }
    const QSizeF screen = platform::Screen::main().bounds().size();
    // It starts at 64 and is 114 shorter than the screen, so it ends 50 above the lower edge.
    m_tableView = ComponentFactory::tableViewWithFrame(QRectF(0, kNavHeight, screen.width(), screen.height() - 114),
                                                       platform::TableView::Style::Plain, this, this, view());
    m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableView->setTableHeaderView(creatHeaderView());
}

QWidget* MCIndexViewController::creatHeaderView()
{
    const qreal w = platform::Screen::main().width();
    const qreal h = w / kBannerRatio;
    auto* header = new platform::View;
    header->resize(int(w), int(h));
    QList<platform::FocusImageItem> items;
    // Without content the list is empty, and the banner is built with no pictures.
    const QStringList names = m_indexMessageModel ? m_indexMessageModel->imageArray() : QStringList();
    for (int i = 0; i < names.size(); ++i) {
        platform::FocusImageItem item;
        item.image = platform::Image::named(names.at(i), QSizeF(w, h));
        // Numbered from 1 for the reader: the first of three pictures is titled "1/3", while its
        // tag is 0.
        item.title = QStringLiteral("%1/%2").arg(i + 1).arg(names.size());
        item.tag = i;
        items.append(item);
    }
    // The extra 2 in height makes up for the start at -2, so the frame still ends at the header's
    // lower edge.
    new platform::FocusImageFrame(QRectF(0, -2, w, h + 2).toRect(), this, items, header);
    return header;
}

int MCIndexViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return kRowCount;
}

qreal MCIndexViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The tests here must match those in cellForRowAtIndexPath; a row known to only one of them
    // would get the wrong height for its content.
    const int row = indexPath.row;
    if (row == kPriceRow)
        return kPriceStripHeight;
    if (row == kAllCarsRow)
        return 35;
    if (row == kFunctionRow)
        return MCFunctionTableViewCell::kHeight;
    if (row == kNearByRow)
        return MCNearByTableViewCell::kHeight;
    // The same formula sizes the picture in categoryCell: at width 400 it is 380 / 3, about 126.7.
    if (isCategoryRow(row))
        return (platform::Screen::main().width() - 20) / 3;
    return 10;
}

platform::TableViewCell* MCIndexViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (row == kPriceRow)
        return priceStripCell();
    if (row == kAllCarsRow)
        return allCarsCell();
    if (row == kFunctionRow)
        return functionCell();
    if (row == kNearByRow)
        return nearByCell();
    if (isCategoryRow(row))
        return categoryCell(row);
    // Any row not claimed above is a grey gap between two others, 10 high.
    platform::TableViewCell* spacer = newCell();
    spacer->setBackgroundColor(kPageGrey);
    return spacer;
}

platform::TableViewCell* MCIndexViewController::priceStripCell()
{
    platform::TableViewCell* cell = newCell();
    cell->setBackgroundColor(kPageGrey);
    const qreal w = platform::Screen::main().width();
    // At width 400 a band is 320 / 3, about 106.7 wide, so less than four fit in view and the
    // strip visibly goes on to the right.
    const qreal bandWidth = (w - 80) / 3;
    platform::ScrollView* strip = ComponentFactory::scrollViewWithFrame(QRectF(0, 0, w, kPriceStripHeight),
                                                                        QSizeF(7 * bandWidth + 95, kPriceStripHeight),
                                                                        nullptr, cell->contentView());
    strip->setBounces(false);
    strip->setShowsHorizontalScrollIndicator(false);
    const QStringList labels = m_searchModel->priceArray();
    // Stops at whichever ends first, so a shorter label list leaves bands out instead of being
    // read past its end.
    for (int i = 0; i < kPriceBands && i < labels.size(); ++i) {
        platform::Button* band = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(i * bandWidth, 0, bandWidth, kPriceStripHeight), this,
            [this](platform::Button* sender) { changeBtnState(sender); }, strip->contentView());
        band->setBackgroundColor(Qt::white);
        band->setTitle(labels.at(i));
        band->setTitleColor(Qt::black);
        band->setTitleFont(platform::Font::system(16));
        // The tag is the band's index, which changeBtnState writes into AppState as the price
        // type.
        platform::setTag(band, i);
        // Both dividers are children of the band and so use its coordinates: one near its right
        // edge, the other near the bottom.
        ComponentFactory::viewWithFrame(QRectF(bandWidth - 2, 0, 1, kPriceStripHeight), band)
            ->setBackgroundColor(kDividerGrey);
        ComponentFactory::viewWithFrame(QRectF(0, 48, bandWidth, 1), band)->setBackgroundColor(kDividerGrey);
    }
    return cell;
}

platform::TableViewCell* MCIndexViewController::allCarsCell()
{
    platform::TableViewCell* cell = newCell();
    const qreal w = platform::Screen::main().width();
    // The bar has no action of its own; the row's selection is handled in didSelectRowAtIndexPath.
    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, 0, w, 35), cell->contentView());
    bar->setBackgroundColor(Qt::white);
    ComponentFactory::labelWithFrame(QRectF(0, 0, w, 35), kAccentOrange, Qt::AlignCenter, platform::Font::system(16),
                                     QStringLiteral("查看全部车辆"), bar);
    return cell;
}

platform::TableViewCell* MCIndexViewController::functionCell()
{
    auto* cell = new MCFunctionTableViewCell(platform::TableViewCell::Style::Default, QString());
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(Qt::white);
    // Builds the tiles and resets viewString before the observer below is attached, so that reset
    // is not taken for a tap.
    cell->creatUI();
    platform::observe(cell, &MCFunctionTableViewCell::viewStringChanged, this, [this](const QString& value) {
        // The default must be filtered out: it is not a number, toInt would make it 0, and 0 opens
        // the buying screen.
        if (value != MCStateDefault)
            exitAction(value.toInt());
    });
    return cell;
}

platform::TableViewCell* MCIndexViewController::nearByCell()
{
    auto* cell = new MCNearByTableViewCell(platform::TableViewCell::Style::Default, QString());
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(kPageGrey);
    cell->creatUI();
    return cell;
}

platform::TableViewCell* MCIndexViewController::categoryCell(int row)
{
    platform::TableViewCell* cell = newCell();
    cell->setBackgroundColor(Qt::transparent);
    // Categories count from 1 and the array from 0. The row has to have passed isCategoryRow, or
    // the index could lie outside the array.
    const Category& category = kCategories[categoryOfRow(row) - 1];
    const QSizeF size(platform::Screen::main().width(), (platform::Screen::main().width() - 20) / 3);
    // Made in the row's size; it stays as the picture when no path is found below.
    const QPixmap placeholder = platform::Image::named(QString::fromUtf8(category.placeholder), size);
    platform::ImageView* picture = ComponentFactory::imageViewWithFrame(QRectF(QPointF(), size), placeholder,
                                                                        cell->contentView());

    // The content names pictures for the first two categories only; the others keep their own.
    QString path;
    if (m_indexMessageModel && row == kFirstCategoryRow)
        path = m_indexMessageModel->nCImagePath();
    else if (m_indexMessageModel && row == kFirstCategoryRow + 2)
        path = m_indexMessageModel->tCImagePath();
    if (!path.isEmpty())
        platform::ImageLoader::shared().setImage(picture, QUrl(ServerConfig::uploadRootUrl() + path), placeholder);

    if (category.badge) {
        // A negative value counts back from the right edge: -130 at width 400 gives 270, and a
        // badge 110 wide then ends 20 short of the edge.
        const qreal x = category.badgeX < 0 ? size.width() + category.badgeX : category.badgeX;
        const QRectF frame(x, category.badgeY, category.badgeWidth, category.badgeHeight);
        // A child of the picture, so its frame is in the picture's coordinates and it is drawn on
        // top.
        ComponentFactory::imageViewWithFrame(
            frame, platform::Image::named(QString::fromUtf8(category.badge), frame.size()), picture);
    }
    return cell;
}

void MCIndexViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // Price and entry rows are absent here because their buttons and tiles handle their own taps;
    // a spacer does nothing.
    const int row = indexPath.row;
    AppState* app = AppState::shared();
    if (row == kAllCarsRow) {
        if (app) {
            app->setCarType(QStringLiteral("0"));
            // All cars means all: a dealer chosen on a dealer page no longer narrows the market.
            app->setBussinessGuid(QString());
        }
        showMarket();
    } else if (row == kNearByRow) {
        m_nearby->start();
    } else if (isCategoryRow(row)) {
        // Row 11 gives (11 - 7) / 2 + 1 = "3". The filter is written before the switch, so it is
        // already in place when the tab changes.
        if (app)
            app->setCarType(QString::number(categoryOfRow(row)));
        showMarket();
    }
}

// Tapping a banner picture has no effect.
void MCIndexViewController::foucusImageFrame(platform::FocusImageFrame*, const platform::FocusImageItem&)
{
}

void MCIndexViewController::changeBtnState(platform::Button* sender)
{
    // Only the price type changes here; the car type keeps the value it has.
    if (AppState* app = AppState::shared())
        app->setPriceType(QString::number(platform::tag(sender)));
    showMarket();
}

void MCIndexViewController::showMarket()
{
    // Without an AppState there is no tab to switch, and the screen stays as it is.
    if (AppState* app = AppState::shared())
        app->changeTabbar(kMarketTab);
}

// --- Entries and the login gate.

void MCIndexViewController::exitAction(int index)
{
    AppState* app = AppState::shared();
    // A missing AppState counts as not logged in, so the login screen is shown then too.
    if (app && app->loginState()) {
        openEntry(index);
        return;
    }
    auto* login = new MCLoginViewController;
    login->setPopViewContorller(kLoginMarker);
    login->setIsAdd(true);
    // The login screen is presented inside a navigation controller of its own, with the bar
    // hidden.
    auto* nav = new platform::NavigationController(login);
    nav->setNavigationBarHidden(true);
    if (app)
        app->setBack(QStringLiteral("1"));
    // The callback below runs later, when the login screen may already be gone; the guarded
    // pointer is then null and nothing is observed.
    QPointer<MCLoginViewController> watched(login);
    presentViewController(nav, true, [this, watched, index] {
        if (!watched)
            return;
        // The index is captured by value, so a successful login continues with the tile that was
        // tapped before it.
        platform::observe(watched.data(), &MCLoginViewController::stateStringChanged, this,
                          [this, index](const QString& state) {
                              if (state == QLatin1String("YES"))
                                  openEntry(index);
                          });
    });
}

void MCIndexViewController::openEntry(int index)
{
    platform::ViewController* entry = nullptr;
    // The cases follow the tile indices: tags 2100, 2101 and 2102 less kBuyTag.
    switch (index) {
    case 0:
        entry = new MCBuyCarIndexViewController;
        break;
    case 1:
        entry = new MCEstimateIndexViewController;
        break;
    case 2:
        entry = new MCSaleCarIndexViewController;
        break;
    default:
        // An unknown index leaves before the push, so a null screen is never handed on.
        return;
    }
    pushOnNavigationController(entry);
}
