/*
 * Offers two routes to a place: a province and then a city from lists, or the place found by
 * location. Province names from the property list are grouped by YTConvert into datas, which feeds
 * the table's sections and the letter strip at the right edge; provinceArray keeps the cities for
 * each name. Location results go into the button above the list. On both routes resultString and
 * cityStr are written before selectProvinceState turns "YES", and then the picker pops itself.
 */
#include "pickers/MCSelectProvinceViewController.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "common/SetAndNotify.h"
#include "common/YTConvert.h"
#include "pickers/MCIndexBarLabel.h"
#include "pickers/MCSelectCityViewController.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/PropertyList.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QString kCellId = QStringLiteral("CellId");
const QString kYes = QStringLiteral("YES");
const QColor kBlue(3, 180, 242);
const QColor kGrey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);
constexpr qreal kNavHeight = 64;
constexpr qreal kListTop = 104;

// One path shared by all pickers in the process. Changing it affects only pickers that have not
// loaded their provinces yet.
QString& citiesPathSetting()
{
    static QString path = QStringLiteral(":/cities.plist");
    return path;
}

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

// Compares for equality, so only 667 and 736 count; a height of 812 gives false and takes the 45
// branch.
bool tallScreen()
{
    const qreal height = screenSize().height();
    return height == 667 || height == 736;
}

// A title's size in the strip's font, measured within the screen's width and a row's height.
QSizeF titleSize(const QString& title)
{
    const QRect box(0, 0, int(screenSize().width()), tallScreen() ? 55 : 45);
    return QFontMetrics(platform::Font::system(16)).boundingRect(box, Qt::TextWordWrap, title).size();
}

} // namespace

MCSelectProvinceViewController::MCSelectProvinceViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_selectProvinceState(MCStateDefault)
{
}

QString MCSelectProvinceViewController::citiesPath()
{
    return citiesPathSetting();
}

void MCSelectProvinceViewController::setCitiesPath(const QString& path)
{
    citiesPathSetting() = path;
}

void MCSelectProvinceViewController::setSelectProvinceState(const QString& state)
{
    setAndNotify(this, m_selectProvinceState, state, &MCSelectProvinceViewController::selectProvinceStateChanged);
}

void MCSelectProvinceViewController::setResultString(const QString& result)
{
    setAndNotify(this, m_resultString, result, &MCSelectProvinceViewController::resultStringChanged);
}

void MCSelectProvinceViewController::setCityStr(const QString& city)
{
    setAndNotify(this, m_cityStr, city, &MCSelectProvinceViewController::cityStrChanged);
}

void MCSelectProvinceViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("请选择省份");
    rightImageString = QString();
}

void MCSelectProvinceViewController::setRightBarButtionItemEnabled()
{
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCSelectProvinceViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCSelectProvinceViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // The conversion callback reloads tableView, which the next call creates, so it relies on
    // running after creatTableView.
    loadCityFromPlist();
    creatTableView();
    // Builds both buttons before it starts location updates, because a found place is written onto
    // them.
    creatUI();
}

void MCSelectProvinceViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    // The manager is null until creatUI has called startLocation.
    if (_locManager)
        _locManager->stopUpdatingLocation();
}

void MCSelectProvinceViewController::loadCityFromPlist()
{
    // cityName doubles as the loaded flag. It is set even when the file yields no records, so an
    // empty list is not read again either.
    if (cityName)
        return;
    provinceArray.clear();
    cityName = QStringList();
    QVariantList records;
    for (const QVariant& record : platform::PropertyList::arrayWithContentsOfFile(citiesPathSetting())) {
        Province province(record.toMap());
        cityName->append(province.name);
        // The converter gets names only. The cities stay in provinceArray and are found again by
        // name when a row is tapped.
        records.append(QVariantMap{{QStringLiteral("name"), province.name}});
        // Moved last, since province.name is still read in the two lines before.
        provinceArray.append(std::move(province));
    }
    YTConvert::convertToYTPinyinFlagWithArray(
        records, QStringLiteral("name"),
        [this](const QList<YTPinyinFlag>& groups) {
            // The table and the index bar both read datas, so it has to be replaced before either
            // is refreshed.
            datas = groups;
            tableView->reloadData();
            creatIndexBar();
        },
        this);
}

void MCSelectProvinceViewController::creatTableView()
{
    const QSizeF screen = screenSize();
    // The height subtracts the bar and one row size, not kListTop: a 667 high screen gives 667 -
    // 64 - 55 = 548.
    tableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, kListTop, screen.width(), screen.height() - kNavHeight - (tallScreen() ? 55 : 45)),
        platform::TableView::Style::Plain, this, this, view());
    tableView->setShowsHorizontalScrollIndicator(false);
}

void MCSelectProvinceViewController::creatUI()
{
    const qreal width = screenSize().width();
    // Covers 64 to 104, so it ends exactly where the list begins at kListTop.
    platform::View* strip = ComponentFactory::viewWithFrame(QRectF(0, kNavHeight, width, 40), view());
    strip->setBackgroundColor(Qt::white);

    const QFont font = platform::Font::system(16);
    // Both buttons share this action; selectPlaceFromGPS tells them apart by the sender.
    const auto action = [this](platform::Button* sender) { selectPlaceFromGPS(sender); };
    autoGPSButton = ComponentFactory::buttonWithType(platform::Button::Type::Custom,
                                                     QRectF(QPointF(17, 10), titleSize(MCTextLocating)), this,
                                                     kAutoGPSButtonTag, action, MCTextLocating, kGrey, font, strip);
    // Disabled until a place is found, because a tap reports whatever resultString and cityStr
    // hold, and they are still empty here.
    autoGPSButton->setEnabled(false);

    const QSizeF relocateSize = titleSize(MCTextRelocate);
    // Placed from the right edge: with a width of 375 and a title 60 wide, x is 375 - 60 - 17 =
    // 298.
    reGPSButton = ComponentFactory::buttonWithType(platform::Button::Type::Custom,
                                                   QRectF(QPointF(width - relocateSize.width() - 17, 10), relocateSize),
                                                   this, kReGPSButtonTag, action, MCTextRelocate, kBlue, font, strip);
    reGPSButton->hide();

    // Creates _locManager, which the next line dereferences.
    startLocation();
    _locManager->startUpdatingLocation();
}

void MCSelectProvinceViewController::startLocation()
{
    // One manager serves the picker for its whole life; a second call leaves it as it is.
    if (_locManager)
        return;
    _locManager = new platform::LocationManager(this);
    _locManager->setDelegate(this);
    _locManager->setDesiredAccuracy(platform::LocationManager::kAccuracyBest);
    _locManager->setDistanceFilter(10);
    // iOS wants an explicit permission request from version 8 on, hence the version check.
    if (platform::Application::systemVersionNumber() >= 8) {
        _locManager->requestWhenInUseAuthorization();
        _locManager->requestAlwaysAuthorization();
    }
}

void MCSelectProvinceViewController::didUpdateLocations(platform::LocationManager*,
                                                        const QList<platform::Location>& locations)
{
    if (locations.isEmpty())
        return;
    // Each update gets its own geocoder. It is a child of the picker, so it is also freed if the
    // picker goes before an answer comes.
    auto* geocoder = new platform::Geocoder(this);
    geocoder->reverseGeocodeLocation(
        locations.first(), [this, geocoder](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error) {
            // Deferred deletion, because the geocoder's own callback is still running at this
            // point.
            geocoder->deleteLater();
            // An empty answer skips the loop: updates go on and the buttons keep their state. With
            // several placemarks each overwrites the one before, so the last stands.
            for (const platform::Placemark& placemark : placemarks) {
                _locManager->stopUpdatingLocation();
                // A city that is its own province is named once. "北京市" with "北京市" becomes "北京" for
                // both strings; "广东省" with "深圳市" becomes "广东省 深圳", and cityStr takes the part
                // after the space, "深圳".
                QString place = placemark.administrativeArea == placemark.locality
                    ? placemark.locality
                    : placemark.administrativeArea + QLatin1Char(' ') + placemark.locality;
                place.remove(QStringLiteral("市"));
                setResultString(place);
                const qsizetype space = place.indexOf(QLatin1Char(' '));
                setCityStr(space < 0 ? place : place.mid(space + 1));
                showPlace(place, kBlue);
                // Enabled only after both strings are set, so a tap has something to report.
                autoGPSButton->setEnabled(true);
                reGPSButton->show();
            }
        });
}

// An error changes nothing here: the title, the buttons and the last found place stay as they
// were.
void MCSelectProvinceViewController::didFailWithError(platform::LocationManager*, Error)
{
}

void MCSelectProvinceViewController::showPlace(const QString& title, const QColor& color)
{
    autoGPSButton->setTitle(title);
    autoGPSButton->setTitleColor(color);
    // Measured again for each title, since the old frame fits the old text.
    autoGPSButton->setGeometry(QRectF(QPointF(17, 10), titleSize(title)).toRect());
}

void MCSelectProvinceViewController::selectPlaceFromGPS(platform::Button* sender)
{
    // didUpdateLocations has already written resultString and cityStr, so only the state remains
    // to be set.
    if (sender == autoGPSButton) {
        setSelectProvinceState(kYes);
        if (platform::NavigationController* nav = navigationController())
            nav->popViewControllerAnimated(false);
        return;
    }
    // Relocating: the place found before stays choosable until the new one arrives.
    _locManager->startUpdatingLocation();
    showPlace(MCTextLocating, kGrey);
    // Stays hidden until didUpdateLocations finds a place, so a second relocation cannot be tapped
    // meanwhile.
    reGPSButton->hide();
}

void MCSelectProvinceViewController::creatIndexBar()
{
    const QSizeF screen = screenSize();
    // Rebuilt in the order of datas, so that a band's index in the strip is also the section's
    // index in the table. myTouch depends on this.
    _indexArr.clear();
    for (const YTPinyinFlag& group : std::as_const(datas))
        _indexArr.append(group.flag());
    // The label is made and its event filter installed once; later calls only replace the letters.
    if (!_indexView) {
        _indexView = new MCIndexBarLabel;
        ComponentFactory::place(_indexView, QRectF(view()->width() - 15, kListTop, 13, screen.height() - kListTop),
                                view());
        _indexView->setFont(platform::Font::system(15));
        _indexView->setBackgroundColor(Qt::white);
        _indexView->setAlpha(0.7);
        _indexView->installEventFilter(this);
    }
    _indexView->setLetters(_indexArr);
}

bool MCSelectProvinceViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Accepts a press or a drag with the left button held. The type is tested before the cast, as
    // other events are not QMouseEvent objects.
    const bool touch = event->type() == QEvent::MouseButtonPress
        || (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton));
    // The strip does not exist before the groups have arrived, so earlier touches pass through.
    if (touch && _indexView && isViewLoaded()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == _indexView) {
            // The position is already relative to the strip. Returning true ends the event here.
            myTouch(mouse->position().y());
            return true;
        }
        // Here the position is relative to the page, so the strip's top is subtracted: with the
        // strip at 104, y = 150 becomes 46. The event then goes on to the base class.
        if (watched == view())
            myTouch(mouse->position().y() - _indexView->y());
    }
    return MCNavBaseViewController::eventFilter(watched, event);
}

void MCSelectProvinceViewController::myTouch(qreal yInIndexBar)
{
    const int section = _indexView->bandAt(yInIndexBar);
    // Drops touches outside the bands and beyond the existing groups: with 5 groups, only 0 to 4
    // scroll.
    if (section < 0 || section > 25 || section >= datas.size())
        return;
    // Not animated, so the list keeps up with a finger dragged along the letters.
    tableView->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, section),
                                      platform::TableView::ScrollPosition::Top, false);
}

int MCSelectProvinceViewController::numberOfSections(platform::TableView*)
{
    return int(datas.size());
}

int MCSelectProvinceViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    return section >= 0 && section < datas.size() ? int(datas[section].contents().size()) : 0;
}

QString MCSelectProvinceViewController::titleForHeaderInSection(platform::TableView*, int section)
{
    return section >= 0 && section < datas.size() ? datas[section].flag() : QString();
}

platform::TableViewCell* MCSelectProvinceViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                               const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    // value() falls back to an empty group and an empty string, so a position outside datas gives
    // a blank cell.
    cell->textLabel()->setText(datas.value(indexPath.section).contents().value(indexPath.row));
    return cell;
}

void MCSelectProvinceViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The index path refers to the grouped order, not to provinceArray's file order, so the
    // province is looked up by name. With duplicate names the first in the file wins.
    const QString name = datas.value(indexPath.section).contents().value(indexPath.row);
    const auto province = std::find_if(provinceArray.cbegin(), provinceArray.cend(),
                                       [&name](const Province& p) { return p.name == name; });
    if (province == provinceArray.cend())
        return;

    // Each tap builds a new list, so no earlier choice or state carries over.
    selectCityVC = new MCSelectCityViewController;
    selectCityVC->setCityArray(province->cities);
    // Captured in place of a raw pointer, so the callback can tell when the list has been
    // destroyed.
    const QPointer<MCSelectCityViewController> cityList = selectCityVC;
    // Copied, because the iterator into provinceArray is not kept for the callback.
    const QString provinceName = province->name;
    platform::observe(selectCityVC.data(), &MCSelectCityViewController::selectCityStateChanged, this,
                      [this, cityList, provinceName](const QString& state) {
                          if (state == MCStateDefault || state != kYes || !cityList)
                              return;
                          // This emits the signal again and re-enters the callback; the check
                          // above ends that nested call at once.
                          cityList->setSelectCityState(MCStateDefault);
                          const QString city = cityList->selectCityName();
                          // A province whose only name is also the city's is reported once: "北京",
                          // not "北京 北京". Otherwise the two are joined by a space, as on the
                          // location route.
                          if (provinceName == city) {
                              setResultString(provinceName);
                              setCityStr(provinceName);
                          } else {
                              setResultString(provinceName + QLatin1Char(' ') + city);
                              setCityStr(city);
                          }
                          // Set after both strings, so a listener on the state finds them filled
                          // in.
                          setSelectProvinceState(kYes);
                          // The city list popped itself before it reported, so this pop removes
                          // the picker.
                          if (platform::NavigationController* nav = navigationController())
                              nav->popViewControllerAnimated(false);
                      });
    pushOnNavigationController(selectCityVC);
}
