/*
 * Builds the forum's requests and keeps a second account pair, the forum copy, beside the login
 * pair. linkAccount registers with the login pair and then stores it as the copy, after which
 * isLinked holds and posts with Account::Forum carry the same values. Both passwords are read from
 * storage, so loadPasswords has to finish before isLinked or params is relied on. pictureList and
 * readPictureList are the two directions of the picture field.
 */
#include "community/ForumProtocol.h"

#include "account/Session.h"
#include "common/FailureText.h"
#include "common/WNTips.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/SecureStore.h"
#include "profile/MCMyInfoViewModel.h"

#include <QPointer>

namespace {

// The spelling is part of the stored data: under another key the saved copy would not be found and
// a linked account would look unlinked.
const QString kForumName = QStringLiteral("ciecleName");
const QString kForumPassword = QStringLiteral("circlePwd");

} // namespace

QString ForumProtocol::forumUserName()
{
    return WNTips::loadUserDefaults(kForumName).toString();
}

QString ForumProtocol::forumPassword()
{
    return WNTips::loadUserDefaults(kForumPassword).toString();
}

// Both halves must match, so a login with another phone or a changed password counts as unlinked
// until the copy is stored again.
bool ForumProtocol::isLinked()
{
    return forumUserName() == Session::phone() && forumPassword() == Session::password();
}

void ForumProtocol::loadPasswords(QObject* context, std::function<void()> done)
{
    QPointer<QObject> guard(context);
    // The two loads run one after the other, and the context is checked between them because it
    // may be deleted while the first is under way.
    Session::loadPassword(context, [guard, done = std::move(done)] {
        if (guard)
            platform::SecureStore::shared().load({kForumPassword}, guard.data(), done);
    });
}

void ForumProtocol::storeForumCopy()
{
    WNTips::saveUserDefaults(Session::phone(), kForumName);
    WNTips::saveUserDefaults(Session::password(), kForumPassword);
}

QVariantMap ForumProtocol::params(Account account, const QVariantMap& fields)
{
    QVariantMap result = fields;
    const bool forum = account == Account::Forum;
    // The account goes in last, so it replaces any "userName" or "password" among the fields.
    result.insert(QStringLiteral("userName"), forum ? forumUserName() : Session::phone());
    result.insert(QStringLiteral("password"), forum ? forumPassword() : Session::password());
    return result;
}

QString ForumProtocol::pictureList(const QStringList& uploadReplies)
{
    // Replies "ok:a" and "ok:b" give "[ok:a,ok:b]"; no replies give "[]".
    return QLatin1Char('[') + uploadReplies.join(QLatin1Char(',')) + QLatin1Char(']');
}

QStringList ForumProtocol::readPictureList(const QString& images)
{
    QString rest = images;
    rest.remove(QLatin1Char('['));
    rest.remove(QLatin1Char(']'));
    rest.remove(QStringLiteral("ok:"));
    // Splitting an empty text would give one empty path, so "[]" has to return here. "[ok:a,ok:b]"
    // goes on and gives "a" and "b".
    if (rest.isEmpty())
        return {};
    return rest.split(QLatin1Char(','));
}

void ForumProtocol::post(TRQHttpApi& api, const QString& operation, Account account, const QVariantMap& fields,
                         ZKBaseApiDelegate::Success success, ZKBaseApiDelegate::Failed failed,
                         ZKBaseApiDelegate::NetworkError networkError, QObject* context)
{
    // Handlers left out are replaced by ones that do nothing, because calling an empty
    // std::function throws.
    api.postWithApiPath(
        ServerConfig::forumApiPath(operation), params(account, fields), {}, std::move(success),
        failed ? std::move(failed) : [](const QString&, const QString&) {}, [] {},
        networkError ? std::move(networkError) : [](const QString&) {}, context);
}

void ForumProtocol::linkAccount(QObject* context, std::function<void(const QString&)> done)
{
    auto* profile = new MCMyInfoViewModel(context);
    QPointer<QObject> guard(context);
    profile->getMyInfoRequest([profile, guard, done](const QString& result) {
        // The reply arrives in a call from this object, so it is deleted later and not at once;
        // its myInfoReply can still be read below.
        profile->deleteLater();
        if (!guard)
            return;
        if (result != QLatin1String("YES")) {
            done(result);
            return;
        }
        // The post reports after its client is gone.
        TRQHttpApi api;
        const QVariantMap fields{
            {QStringLiteral("nickName"), QString()},
            {QStringLiteral("headImage"), profile->myInfoReply().value(QStringLiteral("iconUrl")).toString()}};
        post(
            api, QStringLiteral("regist"), Account::Login, fields,
            [done](const QVariantMap&) {
                // The copy is stored before done runs, so the caller already finds the account
                // linked.
                storeForumCopy();
                done(QString());
            },
            [done](const QString& message, const QString& code) {
                // An account the forum already has is as good as a new one here, recognised by
                // either the message or the code.
                if (message == QLatin1String("用户已存在") || code == QLatin1String("103")) {
                    storeForumCopy();
                    done(QString());
                } else {
                    done(FailureText::forFailedReply(message, code));
                }
            },
            [done](const QString& status) { done(FailureText::forNetworkError(status)); }, guard.data());
    });
}
