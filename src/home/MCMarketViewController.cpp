/*
 * Shows a paged list of cars under a bar of filters. A filter is a service number with a request
 * value: setFilter stores the pair and queryListRequest sends it with the city, so presets,
 * panels, the brand picker, paging and retry share one request path. On appearing, the screen
 * takes its filter from AppState, or from the brand picker when it comes back from there. A
 * successful reply replaces m_dataArray, whose size is where the next page starts. viewDidLoad has
 * to run before any request, since it makes the table that the reply fills.
 */
#include "home/MCMarketViewController.h"

#include "buy/MMBuyCarRecommend.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/PQTableView.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "common/ZKNavComponentFactory.h"
#include "home/MCMarketTableViewCell.h"
#include "home/MCMarketViewModel.h"
#include "home/MMMarketListModel.h"
#include "home/MarketFilterPanels.h"
#include "net/ReplyJudgement.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/RefreshBaseView.h"
#include "platform/Screen.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QLabel>
#include <QPalette>

namespace {

// The variable exists so that the registration runs during static initialisation; nothing reads
// it.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMarketViewController>("MCMarketViewController");

} // namespace

namespace {

constexpr qreal kPanelTop = 104;
// With its header and footer each car takes 29 + 120 + 10 = 159 points of the list.
constexpr qreal kRowHeight = MCMarketTableViewCell::kHeight;
constexpr qreal kHeaderHeight = 29;
constexpr qreal kFooterHeight = 10;
const QColor kLineGrey(238, 239, 244);
const QString kHeaderIdentifier = QStringLiteral("MarketHeader");
const QString kFooterIdentifier = QStringLiteral("MarketFooter");
constexpr int kHeaderNameTag = 1;
constexpr int kHeaderDateTag = 2;
// The city button sits where the rows' text starts, so that its title shows whole.
constexpr qreal kCityButtonX = 17;

const QString kDefaultCity = QStringLiteral("西安");
const QString kDefaultCityInFull = QStringLiteral("陕西 西安");
const QString kCarTypeKey = QStringLiteral("CARTYPE");
const QString kNoCars = QStringLiteral("没有出售记录");
const QString kFailed = QStringLiteral("联网失败，点击重试");

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

// Whether the text is one of the decimal numbers from first to last.
bool isNumberIn(const QString& text, int first, int last)
{
    // Texts are compared, not converted: "3" matches, while "03", "3.0" and an empty text do not.
    // A cleared preset therefore never passes for number 0.
    for (int i = first; i <= last; ++i) {
        if (text == QString::number(i))
            return true;
    }
    return false;
}

} // namespace

MCMarketViewController::MCMarketViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_filterBar(this, SearchModel.buttonArray())
{
}

MCMarketViewController::~MCMarketViewController()
{
    // A screen that was never loaded has no table to release.
    if (tableView)
        tableView->freeRefreshView();
}

// --- Lifecycle ---------------------------------------------------------------------------------

void MCMarketViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatTableView();
    setUI();
    m_maxID = 0;
}

void MCMarketViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);

    // Back from the brand picker: its choice, if any, is the filter; once only.
    if (brandPickerOpen) {
        brandPickerOpen = false;
        const QVariant carType = WNTips::loadUserDefaults(kCarTypeKey);
        if (!WNTips::nullOfJudgment(carType)) {
            // The stored value is a map, of which only the BRAND text goes into the request.
            setFilter(QStringLiteral("30302"), carType.toMap().value(QStringLiteral("BRAND")).toString());
            queryListRequest(0, kPageSize, false);
        }
        // Leaving here keeps the bar as it was and, when no brand was chosen, the old filter and
        // list too. Going on would replace the brand filter with a preset or the default order.
        return;
    }

    const int preset = presetButton();
    m_filterBar.rebuild(preset, [this](platform::Button* sender) { selecSearchType(sender); });

    // The first order value is the fallback. The Category, Price and Dealer cases overwrite it
    // before they send anything, so only the default case asks with it. A filter chosen from a
    // panel before is dropped here as well.
    setFilter(QStringLiteral("30301"), SearchModel.orderValue().value(0));
    switch (preset) {
    case Category:
        carTypeChange();
        break;
    case Price:
        pricechagne();
        m_filterBar.revealLater(Brand);
        break;
    case Dealer:
        changeBUssinessG();
        break;
    default:
        queryListRequest(0, kPageSize, false);
        break;
    }
}

void MCMarketViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    // The tab bar is shown only while this screen is up: viewWillDisappear hides it again, so a
    // pushed screen comes up without it.
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCMarketViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
    allViewHidden();
}

void MCMarketViewController::setButtonString()
{
    titleString = QStringLiteral("翔驰名车");
    leftImageString.clear();
    rightImageString.clear();
}

void MCMarketViewController::backNavButton(platform::Button*)
{
    // The left button carries the city's name on this screen, so the back action opens the
    // province picker and pops nothing.
    chooseCity();
}

void MCMarketViewController::retry()
{
    // Only a failed request sets renetAdded. A reply without cars shows the same button under
    // another title but leaves the flag alone, so until some request has failed a retry does
    // nothing.
    if (renetAdded)
        renet();
}

// --- Presets and requests ----------------------------------------------------------------------

void MCMarketViewController::setFilter(const QString& service, const QVariant& value)
{
    // The three belong together: m_maxID counts the rows held under one filter, so it returns to 0
    // with a new one. The old count would make the next page start in the middle of another list.
    m_service = service;
    m_requestObject = value;
    m_maxID = 0;
}

int MCMarketViewController::presetButton() const
{
    // The first match wins: a category from 1 to 12, then a price band from 0 to 7, then a dealer.
    // With carType "5" and priceType "2" the result is Category. The dealer test is for null, so
    // an empty but non-null guid counts as a dealer. Without an AppState the answer is Order.
    AppState* app = AppState::shared();
    if (app && isNumberIn(app->carType(), 1, 12))
        return Category;
    if (app && isNumberIn(app->priceType(), 0, 7))
        return Price;
    if (app && !app->bussinessGuid().isNull())
        return Dealer;
    return Order;
}

void MCMarketViewController::carTypeChange()
{
    // Relies on presetButton having found the app and a number from 1 to 12. The number is used as
    // the index unchanged, so "5" takes the entry at index 5, and index 0 is not reached from a
    // preset.
    const int category = int(ReplyJudgement::integerValue(AppState::shared()->carType()));
    setFilter(QStringLiteral("30313"), SearchModel.carTypeArray().value(category));
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::pricechagne()
{
    // The band is one index into two parallel lists: band 2 sends the entries at index 2 of the
    // lower and the upper limits, in that order.
    const int band = int(ReplyJudgement::integerValue(AppState::shared()->priceType()));
    setFilter(QStringLiteral("30303"),
              QStringList{SearchModel.miniPriceValue().value(band), SearchModel.maxPriceValue().value(band)});
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::changeBUssinessG()
{
    const AppState* app = AppState::shared();
    // Kept: while no category or price band is chosen, every appearance shows this dealer's cars.
    setFilter(QStringLiteral("30314"), app->bussinessGuid());
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::queryListRequest(int id, int count, bool increment)
{
    // Made on the first request and kept for the later ones, with this screen as its parent.
    if (!marketViewModel)
        marketViewModel = new MCMarketViewModel(this);
    // The button starts with the short name, while the request carries province and city. Only
    // this one short name is expanded; any other city goes out as it was picked.
    if (m_cityString == kDefaultCity)
        m_cityString = kDefaultCityInFull;
    marketViewModel->listMarketRequest(m_requestObject, m_service, QString::number(count), QString::number(id),
                                       increment, m_cityString, [this, increment](const QString& result) {
                                           if (result == QLatin1String("YES")) {
                                               m_dataArray = marketViewModel->marketArray();
                                               // The array is taken over whole, for a further page
                                               // too, so its size is the start of the next page:
                                               // with 20 rows held, the footer asks from 20.
                                               m_maxID = int(m_dataArray.size());
                                               // Also when empty, so that a list shown again later holds no rows of before.
                                               tableView->reloadData();
                                               // A first page, of a new filter too, shows from its top: the
                                               // offset of a longer list before would show nothing.
                                               if (!increment)
                                                   tableView->setContentOffset(tableView->minimumContentOffset());
                                               if (!m_dataArray.isEmpty()) {
                                                   tableView->show();
                                                   failedButton->hide();
                                               } else {
                                                   // A reply without cars is a success, yet the button
                                                   // takes the list's place to say so.
                                                   showRetryButton(kNoCars);
                                               }
                                           } else {
                                               // A failure leaves m_dataArray and m_maxID as they
                                               // were; the table is only hidden, with its rows
                                               // still in it.
                                               showRetryButton(kFailed);
                                               renetAdded = true;
                                           }
                                           hideHUD(true, 0);
                                       });
}

void MCMarketViewController::showRetryButton(const QString& title)
{
    // Button and table take turns: this shows the one and hides the other, and renet or a reply
    // with cars turns them back.
    failedButton->setTitle(title);
    failedButton->show();
    failedButton->raise();
    tableView->hide();
}

void MCMarketViewController::renet()
{
    // The table comes back before the reply does, so rows of the last success can be seen while
    // the first page is asked for again with the stored filter and city.
    tableView->show();
    failedButton->hide();
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::chooseCity()
{
    m_panels->setLastButtonTag(Order);
    auto* picker = new MCSelectProvinceViewController;
    selectProvinceVC = picker;
    platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                      [this, picker](const QString& state) {
                          if (state != QLatin1String("YES"))
                              return;
                          picker->setSelectProvinceState(MCStateDefault);
                          const QString result = picker->resultString();
                          // A result with a space, such as "陕西 西安", is province and city, and the
                          // picker's city part is taken; one without a space is used whole. No
                          // request is sent here: viewWillAppear asks with the new city when this
                          // screen shows again.
                          m_cityString = result.contains(QLatin1Char(' ')) ? picker->cityStr() : result;
                          leftButton->setTitle(m_cityString);
                          leftButton->setGeometry(QRectF(leftButton->x(), 37, 120, 15).toRect());
                      });
    pushOnNavigationController(picker);
}

// --- Paging ------------------------------------------------------------------------------------

void MCMarketViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    // The control's identity tells the two pulls apart. The header asks for the first page again,
    // the footer for the rows after those held, both under the current filter. The control is
    // updated right after the request is sent, not in its completion.
    if (control == tableView->refreshView_header()) {
        m_maxID = 0;
        queryListRequest(0, kPageSize, false);
        tableViewStopandIsRefresh(true, control);
    } else if (control == tableView->refreshView_footer()) {
        queryListRequest(m_maxID, kPageSize, true);
        tableViewStopandIsRefresh(true, control);
    }
}

void MCMarketViewController::loadingIsCompleteToRefreshView(const QString& refreshType)
{
    // "重载" stands for the header and "分页加载" for the footer; another text changes nothing.
    if (refreshType == QStringLiteral("重载"))
        tableViewStopandIsRefresh(true, tableView->refreshView_header());
    else if (refreshType == QStringLiteral("分页加载"))
        tableViewStopandIsRefresh(true, tableView->refreshView_footer());
}

void MCMarketViewController::tableViewStopandIsRefresh(bool isRefresh, platform::RefreshBaseView* refreshType)
{
    tableView->isRefresh(isRefresh, refreshType);
}

// --- Screen set-up -----------------------------------------------------------------------------

void MCMarketViewController::creatTableView()
{
    const QSizeF screen = screenSize();
    tableView = new PQTableView(platform::TableView::Style::Plain);
    // The table ends 10 points above the screen's bottom: on a screen 667 high it is 553 high and
    // reaches from 104 to 657.
    ComponentFactory::place(tableView, QRectF(0, kPanelTop, screen.width(), screen.height() - 114), view());
    ZKNavComponentFactory::insetAboveTabbar(tableView);
    tableView->setDataSource(this);
    tableView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setTableHeaderView(ComponentFactory::viewWithFrame(QRectF(0, 0, screen.width(), 0), nullptr));
    tableView->hasRefreshViewWithHeader(true, true, this);
}

void MCMarketViewController::setUI()
{
    platform::View::fillBackground(view(), QColor(235, 234, 241));

    leftButton->setTitle(kDefaultCity);
    leftButton->setTitleColor(Qt::white);
    leftButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    leftButton->setGeometry(QRectF(kCityButtonX, 37, 120, 15).toRect());
    m_cityString = kDefaultCity;

    m_panels = std::make_unique<MarketFilterPanels>(view(), m_filterBar);
    // A panel hands over a finished pair of service and value, so this screen need not know which
    // panel was used, and the choice takes the same path as a preset.
    connect(m_panels.get(), &MarketFilterPanels::filterChosen, this,
            [this](const QString& service, const QVariant& value) {
                setFilter(service, value);
                queryListRequest(0, kPageSize, false);
            });
}

// --- Filter bar --------------------------------------------------------------------------------

void MCMarketViewController::selecSearchType(platform::Button* sender)
{
    // The bar's tags run from kBarButtonTagBase, so a tag of base + 2 gives button 2, to be
    // compared with the same constants that presetButton returns.
    const int k = platform::tag(sender) - kBarButtonTagBase;
    m_filterBar.select(sender);
    m_panels->buttonTapped(k, m_cityString);
    if (k == Brand) {
        // The stored choice is emptied first. Otherwise, leaving the picker without choosing would
        // make viewWillAppear apply the brand of an earlier visit.
        WNTips::saveUserDefaults(QVariant(), kCarTypeKey);
        auto* picker = new MCSelectCarViewController;
        selectCarVC = picker;
        picker->setBuyCarFlag(true);
        // Set before the push, so that the next viewWillAppear reads the picker's choice instead
        // of starting over from the presets.
        brandPickerOpen = true;
        pushOnNavigationController(picker);
    }
}

void MCMarketViewController::allViewHidden()
{
    if (m_panels)
        m_panels->allViewHidden();
}

// --- List --------------------------------------------------------------------------------------

int MCMarketViewController::numberOfSections(platform::TableView*)
{
    // Each car is a section with a single row, which gives it a header and a footer of its own.
    // The index into m_dataArray is therefore indexPath.section throughout, not the row.
    return int(m_dataArray.size());
}

int MCMarketViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* MCMarketViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                       const platform::IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    auto* cell = table->dequeueReusableCell<MCMarketTableViewCell>(identifier);
    if (!cell)
        cell = new MCMarketTableViewCell(platform::TableViewCell::Style::Default, identifier);
    // For a section past the end, value() yields an invalid variant and so an empty map, and the
    // row is built from that instead of reading out of bounds.
    cell->creatUI(MMMarketListModel(m_dataArray.value(indexPath.section).toMap()));
    return cell;
}

qreal MCMarketViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

qreal MCMarketViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return kHeaderHeight;
}

QWidget* MCMarketViewController::viewForHeaderInSection(platform::TableView* table, int section)
{
    // The same map as the row's, read through another model for the dealer's name and the date.
    const MMBuyCarRecommend row(m_dataArray.value(section).toMap());
    platform::TableViewHeaderFooterView* header = table->dequeueReusableHeaderFooterViewWithIdentifier(
        kHeaderIdentifier);
    // Labels and line are made once per header; a reused header only gets new texts below. The two
    // labels carry tags because the header is the only thing kept between calls.
    if (!header) {
        const qreal W = screenSize().width();
        const QFont font = platform::Font::system(14);
        header = new platform::TableViewHeaderFooterView(kHeaderIdentifier);
        header->setGeometry(0, 0, int(W), int(kHeaderHeight));
        header->setBackgroundColor(Qt::white);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(17, 0, W, kHeaderHeight), Qt::black,
                                                          Qt::AlignLeft | Qt::AlignVCenter, font, QString(), header),
                         kHeaderNameTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(0, 0, W - 17, kHeaderHeight),
                                                          QColor(153, 153, 153, 204), Qt::AlignRight | Qt::AlignVCenter,
                                                          font, QString(), header),
                         kHeaderDateTag);
        ComponentFactory::viewWithFrame(QRectF(0, kHeaderHeight - 1, W, 1), header)->setBackgroundColor(kLineGrey);
    }
    // Both lookups rely on each header under this identifier having been built above with the two
    // tags.
    qobject_cast<QLabel*>(platform::viewWithTag(header, kHeaderNameTag))->setText(row.businessName());
    // Ten characters are the length of a yyyy-MM-dd date, so a time behind it is cut off; a
    // shorter text stays whole.
    qobject_cast<QLabel*>(platform::viewWithTag(header, kHeaderDateTag))->setText(row.dateString().left(10));
    return header;
}

qreal MCMarketViewController::heightForFooterInSection(platform::TableView*, int)
{
    return kFooterHeight;
}

QWidget* MCMarketViewController::viewForFooterInSection(platform::TableView* table, int)
{
    // A footer shows nothing of its car, so a reused one goes back unchanged.
    if (platform::TableViewHeaderFooterView* footer = table->dequeueReusableHeaderFooterViewWithIdentifier(
            kFooterIdentifier))
        return footer;
    auto* footer = new platform::TableViewHeaderFooterView(kFooterIdentifier);
    footer->setGeometry(0, 0, int(screenSize().width()), int(kFooterHeight));
    footer->setBackgroundColor(kLineGrey);
    return footer;
}

void MCMarketViewController::didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const MMMarketListModel model(m_dataArray.value(indexPath.section).toMap());
    auto* detail = new MCCheliangGaikuangCon;
    // The guid is handed over before the push, so the detail screen has it by the time it appears.
    detail->setCarGUID(model.guid());
    pushOnNavigationController(detail);
}
