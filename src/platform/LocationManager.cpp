/*
 * Plays a phone's location service over a configured fix. The override, the authorization status
 * and the list of updating managers are static and shared by the managers, while delegate, filter
 * and last delivered fix belong to one manager. Starting a manager or changing the override queues
 * a call through Dispatch, and that call ends in deliver, which looks up the fix and tells the
 * delegate. Queued calls check again that the manager is still in the same run.
 */
#include "platform/LocationManager.h"

#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QSettings>

#include <utility>

namespace platform {

namespace {

std::optional<Location>& overrideFix()
{
    static std::optional<Location> fix;
    return fix;
}

LocationManager::AuthorizationStatus& status()
{
    static LocationManager::AuthorizationStatus current = LocationManager::AuthorizationStatus::NotDetermined;
    return current;
}

// Managers that are updating, so a changed fix reaches them.
QList<QPointer<LocationManager>>& updatingManagers()
{
    static QList<QPointer<LocationManager>> managers;
    return managers;
}

// Takes latitude first and allows spaces around the numbers: "31.2, 121.5" is accepted, while
// "31.2" alone and "91,0" give nullopt.
std::optional<Location> parsePair(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latOk = false;
    bool lonOk = false;
    const double latitude = parts[0].trimmed().toDouble(&latOk);
    const double longitude = parts[1].trimmed().toDouble(&lonOk);
    if (!latOk || !lonOk || latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180)
        return std::nullopt;
    return Location{latitude, longitude, {}};
}

} // namespace

LocationManager::LocationManager(QObject* parent)
    : QObject(parent)
{
}

LocationManager::~LocationManager()
{
    // This runs before QObject's destructor clears guarded pointers, so the entry still compares
    // equal to this.
    updatingManagers().removeAll(this);
}

LocationManagerDelegate* LocationManager::delegate() const
{
    // The raw pointer would dangle once a QObject delegate is gone. A delegate that is no QObject
    // can't be tracked and has to be unset by its owner before it dies.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void LocationManager::setDelegate(LocationManagerDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // A null QPointer alone can't tell a destroyed QObject from a delegate that never was one.
    m_delegateIsObject = m_delegateObject != nullptr;
}

void LocationManager::requestWhenInUseAuthorization()
{
    requestAuthorization(AuthorizationStatus::AuthorizedWhenInUse);
}

void LocationManager::requestAlwaysAuthorization()
{
    requestAuthorization(AuthorizationStatus::AuthorizedAlways);
}

void LocationManager::requestAuthorization(AuthorizationStatus granted)
{
    // Asking again for the status in force tells the delegate nothing. The status is shared, but a
    // change is reported just to the delegate of the manager that asked.
    if (status() == granted)
        return;
    status() = granted;
    Dispatch::async(this, [this, granted] {
        if (LocationManagerDelegate* d = delegate())
            d->didChangeAuthorizationStatus(this, granted);
    });
}

LocationManager::AuthorizationStatus LocationManager::authorizationStatus()
{
    return status();
}

void LocationManager::resetAuthorization()
{
    status() = AuthorizationStatus::NotDetermined;
}

void LocationManager::startUpdatingLocation()
{
    m_updating = true;
    const quint64 run = ++m_run;
    if (!updatingManagers().contains(this))
        updatingManagers().append(this);
    Dispatch::async(this, [this, run] {
        // After start, stop and start again, the first queued call carries run 1 while m_run is 2,
        // so it drops out and the delegate hears once.
        if (m_updating && run == m_run)
            deliver(true);
    });
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
    updatingManagers().removeAll(this);
}

// A forced delivery answers a start: it ignores the distance filter and reports a missing fix as
// an error. An unforced one follows a changed override and stays silent when there is no fix.
void LocationManager::deliver(bool forced)
{
    const std::optional<Location> fix = simulatedLocation();
    if (!fix) {
        if (forced) {
            if (LocationManagerDelegate* d = delegate())
                d->didFailWithError(this, Error::LocationUnknown);
        }
        return;
    }
    // The distance is measured from the last delivered fix, not the last one set. With a filter of
    // 100, a move of 80 metres is held back, but a second 80 in the same direction makes 160 and
    // is delivered. A negative filter skips the test.
    if (!forced && m_lastDelivered && m_distanceFilter >= 0
        && fix->distanceFromLocation(*m_lastDelivered) <= m_distanceFilter)
        return;
    Location stamped = *fix;
    stamped.timestamp = QDateTime::currentDateTimeUtc();
    // Stored before the delegate is called, so location() already returns this fix inside the
    // callback.
    m_lastDelivered = stamped;
    if (LocationManagerDelegate* d = delegate())
        d->didUpdateLocations(this, {stamped});
}

bool LocationManager::locationServicesEnabled()
{
    return true;
}

std::optional<Location> LocationManager::simulatedLocation()
{
    if (overrideFix())
        return overrideFix();
    // The arguments come from the application object, so without one just the override counts. A
    // malformed argument yields nullopt and the settings are tried next.
    if (QCoreApplication::instance()) {
        if (std::optional<Location> fromArguments = locationFromArguments(QCoreApplication::arguments()))
            return fromArguments;
        QSettings settings;
        return locationFromSettings(settings);
    }
    return std::nullopt;
}

void LocationManager::setSimulatedLocation(std::optional<Location> location)
{
    overrideFix() = std::move(location);
    // A copy: a delegate may stop or start managers while being told.
    const QList<QPointer<LocationManager>> managers = updatingManagers();
    for (const QPointer<LocationManager>& manager : managers) {
        if (!manager)
            continue;
        const quint64 run = manager->m_run;
        // The manager can be destroyed, stopped or restarted before the call runs, so the guarded
        // pointer and the run are checked again inside.
        Dispatch::async(manager, [manager, run] {
            if (manager && manager->m_updating && run == manager->m_run)
                manager->deliver(false);
        });
    }
}

std::optional<Location> LocationManager::locationFromArguments(const QStringList& arguments)
{
    static const QString kFlag = QStringLiteral("--location");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The first match decides, even when its value can't be parsed. A bare flag at the end of
        // the list has no value and is passed over.
        if (argument == kFlag && i + 1 < arguments.size())
            return parsePair(arguments[i + 1]);
        if (argument.startsWith(kFlag + QLatin1Char('=')))
            return parsePair(argument.mid(kFlag.size() + 1));
    }
    return std::nullopt;
}

std::optional<Location> LocationManager::locationFromSettings(QSettings& settings)
{
    const QString latitude = settings.value(QStringLiteral("location/latitude")).toString();
    const QString longitude = settings.value(QStringLiteral("location/longitude")).toString();
    if (latitude.isEmpty() || longitude.isEmpty())
        return std::nullopt;
    return parsePair(latitude + QLatin1Char(',') + longitude);
}

} // namespace platform
