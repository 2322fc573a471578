#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

namespace platform {

// Cuts map geometry to the part inside a rectangle (the view, with a margin) before it is drawn:
// coordinates far outside the view at high zoom levels would overflow the rasteriser's fixed-point
// numbers, and drawing what does not show is wasted.
class MapClipping
{
public:
    // The part of a closed ring inside the rectangle (Sutherland–Hodgman), empty when none is.
    static QPolygonF clipRing(const QPolygonF& ring, const QRectF& rect);
    // The pieces of an open line inside the rectangle (Liang–Barsky for each segment).
    static QList<QPolygonF> clipLine(const QPolygonF& line, const QRectF& rect);
};

} // namespace platform
