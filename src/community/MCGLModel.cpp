/*
 * Copies a guide's values out of the forum's map unconverted; the key "content" lands in reType
 * and "id" in num.
 */
#include "community/MCGLModel.h"

MCGLModel::MCGLModel(const QVariantMap& dict)
    : num(dict.value(QStringLiteral("id")))
    , title(dict.value(QStringLiteral("title")))
    , summary(dict.value(QStringLiteral("summary")))
    , reType(dict.value(QStringLiteral("content")))
    , url(dict.value(QStringLiteral("url")))
    , image(dict.value(QStringLiteral("image")))
    , createDate(dict.value(QStringLiteral("createDate")))
{
}
