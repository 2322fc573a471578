#pragma once

#include <QString>
#include <QVariantMap>

// One balance record of a 30710 reply; a missing or null value reads as the empty text.
class MMCashListModel
{
public:
    explicit MMCashListModel(const QVariantMap& dic);
    static MMCashListModel initModelWithDic(const QVariantMap& dic) { return MMCashListModel(dic); }

    QString recordTime;
    QString cash;
    QString reason;
};
