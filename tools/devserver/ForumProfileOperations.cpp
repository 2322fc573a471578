/*
 * Registers profile updates that check the form and answer with a result code, keeping nothing:
 * the three handlers share profileUpdate and differ in the field they need.
 */
#include "devserver/ForumProfileOperations.h"

#include "devserver/DevServer.h"

namespace devserver {

namespace {

// Any account with a name and a password is taken as known: the forum keeps no accounts here.
Reply profileUpdate(const QVariantMap& form, const QString& valueKey)
{
    // Presence comes first: a form lacking a field is a bad request, while one with an empty name
    // or password gets its own code. The new value may be empty.
    if (!form.contains(QStringLiteral("userName")) || !form.contains(QStringLiteral("password"))
        || !form.contains(valueKey))
        return Reply::result(QStringLiteral("100001"));
    if (form.value(QStringLiteral("userName")).toString().isEmpty())
        return Reply::result(QStringLiteral("100100"));
    if (form.value(QStringLiteral("password")).toString().isEmpty())
        return Reply::result(QStringLiteral("100101"));
    return Reply::success();
}

}  // namespace

void registerForumProfileOperations(DevServer& server)
{
    const QList<QPair<QString, QString>> operations = {
        {QStringLiteral("putHeadImage"), QStringLiteral("headImage")},
        {QStringLiteral("putNickName"), QStringLiteral("nickName")},
        {QStringLiteral("putMood"), QStringLiteral("mood")},
    };
    for (const auto& operation : operations) {
        // Copied into the handler, which outlives the local list.
        const QString valueKey = operation.second;
        server.registerForumOperation(operation.first, [valueKey](const QVariantMap& form) {
            return profileUpdate(form, valueKey);
        });
    }
}

}  // namespace devserver
