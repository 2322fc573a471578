#pragma once

#include "platform/View.h"

#include <QPointer>

namespace platform {
class Label;
class MapView;
} // namespace platform

// The map of the offer detail: the dealer's position with one pin, close up. A position of 20000, 20000
// means the dealer has none: the map stays without a pin and says so.
class MCMapView : public platform::View
{
    Q_OBJECT

public:
    static constexpr double kNoPosition = 20000.0;
    static constexpr double kZoomLevel = 17.5;

    explicit MCMapView(const QRectF& frame, QWidget* parent = nullptr);

    void creatUI(double latitude, double longitude);

    platform::MapView* mapView() const { return m_mapView; }
    // Shown when the dealer has no position; null otherwise.
    platform::Label* noPositionLabel() const { return m_noPosition; }

private:
    platform::MapView* m_mapView = nullptr;
    QPointer<platform::Label> m_noPosition;
};
