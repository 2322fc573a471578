#pragma once

#include "net/ZKBaseApiDelegate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TRQHttpApi;

// How the community talks to the forum server: which account pair an operation carries, the
// picture-list field and the post itself.
class ForumProtocol
{
public:
    enum class Account {
        Forum, // the forum copy: "ciecleName" and the stored "circlePwd"
        Login, // the login phone and the stored login password
    };

    static QString forumUserName();
    static QString forumPassword();
    // Whether the forum copy equals the login values (the account is linked).
    static bool isLinked();
    // The credential store answers in its own time: `done` runs once the login password and the forum
    // copy's password can be read (at once when they can), not at all once `context` is gone. Judged
    // before, a linked account would look unlinked.
    static void loadPasswords(QObject* context, std::function<void()> done);
    // Stores the login values as the forum copy; the password goes only to the credential store.
    static void storeForumCopy();

    // Links the login to the forum account as the community tab does on a first visit: the
    // profile (30720) for the head image, then regist; a new account or one the forum already
    // knows (103) stores the forum copy. done gets the empty text once linked, else readable words.
    // Nothing runs after the context is gone.
    static void linkAccount(QObject* context, std::function<void(const QString& failure)> done);

    // "userName" and "password" of the pair, plus the fields.
    static QVariantMap params(Account account, const QVariantMap& fields = {});

    // "[" + the upload replies joined by "," + "]".
    static QString pictureList(const QStringList& uploadReplies);
    // The stored paths of a picture-list text: every "[", "]" and "ok:" removed, split at ",".
    static QStringList readPictureList(const QString& images);

    // Posts one operation through the client; blocks are tied to the context.
    static void post(TRQHttpApi& api, const QString& operation, Account account, const QVariantMap& fields,
                     ZKBaseApiDelegate::Success success, ZKBaseApiDelegate::Failed failed = {},
                     ZKBaseApiDelegate::NetworkError networkError = {}, QObject* context = nullptr);
};
