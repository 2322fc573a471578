#pragma once

#include <QString>
#include <QVariantMap>

// The navigation's histories in the user defaults: the latest destinations ("NavHistoryDestination",
// entries {"address", "longitude", "latitude"}) and search texts ("NavHistoryKey"), newest first, at
// most kHistoryLimit each, one entry per address or text.
class TRQNavObjc
{
public:
    static constexpr int kHistoryLimit = 5;

    static void addHistoryDestination(const QVariantMap& destination);
    static void addHistoryKey(const QString& key);
    static void cleanHistoryDestination();
    static void cleanHistoryKEY();
};
