#pragma once

#include <QString>
#include <QVariantMap>

// One bank card of a 30712 reply; a missing or null value reads as the empty text.
class MMCardModel
{
public:
    explicit MMCardModel(const QVariantMap& dic);
    static MMCardModel initModelWithDic(const QVariantMap& dic) { return MMCardModel(dic); }

    // The last four characters of the number, or all of a shorter one.
    QString lastFour() const { return cardNumber.right(4); }

    QString icon;
    QString cardGUID;
    QString bankName;
    QString cardType;
    QString cardNumber;
};
