/*
 * Resolves a place at once from the gazetteer, or from a test function, and hands the result to
 * its handler on a later turn. Both lookups end in answerLater, which files the handler in
 * m_pending under a fresh id and posts a task that takes it out again. Whichever removes the
 * handler first, that task or cancelGeocode, is the one to call it.
 */
#include "platform/Geocoder.h"

#include "platform/Dispatch.h"
#include "platform/Gazetteer.h"

#include <utility>

namespace platform {

namespace {

const QString kCountry = QStringLiteral("中国");

Geocoder::ForwardAnswer& forwardAnswerForTesting()
{
    static Geocoder::ForwardAnswer answer;
    return answer;
}

} // namespace

Geocoder::Geocoder(QObject* parent)
    : QObject(parent)
{
}

void Geocoder::reverseGeocodeLocation(const Location& location, CompletionHandler completionHandler)
{
    QList<Placemark> placemarks;
    if (const Gazetteer::City* city = Gazetteer::shared().cityAt(location))
        placemarks.append(Placemark{city->city, city->city, city->province, kCountry, location});
    answerLater(std::move(placemarks), std::move(completionHandler));
}

void Geocoder::geocodeAddressString(const QString& addressString, CompletionHandler completionHandler)
{
    // The test function runs right here, inside the caller's call; only its answer is delivered
    // later.
    if (const ForwardAnswer& answer = forwardAnswerForTesting()) {
        answerLater(answer(addressString), std::move(completionHandler));
        return;
    }
    QList<Placemark> placemarks;
    if (const std::optional<Gazetteer::Match> match = Gazetteer::shared().find(addressString)) {
        // A match on a province alone has an empty city, so the province supplies the name.
        const QString name = match->city.isEmpty() ? match->province : match->city;
        placemarks.append(Placemark{name, match->city, match->province, kCountry, match->seat});
    }
    answerLater(std::move(placemarks), std::move(completionHandler));
}

void Geocoder::cancelGeocode()
{
    // Emptied before any handler runs, so a handler may start a new lookup without changing the
    // map being walked.
    const QHash<quint64, CompletionHandler> pending = std::exchange(m_pending, {});
    for (const CompletionHandler& handler : pending)
        if (handler)
            handler({}, Error::Cancelled);
}

void Geocoder::setForwardAnswerForTesting(ForwardAnswer answer)
{
    forwardAnswerForTesting() = std::move(answer);
}

void Geocoder::answerLater(QList<Placemark> placemarks, CompletionHandler completionHandler)
{
    const quint64 id = ++m_next;
    m_pending.insert(id, std::move(completionHandler));
    Dispatch::async(this, [this, id, placemarks = std::move(placemarks)] {
        const CompletionHandler handler = m_pending.take(id);
        // Empty when cancelGeocode took the id first, or when the caller passed no handler.
        if (!handler)
            return;
        handler(placemarks, placemarks.isEmpty() ? Error::NoResult : Error::None);
    });
}

} // namespace platform
