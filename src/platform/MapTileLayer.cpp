/*
 * Lays out the square tiles that cover the view, draws those in memory and requests the others.
 * draw drives it all: a visible address is cached, pending, failed or new, and just a new one is
 * requested. The reply moves it to the cache or the failed set and emits tileLoaded, on which the
 * owner has to repaint, since the reply itself draws nothing.
 */
#include "platform/MapTileLayer.h"

#include "platform/ImageLoader.h"
#include "platform/MapProjection.h"
#include "platform/UserDefaults.h"

#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kCachedTiles = 48; // a screenful is at most 12; the rest keeps a pan back cheap

} // namespace

MapTileLayer::MapTileLayer(QObject* parent)
    : QObject(parent)
    , m_template(UserDefaults::standard().stringForKey(QStringLiteral("map/tileUrlTemplate")).trimmed())
    , m_attribution(UserDefaults::standard().stringForKey(QStringLiteral("map/tileAttribution")))
    , m_tiles(kCachedTiles)
{
}

QString MapTileLayer::tileUrl(const QString& urlTemplate, int zoom, int x, int y)
{
    QString url = urlTemplate;
    url.replace(QStringLiteral("{z}"), QString::number(zoom));
    url.replace(QStringLiteral("{x}"), QString::number(x));
    url.replace(QStringLiteral("{y}"), QString::number(y));
    return url;
}

void MapTileLayer::draw(QPainter& painter, const QSizeF& size, const QPointF& center, double zoomLevel)
{
    if (!isActive())
        return;
    // Zoom 7.4 uses the tiles of level 7, each drawn 256 · 2^0.4, about 338, points wide.
    const int zoom = std::clamp(int(std::lround(zoomLevel)), 0, kMaximumTileZoom);
    const int count = 1 << zoom;
    const double worldSize = MapProjection::worldSize(zoomLevel);
    const double tileSize = worldSize / count;
    // Where the world's north-west corner falls in the view.
    const QPointF origin = QPointF(size.width() / 2, size.height() / 2) - center * worldSize;

    // Columns may run past the world's edge, as it repeats east and west; rows may not.
    const int firstX = int(std::floor(-origin.x() / tileSize));
    const int lastX = int(std::floor((size.width() - origin.x()) / tileSize));
    const int firstY = std::max(0, int(std::floor(-origin.y() / tileSize)));
    const int lastY = std::min(count - 1, int(std::floor((size.height() - origin.y()) / tileSize)));

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            // % keeps the sign in C++: column -1 of 8 gives -1, then 7.
            const int wrappedX = ((x % count) + count) % count;
            const QString url = tileUrl(m_template, zoom, wrappedX, y);
            // A failed address is not asked for again while this layer lives.
            if (!m_tiles.contains(url) && !m_pending.contains(url) && !m_failed.contains(url)) {
                m_pending.insert(url);
                ImageLoader::shared().load(QUrl(url), this, [this, url](const QPixmap& tile) {
                    m_pending.remove(url);
                    if (tile.isNull())
                        m_failed.insert(url);
                    else
                        m_tiles.insert(url, new QPixmap(tile));
                    emit tileLoaded();
                });
            }
            // object() also marks the tile as recently used, so the cache drops others first.
            if (const QPixmap* tile = m_tiles.object(url)) {
                const QRectF target(origin.x() + x * tileSize, origin.y() + y * tileSize, tileSize, tileSize);
                // A hair of overlap hides the seams between scaled tiles.
                painter.drawPixmap(target.adjusted(0, 0, 0.5, 0.5), *tile, QRectF(tile->rect()));
            }
        }
    }
    painter.restore();
}

} // namespace platform
