/*
 * Reads and writes the saved login through WNTips under the fixed key names below. Nothing is
 * cached here, so each getter asks the store again and sees what was written last. The password
 * alone needs a step before it: loadPassword() has to finish before password() can return one
 * saved by an earlier run. Logging out also resets the in-memory state held by danli and AppState.
 */
#include "account/Session.h"

#include "common/AppState.h"
#include "common/WNTips.h"
#include "common/danli.h"
#include "platform/SecureStore.h"

namespace {

const QString kPhoneKey = QStringLiteral("userName");
const QString kPasswordKey = QStringLiteral("passwd");
const QString kCheckCodeKey = QStringLiteral("CHECKCODE");
const QString kUserGUIDKey = QStringLiteral("USERGUID");
// The forum account copy the community tab keeps of the login.
const QString kForumNameKey = QStringLiteral("ciecleName");
const QString kForumPasswordKey = QStringLiteral("circlePwd");

QString text(const QString& key)
{
    return WNTips::loadUserDefaults(key).toString();
}

} // namespace

QString Session::phone()
{
    return text(kPhoneKey);
}

QString Session::password()
{
    return text(kPasswordKey);
}

void Session::loadPassword(QObject* context, std::function<void()> done)
{
    // Only the password key is requested; the phone and the session keys are read directly, with
    // no load step.
    platform::SecureStore::shared().load({kPasswordKey}, context, std::move(done));
}

QString Session::checkCode()
{
    return text(kCheckCodeKey);
}

QString Session::userGUID()
{
    return text(kUserGUIDKey);
}

QVariantMap Session::signedIn(const QString& service)
{
    return {{QStringLiteral("service"), service},
            {QStringLiteral("checkCode"), checkCode()},
            {QStringLiteral("clientGUID"), userGUID()}};
}

bool Session::isStorableKey(const QString& key)
{
    // Both limits are checked on length alone: 1 to 256 characters pass, while an empty key or one
    // of 257 is refused.
    return !key.isEmpty() && key.size() <= kMaxKeyLength;
}

void Session::storeLogin(const QString& phone, const QString& password, const QString& checkCode,
                         const QString& userGUID)
{
    storeCredentials(phone, password);
    WNTips::saveUserDefaults(checkCode, kCheckCodeKey);
    WNTips::saveUserDefaults(userGUID, kUserGUIDKey);
}

void Session::storeCredentials(const QString& phone, const QString& password)
{
    WNTips::saveUserDefaults(phone, kPhoneKey);
    WNTips::saveUserDefaults(password, kPasswordKey);
}

void Session::forget()
{
    for (const QString& key : {kPasswordKey, kCheckCodeKey, kUserGUIDKey, kForumNameKey, kForumPasswordKey})
        WNTips::saveUserDefaults(QVariant(), key);
    // The promo code belongs to the user who made it.
    danli::shear()->setStr(QString());
    // The shared state can be null; the stored values above are cleared either way.
    if (AppState* app = AppState::shared()) {
        app->setLoginModel(nullptr);
        app->setIsRegister(false);
        app->setLoginState(false);
    }
}

void Session::clearUserCache()
{
    WNTips::saveUserDefaults(QVariant(), kPasswordKey);
    WNTips::saveUserDefaults(QVariant(), QStringLiteral("defaultMain"));
}
