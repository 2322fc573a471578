#pragma once

#include <QString>

// The login kept between runs: the phone ("userName"), the password (the secure store's "passwd",
// never the settings file) and the session keys ("CHECKCODE", "USERGUID") that requests carry as
// "checkCode" and "clientGUID". Every write of these keys goes through here, so the phone and its
// password always belong together.
class Session
{
public:
    static QString phone();
    // Read only to send it; never shown.
    static QString password();
    static QString checkCode();
    static QString userGUID();

    // A login went through: the phone, its password and the new keys.
    static void storeLogin(const QString& phone, const QString& password, const QString& checkCode,
                           const QString& userGUID);
    // A registration or a password reset went through: the phone with its password. The keys of
    // an earlier login stay.
    static void storeCredentials(const QString& phone, const QString& password);

    // Logout: forgets the password and the session keys and marks the app logged out. The phone
    // stays, to fill in the next login form.
    static void forget();
    // Forgets the saved password and the automatic-login choice ("defaultMain"); the keys stay.
    static void clearUserCache();
};
