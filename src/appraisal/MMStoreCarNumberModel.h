#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// How many cars of a model are in stock now ("count"), a state text ("state") and the counts at
// the six latest half-month dates, oldest first ("mounthCount").
class MMStoreCarNumberModel
{
public:
    MMStoreCarNumberModel() = default;
    explicit MMStoreCarNumberModel(const QVariantMap& dic);

    static MMStoreCarNumberModel initModelWithDic(const QVariantMap& dic);

    QString storeNumber;
    QString stateString;
    QVariantList mounthCount;
};
