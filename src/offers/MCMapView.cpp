/*
 * Fills its frame with a map; creatUI then either centres it on the dealer with a pin or lays a
 * notice over it.
 */
#include "offers/MCMapView.h"

#include "offers/OfferStyle.h"
#include "platform/Label.h"
#include "platform/MapAnnotation.h"
#include "platform/MapView.h"

MCMapView::MCMapView(const QRectF& frame, QWidget* parent)
    : platform::View(parent)
{
    // Must precede the map's setGeometry, which takes its size from rect().
    setGeometry(frame.toRect());
    setBackgroundColor(OfferStyle::pageGrey());
    m_mapView = new platform::MapView(this);
    // The dealers' positions are the map kit's (GCJ-02) ones.
    m_mapView->setCoordinateSystem(platform::CoordinateConverter::CoordinateType::Gcj02);
    m_mapView->setGeometry(rect());
}

void MCMapView::creatUI(double latitude, double longitude)
{
    const platform::LocationCoordinate2D place{latitude, longitude};
    // Exact comparison works because callers pass the constant itself, with no arithmetic on it.
    // Returning early keeps this pair, which is no real coordinate, away from the map.
    if (latitude == kNoPosition && longitude == kNoPosition) {
        m_noPosition = OfferStyle::label(QRectF(0, 0, width(), 30), Qt::black, 14, QStringLiteral("暂无商家位置"), this,
                                         Qt::AlignCenter);
        m_noPosition->setBackgroundColor(QColor(255, 255, 255, 220));
        m_noPosition->raise();
        return;
    }
    m_mapView->setCenterCoordinateAndZoomLevel(place, kZoomLevel);
    m_mapView->addAnnotation(platform::MapAnnotation(place));
}
