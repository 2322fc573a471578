#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The country's cities with their provinces, seats and outlines, read from ":/gazetteer.json" (made by
// tools/geodata). What the offline geocoder looks places up in.
class Gazetteer
{
public:
    struct City
    {
        QString province;
        QString city;
        Location seat;
        // Outer rings in (longitude, latitude) degrees, and their areas in square degrees.
        QList<QPolygonF> rings;
        QList<qreal> ringAreas;
        QRectF bounds;
    };

    // A place named in a text: a city, or a province alone (then city is empty and seat is the
    // province's first city, its capital).
    struct Match
    {
        QString province;
        QString city;
        Location seat;
    };

    // Loaded on first use; empty when the resource is missing or unreadable.
    static const Gazetteer& shared();

    explicit Gazetteer(const QByteArray& json);

    const QList<City>& cities() const { return m_cities; }
    const QStringList& provinces() const { return m_provinces; }

    // The city whose outline holds the point (the smallest ring that does, so an enclave wins over the
    // city around it, whose outline keeps no holes); off every outline (a coast the simplified outline cuts
    // off), the city whose seat is nearest within kNearbyMetres; else none.
    const City* cityAt(const Location& location) const;
    // The place an address names: the city named earliest (longest name first), preferring a city
    // whose province the text also names; else a province the text names; else none.
    std::optional<Match> find(const QString& address) const;

    // "陕西省" → "陕西", "广西壮族自治区" → "广西", "北京市" → "北京".
    static QString shortProvinceName(const QString& province);

    static constexpr double kNearbyMetres = 50000;

private:
    QList<City> m_cities;
    QStringList m_provinces;
};

} // namespace platform
