#pragma once

#include "platform/CoordinateConverter.h"
#include "platform/LocationCoordinate2D.h"
#include "platform/MapAnnotation.h"
#include "platform/MapCoordinateRegion.h"
#include "platform/MapPolyline.h"
#include "platform/View.h"

#include <QList>
#include <QMargins>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <optional>

class QAbstractButton;
class QVariantAnimation;

namespace platform {

class Label;
class MapTileLayer;

// A map in Web-Mercator: pan by dragging, zoom with the wheel (about the point under the cursor), by
// double-clicking or with its + and − buttons. It draws its own base map offline (land, province and
// city outlines, city names as the zoom allows, a scale bar); when the user default
// "map/tileUrlTemplate" names an XYZ tile address ("https://…/{z}/{x}/{y}.png") the tiles, loaded
// through the image loader and kept in its disk cache, are drawn over it ("map/tileAttribution" is
// shown with them). Above the base map: polylines, then pins, the user's position and the callout of
// the selected pin.
//
// Coordinates: every coordinate given to the map or reported by it is in coordinateSystem(), WGS-84
// unless set otherwise (a caller holding the map kit's BD-09 positions sets Bd09 once, rather than
// converting each one). The base map and tiles are drawn in WGS-84.
//
// A tap on a pin selects it and shows its callout (title and subtitle as labels above the pin); a tap
// on the callout reports calloutTapped; a tap elsewhere on the map deselects. Pins and overlays are
// addressed by their index in the order they were added.
class MapView : public View
{
    Q_OBJECT

public:
    static constexpr double kMinimumZoomLevel = 3;
    static constexpr double kMaximumZoomLevel = 20;
    static constexpr double kSinglePlaceZoomLevel = 15;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    CoordinateConverter::CoordinateType coordinateSystem() const { return m_coordinateSystem; }
    // Pins and overlays already added keep their place on the earth; the centre is kept too.
    void setCoordinateSystem(CoordinateConverter::CoordinateType system);

    // Where the map looks. A zoom level z shows the world 256 · 2^z points wide; fractions are allowed.
    LocationCoordinate2D centerCoordinate() const;
    void setCenterCoordinate(const LocationCoordinate2D& coordinate, bool animated = false);
    void setCenterCoordinateAndZoomLevel(const LocationCoordinate2D& coordinate, double zoomLevel,
                                         bool animated = false);
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoomLevel, bool animated = false);

    // The region in view; setting one shows at least all of it, centred.
    MapCoordinateRegion region() const;
    void setRegion(const MapCoordinateRegion& region, bool animated = false);
    // Shows all the coordinates, kept edgePadding points inside the edges; a single place (or all at
    // one place) is centred at kSinglePlaceZoomLevel, or closer if the map is closer already.
    void showCoordinates(const QList<LocationCoordinate2D>& coordinates, const QMarginsF& edgePadding = {},
                         bool animated = false);
    // showCoordinates() of every pin, with room for the pins' heads and callouts.
    void showAnnotations(bool animated = false);

    // Between the map's own points (0, 0 at its top left) and coordinates.
    QPointF convertCoordinate(const LocationCoordinate2D& coordinate) const;
    LocationCoordinate2D convertPoint(const QPointF& point) const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows);
    // How far other views cover the map at each edge; the zoom buttons and the scale keep clear of it.
    QMargins coveredMargins() const { return m_coveredMargins; }
    void setCoveredMargins(const QMargins& margins);

    // Pins. add… returns the new pin's index.
    int addAnnotation(const MapAnnotation& annotation);
    void addAnnotations(const QList<MapAnnotation>& annotations);
    void removeAllAnnotations();
    const QList<MapAnnotation>& annotations() const { return m_annotations; }
    // Where the pin is drawn (the map's points), or an empty rectangle for no such pin.
    QRectF rectForAnnotation(int index) const;

    // Selection by code reports nothing. -1: none.
    int selectedAnnotationIndex() const { return m_selected; }
    void selectAnnotation(int index);
    void deselectAnnotation();
    // The callout of the selected pin while it shows, else nullptr. Its labels are its children.
    QWidget* calloutView() const;

    // Lines under the pins. add… returns the new overlay's index.
    int addOverlay(const MapPolyline& polyline);
    void removeAllOverlays();
    const QList<MapPolyline>& overlays() const { return m_overlays; }

    // The user's position, drawn as a blue dot; none hides it.
    std::optional<LocationCoordinate2D> userLocation() const { return m_userLocation; }
    void setUserLocation(const std::optional<LocationCoordinate2D>& coordinate);

signals:
    // A tap on a pin, also when it was selected already.
    void annotationSelected(int index);
    // The selected pin lost its selection to a tap elsewhere.
    void annotationDeselected(int index);
    void calloutTapped(int index);
    // After every change of centre or zoom, by hand or by code.
    void regionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointF toWorld(const LocationCoordinate2D& coordinate) const;
    LocationCoordinate2D fromWorld(const QPointF& world) const;
    QPointF viewPoint(const QPointF& world) const;
    QPointF worldAt(const QPointF& viewPoint) const;
    // A region asked for before the map has a size is shown once it has one.
    struct Fit
    {
        QRectF rect; // world points
        QPointF center;
        QMarginsF padding;
    };

    void moveTo(const QPointF& world, double zoomLevel, bool animated);
    bool hasSize() const;
    void applyPendingFit(bool animated);
    void apply(const QPointF& world, double zoomLevel);
    void zoomAbout(const QPointF& viewPoint, double zoomLevel);
    void layoutCallout();
    void layoutControls();
    void handleTap(const QPointF& point);
    int annotationAt(const QPointF& point) const;
    QRectF pinRect(int index) const;
    void drawOverlays(QPainter& painter) const;
    void drawAnnotations(QPainter& painter) const;
    void drawUserLocation(QPainter& painter) const;
    void drawScale(QPainter& painter) const;

    CoordinateConverter::CoordinateType m_coordinateSystem = CoordinateConverter::CoordinateType::Wgs84;
    QPointF m_center{0.5, 0.5}; // world point
    double m_zoomLevel = kMinimumZoomLevel;

    QList<MapAnnotation> m_annotations;
    QList<QPointF> m_annotationWorld;
    QList<MapPolyline> m_overlays;
    QList<QList<QPointF>> m_overlayWorld;
    std::optional<LocationCoordinate2D> m_userLocation;
    int m_selected = -1;
    std::optional<Fit> m_pendingFit;

    View* m_callout = nullptr;
    Label* m_calloutTitle = nullptr;
    Label* m_calloutSubtitle = nullptr;
    QMargins m_coveredMargins;
    QAbstractButton* m_zoomInButton = nullptr;
    QAbstractButton* m_zoomOutButton = nullptr;
    MapTileLayer* m_tiles = nullptr;
    QPointer<QVariantAnimation> m_animation;

    bool m_scrollEnabled = true;
    bool m_zoomEnabled = true;
    bool m_showsScale = true;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_pressCenter;
};

} // namespace platform
