/*
 * Keeps a profile, with its car and push choice, for signed-in phones and answers the requests
 * that read and change it. The callback made in the constructor first turns the form's login into
 * a Profile, creating one on first use, and only then calls the handler. The save handlers finish
 * their checks before they store the first field, so a refused request leaves the profile's values
 * as they were. Everything is held in memory and is gone when the server ends.
 */
#include "devserver/ProfileServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/ServiceForm.h"
#include "devserver/VehicleCatalogue.h"

#include <QDate>
#include <QHash>

namespace devserver {

namespace {

// Bounds of what one user may keep.
constexpr int kMaxTextLength = 64;
// These lengths count UTF-16 units, as QString::size() does, so one emoji takes two of them.
constexpr int kMaxPathLength = 200;
constexpr int kMaxPlateLength = 7;
constexpr int kMaxVinLength = 17;
constexpr int kMaxEngineLength = 20;
// Profiles are kept for signed-in accounts only; past this many the oldest is let go.
constexpr int kMaxProfiles = 10000;

// The initial values are what a user who has saved nothing gets; headImage also relies on them for
// phones without a profile.
struct Profile
{
    QString nickName;
    QString message;
    QString iconUrl = QStringLiteral("sample/car-2.png");
    QString sex;
    QString birth;
    QString location;
    QString carName; // shown as "carModule"
    QString licensePlate;
    QString vin;
    QString engCode;
    QString buyTime;
    QString pushState = QStringLiteral("1");
};

// The day must exist in the calendar, so "2023-02-29" is refused. Empty text passes, which lets a
// user clear the field.
bool isDateOrEmpty(const QString& text)
{
    return text.isEmpty() || QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The model names by their identifier, made on first use.
const QHash<QString, QString>& modelNames()
{
    // Built once and not refreshed, so later changes to the catalogue would not show. If two
    // models had the same number, the later one would win.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> made;
        for (const VehicleCatalogue::Brand& brand : VehicleCatalogue::shared().brands()) {
            for (const VehicleCatalogue::Series& series : brand.series) {
                for (const VehicleCatalogue::Model& model : series.models)
                    made.insert(model.number,
                                brand.name + QLatin1Char(' ') + series.name + QLatin1Char(' ') + model.vehicle());
            }
        }
        return made;
    }();
    return names;
}

class ProfileServices : public QObject
{
public:
    explicit ProfileServices(DevServer& server)
        : QObject(&server)
        , m_server(server)
    {
        // The handlers take a reference to a stored profile and need no login check of their own;
        // a service that works without login has to be registered outside this helper.
        const auto add = [&](const char* code, Reply (ProfileServices::*handler)(Profile&, const QVariantMap&)) {
            server.registerMainService(QString::fromLatin1(code), [this, handler](const QVariantMap& form) {
                Profile* profile = profileOf(form);
                return profile ? (this->*handler)(*profile, form) : Reply::result(kNotLoggedIn);
            });
        };
        add("30720", &ProfileServices::readProfile);
        add("30721", &ProfileServices::saveProfile);
        add("30722", &ProfileServices::readCar);
        add("30723", &ProfileServices::setPush);
        add("30724", &ProfileServices::readPush);
        add("30725", &ProfileServices::saveCar);
        // The about page's addresses need no login.
        server.registerMainService(QStringLiteral("30719"), [](const QVariantMap&) {
            return Reply::success({{QStringLiteral("website"), QString::fromLatin1(kAboutWebsite)},
                                   {QStringLiteral("telephone"), QString::fromLatin1(kAboutTelephone)},
                                   {QStringLiteral("termsOfServiceUrl"), QString::fromLatin1(kAboutTermsUrl)}});
        });
    }

    // For an unknown phone, value() makes a default Profile without storing it, so asking neither
    // adds an entry nor pushes one out.
    QString headImage(const QString& phone) const { return m_profiles.value(phone).iconUrl; }

private:
    // The pointer leads into m_profiles and holds only until the hash next changes, so a handler
    // must not add or remove profiles while using it. Null means not signed in.
    Profile* profileOf(const QVariantMap& form)
    {
        const AccountServices* accounts = AccountServices::of(m_server);
        const QString phone = accounts ? accounts->signedInPhone(form) : QString();
        if (phone.isEmpty())
            return nullptr;
        auto found = m_profiles.find(phone);
        if (found == m_profiles.end()) {
            // m_order holds each phone in the hash once, in order of creation. At 10000 the first
            // one goes before the new one is added, however recently it was used, and that user
            // starts again with a default profile.
            if (m_order.size() >= kMaxProfiles)
                m_profiles.remove(m_order.takeFirst());
            m_order.append(phone);
            found = m_profiles.insert(phone, Profile{});
        }
        return &found.value();
    }

    static QVariantMap profileReply(const Profile& profile)
    {
        return {{QStringLiteral("nickName"), profile.nickName}, {QStringLiteral("message"), profile.message},
                {QStringLiteral("iconUrl"), profile.iconUrl},   {QStringLiteral("sex"), profile.sex},
                {QStringLiteral("birth"), profile.birth},       {QStringLiteral("location"), profile.location}};
    }

    Reply readProfile(Profile& profile, const QVariantMap& form)
    {
        QVariantMap reply = profileReply(profile);
        // No null test is needed: the callback reached this handler through the same account
        // services.
        reply.insert(QStringLiteral("account"), AccountServices::of(m_server)->signedInPhone(form));
        return Reply::success(reply);
    }

    // Replaces the whole profile rather than merging, so a field sent empty is cleared. The reply
    // is built by readProfile and so has the same fields as 30720.
    Reply saveProfile(Profile& profile, const QVariantMap& form)
    {
        const QString sex = field(form, "sex");
        const QString birth = field(form, "birth");
        const QString iconUrl = field(form, "iconUrl");
        for (const char* key : {"nickName", "message", "location"}) {
            if (field(form, key).size() > kMaxTextLength)
                return Reply::result(kBadRequest);
        }
        if (!(sex.isEmpty() || sex == QStringLiteral("男") || sex == QStringLiteral("女")) || !isDateOrEmpty(birth)
            || iconUrl.size() > kMaxPathLength)
            return Reply::result(kBadRequest);
        profile.nickName = field(form, "nickName");
        profile.message = field(form, "message");
        profile.iconUrl = iconUrl;
        profile.sex = sex;
        profile.birth = birth;
        profile.location = field(form, "location");
        return readProfile(profile, form);
    }

    static Reply carReply(const Profile& profile)
    {
        return Reply::success({{QStringLiteral("carModule"), profile.carName},
                               {QStringLiteral("licensePlate"), profile.licensePlate},
                               {QStringLiteral("VIN"), profile.vin},
                               {QStringLiteral("engCode"), profile.engCode},
                               {QStringLiteral("buyTime"), profile.buyTime}});
    }

    Reply readCar(Profile& profile, const QVariantMap&) { return carReply(profile); }

    Reply saveCar(Profile& profile, const QVariantMap& form)
    {
        // The model comes as a model identifier after a new choice, else as the name it was shown as.
        const QString vehicle = field(form, "vehicleGUID");
        // Worked out in a local because the checks further down can still refuse the request.
        QString carName = profile.carName;
        // Empty clears the car, a known identifier becomes its model name, and the name already
        // stored keeps it. A form sent back unchanged therefore passes, while other text is
        // refused.
        if (vehicle.isEmpty())
            carName.clear();
        else if (modelNames().contains(vehicle))
            carName = modelNames().value(vehicle);
        else if (vehicle != profile.carName)
            return Reply::result(kBadRequest);
        const QString plate = field(form, "licensePlate");
        const QString vin = field(form, "VIN");
        const QString engine = field(form, "engCode");
        const QString buyTime = field(form, "buyTime");
        if (plate.size() > kMaxPlateLength || vin.size() > kMaxVinLength || engine.size() > kMaxEngineLength
            || !isDateOrEmpty(buyTime))
            return Reply::result(kBadRequest);
        profile.carName = carName;
        profile.licensePlate = plate;
        profile.vin = vin;
        profile.engCode = engine;
        profile.buyTime = buyTime;
        return carReply(profile);
    }

    Reply readPush(Profile& profile, const QVariantMap&)
    {
        return Reply::success({{QStringLiteral("state"), profile.pushState}});
    }

    // Only "0" and "1" are stored, so readPush gives back one of these two; a new profile starts
    // at "1".
    Reply setPush(Profile& profile, const QVariantMap& form)
    {
        const QString state = field(form, "newState");
        if (state != QLatin1String("0") && state != QLatin1String("1"))
            return Reply::result(kBadRequest);
        profile.pushState = state;
        return Reply::success();
    }

    DevServer& m_server;
    QHash<QString, Profile> m_profiles;
    QStringList m_order;
};

} // namespace

void registerProfileServices(DevServer& server)
{
    // The server becomes the parent and deletes the object; headImageOf also depends on this
    // parentage to find it.
    new ProfileServices(server);
}

QString headImageOf(const DevServer& server, const QString& phone)
{
    // ProfileServices has no Q_OBJECT macro, so qobject_cast cannot be used and dynamic_cast picks
    // it out of the children.
    for (QObject* child : server.children()) {
        if (const auto* profiles = dynamic_cast<const ProfileServices*>(child))
            return profiles->headImage(phone);
    }
    return QString();
}

} // namespace devserver
