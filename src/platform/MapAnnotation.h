#pragma once

#include "platform/LocationCoordinate2D.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace platform {

// A pin on a MapView. Without an image it is the map's own red pin, its tip on the coordinate and the
// label (a number, say) drawn in its round head. With an image, the image is centred on the
// coordinate (moved by centerOffset, in points) and the label drawn at its centre. A pin without a
// title shows no callout when selected.
struct MapAnnotation
{
    MapAnnotation() = default;
    explicit MapAnnotation(const LocationCoordinate2D& coordinate, const QString& title = {},
                           const QString& subtitle = {}, const QString& label = {})
        : coordinate(coordinate)
        , title(title)
        , subtitle(subtitle)
        , label(label)
    {
    }

    LocationCoordinate2D coordinate;
    QString title;
    QString subtitle;
    QString label;
    QColor labelColor = Qt::white;
    QPixmap image;
    QPointF centerOffset;
};

} // namespace platform
