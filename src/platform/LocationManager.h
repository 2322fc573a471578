#pragma once

#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class QSettings;

namespace platform {

// The phone's position updates over a simulated fix, since a desktop has no receiver. The fix comes
// from, in this order: setSimulatedLocation (tests, launch code), the command line
// "--location <latitude>,<longitude>", the settings file's "location/latitude" and
// "location/longitude". Without one, location is unavailable: a start reports LocationUnknown.
//
// Like the phone's, a manager answers later, on the main thread: each start delivers the current fix
// once; while updating, a changed fix is delivered when it moved farther than the distance filter.
class LocationManager : public QObject
{
    Q_OBJECT

public:
    using AuthorizationStatus = LocationManagerDelegate::AuthorizationStatus;
    using Error = LocationManagerDelegate::Error;

    static constexpr double kDistanceFilterNone = -1;
    static constexpr double kAccuracyBest = -1;
    static constexpr double kAccuracyBestForNavigation = -2;

    explicit LocationManager(QObject* parent = nullptr);
    ~LocationManager() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    LocationManagerDelegate* delegate() const;
    void setDelegate(LocationManagerDelegate* delegate);

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double accuracy) { m_desiredAccuracy = accuracy; }
    // Metres; kDistanceFilterNone delivers every change.
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }

    // The desktop asks nobody: a request grants at once and tells the delegate on the next turn.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();
    static AuthorizationStatus authorizationStatus();
    // Back to NotDetermined; for tests.
    static void resetAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }

    // The last fix this manager delivered.
    std::optional<Location> location() const { return m_lastDelivered; }

    static bool locationServicesEnabled();

    // The fix in force (see the class comment).
    static std::optional<Location> simulatedLocation();
    // Sets (or, with nullopt, drops) the override; managers that are updating see the change.
    static void setSimulatedLocation(std::optional<Location> location);
    // Reads "--location lat,lon" or "--location=lat,lon"; nullopt when absent or not two numbers in range.
    static std::optional<Location> locationFromArguments(const QStringList& arguments);
    static std::optional<Location> locationFromSettings(QSettings& settings);

private:
    void deliver(bool forced);
    void requestAuthorization(AuthorizationStatus granted);

    LocationManagerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    double m_desiredAccuracy = kAccuracyBest;
    double m_distanceFilter = kDistanceFilterNone;
    bool m_updating = false;
    // Counts starts, so a delivery scheduled before a stop and a restart belongs to the right run.
    quint64 m_run = 0;
    std::optional<Location> m_lastDelivered;
};

} // namespace platform
