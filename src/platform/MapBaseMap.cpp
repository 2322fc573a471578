/*
 * Paints the map's background from outlines: land, city and province borders, a grid when close
 * up, and names. The first draw builds the geodata from the gazetteer and a resource file, already
 * projected to world points, and later draws reuse it. For each draw a Viewport turns world points
 * into view points and cuts the outlines to the view. Layers are painted from the bottom up, so
 * their order in draw decides what covers what. Names come last and share a list of taken boxes,
 * which keeps them from overlapping.
 */
#include "platform/MapBaseMap.h"

#include "platform/Font.h"
#include "platform/Gazetteer.h"
#include "platform/MapClipping.h"
#include "platform/MapProjection.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cmath>

namespace platform {

namespace {

const QColor kUnknown(222, 228, 234);
const QColor kLand(247, 245, 239);
const QColor kCityLine(204, 198, 188);
const QColor kProvinceLine(172, 150, 190);
constexpr double kCityLinesFrom = 5.5;
// Close up, where no outline may show, a faint grid lets a drag be seen.
const QColor kGridLine(232, 228, 218);
constexpr double kGridFrom = 9;
constexpr double kGrid = 100; // outlines are stored in hundredths of a degree
const QColor kCityName(88, 88, 88);
const QColor kProvinceName(120, 104, 136);

// In world points.
struct Region
{
    QString name;
    QList<QPolygonF> rings; // a province's are open lines
    QRectF bounds;
    QPointF labelAt;
};

struct Geodata
{
    QList<Region> cities;
    QList<Region> provinces;
};

// The points hold longitude in x and latitude in y, while worldPoint takes latitude first, hence
// the swap.
QPolygonF toWorld(const QPolygonF& lonLat)
{
    QPolygonF ring;
    ring.reserve(lonLat.size());
    for (const QPointF& p : lonLat)
        ring.append(MapProjection::worldPoint({p.y(), p.x()}));
    return ring;
}

// The array holds longitude and latitude steps in turn, each added to the point before. The values
// 11640, 3990, 5, -10 give 116.40, 39.90 and then 116.45, 39.80. A single value left at the end is
// ignored.
QPolygonF decodeLine(const QJsonArray& flat)
{
    QPolygonF line;
    double lon = 0;
    double lat = 0;
    for (qsizetype i = 0; i + 1 < flat.size(); i += 2) {
        lon += flat[i].toDouble();
        lat += flat[i + 1].toDouble();
        line.append(MapProjection::worldPoint({lat / kGrid, lon / kGrid}));
    }
    return line;
}

// The provinces' borders from ":/provinces.json" (made by tools/geodata), by full name.
QHash<QString, QList<QPolygonF>> provinceBorders()
{
    QHash<QString, QList<QPolygonF>> borders;
    QFile file(QStringLiteral(":/provinces.json"));
    // Without the resource the map is still drawn, with province names but no province borders.
    if (!file.open(QIODevice::ReadOnly))
        return borders;
    const QJsonArray provinces =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("provinces")).toArray();
    for (const QJsonValue& province : provinces) {
        QList<QPolygonF>& lines = borders[province.toObject().value(QStringLiteral("name")).toString()];
        for (const QJsonValue& line : province.toObject().value(QStringLiteral("lines")).toArray())
            lines.append(decodeLine(line.toArray()));
    }
    return borders;
}

QString shortCityName(const QString& city)
{
    // Drops the suffix, so "北京市" becomes "北京". A name of two characters keeps it, as a single
    // character would be left.
    return city.endsWith(QStringLiteral("市")) && city.size() > 2 ? city.chopped(1) : city;
}

// Built once, on the first call, and kept for the life of the program. Provinces are not listed by
// themselves but gathered from the cities that name them.
const Geodata& geodata()
{
    static const Geodata data = [] {
        Geodata built;
        const QHash<QString, QList<QPolygonF>> borders = provinceBorders();
        // Maps a province's full name to its position in built.provinces. A position stays valid
        // when the list grows, where a pointer might not.
        QHash<QString, int> provinceIndex;
        QHash<QString, int> seatsPerProvince;
        for (const Gazetteer::City& city : Gazetteer::shared().cities()) {
            Region region;
            region.name = shortCityName(city.city);
            for (const QPolygonF& ring : city.rings)
                region.rings.append(toWorld(ring));
            region.labelAt = MapProjection::worldPoint({city.seat.latitude, city.seat.longitude});
            for (const QPolygonF& ring : region.rings)
                region.bounds = region.bounds.isNull() ? ring.boundingRect()
                                                       : region.bounds.united(ring.boundingRect());
            built.cities.append(region);

            auto found = provinceIndex.find(city.province);
            if (found == provinceIndex.end()) {
                found = provinceIndex.insert(city.province, int(built.provinces.size()));
                built.provinces.append(
                    {Gazetteer::shortProvinceName(city.province), borders.value(city.province), {}, {}});
            }
            Region& province = built.provinces[*found];
            // Adds up the seats of the province's cities, to be divided by their number after the
            // loop. Seats at x 0.80 and 0.84 put the name at 0.82.
            province.labelAt += region.labelAt;
            ++seatsPerProvince[city.province];
            province.bounds = province.bounds.isNull() ? region.bounds : province.bounds.united(region.bounds);
        }
        for (auto it = provinceIndex.cbegin(); it != provinceIndex.cend(); ++it)
            built.provinces[*it].labelAt /= seatsPerProvince.value(it.key());
        return built;
    }();
    return data;
}

// Converts between world points and one view. For a view of 400 by 300, a world size of 1000 and
// the centre (0.5, 0.5), the origin is (-300, -350): the centre maps to (200, 150), and the
// visible world starts at (0.3, 0.35) and measures 0.4 by 0.3. The clip reaches 8 points past the
// view, so that edges made by cutting a ring are stroked out of sight.
class Viewport
{
public:
    Viewport(const QSizeF& size, const QPointF& center, double zoomLevel)
        : m_worldSize(MapProjection::worldSize(zoomLevel))
        , m_origin(QPointF(size.width() / 2, size.height() / 2) - center * m_worldSize)
        , m_visibleWorld(QRectF(-m_origin / m_worldSize, size / m_worldSize))
        , m_clip(QRectF(QPointF(), size).adjusted(-8, -8, 8, 8))
    {
    }

    QPointF map(const QPointF& world) const { return m_origin + world * m_worldSize; }
    QPointF origin() const { return m_origin; }

    // The line in view points, cut into the pieces that show.
    QList<QPolygonF> line(const QPolygonF& world) const
    {
        QPolygonF points;
        points.reserve(world.size());
        for (const QPointF& p : world)
            points.append(map(p));
        // A border may leave the view and come back, so one line can yield several pieces.
        return MapClipping::clipLine(points, m_clip);
    }
    bool visible(const QRectF& worldBounds) const { return m_visibleWorld.intersects(worldBounds); }

    // The ring in view points, cut to the view; empty when nothing of it shows.
    QPolygonF ring(const QPolygonF& world) const
    {
        QPolygonF points;
        points.reserve(world.size());
        // Starts far outside the view so that the first point is kept. Later points are compared
        // with the last one kept, not with their neighbour, so a run of tiny steps still adds up
        // to a new point.
        QPointF last(-1e9, -1e9);
        for (const QPointF& p : world) {
            const QPointF mapped = map(p);
            // Points closer than half a point add nothing to the outline.
            if (std::abs(mapped.x() - last.x()) + std::abs(mapped.y() - last.y()) >= 0.5) {
                points.append(mapped);
                last = mapped;
            }
        }
        // Thinning can leave a distant ring with fewer than three points, which enclose no area,
        // and it is then dropped.
        return points.size() < 3 ? QPolygonF() : MapClipping::clipRing(points, m_clip);
    }

private:
    // Members are initialised in this order: the origin needs the world size, and the visible
    // world needs both.
    double m_worldSize;
    QPointF m_origin;
    QRectF m_visibleWorld;
    QRectF m_clip;
};

// Names are placed first come, first served: one that comes too close to a name already drawn is
// left out, so the order of the data decides which wins. The margin is added for the test alone,
// and the plain box is stored.
void drawName(QPainter& painter, const QString& name, const QPointF& at, const QFont& font, const QColor& color,
              QList<QRectF>& taken)
{
    const QFontMetricsF metrics(font);
    QRectF box(QPointF(), QSizeF(metrics.horizontalAdvance(name), metrics.height()));
    box.moveCenter(at);
    for (const QRectF& other : taken) {
        if (other.intersects(box.adjusted(-4, -2, 4, 2)))
            return;
    }
    taken.append(box);
    QPainterPath text;
    text.addText(box.left(), box.top() + metrics.ascent(), font, name);
    // The pale outline goes first and the fill on top. Half of the 3-point stroke lies inside the
    // letters and is covered, leaving a rim of 1.5 points.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(text);
}

} // namespace

void MapBaseMap::draw(QPainter& painter, const QSizeF& size, const QPointF& center, double zoomLevel)
{
    const Geodata& data = geodata();
    const Viewport viewport(size, center, zoomLevel);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(), size), kUnknown);

    QPainterPath land;
    // With the default odd-even rule, places where two rings overlap would show as holes in the
    // land.
    land.setFillRule(Qt::WindingFill);
    QPainterPath cityLines;
    for (const Region& city : data.cities) {
        if (!viewport.visible(city.bounds))
            continue;
        for (const QPolygonF& world : city.rings) {
            const QPolygonF ring = viewport.ring(world);
            if (ring.isEmpty())
                continue;
            land.addPolygon(ring);
            cityLines.addPolygon(ring);
            // Filling closes a ring by itself but stroking does not, so without this the last side
            // could be missing from the border.
            cityLines.closeSubpath();
        }
    }
    painter.fillPath(land, kLand);
    if (zoomLevel >= kGridFrom) {
        // The borders of the tiles one level down: 90 to 180 points apart.
        const double spacing = MapProjection::kTileSize / 2 * std::exp2(zoomLevel - std::round(zoomLevel));
        const QPointF origin = viewport.origin();
        QPainterPath grid;
        // Starting from the origin ties the grid to the world, so it moves with a drag. fmod keeps
        // the sign: an origin of -300 with a spacing of 128 starts at -44, just outside the view,
        // and goes on at 84 and 212.
        for (double x = std::fmod(origin.x(), spacing); x < size.width(); x += spacing) {
            grid.moveTo(x, 0);
            grid.lineTo(x, size.height());
        }
        for (double y = std::fmod(origin.y(), spacing); y < size.height(); y += spacing) {
            grid.moveTo(0, y);
            grid.lineTo(size.width(), y);
        }
        painter.strokePath(grid, QPen(kGridLine, 1));
    }
    if (zoomLevel >= kCityLinesFrom)
        painter.strokePath(cityLines, QPen(kCityLine, zoomLevel < 7 ? 0.6 : 1));

    QPainterPath provinceLines;
    for (const Region& province : data.provinces) {
        if (!viewport.visible(province.bounds))
            continue;
        for (const QPolygonF& world : province.rings) {
            for (const QPolygonF& piece : viewport.line(world))
                provinceLines.addPolygon(piece);
        }
    }
    painter.strokePath(provinceLines,
                       QPen(kProvinceLine, zoomLevel < 6 ? 1 : 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    QList<QRectF> taken;
    // City names replace the province names from this level on; the two are not mixed.
    if (zoomLevel >= kCityNamesFrom) {
        const QFont font = Font::system(zoomLevel >= 9 ? 13 : 11);
        for (const Region& city : data.cities) {
            const QPointF at = viewport.map(city.labelAt);
            // The test is on the anchor point, so a city whose seat lies outside the view gets no
            // name even when part of its area shows.
            if (QRectF(QPointF(), size).contains(at))
                drawName(painter, city.name, at, font, kCityName, taken);
        }
    } else if (zoomLevel >= kProvinceNamesFrom) {
        const QFont font = Font::boldSystem(12);
        for (const Region& province : data.provinces) {
            const QPointF at = viewport.map(province.labelAt);
            if (QRectF(QPointF(), size).contains(at))
                drawName(painter, province.name, at, font, kProvinceName, taken);
        }
    }
    painter.restore();
}

} // namespace platform
