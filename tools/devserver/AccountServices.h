#pragma once

#include "devserver/AttemptLimit.h"
#include "devserver/Reply.h"
#include "devserver/UserServices.h"
#include "devserver/WorkQueue.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace devserver {

class DevServer;

// The main server's accounts: verification codes (90002, and 30717 for a signed-in user), login
// (90001), registration (90003) and password reset (90004). Accounts live in memory for as long
// as their server; a password is kept only as a salted PBKDF2 hash with the server's iteration
// count, and never logged. Each issued code is written to the log so that a person can register
// by hand; a code expires after the server's code lifetime and is void after five wrong guesses.
// Guessing is bounded per phone, over every code and session: the codes sent to it, the wrong codes
// tried for it and the wrong passwords in a row (login and pay password) are limited by the server's
// settings, and a session key stops working after a while of disuse. Passwords are hashed off the
// serving thread (a few at once), so that the servers keep answering while logins come in; the rest
// of each request runs on the serving thread. Hashes wait in a bounded queue: past it a request is
// answered busy (Reply::busy), and phones with wrong passwords counting take at most half of it and
// go after the others, so that a flood of wrong guesses leaves room for a real login.
class AccountServices : public UserServices
{
    Q_OBJECT

public:
    // Purposes of a verification code: the 90002 "type" values, and the code 30717 sends.
    static const QString kRegistration;
    static const QString kPasswordReset;
    static const QString kSignedInUser;

    // Wrong guesses that void a code.
    static constexpr int kGuessesPerCode = 5;

    // The dealer an account works for, as the login reply gives it; empty for a person.
    struct Business
    {
        QString name;
        QString type;
        QStringList operationRange;
        QString person;
        QString personTel;
        QString detailAddress;
    };

    // Made by registerAccountServices as a child of the server.
    explicit AccountServices(DevServer& server);

    // The accounts of that server; null when its catalog registered none.
    static AccountServices* of(const DevServer& server);

    // An account as registration would make it (no code needed), or a dealer's account; false when
    // the phone has one.
    bool addAccount(const QString& phone, const QString& password, const Business& business = {});
    bool hasAccount(const QString& phone) const;
    // The code last sent to the phone for the purpose and neither used, void nor expired; empty
    // when there is none.
    QString issuedCode(const QString& phone, const QString& purpose) const;

    // Whether the form's "checkCode" and "clientGUID" (some services write "clientGuid") are the
    // keys of the latest login of an account. Services that need a login answer 100004 otherwise.
    bool isSignedIn(const QVariantMap& form) const;
    // The phone of the account the form's keys sign in; empty when they sign in none.
    QString signedInPhone(const QVariantMap& form) const;

    // A secret kept as the accounts keep passwords: a random salt and its PBKDF2 hash at the
    // server's iteration count. Other services (the wallet's pay password) keep theirs this way.
    struct SaltedHash
    {
        QByteArray salt;
        QByteArray hash;
        int iterations = 0;
        bool isEmpty() const { return hash.isEmpty(); }
    };
    SaltedHash saltedHash(const QString& secret) const;
    static bool matches(const SaltedHash& kept, const QString& secret);
    // The login password kept for the phone; none when the phone has no account.
    std::optional<SaltedHash> loginPasswordOf(const QString& phone) const;

    // The rest of a request, on the serving thread, once its secret has been found right or hashed.
    using Then = std::function<Reply()>;
    // Whether the secret is known to be right without a hash, asked when the check runs.
    using KnownRight = std::function<bool()>;
    // Checks a login password, the main server's or the forum's, on the phone's count of wrong ones in
    // a row: 100715 while they lock it (nothing is hashed then), 100101 when it differs, else then's
    // reply, or busy when the hash queue has no room. The hash is made off the serving thread unless
    // `knownRight` says the secret is right; the checks of one phone run one after the other.
    Reply checkLoginPassword(const QString& phone, const SaltedHash& kept, const QString& secret, Then then,
                             const KnownRight& knownRight = {});
    // Hashes the secret off the serving thread; then gets the hash on the serving thread. Busy when the
    // hash queue has no room.
    Reply afterHashing(const QString& secret, std::function<Reply(const SaltedHash&)> then);

    // Empty when the code is the one issued to the phone for the purpose (and uses it up), else
    // the reply code: 100201 when none was issued to that phone (or it expired or was voided),
    // 100712 when it differs (the fifth wrong guess voids it), 100714 once the phone's wrong codes are
    // spent. The wallet's reset takes 30717 codes.
    QString takeCode(const QString& phone, const QString& purpose, const QString& code);

    // then's reply when the secret is the pay password kept for the phone, else the reply code: 100707
    // when there is none or it differs, 100716 while wrong ones in a row have locked it (nothing is
    // hashed then), busy when the hash queue has no room. A right one clears the count, as a reset by code does through forgetWrongPayPasswords.
    Reply checkPayPassword(const QString& phone, const SaltedHash& kept, const QString& secret, Then then);
    void forgetWrongPayPasswords(const QString& phone);

    // Hashes waiting or being made.
    int hashesHeld() const { return m_hashing.held(); }

private:
    struct Account
    {
        SaltedHash password; // with its iteration count, so a later change of the setting keeps it readable
        QString userGUID;
        QString checkCode; // of the latest login; empty before one and after a reset
        // When the session's keys were last used, on the clock; a use is no change of the account.
        mutable qint64 lastUsed = 0;
        Business business;
    };
    struct IssuedCode
    {
        QString code;
        QDeadlineTimer expiry;
        int wrongGuesses = 0;
    };

    Reply pinCode(const QVariantMap& form);
    Reply signedInPinCode(const QVariantMap& form);
    Reply login(const QVariantMap& form);
    Reply startSession(const QString& phone, Account& account);
    Reply registerAccount(const QVariantMap& form);
    Reply resetPassword(const QVariantMap& form);

    // Sends a code unless the phone has had its share; the reply.
    Reply issueCode(const QString& phone, const QString& purpose);
    // then's reply when the secret matches, else wrongCode, or lockedCode while the phone's wrong ones
    // in a row are spent.
    Reply checkSecret(AttemptLimit& wrongOnes, const QString& phone, const SaltedHash& kept, const QString& secret,
                      const QString& wrongCode, const QString& lockedCode, Then then,
                      const KnownRight& knownRight = {});
    AttemptLimit::Bounds codeBounds() const;
    AttemptLimit::Bounds wrongCodeBounds() const;
    AttemptLimit::Bounds wrongPasswordBounds() const;
    const Account* sessionAccount(const QVariantMap& form, QString* phone) const;

    QHash<QString, Account> m_accounts; // by phone
    QHash<QString, IssuedCode> m_codes; // by purpose and phone
    std::deque<std::pair<QDeadlineTimer, QString>> m_codeExpiries; // of each code issued, in order
    // By phone.
    AttemptLimit m_codesSent;
    AttemptLimit m_wrongCodes;
    AttemptLimit m_wrongLogins;
    AttemptLimit m_wrongPayPasswords;
    // The checks of a phone's secret waiting in turn, the one running first; by count and phone.
    using Checking = std::pair<const AttemptLimit*, QString>;
    QHash<Checking, std::deque<std::function<void()>>> m_checking;
    // Last, so that it waits for the hashes it runs before anything else goes.
    WorkQueue m_hashing;
};

// Registers the account services with the server (one call from the service catalog).
void registerAccountServices(DevServer& server);

} // namespace devserver
