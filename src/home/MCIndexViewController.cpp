#include "home/MCIndexViewController.h"

#include "account/MCLoginViewController.h"
#include "appraisal/MCEstimateIndexViewController.h"
#include "cardetail/MCBuyCarIndexViewController.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "home/MCFunctionTableViewCell.h"
#include "home/MCIndexViewModel.h"
#include "home/MCNearByTableViewCell.h"
#include "home/MMIndexMessage.h"
#include "home/MMMarketIndexSearchModel.h"
#include "navigation/TRQMapSearchOptionViewController.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CoordinateConverter.h"
#include "platform/FocusImageFrame.h"
#include "platform/Font.h"
#include "platform/Geocoder.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/LocationManager.h"
#include "platform/MapPoiSearch.h"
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

#include <cmath>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCIndexViewController>("MCIndexViewController");

} // namespace

const QString MCIndexViewController::kFixedCity = QStringLiteral("陕西 西安");
const QString MCIndexViewController::kSearchingText = QStringLiteral("正在搜索%1").arg(QStringLiteral("附近车源"));
const QString MCIndexViewController::kChoiceMessage = QStringLiteral(
    "点击确定默认查询陕西西安车源,点击取消查询当前城市车源");
const QString MCIndexViewController::kNoDealersMessage = QStringLiteral("该区域正在开发中");
const QString MCIndexViewController::kGeocodeFailedText = QStringLiteral("无法确定城市位置，请稍后再试");
const QString MCIndexViewController::kDealerRequestFailedText = QStringLiteral("查询车源失败，请稍后再试");

namespace {

const QColor kPageGrey(238, 239, 244);
const QColor kAccentOrange(255, 123, 50);
const QColor kDividerGrey(200, 199, 204);
constexpr qreal kNavHeight = 64;
constexpr qreal kBannerRatio = 2.53;
constexpr qreal kPriceStripHeight = 50;
constexpr int kPriceBands = 8;
constexpr int kMarketTab = 1;
const QString kLoginMarker = QStringLiteral("123");
const QString kPlaceKeyword = QStringLiteral("二手车");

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

bool isCategoryRow(int row)
{
    return row >= MCIndexViewController::kFirstCategoryRow && row <= MCIndexViewController::kLastCategoryRow
        && row % 2 == 1;
}

int categoryOfRow(int row)
{
    return (row - MCIndexViewController::kFirstCategoryRow) / 2 + 1;
}

platform::TableViewCell* newCell()
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

bool atLeastSystem8()
{
    return platform::Application::systemVersionNumber() >= 8;
}

} // namespace

MCIndexViewController::MCIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCIndexViewController::~MCIndexViewController() = default;

void MCIndexViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_poisearch = new platform::MapPoiSearch(this);
    m_geocoder = new platform::Geocoder(this);
    m_retureArray.clear();
    retry();
    m_searchModel = std::make_unique<MMMarketIndexSearchModel>();
}

void MCIndexViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    m_poisearch->setDelegate(this);
    m_lastArr = QVariantList();
}

void MCIndexViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared()) {
        app->hideTabbar(false, false);
        app->setCarType(QStringLiteral("0"));
        app->setPriceType(QStringLiteral("9"));
    }
    platform::View::fillBackground(view(), kPageGrey);
}

void MCIndexViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    m_poisearch->setDelegate(nullptr);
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
    showHUDWithState(QString(), platform::ProgressHUD::Mode::Indeterminate);
    request();
}

void MCIndexViewController::request()
{
    if (!m_indexViewModel)
        m_indexViewModel = new MCIndexViewModel(this);
    m_indexViewModel->getIndexMessage([this](const QString& result) {
        if (result == QLatin1String("YES")) {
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
    if (m_tableView) {
        m_tableView->setTableHeaderView(creatHeaderView());
        m_tableView->reloadData();
        return;
    }
    const QSizeF screen = platform::Screen::main().bounds().size();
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
    const QStringList names = m_indexMessageModel ? m_indexMessageModel->imageArray() : QStringList();
    for (int i = 0; i < names.size(); ++i) {
        platform::FocusImageItem item;
        item.image = platform::Image::named(names.at(i), QSizeF(w, h));
        item.title = QStringLiteral("%1/%2").arg(i + 1).arg(names.size());
        item.tag = i;
        items.append(item);
    }
    new platform::FocusImageFrame(QRectF(0, -2, w, h + 2).toRect(), this, items, header);
    return header;
}

int MCIndexViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return kRowCount;
}

qreal MCIndexViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    if (row == kPriceRow)
        return kPriceStripHeight;
    if (row == kAllCarsRow)
        return 35;
    if (row == kFunctionRow)
        return MCFunctionTableViewCell::kHeight;
    if (row == kNearByRow)
        return MCNearByTableViewCell::kHeight;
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
    platform::TableViewCell* spacer = newCell();
    spacer->setBackgroundColor(kPageGrey);
    return spacer;
}

platform::TableViewCell* MCIndexViewController::priceStripCell()
{
    platform::TableViewCell* cell = newCell();
    cell->setBackgroundColor(kPageGrey);
    const qreal w = platform::Screen::main().width();
    const qreal bandWidth = (w - 80) / 3;
    platform::ScrollView* strip = ComponentFactory::scrollViewWithFrame(QRectF(0, 0, w, kPriceStripHeight),
                                                                        QSizeF(7 * bandWidth + 95, kPriceStripHeight),
                                                                        nullptr, cell->contentView());
    strip->setBounces(false);
    strip->setShowsHorizontalScrollIndicator(false);
    const QStringList labels = m_searchModel->priceArray();
    for (int i = 0; i < kPriceBands && i < labels.size(); ++i) {
        platform::Button* band = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(i * bandWidth, 0, bandWidth, kPriceStripHeight), this,
            [this](platform::Button* sender) { changeBtnState(sender); }, strip->contentView());
        band->setBackgroundColor(Qt::white);
        band->setTitle(labels.at(i));
        band->setTitleColor(Qt::black);
        band->setTitleFont(platform::Font::system(16));
        platform::setTag(band, i);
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
    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, 0, w, 35), cell->contentView());
    bar->setBackgroundColor(Qt::white);
    ComponentFactory::labelWithFrame(QRectF(0, 0, w, 35), kAccentOrange, Qt::AlignCenter, platform::Font::system(16),
                                     QStringLiteral("查看全部车辆"), bar);
    return cell;
}

platform::TableViewCell* MCIndexViewController::functionCell()
{
    auto* cell = new MCFunctionTableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(Qt::white);
    cell->creatUI();
    platform::observe(cell, &MCFunctionTableViewCell::viewStringChanged, this, [this](const QString& value) {
        if (value != MCStateDefault)
            exitAction(value.toInt());
    });
    return cell;
}

platform::TableViewCell* MCIndexViewController::nearByCell()
{
    auto* cell = new MCNearByTableViewCell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(kPageGrey);
    cell->creatUI();
    return cell;
}

platform::TableViewCell* MCIndexViewController::categoryCell(int row)
{
    platform::TableViewCell* cell = newCell();
    cell->setBackgroundColor(Qt::transparent);
    const Category& category = kCategories[categoryOfRow(row) - 1];
    const QSizeF size(platform::Screen::main().width(), (platform::Screen::main().width() - 20) / 3);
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
        const qreal x = category.badgeX < 0 ? size.width() + category.badgeX : category.badgeX;
        const QRectF frame(x, category.badgeY, category.badgeWidth, category.badgeHeight);
        ComponentFactory::imageViewWithFrame(
            frame, platform::Image::named(QString::fromUtf8(category.badge), frame.size()), picture);
    }
    return cell;
}

void MCIndexViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    AppState* app = AppState::shared();
    if (row == kAllCarsRow) {
        if (app)
            app->setCarType(QStringLiteral("0"));
        showMarket();
    } else if (row == kNearByRow) {
        startNearbySearch();
    } else if (isCategoryRow(row)) {
        if (app)
            app->setCarType(QString::number(categoryOfRow(row)));
        showMarket();
    }
}

void MCIndexViewController::foucusImageFrame(platform::FocusImageFrame*, const platform::FocusImageItem&)
{
}

void MCIndexViewController::changeBtnState(platform::Button* sender)
{
    if (AppState* app = AppState::shared())
        app->setPriceType(QString::number(platform::tag(sender)));
    showMarket();
}

void MCIndexViewController::showMarket()
{
    if (AppState* app = AppState::shared())
        app->changeTabbar(kMarketTab);
}

// --- Entries and the login gate.

void MCIndexViewController::exitAction(int index)
{
    AppState* app = AppState::shared();
    if (app && app->loginState()) {
        openEntry(index);
        return;
    }
    auto* login = new MCLoginViewController;
    login->setPopViewContorller(kLoginMarker);
    login->setIsAdd(true);
    auto* nav = new platform::NavigationController(login);
    nav->setNavigationBarHidden(true);
    if (app)
        app->setBack(QStringLiteral("1"));
    QPointer<MCLoginViewController> watched(login);
    presentViewController(nav, true, [this, watched, index] {
        if (!watched)
            return;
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
        return;
    }
    pushOnNavigationController(entry);
}

// --- Nearby dealers.

void MCIndexViewController::startNearbySearch()
{
    m_retureArray.clear();
    m_mapRows.clear();
    auto* alert = new platform::AlertView(MCTextTip, kChoiceMessage, this, QString(),
                                          {QStringLiteral("取消"), QStringLiteral("确定")});
    alert->show();
}

void MCIndexViewController::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex)
{
    if (buttonIndex == 1) {
        ProgressToast::showMessage(kSearchingText);
        geocoderCity1(kFixedCity);
    } else {
        startLocation();
    }
}

void MCIndexViewController::geocoderCity1(const QString& city)
{
    m_geocoder->geocodeAddressString(
        city, [this](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error error) {
            if (error != platform::Geocoder::Error::None || placemarks.isEmpty()) {
                endSearchWithFailure(kGeocodeFailedText);
                return;
            }
            const platform::Location& seat = placemarks.first().location;
            storePosition(GPSForBaidu({seat.latitude, seat.longitude}));
            if (AppState* app = AppState::shared())
                app->setCityStr(QString());
            requestBussiNess();
        });
}

void MCIndexViewController::startLocation()
{
    if (!platform::LocationManager::locationServicesEnabled())
        return;
    delete m_locationManager;
    m_locationManager = new platform::LocationManager(this);
    m_locationManager->setDelegate(this);
    if (atLeastSystem8()) {
        m_locationManager->requestWhenInUseAuthorization();
        m_locationManager->requestAlwaysAuthorization();
    }
    m_locationManager->setDesiredAccuracy(platform::LocationManager::kAccuracyBestForNavigation);
    m_locationManager->setDistanceFilter(10);
    m_locationManager->startUpdatingLocation();
}

void MCIndexViewController::didChangeAuthorizationStatus(platform::LocationManager* manager,
                                                         platform::LocationManagerDelegate::AuthorizationStatus status)
{
    if (status == platform::LocationManagerDelegate::AuthorizationStatus::NotDetermined && atLeastSystem8())
        manager->requestAlwaysAuthorization();
}

void MCIndexViewController::didFailWithError(platform::LocationManager* manager,
                                             platform::LocationManagerDelegate::Error)
{
    manager->stopUpdatingLocation();
    manager->setDelegate(nullptr);
    if (manager == m_locationManager) {
        m_locationManager = nullptr;
        manager->deleteLater();
    }
}

void MCIndexViewController::didUpdateLocations(platform::LocationManager* manager,
                                               const QList<platform::Location>& locations)
{
    if (!m_locationManager || manager != m_locationManager || locations.isEmpty())
        return;
    const platform::Location& fix = locations.last();
    if (fix.latitude == 0)
        return;
    m_locationManager->stopUpdatingLocation();
    geocoderCity(fix);
    storePosition(GPSForBaidu({fix.latitude, fix.longitude}));
}

void MCIndexViewController::geocoderCity(const platform::Location& location)
{
    m_geocoder->reverseGeocodeLocation(
        location, [this](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error) {
            QString city;
            if (!placemarks.isEmpty()) {
                const platform::Placemark& place = placemarks.first();
                city = place.locality;
                const bool useArea = atLeastSystem8() ? (city.isEmpty() || city.contains(QStringLiteral("市辖区")))
                                                      : city.isEmpty();
                if (useArea)
                    city = place.administrativeArea;
            }
            if (AppState* app = AppState::shared())
                app->setCityStr(city);
            ProgressToast::showMessage(kSearchingText);
            requestBussiNess();
        });
}

platform::LocationCoordinate2D MCIndexViewController::GPSForBaidu(const platform::LocationCoordinate2D& coordinate)
{
    return platform::CoordinateConverter::toMapKit(coordinate, platform::CoordinateConverter::CoordinateType::Wgs84);
}

void MCIndexViewController::storePosition(const platform::LocationCoordinate2D& coordinate)
{
    if (AppState* app = AppState::shared()) {
        app->setLongitude(float(coordinate.longitude));
        app->setLatitude(float(coordinate.latitude));
    }
}

void MCIndexViewController::requestBussiNess()
{
    AppState* app = AppState::shared();
    QString city = app ? app->cityStr() : QString();
    city.remove(QStringLiteral("市"));
    if (city.isEmpty())
        city = kFixedCity;
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    m_httpApi->postWithApiPath(
        ServerConfig::mainApiPath(),
        {{QStringLiteral("service"), QStringLiteral("30315")}, {QStringLiteral("city"), city}}, {},
        [this](const QVariantMap& reply) {
            m_lastArr = reply.value(QStringLiteral("datas")).toList();
            poiSearchForKey(kPlaceKeyword);
        },
        [this](const QString& message, const QString& code) {
            endSearchWithFailure(FailureText::forFailedReply(message, code));
        },
        [this] { endSearchWithFailure(kDealerRequestFailedText); },
        [this](const QString& status) { endSearchWithFailure(FailureText::forNetworkError(status)); }, this);
}

void MCIndexViewController::poiSearchForKey(const QString& keyword)
{
    platform::MapCitySearchOption option;
    option.pageIndex = 0;
    option.pageCapacity = int(m_lastArr.size());
    if (AppState* app = AppState::shared())
        option.city = app->cityStr();
    option.keyword = keyword;
    m_poisearch->poiSearchInCity(option);
}

std::optional<platform::LocationCoordinate2D> MCIndexViewController::dealerPosition(const QVariant& businessGPS)
{
    if (businessGPS.typeId() != QMetaType::QString)
        return std::nullopt;
    const QStringList parts = businessGPS.toString().split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool lonOk = false;
    bool latOk = false;
    const double longitude = parts.at(0).trimmed().toDouble(&lonOk);
    const double latitude = parts.at(1).trimmed().toDouble(&latOk);
    if (!lonOk || !latOk || std::abs(longitude) > 180 || std::abs(latitude) > 90)
        return std::nullopt;
    return platform::LocationCoordinate2D{latitude, longitude};
}

void MCIndexViewController::onGetPoiResult(platform::MapPoiSearch*, const platform::MapPoiResult&,
                                           platform::MapSearchErrorCode errorCode)
{
    m_retureArray.clear();
    m_mapRows.clear();
    if (m_lastArr.isEmpty()) {
        ProgressToast::hideHUD();
        (new platform::AlertView(MCTextTip, kNoDealersMessage, nullptr, QString(), {MCTextConfirm}))->show();
        return;
    }
    if (errorCode != platform::MapSearchErrorCode::NoError) {
        ProgressToast::hideHUD();
        return;
    }
    AppState* app = AppState::shared();
    for (const QVariant& rowValue : std::as_const(m_lastArr)) {
        const QVariantMap row = rowValue.toMap();
        const std::optional<platform::LocationCoordinate2D> position = dealerPosition(
            row.value(QStringLiteral("businessGPS")));
        if (!position)
            continue;
        platform::MapPoiInfo point;
        point.name = row.value(QStringLiteral("businessName")).toString();
        point.uid = row.value(QStringLiteral("guid")).toString();
        point.address = row.value(QStringLiteral("businessDetail")).toString();
        point.city = app ? app->cityStr() : QString();
        point.epoitype = 0;
        point.pt = *position;
        m_retureArray.append(point);
        m_mapRows.append(rowValue);
    }
    ProgressToast::hideHUD();
    if (m_retureArray.isEmpty()) {
        // Not one dealer can be placed: the map would have nothing to show.
        (new platform::AlertView(MCTextTip, kNoDealersMessage, nullptr, QString(), {MCTextConfirm}))->show();
        return;
    }
    intoMapSearchOptionVC();
}

void MCIndexViewController::intoMapSearchOptionVC()
{
    auto* map = new TRQMapSearchOptionViewController;
    map->setSearchArray(m_retureArray);
    map->setCheyuanArr(m_mapRows);
    pushOnNavigationController(map);
}

void MCIndexViewController::endSearchWithFailure(const QString& text)
{
    ProgressToast::hideHUD();
    ProgressToast::showError(text);
}
