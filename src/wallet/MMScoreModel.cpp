/*
 * Reads one points record; a placeholder title stands in when the key is missing.
 */
#include "wallet/MMScoreModel.h"

#include "net/ReplyText.h"

// A title key that is present but empty keeps its empty text.
MMScoreModel::MMScoreModel(const QVariantMap& dic)
    : titleString(dic.contains(QStringLiteral("title")) ? ReplyText::of(dic, "title") : QStringLiteral("未知名称"))
    , timeString(ReplyText::of(dic, "time"))
    , scoreString(ReplyText::of(dic, "score"))
{
}
