/*
 * Turns a card's dictionary into string fields and composes the one-line text shown for it.
 */
#include "wallet/DownSheetModel.h"

DownSheetModel DownSheetModel::heroWithDict(const QVariantMap& dict)
{
    DownSheetModel model;
    model.initWithDict(dict);
    return model;
}

void DownSheetModel::initWithDict(const QVariantMap& dict)
{
    // A missing key gives an empty string, which accountText() relies on to recognise a fixed row.
    bankName = dict.value(QStringLiteral("bankName")).toString();
    cardGUID = dict.value(QStringLiteral("cardGUID")).toString();
    cardNum = dict.value(QStringLiteral("cardNum")).toString();
    cardType = dict.value(QStringLiteral("cardType")).toString();
    iconUrl = dict.value(QStringLiteral("iconUrl")).toString();
}

QString DownSheetModel::accountText() const
{
    if (cardType.isEmpty() || cardNum.isEmpty())
        return bankName;
    // The three values go in at once, so a percent sign in a bank name is not taken for a
    // placeholder.
    return QStringLiteral("%1%2 (%3)").arg(bankName, cardType, cardNum.right(4));
}
