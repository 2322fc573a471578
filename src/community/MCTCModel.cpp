/*
 * Copies a forum row's values out of its map without converting them; the value under "id" goes
 * into num.
 */
#include "community/MCTCModel.h"

MCTCModel::MCTCModel(const QVariantMap& dict)
    : num(dict.value(QStringLiteral("id")))
    , user(dict.value(QStringLiteral("user")))
    , comment(dict.value(QStringLiteral("comment")))
    , agree(dict.value(QStringLiteral("agree")))
    , imageArray(dict.value(QStringLiteral("imageArray")))
    , image(dict.value(QStringLiteral("image")))
    , createDate(dict.value(QStringLiteral("createDate")))
{
}
