/*
 * Keeps the test server's accounts by phone number and answers login, registration, password reset
 * and requests for verification codes. Handlers do the cheap checks first, then pass the slow
 * password hash to a work queue and reply through a future; the continuation comes back to this
 * object's thread, where accounts and counters are changed. Because other requests can run in
 * between, continuations look accounts up again instead of holding references. Wrong passwords,
 * wrong codes and codes sent are counted per phone, and a spent count refuses before any further
 * work. A login leaves a session key in the account, which sessionAccount checks and renews for
 * signed-in requests.
 */
#include "devserver/AccountServices.h"

#include "devserver/DevServer.h"
#include "devserver/ProfileServices.h"
#include "devserver/ServiceForm.h"

#include <QFuture>
#include <QPromise>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtDebug>

#include <openssl/evp.h>

namespace devserver {

namespace {

const QString kUnknownPhone = QStringLiteral("100100");
const QString kWrongPassword = QStringLiteral("100101");
const QString kUnknownReferrer = QStringLiteral("100204");
const QString kBadPhone = QStringLiteral("100300");
const QString kPhoneTaken = QStringLiteral("100301");
const QString kPhoneNotRegistered = QStringLiteral("100401");
const QString kPhoneMismatch = QStringLiteral("100710");
const QString kCodeNotForPhone = QStringLiteral("100201");
const QString kWrongCode = QStringLiteral("100712");
const QString kTooManyCodes = QStringLiteral("100713");
const QString kTooManyWrongCodes = QStringLiteral("100714");
const QString kLoginLocked = QStringLiteral("100715");
const QString kWrongPayPassword = QStringLiteral("100707");
const QString kPayPasswordLocked = QStringLiteral("100716");

constexpr int kHashLength = 32;
constexpr int kSaltLength = 16;

// The pattern is anchored at both ends, so it takes exactly eleven digits starting with 1; a
// twelfth digit or a space fails.
bool isPhoneNumber(const QString& phone)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("1[0-9]{10}")));
    return pattern.match(phone).hasMatch();
}

// With the purpose in the key, one phone can hold a registration code and a signed-in code at
// once, and neither is accepted for the other.
QString codeKey(const QString& purpose, const QString& phone)
{
    return purpose + QLatin1Char('/') + phone;
}

QString purposeName(const QString& purpose)
{
    if (purpose == AccountServices::kRegistration)
        return QStringLiteral("registration");
    if (purpose == AccountServices::kPasswordReset)
        return QStringLiteral("password reset");
    // Any other purpose lands here, kSignedInUser included. The name is used in the log line
    // alone.
    return QStringLiteral("signed-in user");
}

// PBKDF2-HMAC-SHA256. OpenSSL's takes a fifth of the time of Qt's at the recommended count.
QByteArray hashOf(const QString& password, const QByteArray& salt, int iterations)
{
    // Gives an empty array when the derivation fails, which matches() takes as no match.
    const QByteArray secret = password.toUtf8();
    QByteArray key(kHashLength, '\0');
    const int done = PKCS5_PBKDF2_HMAC(
        secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
        int(salt.size()), iterations, EVP_sha256(), kHashLength, reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

QByteArray newSalt()
{
    QByteArray salt(kSaltLength, '\0');
    // The generator fills 32-bit words: 16 / 4 = 4 words cover the salt. A length that is not a
    // multiple of four would leave zero bytes at the end.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / int(sizeof(quint32)));
    return salt;
}

// Takes as long for a near miss as for a far one.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differing bits are gathered over the full length with no early exit, so the time does not
    // tell where the first difference is.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

// The first two are values a client sends as "type". The third is a service number that pinCode
// refuses, so codes for signed-in users come from signedInPinCode alone.
const QString AccountServices::kRegistration = QStringLiteral("0");
const QString AccountServices::kPasswordReset = QStringLiteral("1");
const QString AccountServices::kSignedInUser = QStringLiteral("30717");

AccountServices::AccountServices(DevServer& server)
    : UserServices(server)
    // One core is left to the serving thread.
    , m_hashing(std::max(1, QThread::idealThreadCount() - 1))
{
    // The handlers hold this object by pointer, so it has to live as long as the server may call
    // them.
    server.registerMainService(QStringLiteral("90001"), [this](const QVariantMap& form) { return login(form); });
    server.registerMainService(QStringLiteral("90002"), [this](const QVariantMap& form) { return pinCode(form); });
    server.registerMainService(QStringLiteral("90003"),
                               [this](const QVariantMap& form) { return registerAccount(form); });
    server.registerMainService(QStringLiteral("90004"),
                               [this](const QVariantMap& form) { return resetPassword(form); });
    server.registerMainService(QStringLiteral("30717"),
                               [this](const QVariantMap& form) { return signedInPinCode(form); });
}

// Null when the server has no such services among its direct children.
AccountServices* AccountServices::of(const DevServer& server)
{
    return server.findChild<AccountServices*>(QString(), Qt::FindDirectChildrenOnly);
}

// Skips the phone format and the verification code, and hashes on the calling thread, so it blocks
// for the length of one hash. An existing account is left as it was and gives false.
bool AccountServices::addAccount(const QString& phone, const QString& password, const Business& business)
{
    if (m_accounts.contains(phone))
        return false;
    Account account;
    account.userGUID = newGuid();
    account.business = business;
    account.password = saltedHash(password);
    m_accounts.insert(phone, account);
    return true;
}

bool AccountServices::hasAccount(const QString& phone) const
{
    return m_accounts.contains(phone);
}

QString AccountServices::issuedCode(const QString& phone, const QString& purpose) const
{
    const auto issued = m_codes.constFind(codeKey(purpose, phone));
    // An expired code can stay in the map until a later request clears it, so the expiry is
    // checked here too. Reading a code does not use it up.
    if (issued == m_codes.constEnd() || issued->expiry.hasExpired())
        return {};
    return issued->code;
}

// Asking counts as use: a valid session has its idle time started again.
bool AccountServices::isSignedIn(const QVariantMap& form) const
{
    return sessionAccount(form, nullptr) != nullptr;
}

// Empty when the form carries no valid session.
QString AccountServices::signedInPhone(const QVariantMap& form) const
{
    QString phone;
    sessionAccount(form, &phone);
    return phone;
}

Reply AccountServices::pinCode(const QVariantMap& form)
{
    if (!hasFields(form, {"telephone", "type"}))
        return Reply::result(kBadRequest);
    const QString phone = field(form, "telephone");
    const QString purpose = field(form, "type");
    if (purpose != kRegistration && purpose != kPasswordReset)
        return Reply::result(kBadRequest);
    if (!isPhoneNumber(phone))
        return Reply::result(kBadPhone);
    // Registration needs a free phone and a reset a known one, so the same phone never passes both
    // checks at once.
    if (purpose == kRegistration && m_accounts.contains(phone))
        return Reply::result(kPhoneTaken);
    if (purpose == kPasswordReset && !m_accounts.contains(phone))
        return Reply::result(kPhoneNotRegistered);
    return issueCode(phone, purpose);
}

Reply AccountServices::signedInPinCode(const QVariantMap& form)
{
    QString phone;
    if (!sessionAccount(form, &phone))
        return Reply::result(kNotLoggedIn);
    if (!hasFields(form, {"userType", "phoneNum"}))
        return Reply::result(kBadRequest);
    // The session decides the phone. The form's number must agree with it, so a signed-in user
    // cannot have a code issued for someone else's.
    if (field(form, "phoneNum") != phone)
        return Reply::result(kPhoneMismatch);
    return issueCode(phone, kSignedInUser);
}

Reply AccountServices::login(const QVariantMap& form)
{
    if (!hasFields(form, {"user", "password"}))
        return Reply::result(kBadRequest);
    const QString phone = field(form, "user");
    // A copy, because the account can change while the hash is being made; the continuation
    // compares it with what is stored by then.
    const std::optional<SaltedHash> kept = loginPasswordOf(phone);
    if (!kept)
        return Reply::result(kUnknownPhone);
    return checkLoginPassword(phone, *kept, field(form, "password"), [this, phone, kept] {
        const auto found = m_accounts.find(phone);
        // A reset while the hash was made leaves the password checked an old one.
        if (found == m_accounts.end() || found->password.hash != kept->hash)
            return Reply::result(kWrongPassword);
        return startSession(found.key(), *found);
    });
}

// The account must be the stored entry and not a copy, or the new key would be lost and later
// requests refused.
Reply AccountServices::startSession(const QString& phone, Account& account)
{
    // Each login starts a new session; the keys of the one before stop working.
    account.checkCode = newGuid();
    // Starts the idle time at the login, not at the last use of an earlier session.
    account.lastUsed = now();
    const Business& business = account.business;
    return Reply::success({
        {QStringLiteral("checkCode"), account.checkCode},
        {QStringLiteral("userGUID"), account.userGUID},
        {QStringLiteral("lastFunction"), QString()},
        {QStringLiteral("imagePath"), headImageOf(m_server, phone)},
        {QStringLiteral("businessName"), business.name},
        {QStringLiteral("businessType"), business.type},
        {QStringLiteral("operationRange"), business.operationRange},
        {QStringLiteral("person"), business.person},
        {QStringLiteral("personTel"), business.personTel},
        {QStringLiteral("detailAddress"), business.detailAddress},
        {QStringLiteral("state"), QStringLiteral("1")},
    });
}

Reply AccountServices::registerAccount(const QVariantMap& form)
{
    if (!hasFields(form, {"user", "password", "securityCode"}))
        return Reply::result(kBadRequest);
    const QString phone = field(form, "user");
    const QString password = field(form, "password");
    const QString referrer = field(form, "recommend");
    if (!isPhoneNumber(phone))
        return Reply::result(kBadPhone);
    if (m_accounts.contains(phone))
        return Reply::result(kPhoneTaken);
    if (password.isEmpty())
        return Reply::result(kBadRequest);
    // The referrer is optional, but one that is given must be a registered phone.
    if (!referrer.isEmpty() && !m_accounts.contains(referrer))
        return Reply::result(kUnknownReferrer);
    // Comes after the other checks because a right code is used up here. A taken phone or an empty
    // password should not cost the user the code.
    const QString codeFault = takeCode(phone, kRegistration, field(form, "securityCode"));
    if (!codeFault.isEmpty())
        return Reply::result(codeFault);
    return afterHashing(password, [this, phone](const SaltedHash& hashed) {
        // Another registration of the phone may have come first.
        if (m_accounts.contains(phone))
            return Reply::result(kPhoneTaken);
        Account account;
        account.userGUID = newGuid();
        account.password = hashed;
        m_accounts.insert(phone, account);
        return Reply::success();
    });
}

Reply AccountServices::resetPassword(const QVariantMap& form)
{
    if (!hasFields(form, {"telephone", "securityCode", "password"}))
        return Reply::result(kBadRequest);
    const QString phone = field(form, "telephone");
    const QString password = field(form, "password");
    if (!m_accounts.contains(phone))
        return Reply::result(kPhoneNotRegistered);
    if (password.isEmpty())
        return Reply::result(kBadRequest);
    const QString codeFault = takeCode(phone, kPasswordReset, field(form, "securityCode"));
    if (!codeFault.isEmpty())
        return Reply::result(codeFault);
    return afterHashing(password, [this, phone](const SaltedHash& hashed) {
        // The phone was checked before hashing and no method here removes accounts, so this finds
        // the entry and does not create one.
        Account& account = m_accounts[phone];
        account.password = hashed;
        // A new password ends the session that the old one opened, and the lock of wrong ones.
        account.checkCode.clear();
        m_wrongLogins.forget(phone);
        return Reply::success();
    });
}

Reply AccountServices::issueCode(const QString& phone, const QString& purpose)
{
    // Fresh codes would give fresh guesses: a phone gets only so many in a while.
    if (m_codesSent.isSpent(phone, now(), codeBounds()))
        return Reply::result(kTooManyCodes);
    // Counted by phone alone, so registration, reset and signed-in codes draw on the same
    // allowance.
    m_codesSent.count(phone, now(), codeBounds());
    // Expired codes go, oldest first, so that asking for codes cannot fill the memory. A code issued
    // again since stays.
    while (!m_codeExpiries.empty() && m_codeExpiries.front().first.hasExpired()) {
        // Both names refer into the front entry, so it is popped last. If a code is issued again,
        // the old entry's expiry no longer equals the one in the map and the newer code survives;
        // its own entry stands further back.
        const auto& [expiry, key] = m_codeExpiries.front();
        const auto found = m_codes.constFind(key);
        if (found != m_codes.constEnd() && found->expiry == expiry)
            m_codes.erase(found);
        m_codeExpiries.pop_front();
    }
    // Gives 0 to 9999 padded to four digits, so 42 becomes "0042".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
    const QDeadlineTimer expiry(m_server.settings().codeLifetimeMs);
    // Replaces an earlier code for the same purpose and phone, which stops working at once.
    m_codes.insert(codeKey(purpose, phone), {code, expiry});
    // Must carry the very same expiry as the map entry, since the clearing above compares the two.
    // Entries are added in order of issue, which is also order of expiry while the lifetime
    // setting stays the same.
    m_codeExpiries.emplace_back(expiry, codeKey(purpose, phone));
    // The reply says no more than success; the code itself is to be read in this log line.
    qInfo().noquote() << QStringLiteral("verification code for %1 (%2): %3").arg(phone, purposeName(purpose), code);
    return Reply::success();
}

// Returns an empty string when the code is right, otherwise the result code to send. A right code
// works once.
QString AccountServices::takeCode(const QString& phone, const QString& purpose, const QString& code)
{
    // Asked first, so even the right code is refused while the phone's count is spent.
    if (m_wrongCodes.isSpent(phone, now(), wrongCodeBounds()))
        return kTooManyWrongCodes;
    const auto issued = m_codes.find(codeKey(purpose, phone));
    if (issued == m_codes.end())
        return kCodeNotForPhone;
    if (issued->expiry.hasExpired()) {
        // An expired code gets the same answer as one that was never issued.
        m_codes.erase(issued);
        return kCodeNotForPhone;
    }
    if (issued->code != code) {
        // Four digits are guessed in a few thousand tries: a few wrong ones end the code, and the
        // phone's count over every code ends the guessing for a while.
        m_wrongCodes.count(phone, now(), wrongCodeBounds());
        // The guess is counted before the comparison. With a limit of 3, the third wrong guess
        // would remove the code and a fourth try would get kCodeNotForPhone.
        if (++issued->wrongGuesses >= kGuessesPerCode)
            m_codes.erase(issued);
        return kWrongCode;
    }
    m_codes.erase(issued);
    m_wrongCodes.forget(phone);
    return {};
}

// Has its own counter, so wrong pay passwords do not lock the login, nor the other way round. The
// caller supplies the stored hash.
Reply AccountServices::checkPayPassword(const QString& phone, const SaltedHash& kept, const QString& secret, Then then)
{
    return checkSecret(m_wrongPayPasswords, phone, kept, secret, kWrongPayPassword, kPayPasswordLocked,
                       std::move(then));
}

// knownRight lets a caller confirm a secret without a new hash. The lock is still checked before
// it is asked.
Reply AccountServices::checkLoginPassword(const QString& phone, const SaltedHash& kept, const QString& secret,
                                          Then then, const KnownRight& knownRight)
{
    return checkSecret(m_wrongLogins, phone, kept, secret, kWrongPassword, kLoginLocked, std::move(then), knownRight);
}

std::optional<AccountServices::SaltedHash> AccountServices::loginPasswordOf(const QString& phone) const
{
    const auto found = m_accounts.constFind(phone);
    if (found == m_accounts.constEnd())
        return std::nullopt;
    return found->password;
}

Reply AccountServices::afterHashing(const QString& secret, std::function<Reply(const SaltedHash&)> then)
{
    // Refused before a salt is drawn or anything is queued.
    if (!m_hashing.hasRoom(m_server.settings().hashQueue))
        return Reply::busy();
    SaltedHash salted;
    salted.salt = newSalt();
    salted.iterations = m_server.settings().passwordHashIterations;
    // The worker gets copies and touches no members, so the accounts need no lock.
    QFuture<QByteArray> hash = m_hashing.run<QByteArray>(
        WorkQueue::Lane::Front, [secret, salted] { return hashOf(secret, salted.salt, salted.iterations); });
    // With this object as context the continuation runs on its thread, and is dropped if the
    // object is gone by then.
    return Reply::toCome(hash.then(this, [salted, then = std::move(then)](const QByteArray& hashed) {
        SaltedHash kept = salted;
        kept.hash = hashed;
        return then(kept);
    }));
}

void AccountServices::forgetWrongPayPasswords(const QString& phone)
{
    m_wrongPayPasswords.forget(phone);
}

// Checks one secret under a lock on wrong tries. Requests for the same counter and phone form a
// queue in m_checking: the front one is being checked, and its answer starts the next. The future
// returned is finished by that answer, while a request decided without a hash and with no queue
// ahead is answered directly.
Reply AccountServices::checkSecret(AttemptLimit& wrongOnes, const QString& phone, const SaltedHash& kept,
                                   const QString& secret, const QString& wrongCode, const QString& lockedCode,
                                   Then then, const KnownRight& knownRight)
{
    // The counter's address is part of the key, so a login and a pay password check for the same
    // phone do not wait for each other.
    const Checking key{&wrongOnes, phone};
    // Checked before the hash, which takes a core for a moment.
    const auto decided = [this, &wrongOnes, phone, lockedCode, then, knownRight]() -> std::optional<Reply> {
        // The lock comes before knownRight, so even a secret known to be right is refused while it
        // lasts. An empty result means that a hash is needed.
        if (wrongOnes.isSpent(phone, now(), wrongPasswordBounds()))
            return Reply::result(lockedCode);
        if (knownRight && knownRight()) {
            wrongOnes.forget(phone);
            return then();
        }
        return std::nullopt;
    };
    // With others already waiting, the early decision is skipped: it would rest on a count that
    // the checks ahead may still change.
    if (!m_checking.contains(key)) {
        if (std::optional<Reply> reply = decided())
            return *reply;
    }
    // One hash at a time per phone, each deciding on the count the one before left: guesses sent at
    // once cannot slip past the lock while their hashes are made.
    auto promise = std::make_shared<QPromise<Reply>>();
    // Held by shared pointer because std::function needs closures that can be copied, and a
    // QPromise cannot be.
    promise->start();
    // A queued check has to call this exactly once on whichever path it takes. A missed call would
    // leave the requests behind it waiting, and a second would remove a check that is not its own.
    const auto answer = [this, key, promise](const Reply& reply) {
        promise->addResult(reply);
        promise->finish();
        // Looked up after the promise is finished, since code waiting on the future may run at
        // once and change the map.
        const auto waiting = m_checking.find(key);
        // Kept to the end: it may hold the very closure that runs now.
        const std::function<void()> finished = std::move(waiting->front());
        waiting->pop_front();
        // An empty queue is removed, so a key in m_checking means that a check is under way.
        if (waiting->empty()) {
            m_checking.erase(waiting);
            return;
        }
        // Copied, because the check may answer at once and take its own entry off the queue while
        // it is still running.
        const std::function<void()> next = waiting->front();
        next();
    };
    std::deque<std::function<void()>>& waiting = m_checking[key];
    waiting.push_back([this, &wrongOnes, phone, kept, secret, wrongCode, then, decided, answer] {
        // Decided again, as the count may have grown during the wait. With a limit of 5 and six
        // wrong guesses sent together, the fifth spends the count and the sixth is refused without
        // a hash.
        if (std::optional<Reply> reply = decided())
            return answer(*reply);
        // Guesses on phones already counting wrong ones wait behind the rest and hold only part of
        // the queue.
        const WorkQueue::Lane lane = wrongOnes.isCounting(phone, now(), wrongPasswordBounds()) ? WorkQueue::Lane::Back
                                                                                                : WorkQueue::Lane::Front;
        // A full queue does not count as a wrong guess.
        if (!m_hashing.hasRoom(m_server.settings().hashQueue, lane))
            return answer(Reply::busy());
        // Works on copies in a worker thread; the counters are touched in the continuation below,
        // back on this object's thread.
        QFuture<bool> right = m_hashing.run<bool>(lane, [kept, secret] { return matches(kept, secret); });
        right.then(this, [this, &wrongOnes, phone, wrongCode, then, answer](bool right) {
            if (!right) {
                wrongOnes.count(phone, now(), wrongPasswordBounds());
                return answer(Reply::result(wrongCode));
            }
            // A right secret clears the count, so only wrong ones in a row add up to a lock.
            wrongOnes.forget(phone);
            answer(then());
        });
    });
    // A size of one means that nothing is ahead, so this check starts now. It may answer before
    // returning and remove the queue, so the reference must not be used after this call.
    if (waiting.size() == 1)
        waiting.front()();
    return Reply::toCome(promise->future());
}

// The bounds are read from the settings at each use, so a changed setting applies from the next
// check. The three kinds differ in their count and share one window.
AttemptLimit::Bounds AccountServices::codeBounds() const
{
    return {m_server.settings().codesPerPhone, m_server.settings().limitWindowSeconds};
}

AttemptLimit::Bounds AccountServices::wrongCodeBounds() const
{
    return {m_server.settings().wrongCodesPerPhone, m_server.settings().limitWindowSeconds};
}

AttemptLimit::Bounds AccountServices::wrongPasswordBounds() const
{
    return {m_server.settings().wrongPasswordsInARow, m_server.settings().limitWindowSeconds};
}

// Hashes on the calling thread, unlike afterHashing, so it suits setup more than the answering of
// requests.
AccountServices::SaltedHash AccountServices::saltedHash(const QString& secret) const
{
    SaltedHash kept;
    kept.salt = newSalt();
    kept.iterations = m_server.settings().passwordHashIterations;
    kept.hash = hashOf(secret, kept.salt, kept.iterations);
    return kept;
}

// Uses the salt and iteration count stored with the hash, so older passwords still match after the
// setting changes. The tests for empty keep two failed derivations from counting as equal.
bool AccountServices::matches(const SaltedHash& kept, const QString& secret)
{
    const QByteArray hash = hashOf(secret, kept.salt, kept.iterations);
    return !hash.isEmpty() && !kept.hash.isEmpty() && sameBytes(hash, kept.hash);
}

const AccountServices::Account* AccountServices::sessionAccount(const QVariantMap& form, QString* phone) const
{
    const QString checkCode = field(form, "checkCode");
    QString guid = field(form, "clientGUID");
    // Both spellings of the field are accepted; the first wins when it is filled.
    if (guid.isEmpty())
        guid = field(form, "clientGuid");
    // An account that has not logged in, or was just reset, has an empty key. Without this test,
    // an empty key in the form would match it.
    if (checkCode.isEmpty() || guid.isEmpty())
        return nullptr;
    // The accounts are keyed by phone and the form carries a GUID, so they are searched one by
    // one.
    for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
        if (it->userGUID == guid && it->checkCode == checkCode) {
            // The limit itself is already too late: with 60 seconds allowed, a session last used
            // 60 seconds ago has ended.
            if (now() - it->lastUsed >= m_server.settings().sessionIdleSeconds)
                return nullptr;
            // Use pushes the end of the session back, so it ends after a quiet spell and not at a
            // fixed age.
            it->lastUsed = now();
            if (phone)
                *phone = it.key();
            // Points into m_accounts, so it should be used at once and not kept across later
            // changes to the map.
            return &*it;
        }
    }
    return nullptr;
}

void registerAccountServices(DevServer& server)
{
    // The pointer is not kept here, because of() finds the object again through the server.
    new AccountServices(server);
}

} // namespace devserver
