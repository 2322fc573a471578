#pragma once

#include "platform/Location.h"
#include "platform/Placemark.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// Forward and reverse geocoding of the country's places, offline, from the gazetteer. Like the
// phone's geocoder it answers later, on the main thread, and not at all once it is destroyed; a
// lookup that finds nothing answers with no placemarks and NoResult.
class Geocoder : public QObject
{
    Q_OBJECT

public:
    enum class Error { None, NoResult, Cancelled };
    using CompletionHandler = std::function<void(const QList<Placemark>& placemarks, Error error)>;

    explicit Geocoder(QObject* parent = nullptr);

    // The city holding the position, named as the phone names it; the placemark's location is the
    // one asked about.
    void reverseGeocodeLocation(const Location& location, CompletionHandler completionHandler);
    // The city (or else the province) the text names: "陕西 西安", "西安市雁塔区科技路"; the placemark's
    // location is the city's seat (a province's capital).
    void geocodeAddressString(const QString& addressString, CompletionHandler completionHandler);

    // Pending lookups answer Cancelled, at once.
    void cancelGeocode();

    // Tests give forward lookups the answer of a geocoder that finds several places (the gazetteer
    // finds one at most); an empty function goes back to the gazetteer.
    using ForwardAnswer = std::function<QList<Placemark>(const QString& addressString)>;
    static void setForwardAnswerForTesting(ForwardAnswer answer);
    bool isGeocoding() const { return !m_pending.isEmpty(); }

private:
    void answerLater(QList<Placemark> placemarks, CompletionHandler completionHandler);

    quint64 m_next = 0;
    QHash<quint64, CompletionHandler> m_pending;
};

} // namespace platform
