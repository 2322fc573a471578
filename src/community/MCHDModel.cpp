/*
 * Copies an event's values out of the forum's map unconverted. "date" is the event's own time and
 * "createDate" the entry's; "description" lands in desc.
 */
#include "community/MCHDModel.h"

MCHDModel::MCHDModel(const QVariantMap& dict)
    : num(dict.value(QStringLiteral("id")))
    , title(dict.value(QStringLiteral("title")))
    , url(dict.value(QStringLiteral("url")))
    , date(dict.value(QStringLiteral("date")))
    , desc(dict.value(QStringLiteral("description")))
    , business(dict.value(QStringLiteral("business")))
    , couponCode(dict.value(QStringLiteral("couponCode")))
    , image(dict.value(QStringLiteral("image")))
    , createDate(dict.value(QStringLiteral("createDate")))
{
}
