#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "devserver/Reply.h"

namespace devserver {

class DevServer;

// The main server's accounts: verification codes (90002, and 30717 for a signed-in user), login
// (90001), registration (90003) and password reset (90004). Accounts live in memory for as long
// as their server; a password is kept only as a salted hash and never logged. Each issued code is
// written to the log so that a person can register by hand.
class AccountServices : public QObject
{
    Q_OBJECT

public:
    // Purposes of a verification code: the 90002 "type" values, and the code 30717 sends.
    static const QString kRegistration;
    static const QString kPasswordReset;
    static const QString kSignedInUser;

    // Made by registerAccountServices as a child of the server.
    explicit AccountServices(DevServer& server);

    // The accounts of that server; null when its catalog registered none.
    static AccountServices* of(const DevServer& server);

    // An account as registration would make it (no code needed); false when the phone has one.
    bool addAccount(const QString& phone, const QString& password);
    bool hasAccount(const QString& phone) const;
    // The code last sent to the phone for the purpose and not used yet; empty when there is none.
    QString issuedCode(const QString& phone, const QString& purpose) const;

    // Whether the form's "checkCode" and "clientGUID" (some services write "clientGuid") are the
    // keys of the latest login of an account. Services that need a login answer 100004 otherwise.
    bool isSignedIn(const QVariantMap& form) const;
    // The phone of the account the form's keys sign in; empty when they sign in none.
    QString signedInPhone(const QVariantMap& form) const;

private:
    struct Account {
        QByteArray salt;
        QByteArray passwordHash;
        QString userGUID;
        QString checkCode;  // of the latest login; empty before one and after a reset
    };

    Reply pinCode(const QVariantMap& form);
    Reply signedInPinCode(const QVariantMap& form);
    Reply login(const QVariantMap& form);
    Reply registerAccount(const QVariantMap& form);
    Reply resetPassword(const QVariantMap& form);

    void issueCode(const QString& phone, const QString& purpose);
    // Empty when the code is the one issued to the phone for the purpose (and uses it up), else
    // the reply code: 100201 when none was issued to that phone, 100712 when it differs.
    QString takeCode(const QString& phone, const QString& purpose, const QString& code);
    void setPassword(Account& account, const QString& password);
    static bool passwordMatches(const Account& account, const QString& password);
    const Account* sessionAccount(const QVariantMap& form, QString* phone) const;

    QHash<QString, Account> m_accounts;  // by phone
    QHash<QString, QString> m_codes;     // by purpose and phone
};

// Registers the account services with the server (one call from the service catalog).
void registerAccountServices(DevServer& server);

}  // namespace devserver
