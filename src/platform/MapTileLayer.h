#pragma once

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

class QPainter;

namespace platform {

// XYZ tiles from the address in the user default "map/tileUrlTemplate" ({z}, {x} and {y} stand for
// the tile), loaded through the shared image loader (which keeps them on disk) and drawn at the
// nearest whole zoom level. Inactive while no address is set. Emits tileLoaded when a tile arrives.
class MapTileLayer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaximumTileZoom = 19;

    explicit MapTileLayer(QObject* parent = nullptr);

    bool isActive() const { return !m_template.isEmpty(); }
    // The text to credit the tiles' source with (user default "map/tileAttribution"), maybe empty.
    QString attribution() const { return m_attribution; }

    // The address of a tile.
    static QString tileUrl(const QString& urlTemplate, int zoom, int x, int y);

    // Draws the tiles in view and asks for the missing ones.
    void draw(QPainter& painter, const QSizeF& size, const QPointF& center, double zoomLevel);

signals:
    void tileLoaded();

private:
    QString m_template;
    QString m_attribution;
    QCache<QString, QPixmap> m_tiles;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
};

} // namespace platform
