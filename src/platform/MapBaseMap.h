#pragma once

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace platform {

// The offline base map under a MapView: land, province and city outlines from the gazetteer's
// geodata, and place names where the zoom leaves room for them. Drawn in WGS-84 Web-Mercator.
class MapBaseMap
{
public:
    static constexpr double kProvinceNamesFrom = 4;
    static constexpr double kCityNamesFrom = 7;

    // The view is `size` points large, centred on the world point `center` at `zoomLevel`.
    static void draw(QPainter& painter, const QSizeF& size, const QPointF& center, double zoomLevel);
};

} // namespace platform
