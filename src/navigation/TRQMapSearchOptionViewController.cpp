/*
 * Shows dealers on a map with a numbered list in a panel below it, and starts the trip to one of
 * them. Pins and rows both come from m_searchArray, which must be set before the view loads;
 * m_cheyuanArr supplies the car counts by the same index. A dealer without a usable position still
 * has its row but no pin, so pins are traced back to dealers through m_pinnedPlaces. A row tap
 * centres the map, a pin tap opens the pager screen, and a row's start button records the
 * destination and pushes the navigation screen. Folding the panel enlarges the map.
 */
#include "navigation/TRQMapSearchOptionViewController.h"

#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "navigation/TRQCarNavViewController.h"
#include "navigation/TRQNavObjc.h"
#include "navigation/TRQNavSetupViewController.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/CoordinateConverter.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "platform/NaviRoutePlanner.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QPropertyAnimation>

namespace {

const QColor kGrey(135, 135, 135);
const QString kFoldImage = QStringLiteral("收起按钮");
const QString kUnfoldImage = QStringLiteral("向下展开按钮");
const QString kPinImage = QStringLiteral("指示点");
const QString kStartImage = QStringLiteral("开始导航");
const QString kPinTitle = QStringLiteral("选择目的地");
const QString kDealerRowIdentifier = QStringLiteral("DealerRow");
// The views of a dealer row, by object name.
const QString kNumberName = QStringLiteral("dealerNumber");
const QString kNameLineName = QStringLiteral("dealerNameLine");
const QString kAddressName = QStringLiteral("dealerAddress");
const QString kStartName = QStringLiteral("dealerStart");
const QString kDistanceName = QStringLiteral("dealerDistance");

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

} // namespace

TRQMapSearchOptionViewController::TRQMapSearchOptionViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

TRQMapSearchOptionViewController::~TRQMapSearchOptionViewController()
{
    // The list outlives this part of the screen for a moment; it must not ask a screen half gone.
    if (m_retureTableView) {
        m_retureTableView->setDelegate(nullptr);
        m_retureTableView->setDataSource(nullptr);
    }
}

void TRQMapSearchOptionViewController::setButtonString()
{
    // The base runs first so that the title and image names set here are the ones that remain.
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("选择目的地");
    leftImageString = QStringLiteral("返回");
    rightImageString = QStringLiteral("导航设置");
}

// On a screen 664 points high the panel starts at (664 - 64) / 2 + 20 = 320 and fills the
// remaining 344.
QRect TRQMapSearchOptionViewController::addressViewFrame() const
{
    const QSizeF s = screenSize();
    const qreal top = (s.height() - 64) / 2 + 20;
    return QRectF(0, top, s.width(), s.height() - top).toRect();
}

// On the same 664-point screen the map runs from 64 to 384, so its lowest 64 points lie behind the
// panel that starts at 320.
QRect TRQMapSearchOptionViewController::listMapFrame() const
{
    const QSizeF s = screenSize();
    return QRectF(0, 64, s.width(), (s.height() - 64) / 2 + 20).toRect();
}

// With a height of 664 this map ends at 64 + 590 = 654, and the folded panel starts at 590. The
// overlap is again 64, which is why one covered margin serves both states.
QRect TRQMapSearchOptionViewController::fullMapFrame() const
{
    const QSizeF s = screenSize();
    return QRectF(0, 64, s.width(), s.height() - 74).toRect();
}

void TRQMapSearchOptionViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    rightButton->show();
    rightButton->setEnabled(true);
    const qreal W = screenSize().width();

    m_addressView = ComponentFactory::viewWithFrame(addressViewFrame(), view());
    m_addressView->setBackgroundColor(Qt::white);
    m_scalingButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, 0, W, kToggleHeight), this,
        [this](platform::Button* sender) { scalingButtonAction(sender); }, m_addressView);
    m_addressImageView = ComponentFactory::imageViewWithFrame(QRectF((W - 19) / 2, 6, 19, 9),
                                                              platform::Image::named(kFoldImage), m_scalingButton);
    // The arrow lies on top of the toggle button; without this, taps on the arrow would not reach
    // the button.
    m_addressImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    creatMapView();
    creatTableView();
    // The map was added to the same parent after the panel and would cover it, so the panel is
    // raised again. The panel cannot simply be made last, as the list needs it for a parent and
    // the covered margin is set with the map.
    m_addressView->raise();
    // Needs the map, so it comes after creatMapView.
    mapViewAddAnnotation();
}

void TRQMapSearchOptionViewController::creatMapView()
{
    if (!m_mapView) {
        m_mapView = new platform::MapView(view());
        m_mapView->setGeometry(listMapFrame());
        // bottom() of a QRect is its last row inside, one less than the edge, hence the + 1: for a
        // 664-point screen 383 + 1 - 320 = 64.
        m_mapView->setCoordinateSystem(platform::CoordinateConverter::CoordinateType::Bd09);
        // The panel covers the map's lowest points, unfolded or folded alike: the zoom buttons stay above it.
        m_mapView->setCoveredMargins(QMargins(0, 0, 0, listMapFrame().bottom() + 1 - addressViewFrame().top()));
        // The signal's number is taken as a position among the pins, not as a dealer index;
        // m_pinnedPlaces translates it.
        connect(m_mapView, &platform::MapView::annotationSelected, this, [this](int pin) {
            if (pin >= 0 && pin < m_pinnedPlaces.size())
                didSelectAnnotationView(m_pinnedPlaces.at(pin));
        });
    }
    m_mapView->setZoomLevel(kZoomLevel);
    // The first dealer that can be placed; one without a position would put the map at sea.
    for (int i = 0; i < m_searchArray.size(); ++i) {
        if (platform::NaviRoutePlanner::isUsable(m_searchArray.at(i).pt)) {
            centreOnPlace(i);
            break;
        }
    }
    m_mapView->show();
}

void TRQMapSearchOptionViewController::creatTableView()
{
    const QSizeF s = screenSize();
    m_retureTableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, kToggleHeight, s.width(), s.height() - (s.height() - 64) / 2 - 37), platform::TableView::Style::Plain,
        this, this, m_addressView);
    m_retureTableView->setTableFooterView(new QWidget);
    m_retureTableView->show();
}

void TRQMapSearchOptionViewController::mapViewAddAnnotation()
{
    m_annotatonArray.clear();
    m_pinnedPlaces.clear();
    const QPixmap pin = platform::Image::named(kPinImage);
    for (int i = 0; i < m_searchArray.size(); ++i) {
        const platform::MapPoiInfo& place = m_searchArray.at(i);
        if (!platform::NaviRoutePlanner::isUsable(place.pt))
            continue;
        // The label is the dealer's number in the list, not a running pin number. If the second of
        // three dealers has no usable position, the pins read 1 and 3 and m_pinnedPlaces holds 0
        // and 2, so pin 1 leads to dealer 2.
        platform::MapAnnotation annotation(place.pt, kPinTitle, QString(), QString::number(i + 1));
        annotation.labelColor = Qt::red;
        annotation.image = pin;
        m_annotatonArray.append(annotation);
        // Must be appended in step with m_annotatonArray, or a pin tap would be matched to the
        // wrong dealer.
        m_pinnedPlaces.append(i);
    }
    m_mapView->addAnnotations(m_annotatonArray);
}

void TRQMapSearchOptionViewController::changeMap()
{
    m_mapView->setGeometry(fullMapFrame());
}

void TRQMapSearchOptionViewController::scalingButtonAction(platform::Button* sender)
{
    // Selected means folded. The state is flipped first, and the branch below acts on the new one.
    sender->setSelected(!sender->isSelected());
    const QSizeF s = screenSize();
    if (sender->isSelected()) {
        m_addressImageView->setImage(platform::Image::named(kUnfoldImage));
        // The map grows before the panel slides down, so the strip the panel uncovers already
        // shows map. Unfolding does the reverse and shrinks the map only when the panel has
        // arrived.
        changeMap();
        // The panel keeps a height large enough to run past the screen's bottom: at 664 points it
        // starts at 590 and is 384 high, leaving 74 points of it in view.
        const QRect folded = QRectF(0, s.height() - 74, s.width(), s.height() - (s.height() - 64) / 2 + 20).toRect();
        movePanel(folded, [this] { changeMap(); });
    } else {
        m_addressImageView->setImage(platform::Image::named(kFoldImage));
        movePanel(addressViewFrame(), [this] { m_mapView->setGeometry(listMapFrame()); });
    }
}

void TRQMapSearchOptionViewController::movePanel(const QRect& to, std::function<void()> done)
{
    // Without animation done runs before this method returns, so callers must not count on it
    // coming later.
    if (!platform::Animation::enabled()) {
        m_addressView->setGeometry(to);
        done();
        return;
    }
    // No start value is set, so the slide begins at the panel's present geometry, also when a tap
    // comes halfway through an earlier slide. The panel is the parent, and the animation deletes
    // itself once it stops.
    auto* animation = new QPropertyAnimation(m_addressView, "geometry", m_addressView);
    animation->setDuration(kToggleMs);
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TRQMapSearchOptionViewController::rightBarButton(platform::Button*)
{
    pushOnNavigationController(new TRQNavSetupViewController, true);
}

void TRQMapSearchOptionViewController::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    TRQMapSearchOptionViewController* pager = newPager();
    nav->pushViewController(pager, false);
    nav->popToRootViewControllerAnimated(true);
}

// The pager is this screen's subclass; it is made by name so that the base does not include it.
TRQMapSearchOptionViewController* TRQMapSearchOptionViewController::newPager() const
{
    auto* pager = qobject_cast<TRQMapSearchOptionViewController*>(
        ScreenRegistry::create(QStringLiteral("TRQNavSelectMapViewController")));
    Q_ASSERT(pager);
    // The pager gets the same dealers in the same order, so their indices mean the same there.
    pager->setSearchArray(m_searchArray);
    return pager;
}

double TRQMapSearchOptionViewController::getCLLocationDistance(const platform::LocationCoordinate2D& one,
                                                               const platform::LocationCoordinate2D& two)
{
    // Both points must be in the same datum, otherwise the shift between the datums is counted as
    // distance.
    return platform::NaviRoutePlanner::metresBetween(one, two);
}

platform::LocationCoordinate2D
TRQMapSearchOptionViewController::GPSForBaidu(const platform::LocationCoordinate2D& coordinate)
{
    // Meant for raw WGS-84 input; the positions in m_searchArray are used elsewhere in this class
    // without conversion.
    return platform::CoordinateConverter::toMapKit(coordinate, platform::CoordinateConverter::CoordinateType::Wgs84);
}

QString TRQMapSearchOptionViewController::distanceText(const platform::MapPoiInfo& place)
{
    AppState* app = AppState::shared();
    // A stored latitude of 0 stands for "no position known", so the placeholder is shown instead
    // of a distance measured from the equator.
    if (!app || app->latitude() == 0 || !platform::NaviRoutePlanner::isUsable(place.pt))
        return QString::fromLatin1(kNoDistance);
    // The stored position is not converted here: NearbyDealerSearch already stores it in the map
    // kit's datum.
    const platform::LocationCoordinate2D here{double(app->latitude()), double(app->longitude())};
    // Metres become kilometres with two decimals: 2500 gives "2.50Km".
    return QString::asprintf("%.02fKm", getCLLocationDistance(place.pt, here) / 1000);
}

void TRQMapSearchOptionViewController::fillDealerRow(QWidget* row, int index, const QString& nameLine)
{
    // The number label serves as the mark of a row already built: if it is found, the other views
    // exist too and only their contents change. A view added to the row later belongs inside this
    // branch, or each reuse would add another copy.
    auto* number = row->findChild<platform::Label*>(kNumberName);
    if (!number) {
        const qreal W = screenSize().width();
        platform::View* badge = ComponentFactory::viewWithFrame(QRectF(8, 15, 25, 25), row);
        badge->setBackgroundColor(Qt::gray);
        badge->setCornerRadius(12);
        number = ComponentFactory::labelWithFrame(QRectF(0, 3, 25, 20), Qt::white, Qt::AlignCenter,
                                                  platform::Font::boldSystem(12), QString(), badge);
        number->setObjectName(kNumberName);
        // The width leaves 117 points free: the text starts at 48 and ends at W - 69, two points
        // before the start button at W - 67.
        ComponentFactory::labelWithFrame(QRectF(48, 5, W - 117, 25), QColor(), Qt::AlignLeft | Qt::AlignVCenter,
                                         platform::Font::system(12), QString(), row)
            ->setObjectName(kNameLineName);
        ComponentFactory::labelWithFrame(QRectF(48, 25, W - 117, 25), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                         platform::Font::system(12), QString(), row)
            ->setObjectName(kAddressName);
        platform::Button* start = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(W - 67, 6, 77, 54), this,
            [this](platform::Button* sender) { startButtonAction(sender); }, index, QPixmap(), row);
        start->setObjectName(kStartName);
        ComponentFactory::imageViewWithFrame(QRectF(0, 5, 54, 19), platform::Image::named(kStartImage), start)
            ->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The distance is a child of the start button, so it is looked up through the button
        // below; it lets taps pass so that the whole button reacts.
        platform::Label* distance = ComponentFactory::labelWithFrame(QRectF(0, 25, 70, 20), kGrey, Qt::AlignCenter,
                                                                     platform::Font::boldSystem(11), QString(), start);
        distance->setAttribute(Qt::WA_TransparentForMouseEvents);
        distance->setObjectName(kDistanceName);
    }
    // A reused row shows another dealer: its views are found by name (the start button's tag is its dealer).
    const platform::MapPoiInfo& place = m_searchArray.at(index);
    number->setText(QString::number(index + 1));
    row->findChild<platform::Label*>(kNameLineName)->setText(nameLine);
    row->findChild<platform::Label*>(kAddressName)->setText(place.address);
    auto* start = row->findChild<platform::Button*>(kStartName);
    // The tag given at creation belongs to the row's first dealer. Without this update a reused
    // row would start the trip to that dealer.
    platform::setTag(start, index);
    start->findChild<platform::Label*>(kDistanceName)->setText(distanceText(place));
}

void TRQMapSearchOptionViewController::centreOnPlace(int index)
{
    // An index out of range or a place without a usable position leaves the map where it is, so
    // tapping such a row has no effect.
    if (index < 0 || index >= m_searchArray.size() || !platform::NaviRoutePlanner::isUsable(m_searchArray.at(index).pt))
        return;
    m_mapView->setCenterCoordinateAndZoomLevel(m_searchArray.at(index).pt, kZoomLevel);
}

int TRQMapSearchOptionViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Dealers without a usable position are counted as well; they appear in the list though they
    // have no pin.
    return int(m_searchArray.size());
}

qreal TRQMapSearchOptionViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

platform::TableViewCell* TRQMapSearchOptionViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                                 const platform::IndexPath& indexPath)
{
    auto* cell = table->dequeueReusableCell<platform::TableViewCell>(kDealerRowIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kDealerRowIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    const int row = indexPath.row;
    // value() returns an empty variant past the end, so a missing or shorter m_cheyuanArr leaves
    // the count blank instead of failing.
    const QString count = m_cheyuanArr.value(row).toMap().value(QStringLiteral("businessNum")).toString();
    // Both texts go into one arg() call, which fills the places in a single pass; in chained calls
    // a "%2" inside a dealer's name would be replaced too.
    fillDealerRow(cell->contentView(), row, QStringLiteral("%1   (%2辆)").arg(m_searchArray.at(row).name, count));
    return cell;
}

void TRQMapSearchOptionViewController::didSelectRowAtIndexPath(platform::TableView*,
                                                               const platform::IndexPath& indexPath)
{
    centreOnPlace(indexPath.row);
}

void TRQMapSearchOptionViewController::didSelectAnnotationView(int)
{
    // The dealer's index is not used here: whichever pin was tapped, the pager receives the
    // complete list.
    pushOnNavigationController(newPager(), true);
}

void TRQMapSearchOptionViewController::startButtonAction(platform::Button* sender)
{
    // The tag was set by fillDealerRow; the range check guards the at() below.
    const int index = platform::tag(sender);
    if (index < 0 || index >= m_searchArray.size())
        return;
    const platform::MapPoiInfo& place = m_searchArray.at(index);
    // A dealer the map cannot place is no destination, wherever the user stands.
    if (!platform::NaviRoutePlanner::isUsable(place.pt)) {
        WNTips::showSubmitTipView(QString::fromUtf8(kDealerWithoutPositionTip));
        return;
    }
    AppState* app = AppState::shared();
    if (!app || app->longitude() == 0) {
        WNTips::showSubmitTipView(QString::fromUtf8(kNoPositionTip));
        return;
    }
    // Recorded only after both checks, so a refused tap leaves no entry. The dealer's name is
    // stored under "address", and "%f" writes six decimals: 108.94 becomes "108.940000".
    TRQNavObjc::addHistoryDestination({{QStringLiteral("address"), place.name},
                                       {QStringLiteral("longitude"), QString::asprintf("%f", place.pt.longitude)},
                                       {QStringLiteral("latitude"), QString::asprintf("%f", place.pt.latitude)}});
    auto* navigation = new TRQCarNavViewController;
    // The latitude comes first in the braces. Both ends are set before the push, since the
    // navigation screen starts planning by itself shortly after it appears.
    navigation->setStartCoor({double(app->latitude()), double(app->longitude())});
    navigation->setEndCoor(place.pt);
    pushOnNavigationController(navigation, false);
}
