#pragma once

#include "platform/LocationCoordinate2D.h"
#include "platform/MapAnnotation.h"

#include <QString>

// The dealer's pin on the dealer page's map: where it stands and the lines of its callout.
class RZAnnotation
{
public:
    RZAnnotation() = default;

    platform::LocationCoordinate2D coordinate() const { return m_coordinate; }
    void setCoordinate(const platform::LocationCoordinate2D& coordinate) { m_coordinate = coordinate; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

    // The pin as the map draws it: the image "车友地址" with its tip on the coordinate.
    platform::MapAnnotation annotation() const;

private:
    platform::LocationCoordinate2D m_coordinate;
    QString m_title;
    QString m_subtitle;
};
