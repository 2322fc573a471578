/*
 * Keeps two lists in the user defaults, one of destinations and one of search texts. Both add
 * methods pass their key, the new entry and a test for sameness to one helper, which loads the
 * list, edits it and writes it back. The clean methods overwrite the stored value with an invalid
 * variant.
 */
#include "navigation/TRQNavObjc.h"

#include "common/WNTips.h"

#include <QVariantList>

#include <functional>

namespace {

const QString kDestinationKey = QStringLiteral("NavHistoryDestination");
const QString kSearchKey = QStringLiteral("NavHistoryKey");

// The entry goes first; entries that are the same as it go, or else the oldest beyond the limit.
void record(const QString& key, const QVariant& entry, const std::function<bool(const QVariant&)>& same)
{
    QVariantList list;
    if (!WNTips::nullOfUserDefaults(key))
        list = WNTips::loadUserDefaults(key).toList();
    // Matches go before the trim, so repeating a stored entry pushes no other one out: five
    // entries with one match shrink to four, the loop is skipped, and the new entry makes five
    // again.
    list.removeIf(same);
    while (list.size() >= TRQNavObjc::kHistoryLimit)
        list.removeLast();
    list.prepend(entry);
    WNTips::saveUserDefaults(list, key);
}

} // namespace

void TRQNavObjc::addHistoryDestination(const QVariantMap& destination)
{
    const QString address = destination.value(QStringLiteral("address")).toString();
    // Sameness rests on the address alone, so a known address with new coordinates replaces its
    // old entry.
    record(kDestinationKey, destination, [&address](const QVariant& stored) {
        return stored.toMap().value(QStringLiteral("address")).toString() == address;
    });
}

void TRQNavObjc::addHistoryKey(const QString& key)
{
    record(kSearchKey, key, [&key](const QVariant& stored) { return stored.toString() == key; });
}

void TRQNavObjc::cleanHistoryDestination()
{
    WNTips::saveUserDefaults(QVariant(), kDestinationKey);
}

void TRQNavObjc::cleanHistoryKEY()
{
    WNTips::saveUserDefaults(QVariant(), kSearchKey);
}
