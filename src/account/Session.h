#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The login kept between runs: the phone ("userName"), the password (the secure store's "passwd",
// never the settings file) and the session keys ("CHECKCODE", "USERGUID") that requests carry as
// "checkCode" and "clientGUID". Every write of these keys goes through here, so the phone and its
// password always belong together.
class Session
{
public:
    static QString phone();
    // Read only to send it; never shown. Empty until loadPassword() has brought a password saved by an
    // earlier run.
    static QString password();
    // The credential store answers in its own time: `done` runs once the saved password can be read
    // (at once when it can), not at all once `context` is destroyed.
    static void loadPassword(QObject* context, std::function<void()> done);
    static QString checkCode();
    static QString userGUID();
    // A request's "service" with the session keys, as the signed-in services take them.
    static QVariantMap signedIn(const QString& service);

    // Keys go to the settings file: one that is empty or longer than any server issues is refused.
    static constexpr int kMaxKeyLength = 256;
    static bool isStorableKey(const QString& key);

    // A login went through: the phone, its password and the new keys.
    static void storeLogin(const QString& phone, const QString& password, const QString& checkCode,
                           const QString& userGUID);
    // A registration or a password reset went through: the phone with its password. The keys of
    // an earlier login stay.
    static void storeCredentials(const QString& phone, const QString& password);

    // Logout, the one place that forgets a session: the password, the session keys, the forum
    // account copy, the promo code of the run and the login record; the app is marked logged out.
    // The phone stays, to fill in the next login form.
    static void forget();
    // Forgets the saved password and the automatic-login choice ("defaultMain"); the keys stay.
    static void clearUserCache();
};
