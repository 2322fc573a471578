#include "platform/MapBaseMap.h"

#include "platform/Font.h"
#include "platform/Gazetteer.h"
#include "platform/MapProjection.h"

#include <QFontMetricsF>
#include <QHash>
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
const QColor kCityName(88, 88, 88);
const QColor kProvinceName(120, 104, 136);

struct Region
{
    QString name;
    QList<QPolygonF> rings; // world points
    QRectF bounds;          // world points
    QPointF labelAt;        // world point
};

struct Geodata
{
    QList<Region> cities;
    QList<Region> provinces;
};

QPolygonF toWorld(const QPolygonF& lonLat)
{
    QPolygonF ring;
    ring.reserve(lonLat.size());
    for (const QPointF& p : lonLat)
        ring.append(MapProjection::worldPoint({p.y(), p.x()}));
    return ring;
}

QString shortCityName(const QString& city)
{
    return city.endsWith(QStringLiteral("市")) && city.size() > 2 ? city.chopped(1) : city;
}

const Geodata& geodata()
{
    static const Geodata data = [] {
        Geodata built;
        QHash<QString, int> provinceIndex;
        QHash<QString, int> seatsPerProvince;
        for (const Gazetteer::City& city : Gazetteer::shared().cities()) {
            Region region;
            region.name = shortCityName(city.city);
            for (const QPolygonF& ring : city.rings)
                region.rings.append(toWorld(ring));
            region.labelAt = MapProjection::worldPoint({city.seat.latitude, city.seat.longitude});
            for (const QPolygonF& ring : region.rings)
                region.bounds = region.bounds.isNull() ? ring.boundingRect() : region.bounds.united(ring.boundingRect());
            built.cities.append(region);

            auto found = provinceIndex.find(city.province);
            if (found == provinceIndex.end()) {
                found = provinceIndex.insert(city.province, int(built.provinces.size()));
                built.provinces.append({Gazetteer::shortProvinceName(city.province), {}, {}, {}});
            }
            Region& province = built.provinces[*found];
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

// Sutherland–Hodgman: the part of a ring inside a rectangle. Drawing coordinates far outside the view
// would overflow the rasteriser's fixed-point numbers at high zoom levels.
QPolygonF clipped(const QPolygonF& ring, const QRectF& rect)
{
    QPolygonF out = ring;
    for (int edge = 0; edge < 4 && !out.isEmpty(); ++edge) {
        const auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0: return p.x() >= rect.left();
            case 1: return p.x() <= rect.right();
            case 2: return p.y() >= rect.top();
            default: return p.y() <= rect.bottom();
            }
        };
        const auto cross = [&](const QPointF& a, const QPointF& b) {
            double t = 0;
            switch (edge) {
            case 0: t = (rect.left() - a.x()) / (b.x() - a.x()); break;
            case 1: t = (rect.right() - a.x()) / (b.x() - a.x()); break;
            case 2: t = (rect.top() - a.y()) / (b.y() - a.y()); break;
            default: t = (rect.bottom() - a.y()) / (b.y() - a.y()); break;
            }
            return a + (b - a) * t;
        };
        const QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& current = in[i];
            const QPointF& previous = in[(i + in.size() - 1) % in.size()];
            if (inside(current)) {
                if (!inside(previous))
                    out.append(cross(previous, current));
                out.append(current);
            } else if (inside(previous)) {
                out.append(cross(previous, current));
            }
        }
    }
    return out;
}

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
    bool visible(const QRectF& worldBounds) const { return m_visibleWorld.intersects(worldBounds); }

    // The ring in view points, cut to the view; empty when nothing of it shows.
    QPolygonF ring(const QPolygonF& world) const
    {
        QPolygonF points;
        points.reserve(world.size());
        QPointF last(-1e9, -1e9);
        for (const QPointF& p : world) {
            const QPointF mapped = map(p);
            // Points closer than half a point add nothing to the outline.
            if (std::abs(mapped.x() - last.x()) + std::abs(mapped.y() - last.y()) >= 0.5) {
                points.append(mapped);
                last = mapped;
            }
        }
        return points.size() < 3 ? QPolygonF() : clipped(points, m_clip);
    }

private:
    double m_worldSize;
    QPointF m_origin;
    QRectF m_visibleWorld;
    QRectF m_clip;
};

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
            cityLines.closeSubpath();
        }
    }
    painter.fillPath(land, kLand);
    painter.strokePath(cityLines, QPen(kCityLine, zoomLevel < 6 ? 0.5 : 1));

    QList<QRectF> taken;
    if (zoomLevel >= kCityNamesFrom) {
        const QFont font = Font::system(zoomLevel >= 9 ? 13 : 11);
        for (const Region& city : data.cities) {
            const QPointF at = viewport.map(city.labelAt);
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
