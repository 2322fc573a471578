#include "home/MCMarketViewController.h"

#include "cardetail/MCCheliangGaikuangCon.h"
#include "cardetail/MCSelectCarViewController.h"
#include "cardetail/MCSelectProvinceViewController.h"
#include "cardetail/MMBuyCarRecommend.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "common/PQTableView.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "home/MCMarketTableViewCell.h"
#include "home/MCMarketViewModel.h"
#include "home/MCSearchInputView.h"
#include "home/MCSearchOrderView.h"
#include "home/MMMarketListModel.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/RefreshBaseView.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMarketViewController>("MCMarketViewController");

} // namespace

namespace {

constexpr qreal kBarTop = 64;
constexpr qreal kBarHeight = 40;
constexpr qreal kPanelTop = 104;
constexpr qreal kRowHeight = MCMarketTableViewCell::kHeight;
constexpr qreal kHeaderHeight = 29;
constexpr qreal kFooterHeight = 10;
// The city button sits where the rows' text starts, so that its title shows whole.
constexpr qreal kCityButtonX = 17;

const QString kDefaultCity = QStringLiteral("西安");
const QString kDefaultCityInFull = QStringLiteral("陕西 西安");
const QString kArrowIdle = QStringLiteral("下拉非当前");
const QString kArrowCurrent = QStringLiteral("下拉当前");
const QString kArrowOpen = QStringLiteral("收起");
const QString kCarTypeKey = QStringLiteral("CARTYPE");
const QString kNoCars = QStringLiteral("没有出售记录");
const QString kFailed = QStringLiteral("联网失败，点击重试");
const QColor kOrange(255, 123, 50);
const QColor kLineGrey(238, 239, 244);
const QString kHeaderIdentifier = QStringLiteral("MarketHeader");
const QString kFooterIdentifier = QStringLiteral("MarketFooter");
constexpr int kHeaderNameTag = 1;
constexpr int kHeaderDateTag = 2;

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

// Whether the text is one of the decimal numbers from first to last.
bool isNumberIn(const QString& text, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (text == QString::number(i))
            return true;
    }
    return false;
}

QStringList range(const QString& minimum, const QString& maximum)
{
    return {minimum, maximum};
}

} // namespace

MCMarketViewController::MCMarketViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMarketViewController::~MCMarketViewController()
{
    if (tableView)
        tableView->freeRefreshView();
}

// --- Lifecycle ---------------------------------------------------------------------------------

void MCMarketViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    creatTableView();
    isHidden = true;
    setUI();
    stringType.clear();
    str = kArrowCurrent;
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
            setFilter(QStringLiteral("30302"), carType.toMap().value(QStringLiteral("BRAND")).toString());
            queryListRequest(0, kPageSize, false);
        }
        return;
    }

    QWidget* bar = creatHeaderView();
    if (headerView) {
        headerView->hide();
        headerView->deleteLater();
    }
    headerView = bar;
    ComponentFactory::place(bar, bar->geometry(), view());

    setFilter(QStringLiteral("30301"), SearchModel.orderValue().value(0));

    AppState* app = AppState::shared();
    if (app && isNumberIn(app->carType(), 1, 12)) {
        carTypeChange();
    } else if (app && isNumberIn(app->priceType(), 0, 7)) {
        pricechagne();
        // The bar knows its visible width only once the screen shows: scroll right after.
        QPointer<platform::ScrollView> bar = searchScrollView;
        const QRectF end(int(Brand) * buttonWidthall, 0, buttonWidthall, kBarHeight);
        platform::Dispatch::async(this, [bar, end] {
            if (bar)
                bar->scrollRectToVisible(end, true);
        });
    } else if (app && !app->bussinessGuid().isNull()) {
        changeBUssinessG();
    } else {
        queryListRequest(0, kPageSize, false);
    }
}

void MCMarketViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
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
    chooseCity();
}

void MCMarketViewController::retry()
{
    if (renetAdded)
        renet();
}

// --- Presets and requests ----------------------------------------------------------------------

void MCMarketViewController::setFilter(const QString& service, const QVariant& value)
{
    m_service = service;
    m_requestObject = value;
    m_maxID = 0;
}

void MCMarketViewController::carTypeChange()
{
    const int category = int(ReplyJudgement::integerValue(AppState::shared()->carType()));
    setFilter(QStringLiteral("30313"), SearchModel.carTypeArray().value(category));
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::pricechagne()
{
    const int band = int(ReplyJudgement::integerValue(AppState::shared()->priceType()));
    setFilter(QStringLiteral("30303"),
              range(SearchModel.miniPriceValue().value(band), SearchModel.maxPriceValue().value(band)));
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::changeBUssinessG()
{
    AppState* app = AppState::shared();
    setFilter(QStringLiteral("30314"), app->bussinessGuid());
    // Used up: later appearances show the market as a whole again.
    app->setBussinessGuid(QString());
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::queryListRequest(int id, int count, bool increment)
{
    if (!marketViewModel)
        marketViewModel = new MCMarketViewModel(this);
    if (m_cityString == kDefaultCity)
        m_cityString = kDefaultCityInFull;
    marketViewModel->listMarketRequest(m_requestObject, m_service, QString::number(count), QString::number(id),
                                       increment, m_cityString, [this, increment](const QString& result) {
                                           if (result == QLatin1String("YES")) {
                                               m_dataArray = marketViewModel->marketArray();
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
                                                   showRetryButton(kNoCars);
                                               }
                                           } else {
                                               showRetryButton(kFailed);
                                               renetAdded = true;
                                           }
                                           hideHUD(true, 0);
                                       });
}

void MCMarketViewController::showRetryButton(const QString& title)
{
    failedButton->setTitle(title);
    failedButton->show();
    failedButton->raise();
    tableView->hide();
}

void MCMarketViewController::renet()
{
    tableView->show();
    failedButton->hide();
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::chooseCity()
{
    lastButtonTag = 0;
    auto* picker = new MCSelectProvinceViewController;
    selectProvinceVC = picker;
    platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                      [this, picker](const QString& state) {
                          if (state != QLatin1String("YES"))
                              return;
                          picker->setSelectProvinceState(MCStateDefault);
                          const QString result = picker->resultString();
                          m_cityString = result.contains(QLatin1Char(' ')) ? picker->cityStr() : result;
                          leftButton->setTitle(m_cityString);
                          leftButton->setGeometry(QRectF(leftButton->x(), 37, 120, 15).toRect());
                      });
    pushOnNavigationController(picker);
}

// --- Paging ------------------------------------------------------------------------------------

void MCMarketViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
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
    ComponentFactory::place(tableView, QRectF(0, kPanelTop, screen.width(), screen.height() - 114), view());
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

    searchOrderView = choicePanel(SearchModel.orderArray());
    searchViewSignal();
    carTypeView = choicePanel(SearchModel.carTypeArray());
    carTypeSignal();
    atTypeView = choicePanel(SearchModel.atTypeArray());
    atTypeSignal();
    ccTypeView = choicePanel(SearchModel.ccTypeArray());
    ccTypeSignal();
    standerTypeView = choicePanel(SearchModel.standerTypeArray());
    standerTypeSignal();
    colorTypeView = choicePanel(SearchModel.colorArray());
    colorTypeSignal();
    countryTypeView = choicePanel(SearchModel.countryArray());
    countryTypeSignal();
    kmTypeView = rangePanel(SearchModel.kmArray(), QStringLiteral("万公里"));
    kmTypeSignal();
    priceTypeView = rangePanel(SearchModel.priceArray(), QStringLiteral("万元"));
    priceTypeSignal();
    ageTypeView = rangePanel(SearchModel.ageArray(), QStringLiteral("年"));
    ageTypeSignal();
    lastButtonTag = 0;
}

MCSearchOrderView* MCMarketViewController::choicePanel(const QStringList& labels)
{
    const QSizeF screen = screenSize();
    auto* panel = new MCSearchOrderView;
    ComponentFactory::place(panel, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), view());
    panel->creatUI(labels);
    panel->hide();
    return panel;
}

MCSearchInputView* MCMarketViewController::rangePanel(const QStringList& labels, const QString& unit)
{
    const QSizeF screen = screenSize();
    auto* panel = new MCSearchInputView;
    ComponentFactory::place(panel, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), view());
    panel->creatUI(labels, unit);
    panel->hide();
    return panel;
}

QList<QWidget*> MCMarketViewController::panels() const
{
    QList<QWidget*> all{searchOrderView, carTypeView,     atTypeView, ccTypeView,    standerTypeView,
                        colorTypeView,   countryTypeView, kmTypeView, priceTypeView, ageTypeView};
    if (BussinessView)
        all.append(BussinessView.data());
    all.removeAll(nullptr);
    return all;
}

// --- Filter bar --------------------------------------------------------------------------------

QWidget* MCMarketViewController::creatHeaderView()
{
    const QSizeF screen = screenSize();
    const qreal W = screen.width();
    const qreal H = screen.height();
    if (H == 480 || platform::Screen::main().currentModeSize() == QSizeF(640, 1136))
        buttonWidthall = (W - 30) / 4;
    else if (H == 667)
        buttonWidthall = (W - 40) / 5;
    else if (H == 736)
        buttonWidthall = (W - 40) / 6;
    else
        buttonWidthall = (W - 40) / 5;

    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, kBarTop, W, kBarHeight), nullptr);
    bar->setBackgroundColor(QColor(244, 244, 245));
    searchScrollView = ComponentFactory::scrollViewWithFrame(QRectF(0, 0, W, kBarHeight),
                                                             QSizeF(kBarButtonCount * buttonWidthall, kBarHeight),
                                                             static_cast<MCNavBaseViewController*>(this), bar);
    searchScrollView->setShowsHorizontalScrollIndicator(false);

    const QFont font = platform::Font::system(16);
    const QStringList titles = SearchModel.buttonArray();
    for (int i = 0; i < titles.size(); ++i) {
        platform::Button* button = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(i * buttonWidthall, 0, buttonWidthall, kBarHeight), this,
            kBarButtonTagBase + i, titles.at(i), Qt::black, kOrange,
            [this](platform::Button* sender) { selecSearchType(sender); }, searchScrollView->contentView());
        button->setTitleFont(font);
        const qreal titleWidth = QFontMetricsF(font)
                                     .boundingRect(QRectF(0, 0, buttonWidthall, kBarHeight), Qt::TextWordWrap,
                                                   titles.at(i))
                                     .width();
        arrowImageView = ComponentFactory::imageViewWithFrame(
            QRectF(titleWidth + (buttonWidthall - titleWidth) / 2 + 2, 17.25, 7.5, 5.5),
            platform::Image::named(kArrowIdle, QSizeF(7.5, 5.5)), button);
        platform::setTag(arrowImageView, kArrowTagBase + i);
    }

    int marked = Order;
    if (AppState* app = AppState::shared()) {
        if (isNumberIn(app->carType(), 1, 12))
            marked = Category;
        else if (isNumberIn(app->priceType(), 0, 7))
            marked = Price;
        else if (!app->bussinessGuid().isNull())
            marked = Dealer;
    }
    setArrow(marked, kArrowCurrent);
    barButton(marked)->setSelected(true);

    ComponentFactory::viewWithFrame(QRectF(0, kBarHeight - 1, W, 1), bar)->setBackgroundColor(QColor(201, 200, 204));
    return bar;
}

platform::Button* MCMarketViewController::barButton(int index) const
{
    if (!searchScrollView)
        return nullptr;
    return qobject_cast<platform::Button*>(platform::viewWithTag(searchScrollView, kBarButtonTagBase + index));
}

void MCMarketViewController::setArrow(int index, const QString& image)
{
    platform::Button* button = barButton(index);
    if (auto* arrow = button ? qobject_cast<platform::ImageView*>(platform::viewWithTag(button, kArrowTagBase + index))
                             : nullptr)
        arrow->setImage(platform::Image::named(image, QSizeF(7.5, 5.5)));
}

void MCMarketViewController::selecSearchType(platform::Button* sender)
{
    const int k = platform::tag(sender) - kBarButtonTagBase;

    const QString arrow = (k != tagg || str == kArrowCurrent) ? kArrowOpen : kArrowCurrent;
    str = arrow;
    tagg = k;
    for (int i = 0; i < kBarButtonCount; ++i) {
        if (platform::Button* button = barButton(i))
            button->setSelected(false);
        setArrow(i, kArrowIdle);
    }
    sender->setSelected(true);
    setArrow(k, arrow);

    allViewHidden();

    switch (k) {
    case Order:
        togglePanel(searchOrderView, k);
        break;
    case Mileage:
        togglePanel(kmTypeView, k);
        break;
    case Emission:
        togglePanel(standerTypeView, k);
        break;
    case Colour:
        togglePanel(colorTypeView, k);
        break;
    case Category:
        togglePanel(carTypeView, k);
        break;
    case Price:
        togglePanel(priceTypeView, k);
        break;
    case Age:
        togglePanel(ageTypeView, k);
        break;
    case Dealer:
        if (k == lastButtonTag) {
            togglePanel(BussinessView, k);
        } else {
            requestBussinessName();
            if (BussinessView)
                BussinessView->show();
            isHidden = false;
        }
        break;
    case Brand: {
        WNTips::saveUserDefaults(QVariant(), kCarTypeKey);
        auto* picker = new MCSelectCarViewController;
        selectCarVC = picker;
        picker->setBuyCarFlag(true);
        brandPickerOpen = true;
        pushOnNavigationController(picker);
        break;
    }
    default:
        break;
    }
    lastButtonTag = k;
}

void MCMarketViewController::togglePanel(QWidget* panel, int k)
{
    if (k != lastButtonTag) {
        if (panel)
            panel->show();
        isHidden = false;
        return;
    }
    isHidden = !isHidden;
    if (panel)
        panel->setVisible(!isHidden);
}

void MCMarketViewController::allViewHidden()
{
    for (QWidget* panel : panels())
        panel->hide();
}

void MCMarketViewController::applyPanelValue(const QString& v, int button, const QString& service,
                                             const std::function<QVariant(int)>& entryValue, MCSearchInputView* rangeOf)
{
    if (v == MCStateDefault)
        return;
    if (button >= 0) {
        if (platform::Button* b = barButton(button))
            b->setSelected(true);
        setArrow(button, kArrowCurrent);
        str = kArrowCurrent;
        stringType = kArrowCurrent;
    }
    allViewHidden();
    isHidden = true;
    if (v == QLatin1String("100"))
        return;

    if (rangeOf && v == QLatin1String("99"))
        setFilter(service, range(rangeOf->miniTextField()->text(), rangeOf->maxTextField()->text()));
    else
        setFilter(service, entryValue(int(ReplyJudgement::integerValue(v))));
    queryListRequest(0, kPageSize, false);
}

void MCMarketViewController::searchViewSignal()
{
    platform::observe(searchOrderView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        if (v == MCStateDefault)
            return;
        searchOrderView->setButtonString(MCStateDefault);
        applyPanelValue(v, Order, QStringLiteral("30301"),
                        [this](int n) { return QVariant(SearchModel.orderValue().value(n)); });
    });
}

void MCMarketViewController::kmTypeSignal()
{
    platform::observe(kmTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, Mileage, QStringLiteral("30307"),
            [this](int n) {
                return QVariant(range(SearchModel.minikmValue().value(n), SearchModel.maxKmValue().value(n)));
            },
            kmTypeView);
    });
}

void MCMarketViewController::standerTypeSignal()
{
    platform::observe(standerTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, Emission, QStringLiteral("30309"),
                        [this](int n) { return QVariant(SearchModel.standerTypeArray().value(n)); });
    });
}

void MCMarketViewController::colorTypeSignal()
{
    platform::observe(colorTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, Colour, QStringLiteral("30310"),
                        [this](int n) { return QVariant(SearchModel.colorArray().value(n)); });
    });
}

void MCMarketViewController::carTypeSignal()
{
    platform::observe(carTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, Category, QStringLiteral("30313"),
                        [this](int n) { return QVariant(SearchModel.carTypeArray().value(n)); });
    });
}

void MCMarketViewController::BussinessTypeSignal()
{
    platform::observe(BussinessView.data(), &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, Dealer, QStringLiteral("30314"), [this](int n) { return QVariant(bussnessArr.value(n)); });
    });
}

void MCMarketViewController::priceTypeSignal()
{
    platform::observe(priceTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, Price, QStringLiteral("30303"),
            [this](int n) {
                return QVariant(range(SearchModel.miniPriceValue().value(n), SearchModel.maxPriceValue().value(n)));
            },
            priceTypeView);
    });
}

void MCMarketViewController::ageTypeSignal()
{
    platform::observe(ageTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, Age, QStringLiteral("30304"),
            [this](int n) {
                return QVariant(range(SearchModel.miniAgeValue().value(n), SearchModel.maxAgeValue().value(n)));
            },
            ageTypeView);
    });
}

void MCMarketViewController::atTypeSignal()
{
    platform::observe(atTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, -1, QStringLiteral("30306"),
                        [this](int n) { return QVariant(SearchModel.atTypeValue().value(n)); });
    });
}

void MCMarketViewController::ccTypeSignal()
{
    platform::observe(ccTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, -1, QStringLiteral("30308"),
                        [this](int n) { return QVariant(SearchModel.ccTypeValue().value(n)); });
    });
}

void MCMarketViewController::countryTypeSignal()
{
    platform::observe(countryTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, -1, QStringLiteral("30312"),
                        [this](int n) { return QVariant(SearchModel.countryValue().value(n)); });
    });
}

void MCMarketViewController::requestBussinessName()
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    QWidget* host = view();
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(),
        {{QStringLiteral("service"), QStringLiteral("30315")}, {QStringLiteral("city"), m_cityString}},
        [host] { ProgressToast::showMessage(QStringLiteral("正在请求商家信息"), host); },
        [this, host](const QVariantMap& reply) {
            ProgressToast::hideHUDForView(host);
            createBussiNessViewWith(reply.value(QStringLiteral("datas")).toList());
        },
        [host](const QString& message, const QString& code) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        [host] { ProgressToast::hideHUDForView(host); },
        [host](const QString& statusText) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showError(FailureText::forNetworkError(statusText));
        },
        this);
}

void MCMarketViewController::createBussiNessViewWith(const QVariantList& rows)
{
    QStringList names;
    bussnessArr.clear();
    for (const QVariant& row : rows) {
        const QVariantMap dealer = row.toMap();
        names.append(dealer.value(QStringLiteral("businessName")).toString());
        bussnessArr.append(dealer.value(QStringLiteral("guid")).toString());
    }
    if (BussinessView) {
        BussinessView->hide();
        BussinessView->deleteLater();
    }
    const QSizeF screen = screenSize();
    BussinessView = new MCSearchOrderView;
    ComponentFactory::place(BussinessView, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), view());
    BussinessView->creatUI1(names);
    BussinessTypeSignal();
}

// --- List --------------------------------------------------------------------------------------

int MCMarketViewController::numberOfSections(platform::TableView*)
{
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
    const MMBuyCarRecommend row(m_dataArray.value(section).toMap());
    platform::TableViewHeaderFooterView* header = table->dequeueReusableHeaderFooterViewWithIdentifier(
        kHeaderIdentifier);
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
    qobject_cast<QLabel*>(platform::viewWithTag(header, kHeaderNameTag))->setText(row.businessName());
    qobject_cast<QLabel*>(platform::viewWithTag(header, kHeaderDateTag))->setText(row.dateString().left(10));
    return header;
}

qreal MCMarketViewController::heightForFooterInSection(platform::TableView*, int)
{
    return kFooterHeight;
}

QWidget* MCMarketViewController::viewForFooterInSection(platform::TableView* table, int)
{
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
    detail->setCarGUID(model.guid());
    pushOnNavigationController(detail);
}
