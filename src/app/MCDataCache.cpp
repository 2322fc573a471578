/*
 * Overwrites two saved user settings with an invalid QVariant, leaving other keys alone.
 */
#include "app/MCDataCache.h"

#include "common/WNTips.h"

#include <QVariant>

void MCDataCache::clearUserCache()
{
    WNTips::saveUserDefaults(QVariant(), QStringLiteral("passwd"));
    WNTips::saveUserDefaults(QVariant(), QStringLiteral("defaultMain"));
}
