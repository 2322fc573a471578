/*
 * Reads the saved car type from the user defaults as a map and joins its texts into one name, or
 * clears the entry.
 */
#include "common/CarTypeChoice.h"

#include "common/WNTips.h"

#include <QVariantMap>

namespace {

const QString kCarTypeKey = QStringLiteral("CARTYPE");

} // namespace

std::optional<CarTypeChoice> CarTypeChoice::saved()
{
    const QVariantMap choice = WNTips::loadUserDefaults(kCarTypeKey).toMap();
    // A value that is no map converts to an empty one and counts as no choice. A single missing
    // key only leaves its text empty, with the spaces around it kept.
    if (choice.isEmpty())
        return std::nullopt;
    return CarTypeChoice{QStringLiteral("%1 %2 %3")
                             .arg(choice.value(QStringLiteral("BRAND")).toString(),
                                  choice.value(QStringLiteral("SERIES")).toString(),
                                  choice.value(QStringLiteral("MODEL")).toString()),
                         choice.value(QStringLiteral("MODELID")).toString()};
}

void CarTypeChoice::forget()
{
    WNTips::saveUserDefaults(QVariant(), kCarTypeKey);
}
