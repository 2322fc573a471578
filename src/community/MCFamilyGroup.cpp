/*
 * Copies one topic out of a forum reply and reads its picture paths on demand.
 */
#include "community/MCFamilyGroup.h"

#include "community/ForumProtocol.h"
#include "net/ReplyText.h"

namespace {

std::optional<QString> text(const QVariantMap& dict, const char* key)
{
    return ReplyText::optionalOf(dict, QString::fromLatin1(key));
}

} // namespace

// topicid and idf both hold the "id" value. idf copies topicid, so topicid has to stay declared
// before it, as members are initialised in declaration order.
MCFamilyGroup::MCFamilyGroup(const QVariantMap& dict)
    : user(text(dict, "user"))
    , content(text(dict, "content"))
    , createDate(text(dict, "createDate"))
    , image(text(dict, "image"))
    , images(dict.value(QStringLiteral("images")))
    , comments(dict.value(QStringLiteral("comments")).toList())
    , agree(text(dict, "agree"))
    , topicid(dict.value(QStringLiteral("id")).toString())
    , idf(topicid)
{
}

QStringList MCFamilyGroup::pictures() const
{
    // Parsed at each call from the raw value, so a later change to images takes effect.
    if (images.typeId() != QMetaType::QString)
        return {};
    return ForumProtocol::readPictureList(images.toString());
}
