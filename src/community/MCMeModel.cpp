/*
 * Reads each field of a message through ReplyText::of, so the model holds plain strings where the
 * forum's other rows hold variants.
 */
#include "community/MCMeModel.h"

#include "net/ReplyText.h"

MCMeModel::MCMeModel(const QVariantMap& dict)
    : id(ReplyText::of(dict, "id"))
    , title(ReplyText::of(dict, "title"))
    , message(ReplyText::of(dict, "message"))
    , image(ReplyText::of(dict, "image"))
    , createDate(ReplyText::of(dict, "createDate"))
    , user(ReplyText::of(dict, "user"))
{
}
