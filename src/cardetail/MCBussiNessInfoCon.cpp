/*
 * Shows a dealer's details above a map of its address. When the screen appears, the dealer is
 * requested by guid, the reply is kept in m_infoDict and its address is geocoded; a place found
 * then leads to createUIWithcoor, which lays out texts and map from that reply. Content is
 * therefore built only after both answers are in. Tapping the on-sale link leaves the dealer's
 * guid and reset filters in the shared AppState and goes back to the root screen.
 */
#include "cardetail/MCBussiNessInfoCon.h"

#include "cardetail/CarDetailRequest.h"
#include "cardetail/RZAnnotation.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/ProgressToast.h"
#include "common/StringAdditions.h"
#include "net/TRQHttpApi.h"
#include "platform/Font.h"
#include "platform/Geocoder.h"
#include "platform/Label.h"
#include "platform/LocationManager.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"

#include <cmath>

namespace {

const QColor kCaption(151, 151, 151);
constexpr double kSpan = 0.001;
// Counted from the content's top. The telephone caption ends at this height, so the link normally
// stands just under that row.
constexpr qreal kLinkTop = 90;
// The link's line is taller than its frame: this much clear below the numbers keeps the two apart.
constexpr qreal kLinkGap = 4;

platform::Label* label(const QRectF& frame, const QColor& colour, Qt::Alignment alignment, int size,
                       const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, colour, alignment, platform::Font::system(size), text, superView);
}

// A label as many lines high as its text needs within the width.
platform::Label* wrapped(const QPointF& origin, qreal width, const QString& text, QWidget* superView)
{
    // The text is measured in the font and width it is drawn with. A text that measures lower
    // still gets a height of 20, and 0 as the number of lines lets it wrap.
    const QFont font = platform::Font::system(18);
    const QSizeF size = StringAdditions::measureTextSize(text, font, width);
    platform::Label* view = ComponentFactory::labelWithFrame(
        QRectF(origin, QSizeF(width, std::max<qreal>(size.height(), 20))), Qt::black, Qt::AlignLeft | Qt::AlignTop,
        font, text, superView);
    view->setNumberOfLines(0);
    return view;
}

} // namespace

MCBussiNessInfoCon::MCBussiNessInfoCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCBussiNessInfoCon::~MCBussiNessInfoCon() = default;

void MCBussiNessInfoCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("商家信息");
}

void MCBussiNessInfoCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Runs on each appearance, so coming back to this screen asks for the dealer again.
    requestBussnessInfo();
}

void MCBussiNessInfoCon::requestBussnessInfo()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    CarDetailRequest::showBusy(QStringLiteral("正在查询商家信息..."), view(), viewNav);
    CarDetailRequest::post(
        *m_httpApi, {{QStringLiteral("service"), QStringLiteral("30318")}, {QStringLiteral("guid"), m_businessGuid}},
        this,
        [this](const QVariantMap& reply) {
            // Both outcomes take the busy sign down. A failure leaves m_infoDict and any content
            // already built as they were.
            CarDetailRequest::hideBusy(view());
            // Stored first, because hasAdress and the layout read the dealer from it.
            m_infoDict = reply;
            hasAdress();
        },
        [this](const QString& text) {
            CarDetailRequest::hideBusy(view());
            ProgressToast::showError(text);
        });
}

void MCBussiNessInfoCon::hasAdress()
{
    // One geocoder serves repeated requests; a lookup for an earlier reply is cancelled before the
    // next one starts.
    if (m_geocoder)
        m_geocoder->cancelGeocode();
    else
        m_geocoder = new platform::Geocoder(this);
    m_geocoder->geocodeAddressString(
        m_infoDict.value(QStringLiteral("businessaddress")).toString(),
        [this](const QList<platform::Placemark>& placemarks, platform::Geocoder::Error) {
            // Each place found builds the content anew, so the last one shows; none builds nothing.
            for (const platform::Placemark& placemark : placemarks) {
                m_coor = {placemark.location.latitude, placemark.location.longitude};
                createUIWithcoor(m_coor);
            }
        });
}

void MCBussiNessInfoCon::createUIWithcoor(const platform::LocationCoordinate2D& coordinate)
{
    const QSizeF size = platform::Screen::main().bounds().size();
    const qreal W = size.width();
    // deleteLater keeps the old content alive until control returns to the event loop, so it is
    // hidden at once and does not show along with the new one. Its labels and map are its children
    // and go with it.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = ComponentFactory::viewWithFrame(QRectF(0, 64, W, size.height() - 64), view());

    // The height stays 0 until the link's final place is known.
    platform::View* info = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 0), m_content);
    info->setBackgroundColor(Qt::white);
    label(QRectF(10, 0, W - 20, 30), Qt::black, Qt::AlignCenter, 20,
          m_infoDict.value(QStringLiteral("businessname")).toString(), info);
    label(QRectF(20, 30, 80, 30), kCaption, Qt::AlignRight | Qt::AlignVCenter, 18, QStringLiteral("经营范围:"), info);
    label(QRectF(110, 30, W - 110, 30), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, 18,
          m_infoDict.value(QStringLiteral("operationrange")).toString(), info);
    label(QRectF(20, 60, 80, 30), kCaption, Qt::AlignRight | Qt::AlignVCenter, 18, QStringLiteral("联系电话:"), info);
    // The telephone and the link lie over the panel, which lies at the content's top and grows with them.
    const QString telephone = m_infoDict.value(QStringLiteral("businesstelphone")).toString();
    wrapped(QPointF(110, 65), W - 110, telephone, m_content);
    // The link keeps its place beside the numbers; where their lines reach it, it goes below them.
    const QSizeF numbers = StringAdditions::measureTextSize(telephone, platform::Font::system(18), W - 110);
    QRectF link(W - 150, kLinkTop, 150, 20);
    if (!telephone.isEmpty() && QRectF(QPointF(110, 65), numbers).adjusted(0, 0, 0, kLinkGap).intersects(link))
        link.moveTop(std::ceil(65 + numbers.height() + kLinkGap));
    m_onSale = label(link, Qt::blue, Qt::AlignLeft | Qt::AlignVCenter, 17,
                     QStringLiteral("在售车辆%1辆").arg(m_infoDict.value(QStringLiteral("onsale")).toString()),
                     m_content);
    new platform::TapGestureRecognizer(m_onSale, [this](platform::TapGestureRecognizer*) { changeToCheshi(); });
    // A link at 90 makes the panel 120 high, one moved to 113 makes it 143.
    info->resize(int(W), int(link.bottom() + 10));

    platform::View* address = ComponentFactory::viewWithFrame(QRectF(0, info->height() + 20, W, 0), m_content);
    address->setBackgroundColor(Qt::white);
    label(QRectF(20, 5, 40, 20), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, 17, QStringLiteral("地址:"), address);
    platform::Label* street = wrapped(QPointF(67, 5), W - 87,
                                      m_infoDict.value(QStringLiteral("businessaddress")).toString(), address);
    // QRect::bottom() is one less than top plus height, hence the 1; the 25 is the space under the
    // street. A street 20 high at 5 gives a panel of 50.
    address->resize(int(W), int(street->geometry().bottom() + 1 + 25));

    const qreal mapTop = address->geometry().bottom() + 1;
    m_map = new platform::MapView(m_content);
    // The map takes the height the two panels leave, less 10 at the bottom, so longer texts make
    // it shorter.
    m_map->setGeometry(QRectF(0, mapTop, W, m_content->height() - mapTop - 10).toRect());
    m_map->setBorder(1, Qt::black);
    m_map->setRegion({coordinate, {kSpan, kSpan}});
    RZAnnotation pin;
    pin.setCoordinate(coordinate);
    pin.setTitle(m_infoDict.value(QStringLiteral("businessaddress")).toString());
    m_map->addAnnotation(pin.annotation());
    m_map->show();

    // The manager is kept when the content is rebuilt.
    if (!m_locationManager)
        m_locationManager = new platform::LocationManager(this);
    if (!platform::LocationManager::locationServicesEnabled()
        || platform::LocationManager::authorizationStatus()
            != platform::LocationManager::AuthorizationStatus::AuthorizedWhenInUse)
        m_locationManager->requestWhenInUseAuthorization();
    // In Qt a child added to a parent that is already visible stays hidden until it is shown.
    m_content->show();
}

void MCBussiNessInfoCon::changeToCheshi()
{
    // Without an AppState nothing is preset, but the return to the root screen is still tried.
    if (AppState* app = AppState::shared()) {
        // The dealer is the latest choice: a category or price band chosen before gives way to it.
        app->setCarType(QStringLiteral("0"));
        app->setPriceType(QStringLiteral("9"));
        // The guid comes from the reply, not from the m_businessGuid the request was made with.
        app->setBussinessGuid(m_infoDict.value(QStringLiteral("guid")).toString());
    }
    // The market applies the preset when its screen next shows, from whichever tab.
    if (platform::NavigationController* nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}
