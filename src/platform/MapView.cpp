/*
 * Shows a map that can be panned and zoomed, with pins, lines, a user location and a callout on
 * it. The view state is a centre in world points and a zoom level; worldAt and viewPoint translate
 * between world and widget points. Moves from code pass through moveTo, gestures through zoomAbout
 * or straight to apply, and apply is where the state changes, the callout follows and
 * regionChanged goes out. Pins and lines are turned into WGS-84 world points when added, so
 * painting them needs no datum conversion. A region set before the widget has a size waits in
 * m_pendingFit.
 */
#include "platform/MapView.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/MapBaseMap.h"
#include "platform/MapClipping.h"
#include "platform/MapProjection.h"
#include "platform/MapTileLayer.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

using CoordinateType = CoordinateConverter::CoordinateType;

// The map's own pin: a round head whose centre stands kHeadRise above the tip.
constexpr double kPinWidth = 26;
constexpr double kPinHeight = 38;
constexpr double kHeadRadius = 12;
constexpr double kHeadRise = 25;
const QColor kPinColor(228, 62, 48);
const QColor kPinSelectedColor(196, 36, 28);

constexpr double kZoomPerWheelStep = 0.5; // levels per 120 eighths of a degree
constexpr double kControlSize = 30;

const QPainterPath& pinShape()
{
    static const QPainterPath shape = [] {
        QPainterPath head;
        head.addEllipse(QPointF(0, -kHeadRise), kHeadRadius, kHeadRadius);
        QPainterPath point;
        // The tip is the origin and up is negative y. The base corners lie 0.8 radii beside and
        // 0.6 below the head's centre, and 0.8² + 0.6² = 1 puts them on the circle, so the outline
        // joins without a step.
        point.moveTo(0, 0);
        point.lineTo(-kHeadRadius * 0.8, -kHeadRise + kHeadRadius * 0.6);
        point.lineTo(kHeadRadius * 0.8, -kHeadRise + kHeadRadius * 0.6);
        point.closeSubpath();
        return head.united(point);
    }();
    return shape;
}

QString scaleText(double metres)
{
    return metres >= 1000 ? QStringLiteral("%1 公里").arg(metres / 1000) : QStringLiteral("%1 米").arg(metres);
}

} // namespace

MapView::MapView(QWidget* parent)
    : View(parent)
    , m_tiles(new MapTileLayer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A map in a list pans; the list does not take the drag.
    ScrollView::setKeepsOwnDrags(this);
    // The repaint calls the layer's draw again, which then finds the tile in its cache.
    connect(m_tiles, &MapTileLayer::tileLoaded, this, qOverload<>(&QWidget::update));

    m_callout = new View(this);
    m_callout->setBackgroundColor(Qt::white);
    m_callout->setCornerRadius(6);
    m_callout->setBorder(0.5, QColor(170, 170, 170));
    // Taps on the callout are the map's to report.
    m_callout->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_calloutTitle = new Label(m_callout);
    m_calloutTitle->setFont(Font::system(15));
    m_calloutTitle->setTextColor(Qt::black);
    m_calloutSubtitle = new Label(m_callout);
    m_calloutSubtitle->setFont(Font::system(12));
    m_calloutSubtitle->setTextColor(QColor(120, 120, 120));
    m_callout->hide();

    const auto makeControl = [this](const QString& title, double step) {
        auto* button = new Button(Button::Type::Custom, this);
        button->setTitle(title);
        button->setTitleFont(Font::boldSystem(18));
        button->setTitleColor(QColor(60, 60, 60));
        button->setBackgroundColor(QColor(255, 255, 255, 235));
        button->setCornerRadius(4);
        button->setBorder(0.5, QColor(160, 160, 160));
        button->resize(int(kControlSize), int(kControlSize));
        // Rounding comes first, so the buttons aim at whole levels: from 12.4, + goes to 13 and −
        // to 11. moveTo holds the result within the zoom limits.
        button->addTarget(
            this, [this, step](Button*) { setZoomLevel(std::round(m_zoomLevel) + step, Animation::enabled()); });
        return button;
    };
    m_zoomInButton = makeControl(QStringLiteral("+"), 1);
    m_zoomOutButton = makeControl(QStringLiteral("−"), -1);
    layoutControls();
}

MapView::~MapView() = default;

void MapView::setCoordinateSystem(CoordinateConverter::CoordinateType system)
{
    if (system == m_coordinateSystem)
        return;
    QList<LocationCoordinate2D> placed;
    for (const QPointF& world : m_annotationWorld)
        placed.append(fromWorld(world));
    QList<QList<LocationCoordinate2D>> lines;
    for (const QList<QPointF>& line : m_overlayWorld) {
        QList<LocationCoordinate2D> coordinates;
        for (const QPointF& world : line)
            coordinates.append(fromWorld(world));
        lines.append(coordinates);
    }
    // The user location is stored as a coordinate alone, so its world point is taken under the old
    // system here and read back under the new one below; the dot stays where it was.
    std::optional<QPointF> user;
    if (m_userLocation)
        user = toWorld(*m_userLocation);

    m_coordinateSystem = system;
    for (qsizetype i = 0; i < m_annotations.size(); ++i)
        m_annotations[i].coordinate = placed[i];
    for (qsizetype i = 0; i < m_overlays.size(); ++i)
        m_overlays[i].coordinates = lines[i];
    if (user)
        m_userLocation = fromWorld(*user);
}

QPointF MapView::toWorld(const LocationCoordinate2D& coordinate) const
{
    // The base map is WGS-84, so the other datums are converted before the projection; projecting
    // them directly would set pins beside their places.
    switch (m_coordinateSystem) {
    case CoordinateType::Gcj02:
        return MapProjection::worldPoint(CoordinateConverter::gcj02ToWgs84(coordinate));
    case CoordinateType::Bd09:
        return MapProjection::worldPoint(CoordinateConverter::bd09ToWgs84(coordinate));
    case CoordinateType::Wgs84:
        break;
    }
    return MapProjection::worldPoint(coordinate);
}

LocationCoordinate2D MapView::fromWorld(const QPointF& world) const
{
    const LocationCoordinate2D wgs = MapProjection::coordinate(world);
    switch (m_coordinateSystem) {
    case CoordinateType::Gcj02:
        return CoordinateConverter::wgs84ToGcj02(wgs);
    case CoordinateType::Bd09:
        return CoordinateConverter::wgs84ToBd09(wgs);
    case CoordinateType::Wgs84:
        break;
    }
    return wgs;
}

QPointF MapView::viewPoint(const QPointF& world) const
{
    // World y grows southwards like widget y, so no axis is flipped. At zoom 1 the world is 512
    // points wide, and a place 0.1 east of the centre lands 51.2 points right of the middle.
    return (world - m_center) * MapProjection::worldSize(m_zoomLevel) + QPointF(width() / 2.0, height() / 2.0);
}

QPointF MapView::worldAt(const QPointF& point) const
{
    // May lie outside 0 to 1 when the view reaches past the world's edge.
    return m_center + (point - QPointF(width() / 2.0, height() / 2.0)) / MapProjection::worldSize(m_zoomLevel);
}

LocationCoordinate2D MapView::centerCoordinate() const
{
    return fromWorld(m_center);
}

void MapView::setCenterCoordinate(const LocationCoordinate2D& coordinate, bool animated)
{
    moveTo(toWorld(coordinate), m_zoomLevel, animated);
}

void MapView::setCenterCoordinateAndZoomLevel(const LocationCoordinate2D& coordinate, double zoomLevel, bool animated)
{
    moveTo(toWorld(coordinate), zoomLevel, animated);
}

void MapView::setZoomLevel(double zoomLevel, bool animated)
{
    moveTo(m_center, zoomLevel, animated);
}

MapCoordinateRegion MapView::region() const
{
    const LocationCoordinate2D northWest = fromWorld(worldAt(QPointF(0, 0)));
    const LocationCoordinate2D southEast = fromWorld(worldAt(QPointF(width(), height())));
    return {centerCoordinate(), {northWest.latitude - southEast.latitude, southEast.longitude - northWest.longitude}};
}

void MapView::setRegion(const MapCoordinateRegion& region, bool animated)
{
    const LocationCoordinate2D& c = region.center;
    const double halfLat = std::abs(region.span.latitudeDelta) / 2;
    const double halfLon = std::abs(region.span.longitudeDelta) / 2;
    const QRectF rect = QRectF(toWorld({c.latitude + halfLat, c.longitude - halfLon}),
                               toWorld({c.latitude - halfLat, c.longitude + halfLon}))
                            .normalized();
    // Mercator stretches towards the poles, so the middle of the rectangle is not the region's
    // centre; the centre is passed on its own.
    m_pendingFit = Fit{rect, toWorld(c), {}};
    if (hasSize())
        applyPendingFit(animated);
}

void MapView::showCoordinates(const QList<LocationCoordinate2D>& coordinates, const QMarginsF& edgePadding,
                              bool animated)
{
    if (coordinates.isEmpty())
        return;
    // A single coordinate leaves a rectangle of no size, which applyPendingFit treats as a place
    // to centre on.
    QPointF topLeft = toWorld(coordinates.first());
    QPointF bottomRight = topLeft;
    for (const LocationCoordinate2D& coordinate : coordinates) {
        const QPointF world = toWorld(coordinate);
        topLeft = {std::min(topLeft.x(), world.x()), std::min(topLeft.y(), world.y())};
        bottomRight = {std::max(bottomRight.x(), world.x()), std::max(bottomRight.y(), world.y())};
    }
    const QRectF rect(topLeft, bottomRight);
    m_pendingFit = Fit{rect, rect.center(), edgePadding};
    if (hasSize())
        applyPendingFit(animated);
}

void MapView::showAnnotations(bool animated)
{
    QList<LocationCoordinate2D> coordinates;
    for (const MapAnnotation& annotation : m_annotations)
        coordinates.append(annotation.coordinate);
    // Left, top, right, bottom: the map's own pins stand 38 points above their coordinate, so the
    // top gets the most room.
    showCoordinates(coordinates, QMarginsF(24, 56, 24, 16), animated);
}

bool MapView::hasSize() const
{
    // A widget nobody sized yet has Qt's default size, which is no size to fit a region into.
    return (isVisible() || testAttribute(Qt::WA_Resized)) && !size().isEmpty();
}

void MapView::applyPendingFit(bool animated)
{
    if (!m_pendingFit)
        return;
    // Taken out before the move: moveTo may emit regionChanged at once, and a fit requested by its
    // handler would be wiped by a later reset.
    const Fit fit = *m_pendingFit;
    m_pendingFit.reset();
    const QSizeF room = QSizeF(size()).shrunkBy(fit.padding);
    // With no extent to measure, the map zooms in to at least the single-place level and does not
    // zoom out.
    double zoomLevel = std::max(m_zoomLevel, kSinglePlaceZoomLevel);
    if (fit.rect.width() > 0 || fit.rect.height() > 0) {
        // Each side gives the largest world that still fits, and the smaller one wins. A rectangle
        // 0.01 by 0.01 in a room of 320 by 480 gives 32000 and 48000, so log2(32000 / 256), about
        // zoom 6.97. A room used up by padding counts as 1 point, which keeps log2 defined.
        double worldSize = std::numeric_limits<double>::max();
        if (fit.rect.width() > 0)
            worldSize = std::min(worldSize, std::max(room.width(), 1.0) / fit.rect.width());
        if (fit.rect.height() > 0)
            worldSize = std::min(worldSize, std::max(room.height(), 1.0) / fit.rect.height());
        zoomLevel = std::log2(worldSize / MapProjection::kTileSize);
    }
    // Padding that is not even on both sides moves the centre to keep the points within the room.
    const double worldSize = MapProjection::worldSize(std::clamp(zoomLevel, kMinimumZoomLevel, kMaximumZoomLevel));
    // The padding of showAnnotations gives (16 - 56) / 2 = -20: the centre moves 20 points north
    // and the pins appear 20 points lower. The world size is clamped like moveTo's zoom, or the
    // shift would be scaled for a level not used.
    const QPointF shift((fit.padding.right() - fit.padding.left()) / 2, (fit.padding.bottom() - fit.padding.top()) / 2);
    moveTo(fit.center + shift / worldSize, zoomLevel, animated);
}

QPointF MapView::convertCoordinate(const LocationCoordinate2D& coordinate) const
{
    return viewPoint(toWorld(coordinate));
}

LocationCoordinate2D MapView::convertPoint(const QPointF& point) const
{
    return fromWorld(worldAt(point));
}

// Covers the buttons, the wheel and the double click; setZoomLevel works regardless.
void MapView::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    m_zoomInButton->setVisible(enabled);
    m_zoomOutButton->setVisible(enabled);
}

void MapView::setShowsScale(bool shows)
{
    m_showsScale = shows;
    update();
}

void MapView::moveTo(const QPointF& world, double zoomLevel, bool animated)
{
    zoomLevel = std::clamp(zoomLevel, kMinimumZoomLevel, kMaximumZoomLevel);
    const QPointF target(std::clamp(world.x(), 0.0, 1.0), std::clamp(world.y(), 0.0, 1.0));
    // A running animation would overwrite the new position with its next step.
    if (m_animation)
        m_animation->stop();
    // A hidden map jumps, so regionChanged goes out before this returns.
    if (!animated || !Animation::enabled() || !isVisible()) {
        apply(target, zoomLevel);
        return;
    }
    // The start is copied because apply changes m_center and m_zoomLevel at each step.
    const QPointF fromCenter = m_center;
    const double fromZoom = m_zoomLevel;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(Animation::durationMs());
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& value) {
        const double t = value.toDouble();
        apply(fromCenter + (target - fromCenter) * t, fromZoom + (zoomLevel - fromZoom) * t);
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapView::apply(const QPointF& world, double zoomLevel)
{
    // Clamped here too, since drags and zoomAbout pass centres that may lie off the world.
    m_center = QPointF(std::clamp(world.x(), 0.0, 1.0), std::clamp(world.y(), 0.0, 1.0));
    m_zoomLevel = std::clamp(zoomLevel, kMinimumZoomLevel, kMaximumZoomLevel);
    layoutCallout();
    update();
    emit regionChanged();
}

void MapView::zoomAbout(const QPointF& point, double zoomLevel)
{
    // Limited before the offset is computed; otherwise wheeling at the last level would slide the
    // map without zooming it.
    zoomLevel = std::clamp(zoomLevel, kMinimumZoomLevel, kMaximumZoomLevel);
    const QPointF anchor = worldAt(point);
    // Puts the anchor back under the pointer. With the pointer 100 points right of the middle,
    // going from zoom 1 to 2 turns its distance of 100 / 512 into 100 / 1024, so the centre moves
    // about 0.098 east. Near the world's edge apply's clamp wins and the anchor drifts.
    const QPointF offset = (point - QPointF(width() / 2.0, height() / 2.0)) / MapProjection::worldSize(zoomLevel);
    apply(anchor - offset, zoomLevel);
}

int MapView::addAnnotation(const MapAnnotation& annotation)
{
    m_annotations.append(annotation);
    // Kept in step with m_annotations, index for index; pinRect reads both. The index returned
    // stays valid until removeAllAnnotations.
    m_annotationWorld.append(toWorld(annotation.coordinate));
    update();
    return int(m_annotations.size()) - 1;
}

void MapView::addAnnotations(const QList<MapAnnotation>& annotations)
{
    for (const MapAnnotation& annotation : annotations)
        addAnnotation(annotation);
}

void MapView::removeAllAnnotations()
{
    m_annotations.clear();
    m_annotationWorld.clear();
    // Reset before layoutCallout, which would otherwise index the emptied list. No
    // annotationDeselected is emitted.
    m_selected = -1;
    layoutCallout();
    update();
}

QRectF MapView::pinRect(int index) const
{
    const MapAnnotation& annotation = m_annotations[index];
    const QPointF at = viewPoint(m_annotationWorld[index]);
    // The map's own pin stands with its tip on the coordinate; an image is centred on it and then
    // moved by centerOffset.
    if (annotation.image.isNull())
        return {at.x() - kPinWidth / 2, at.y() - kPinHeight, kPinWidth, kPinHeight};
    // In points, not pixels: a 60-pixel image with a device pixel ratio of 2 is 30 wide.
    QRectF rect(QPointF(), annotation.image.deviceIndependentSize());
    rect.moveCenter(at + annotation.centerOffset);
    return rect;
}

QRectF MapView::rectForAnnotation(int index) const
{
    return index >= 0 && index < m_annotations.size() ? pinRect(index) : QRectF();
}

int MapView::annotationAt(const QPointF& point) const
{
    // Topmost first: the selected pin, then the others from the last drawn.
    if (m_selected >= 0 && pinRect(m_selected).adjusted(-4, -4, 4, 4).contains(point))
        return m_selected;
    // Later annotations are drawn over earlier ones, so the search runs backwards. The 4 points
    // added around a pin widen its target.
    for (int i = int(m_annotations.size()) - 1; i >= 0; --i) {
        if (pinRect(i).adjusted(-4, -4, 4, 4).contains(point))
            return i;
    }
    return -1;
}

void MapView::selectAnnotation(int index)
{
    // An index out of range clears the selection, which is how deselectAnnotation works. Signals
    // are left to handleTap, so a selection from code is silent.
    m_selected = index >= 0 && index < m_annotations.size() ? index : -1;
    layoutCallout();
    update();
}

void MapView::deselectAnnotation()
{
    selectAnnotation(-1);
}

QWidget* MapView::calloutView() const
{
    // isVisible is also false while the map itself is hidden, so null does not prove that nothing
    // is selected.
    return m_callout->isVisible() ? m_callout : nullptr;
}

void MapView::layoutCallout()
{
    // Checked first, as m_selected is -1 without a selection. A pin without a title can be
    // selected but gets no callout.
    if (m_selected < 0 || m_annotations[m_selected].title.isEmpty()) {
        m_callout->hide();
        return;
    }
    const MapAnnotation& annotation = m_annotations[m_selected];
    m_calloutTitle->setText(annotation.title);
    m_calloutSubtitle->setText(annotation.subtitle);
    const QFontMetricsF titleMetrics(m_calloutTitle->font());
    const QFontMetricsF subtitleMetrics(m_calloutSubtitle->font());
    const bool hasSubtitle = !annotation.subtitle.isEmpty();
    const double textWidth = std::max(titleMetrics.horizontalAdvance(annotation.title),
                                      hasSubtitle ? subtitleMetrics.horizontalAdvance(annotation.subtitle) : 0.0);
    // Leaves 12 points on each side of the text and 8 on each side of the callout: text 400 wide
    // in a view of 320 gets min(424, 304) = 304. A very narrow view still allows 60.
    const int width = int(std::ceil(std::min(textWidth + 24, std::max(this->width() - 16.0, 60.0))));
    const int titleHeight = int(std::ceil(titleMetrics.height()));
    const int subtitleHeight = hasSubtitle ? int(std::ceil(subtitleMetrics.height())) : 0;
    const int height = 8 + titleHeight + (hasSubtitle ? 2 + subtitleHeight : 0) + 8;

    m_calloutTitle->setGeometry(12, 8, width - 24, titleHeight);
    m_calloutSubtitle->setGeometry(12, 8 + titleHeight + 2, width - 24, subtitleHeight);
    m_calloutSubtitle->setVisible(hasSubtitle);

    const QRectF pin = pinRect(m_selected);
    // The inner max keeps the upper bound from falling below 8, which std::clamp requires; a
    // callout wider than the view then starts at 8.
    const int x = std::clamp(int(std::lround(pin.center().x() - width / 2.0)), 8,
                             std::max(8, this->width() - 8 - width));
    // Ends 4 points above the pin. Unlike x, y is not held within the view, so a pin near the top
    // can push the callout over the edge.
    m_callout->setGeometry(x, int(std::lround(pin.top())) - 4 - height, width, height);
    m_callout->show();
    m_callout->raise();
}

int MapView::addOverlay(const MapPolyline& polyline)
{
    m_overlays.append(polyline);
    QList<QPointF> world;
    for (const LocationCoordinate2D& coordinate : polyline.coordinates)
        world.append(toWorld(coordinate));
    m_overlayWorld.append(world);
    update();
    return int(m_overlays.size()) - 1;
}

void MapView::removeAllOverlays()
{
    m_overlays.clear();
    m_overlayWorld.clear();
    update();
}

void MapView::setUserLocation(const std::optional<LocationCoordinate2D>& coordinate)
{
    m_userLocation = coordinate;
    update();
}

void MapView::setCoveredMargins(const QMargins& margins)
{
    // Moves the buttons and the scale bar out of the covered strip; fits and centring do not take
    // it into account.
    m_coveredMargins = margins;
    layoutControls();
    update();
}

void MapView::layoutControls()
{
    const int x = width() - m_coveredMargins.right() - int(kControlSize) - 10;
    const int bottom = height() - m_coveredMargins.bottom() - 24;
    m_zoomOutButton->move(x, bottom - int(kControlSize));
    // The + button sits above −, with 1 point between them: their tops are 61 and 30 points above
    // the bottom line.
    m_zoomInButton->move(x, bottom - 2 * int(kControlSize) - 1);
    m_zoomInButton->raise();
    m_zoomOutButton->raise();
}

void MapView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    layoutControls();
    // A fit that waited for a size is applied now; without one the centre and zoom stay and apply
    // does not run, so the callout is placed separately. Coming after layoutControls, it also ends
    // up above the buttons.
    applyPendingFit(false);
    layoutCallout();
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (cornerRadius() > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
        painter.setClipPath(clip);
    }
    // Painted from the bottom up. The base map stays visible wherever a tile is not there yet.
    MapBaseMap::draw(painter, size(), m_center, m_zoomLevel);
    m_tiles->draw(painter, size(), m_center, m_zoomLevel);
    painter.setRenderHint(QPainter::Antialiasing);
    drawOverlays(painter);
    drawUserLocation(painter);
    drawAnnotations(painter);
    if (m_showsScale)
        drawScale(painter);
    if (m_tiles->isActive() && !m_tiles->attribution().isEmpty()) {
        painter.setFont(Font::system(9));
        painter.setPen(QColor(60, 60, 60));
        const QRectF box = QRectF(rect()).adjusted(4, 0, -4, -3);
        painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, m_tiles->attribution());
    }
    if (borderWidth() > 0) {
        // Half the width inwards keeps the whole stroke inside the widget; the clip is lifted so
        // it does not shave the outer edge.
        painter.setClipping(false);
        const double half = borderWidth() / 2;
        painter.setPen(QPen(borderColor(), borderWidth()));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius(), cornerRadius());
    }
}

void MapView::drawOverlays(QPainter& painter) const
{
    // Cut 20 points outside the view, so the round caps at the cuts do not show: a default line
    // with its rim reaches 4 points past its end.
    const QRectF clip = QRectF(rect()).adjusted(-20, -20, 20, 20);
    for (qsizetype i = 0; i < m_overlays.size(); ++i) {
        QPolygonF line;
        for (const QPointF& world : m_overlayWorld[i])
            line.append(viewPoint(world));
        QPainterPath path;
        for (const QPolygonF& piece : MapClipping::clipLine(line, clip))
            path.addPolygon(piece);
        const MapPolyline& overlay = m_overlays[i];
        // Drawn first and 3 points wider, the white stroke leaves a rim of 1.5 points on each side
        // of the coloured one.
        painter.strokePath(
            path, QPen(QColor(255, 255, 255, 220), overlay.lineWidth + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.strokePath(path,
                           QPen(overlay.strokeColor, overlay.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

void MapView::drawUserLocation(QPainter& painter) const
{
    if (!m_userLocation)
        return;
    const QPointF at = convertCoordinate(*m_userLocation);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 122, 255, 50));
    painter.drawEllipse(at, 18, 18);
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 8, 8);
    painter.setBrush(QColor(0, 122, 255));
    painter.drawEllipse(at, 6, 6);
}

void MapView::drawAnnotations(QPainter& painter) const
{
    QList<int> order;
    for (int i = 0; i < int(m_annotations.size()); ++i) {
        if (i != m_selected)
            order.append(i);
    }
    // Last, so the selected pin lies on top, where annotationAt looks first.
    if (m_selected >= 0)
        order.append(m_selected);

    const QRectF visible = QRectF(rect()).adjusted(-kPinWidth, -kPinHeight, kPinWidth, kPinHeight);
    for (int i : order) {
        const MapAnnotation& annotation = m_annotations[i];
        const QRectF box = pinRect(i);
        if (!visible.intersects(box))
            continue;
        QRectF labelBox = box;
        if (annotation.image.isNull()) {
            const QPointF tip = viewPoint(m_annotationWorld[i]);
            painter.save();
            painter.translate(tip);
            painter.setPen(QPen(QColor(140, 20, 14), 1));
            painter.setBrush(i == m_selected ? kPinSelectedColor : kPinColor);
            painter.drawPath(pinShape());
            if (annotation.label.isEmpty()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::white);
                painter.drawEllipse(QPointF(0, -kHeadRise), 4, 4);
            }
            painter.restore();
            // On the map's own pin the label goes in the round head, not in the middle of the
            // whole box.
            labelBox = QRectF(tip.x() - kHeadRadius, tip.y() - kHeadRise - kHeadRadius, 2 * kHeadRadius,
                              2 * kHeadRadius);
        } else {
            painter.drawPixmap(box, annotation.image, QRectF(annotation.image.rect()));
        }
        if (!annotation.label.isEmpty()) {
            painter.setFont(Font::boldSystem(annotation.label.size() > 2 ? 9 : 12));
            painter.setPen(annotation.labelColor);
            painter.drawText(labelBox, Qt::AlignCenter, annotation.label);
        }
    }
}

void MapView::drawScale(QPainter& painter) const
{
    constexpr double kMaximumLength = 90;
    // Mercator's scale changes with latitude, so the bar holds for the middle of the view.
    const double metresPerPoint = MapProjection::metresPerPoint(MapProjection::coordinate(m_center).latitude,
                                                                m_zoomLevel);
    const double most = metresPerPoint * kMaximumLength;
    // Finds the largest 1, 2 or 5 times a power of ten that fits in 90 points. At 3 metres per
    // point, most is 270 and power 100; 500 is too long, 200 fits, and the bar is 200 / 3, about
    // 67 points long.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    double metres = power;
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= most) {
            metres = step * power;
            break;
        }
    }
    const double length = metres / metresPerPoint;
    const QPointF origin(10 + m_coveredMargins.left(), height() - m_coveredMargins.bottom() - 10);

    QPainterPath bar;
    bar.moveTo(origin + QPointF(0, -5));
    bar.lineTo(origin);
    bar.lineTo(origin + QPointF(length, 0));
    bar.lineTo(origin + QPointF(length, -5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(bar);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(bar);

    const QFont font = Font::system(10);
    // Text as a path can be outlined, so it gets a light rim like the bar's.
    QPainterPath text;
    text.addText(origin + QPointF(4, -5), font, scaleText(metres));
    painter.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(text);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Otherwise the animation would go on moving the map during the drag.
    if (m_animation)
        m_animation->stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_pressCenter = m_center;
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_pressPos;
    // Once past the threshold it stays a drag, even if the pointer comes back. This holds with
    // scrolling off too, so such a movement does not end as a tap.
    if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
    // Measured from the press, not from the last event, so rounding does not add up. A move to the
    // right takes the centre west, hence the minus.
    if (m_dragging && m_scrollEnabled)
        apply(m_pressCenter - moved / MapProjection::worldSize(m_zoomLevel), m_zoomLevel);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // The tap's handlers may close the screen that holds the map, so it is the last thing done.
    if (!std::exchange(m_dragging, false))
        handleTap(event->position());
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so the press state is set up as there. The
    // release that follows still counts as a tap.
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_pressCenter = m_center;
    if (m_zoomEnabled && annotationAt(event->position()) < 0)
        zoomAbout(event->position(), m_zoomLevel + 1);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    if (!m_zoomEnabled) {
        event->ignore();
        return;
    }
    if (m_animation)
        m_animation->stop();
    // One wheel step of 120 adds half a level, so two double the scale; smaller deltas add their
    // share.
    zoomAbout(event->position(), m_zoomLevel + event->angleDelta().y() / 120.0 * kZoomPerWheelStep);
    event->accept();
}

void MapView::handleTap(const QPointF& point)
{
    // Comes before the pins, since the callout lets mouse events through and may cover some of
    // them.
    if (m_selected >= 0 && m_callout->isVisible() && m_callout->geometry().contains(point.toPoint())) {
        emit calloutTapped(m_selected);
        return;
    }
    const int index = annotationAt(point);
    const int previous = m_selected;
    if (index >= 0) {
        // The selection changes before the signals, so handlers see the new one. Tapping the
        // selected pin again emits annotationSelected once more, without a deselection.
        selectAnnotation(index);
        // A handler of the first signal may destroy the map; self turns null then, and the second
        // emit is skipped.
        QPointer<MapView> self(this);
        if (previous >= 0 && previous != index)
            emit annotationDeselected(previous);
        if (self)
            emit annotationSelected(index);
    } else if (previous >= 0) {
        deselectAnnotation();
        emit annotationDeselected(previous);
    }
}

} // namespace platform
